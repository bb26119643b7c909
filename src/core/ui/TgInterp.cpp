/*
 * A modal dialog for choosing the program language and for editing the translation dictionary, on
 * five tabs: the language choice, the dictionary grid, the customising grid, a memo page for
 * moving a range of texts out through the clipboard and back, and a second dictionary with merge
 * tools. Prepare must run before ShowModalForm, because it decides which tabs are visible, loads
 * the grids and records the saved state. NoteSaved keeps a copy of both grids' rows, which reject
 * compares against to ask about unsaved work. ShowLanguageWindow sets the shared gInterpWindow
 * state, runs the form, then reinstalls Qt's own translator and may tell the user to restart.
 */
#include "core/ui/TgInterp.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>

#include "core/TgGriglie.h"
#include "core/TgInterp_Window.h"
#include "core/TgLegTxt.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

// The key under which the window's placement is stored and restored.
constexpr const char* kFormName = "FormInterprete";
// The language page alone opens at this size.
constexpr int kLanguageWidth = 798;
constexpr int kLanguageHeight = 528;
// Character cap handed to FitGridColumnsToText by the normal fit buttons; kFitNoLimit is used
// where no practical cap is wanted.
constexpr int kFitMaxChars = 40;
constexpr int kFitNoLimit = 10000;
// Gives the spin boxes a symmetric range wide enough for any row number.
constexpr int kMaxRowField = 999999;

constexpr TColor kEvenRowColour = 15854571;  // F1EBEB, a light grey

// Entry i labels language number i + 1, so the order here must follow the language numbering used
// by FlagPicture, CheckedLanguage and the radio buttons.
const char* const kLanguageNames[kLanguageColumns] = {"Italiano", "Inglese",  "Spagnolo",
                                                      "Francese", "Tedesco", "Personalizzata"};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // A QDialog presses an auto-default button on Enter, so turning this off keeps Enter in a grid
  // cell or field from triggering a button.
  b->setAutoDefault(false);
  return b;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  // The range is set before the value: with Qt's default range of 0 to 99, the 100 given for
  // SpinEdit_A would be clipped to 99.
  s->setRange(-kMaxRowField, kMaxRowField);
  s->setValue(value);
  return s;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  // Plain text stops Qt from reading a dictionary text that contains tags as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// Lines of controls under a grid, each line left-aligned.
void AddControlLines(QVBoxLayout* layout, std::initializer_list<std::initializer_list<QWidget*>> lines) {
  for (const auto& line : lines) {
    auto* row = new QHBoxLayout();
    for (QWidget* w : line) row->addWidget(w);
    // The trailing stretch takes the free space, so each line's controls stay packed to the left.
    row->addStretch(1);
    layout->addLayout(row);
  }
}

// A label whose text may be long does not widen the window.
void LetShrink(QLabel* label) {
  // An ignored horizontal policy lets the layout shrink the label below its text width; the
  // 120-pixel minimum keeps part of it readable.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  label->setMinimumWidth(120);
}

// A small flag for each language, drawn so that no picture files are needed.
QPixmap FlagPicture(int language) {
  constexpr int w = 36, h = 24;
  QPixmap pixmap(w, h);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  const auto vertical = [&](QColor a, QColor b, QColor c) {
    p.fillRect(0, 0, w / 3, h, a);
    p.fillRect(w / 3, 0, w / 3, h, b);
    // The last band takes w - 2 * w / 3 rather than w / 3, so the bands fill the full width even
    // when w is not a multiple of 3.
    p.fillRect(2 * w / 3, 0, w - 2 * w / 3, h, c);
  };
  switch (language) {
    case kEnglish:
      p.fillRect(0, 0, w, h, QColor(0x01, 0x21, 0x69));
      p.setPen(QPen(Qt::white, 5));
      // Thick white diagonals are drawn first and thin red ones over them. Then the upright cross
      // is drawn white and 8 wide, with a red cross 4 wide on top; with w = 36 that is columns 14
      // to 21, then 16 to 19.
      p.drawLine(0, 0, w, h);
      p.drawLine(0, h, w, 0);
      p.setPen(QPen(QColor(0xC8, 0x10, 0x2E), 2));
      p.drawLine(0, 0, w, h);
      p.drawLine(0, h, w, 0);
      p.fillRect(w / 2 - 4, 0, 8, h, Qt::white);
      p.fillRect(0, h / 2 - 4, w, 8, Qt::white);
      p.fillRect(w / 2 - 2, 0, 4, h, QColor(0xC8, 0x10, 0x2E));
      p.fillRect(0, h / 2 - 2, w, 4, QColor(0xC8, 0x10, 0x2E));
      break;
    case kSpanish:
      p.fillRect(0, 0, w, h, QColor(0xAA, 0x15, 0x1B));
      p.fillRect(0, h / 4, w, h / 2, QColor(0xF1, 0xBF, 0x00));
      break;
    case kFrench: vertical(QColor(0x00, 0x23, 0x95), Qt::white, QColor(0xED, 0x29, 0x39)); break;
    case kGerman:
      p.fillRect(0, 0, w, h / 3, Qt::black);
      p.fillRect(0, h / 3, w, h / 3, QColor(0xDD, 0x00, 0x00));
      // The bottom band also takes the remainder: h - 2 * h / 3 = 24 - 16 = 8 rows here.
      p.fillRect(0, 2 * h / 3, w, h - 2 * h / 3, QColor(0xFF, 0xCE, 0x00));
      break;
    case kCustomLanguage:
      p.fillRect(0, 0, w, h, QColor(0xE0, 0xE0, 0xE0));
      p.setPen(Qt::darkGray);
      p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QStringLiteral("?"));
      break;
    default: vertical(QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xCE, 0x2B, 0x37)); break;
  }
  p.setPen(Qt::gray);
  // The rectangle ends at w - 1 and h - 1 so its one-pixel outline falls inside the pixmap.
  p.drawRect(0, 0, w - 1, h - 1);
  return pixmap;
}

// The dictionary and customising grids: rows striped, the Italian column
// navy and the translation maroon.
void SetStripedPainter(TStringGrid& grid) {
  grid.OnDrawCell = [&grid](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    // Stripes follow the row number, so the caption row 0 and every other even row get the grey
    // colour.
    const TColor background = row % 2 == 0 ? kEvenRowColour : clWhite;
    const TColor font = col == 1 ? clNavy : col == 2 ? clMaroon : clBlack;
    DrawGridCell(canvas, grid.Data(), col, row, row == 0 || col == 0, false, rect, background, font, -1);
  };
}

// The second dictionary: empty cells grey, so the gaps stand out.
void SetGapPainter(TStringGrid& grid) {
  grid.OnDrawCell = [&grid](Canvas& canvas, int col, int row, const TRect& rect, GridCellState) {
    // The background is chosen per cell on every paint, so a cell turns white as soon as it gets
    // text.
    const TColor background = grid.Data().Cell(col, row).empty() ? kEvenRowColour : clWhite;
    const TColor font = col == 1 ? clNavy : col == 2 ? clMaroon : clBlack;
    DrawGridCell(canvas, grid.Data(), col, row, row == 0 || col == 0, false, rect, background, font, -1);
  };
}

// The grid's data is prepared as a dictionary grid before the common style is applied.
TStringGrid* MakeDictionaryGrid(QWidget* parent, const char* name) {
  auto* grid = new TStringGrid(parent, QString::fromLatin1(name));
  PrepareDictionaryGrid(grid->Data());
  ApplyGridStyle(*grid);
  return grid;
}

}  // namespace

// The window hints keep the title bar, system menu, close button and a maximize button, and leave
// out minimize.
TFormInterprete::TFormInterprete(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) {
  setObjectName("FormInterprete");
  setWindowTitle(ToQ("Interprete"));
  resize(kLanguageWidth, kLanguageHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);

  // The grids exist before the pages that show them: the customising page
  // works on the dictionary grid also when its own page is hidden.
  TabSheet_Lingua = BuildLanguagePage();
  TabSheet_Diz = BuildDictionaryPage();
  TabSheet_Pers = BuildCustomisePage();
  TabSheet_Memo = BuildMemoPage();
  TabSheet_Varie = BuildVariousPage();
  PageControl1->addTab(TabSheet_Lingua, ToQ("Lingua"));
  PageControl1->addTab(TabSheet_Diz, ToQ("Dizionario"));
  PageControl1->addTab(TabSheet_Pers, ToQ("Personalizza"));
  PageControl1->addTab(TabSheet_Memo, ToQ("Memo"));
  PageControl1->addTab(TabSheet_Varie, ToQ("Varie"));
  // Switching tab refits the columns of the grids that have just become visible, since
  // FitVisibleGrids skips hidden ones.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { FitVisibleGrids(); });
}

// Each language gets a flag image and a radio button. Clicking a radio only redraws the captions
// in that language, as a preview; the choice is stored by OK or by clicking a flag, which
// eventFilter turns into OK.
QWidget* TFormInterprete::BuildLanguagePage() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_Lingua");
  auto* layout = new QVBoxLayout(page);
  auto* choices = new QGridLayout();
  for (int i = 0; i < kLanguageColumns; ++i) {
    const int language = i + 1;
    auto* image = new QLabel(page);
    image->setObjectName(QStringLiteral("Image%1").arg(language));
    image->setPixmap(FlagPicture(language));
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(this);
    Images[i] = image;
    auto* radio = new QRadioButton(ToQ(kLanguageNames[i]), page);
    radio->setObjectName(QStringLiteral("RadioButton%1").arg(language));
    connect(radio, &QRadioButton::clicked, this, [this, language] { ApplyLanguageCaptions(language); });
    RadioButtons[i] = radio;
    choices->addWidget(image, i, 0);
    choices->addWidget(radio, i, 1);
  }
  // The empty third column takes the spare width, keeping flags and names at the left.
  choices->setColumnStretch(2, 1);
  layout->addLayout(choices);
  layout->addStretch(1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  BitBtn_OK = MakeButton(page, "BitBtn_OK", "OK");
  BitBtn_Annulla = MakeButton(page, "BitBtn_Annulla", "Annulla");
  buttons->addWidget(BitBtn_OK);
  buttons->addWidget(BitBtn_Annulla);
  layout->addLayout(buttons);
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] { OkClick(); });
  // Annulla goes through reject, so it also asks about unsaved dictionary changes.
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  return page;
}

QWidget* TFormInterprete::BuildDictionaryPage() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_Diz");
  auto* layout = new QVBoxLayout(page);
  StringGrid1 = MakeDictionaryGrid(page, "StringGrid1");
  SetStripedPainter(*StringGrid1);
  layout->addWidget(StringGrid1, 1);

  Label_Riga1 = MakeLabel(page, "Label_Riga1", "");
  LetShrink(Label_Riga1);
  Button_Ordina = MakeButton(page, "Button_Ordina", "Ordina");
  Button_Salva = MakeButton(page, "Button_Salva", "Salva");
  CheckBox_OrdinaPrima = new QCheckBox(ToQ("Ordina prima"), page);
  CheckBox_OrdinaPrima->setObjectName("CheckBox_OrdinaPrima");
  Button_Larg = MakeButton(page, "Button_Larg", "<->");
  Button_LargMax = MakeButton(page, "Button_LargMax", "<-->");
  Button_Cancella = MakeButton(page, "Button_Cancella", "Cancella");
  Button_Trova = MakeButton(page, "Button_Trova", "Trova");
  Button_TrovaSucc = MakeButton(page, "Button_TrovaSucc", "Trova succ.");
  Button_CopiaPers = MakeButton(page, "Button_CopiaPers", "Italiano -> Personalizzata");
  Button_Duplicati = MakeButton(page, "Button_Duplicati", "Duplicati");
  AddControlLines(layout, {{Label_Riga1, Button_Ordina, Button_Salva, CheckBox_OrdinaPrima, Button_Larg, Button_LargMax},
                           {Button_Cancella, Button_Trova, Button_TrovaSucc, Button_CopiaPers, Button_Duplicati}});

  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    // The grid is reloaded only when the sort reports success, so a failed sort leaves the edited
    // grid as it was.
    if (SortDictionaryFile()) ReloadDictionary();
  });
  connect(Button_Salva, &QPushButton::clicked, this, [this] { SaveDictionaryClick(); });
  connect(Button_Larg, &QPushButton::clicked, this, [this] {
    // Fits all dictionary columns over rows 0 to LastDictionaryRow, with widths capped at
    // kFitMaxChars characters; the <--> button does the same with no practical cap.
    FitGridColumnsToText(*StringGrid1, 0, kDictGridCols - 1, kFitMaxChars, LastDictionaryRow(StringGrid1->Data()), 0);
  });
  connect(Button_LargMax, &QPushButton::clicked, this, [this] {
    FitGridColumnsToText(*StringGrid1, 0, kDictGridCols - 1, kFitNoLimit, LastDictionaryRow(StringGrid1->Data()), 0);
  });
  connect(Button_Cancella, &QPushButton::clicked, this, [this] {
    // The cell editor is closed before the data is changed; the other buttons that change grid
    // data do the same.
    StringGrid1->SetEditorMode(false);
    GridData& d = StringGrid1->Data();
    // Row 0 holds the captions, so it is never deleted; nothing happens when the current row is 0.
    if (d.Row() >= 1) DeleteGridRow(d, 1, d.Row(), true, 0);
  });
  connect(Button_Trova, &QPushButton::clicked, this, [this] { FindClick(true); });
  connect(Button_TrovaSucc, &QPushButton::clicked, this, [this] { FindClick(false); });
  connect(Button_CopiaPers, &QPushButton::clicked, this, [this] {
    StringGrid1->SetEditorMode(false);
    CopyItalianToCustomColumn(StringGrid1->Data());
  });
  connect(Button_Duplicati, &QPushButton::clicked, this, [this] {
    StringGrid1->SetEditorMode(false);
    const int n = DeleteDuplicateEntries(StringGrid1->Data());
    ShowMsgTrWrap("Eliminati ", std::to_string(n), " duplicati");
  });
  StringGrid1->OnCellClick = [this](int, int) { UpdateRowCounters(); };
  // Disabled at start; FindClick enables it only once a search text has been entered.
  Button_TrovaSucc->setEnabled(false);
  return page;
}

QWidget* TFormInterprete::BuildCustomisePage() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_Pers");
  auto* layout = new QVBoxLayout(page);
  // Unlike the dictionary grids, this grid gets no dictionary preparation, only a size with
  // kDictGridRows rows and the common style.
  StringGrid2 = new TStringGrid(page, "StringGrid2");
  StringGrid2->Data().SetSize(kCustomiseGridCols, kDictGridRows);
  ApplyGridStyle(*StringGrid2);
  SetStripedPainter(*StringGrid2);
  layout->addWidget(StringGrid2, 1);

  Label_Riga2 = MakeLabel(page, "Label_Riga2", "");
  LetShrink(Label_Riga2);
  Button_SalvaPers = MakeButton(page, "Button_SalvaPers", "Salva");
  Button_Azzera = MakeButton(page, "Button_Azzera", "Azzera");
  Button_Copy12 = MakeButton(page, "Button_Copy12", "Copy 1->2");
  CheckBox_Ordina = new QCheckBox(ToQ("Ordina"), page);
  CheckBox_Ordina->setObjectName("CheckBox_Ordina");
  Button_LargPers = MakeButton(page, "Button_LargPers", "<->");
  AddControlLines(layout,
                  {{Label_Riga2, Button_SalvaPers, Button_Azzera, Button_Copy12, CheckBox_Ordina, Button_LargPers}});

  connect(Button_SalvaPers, &QPushButton::clicked, this, [this] { SaveCustomiseClick(); });
  connect(Button_Azzera, &QPushButton::clicked, this, [this] {
    StringGrid2->SetEditorMode(false);
    ClearCustomiseColumn(StringGrid2->Data());
  });
  connect(Button_Copy12, &QPushButton::clicked, this, [this] {
    StringGrid2->SetEditorMode(false);
    CopyItalianToCustomise(StringGrid2->Data());
  });
  connect(Button_LargPers, &QPushButton::clicked, this, [this] {
    FitGridColumnsToText(*StringGrid2, 0, kCustomiseGridCols - 1, kFitMaxChars,
                         LastDictionaryRow(StringGrid1->Data()), 0);
  });
  StringGrid2->OnCellClick = [this](int, int) { UpdateRowCounters(); };
  return page;
}

// Memo1 receives the customise rows from SpinEdit_Da to SpinEdit_A for copying out. Memo2 takes
// texts pasted back and exports them into the same rows. Lines do not wrap, so each shown line is
// one row's text.
QWidget* TFormInterprete::BuildMemoPage() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_Memo");
  auto* layout = new QVBoxLayout(page);
  auto* memos = new QHBoxLayout();
  const auto makeMemo = [page](const char* boxName, const char* memoName, QGroupBox*& box, QPlainTextEdit*& memo) {
    box = new QGroupBox(page);
    box->setObjectName(QString::fromLatin1(boxName));
    auto* inner = new QVBoxLayout(box);
    memo = new QPlainTextEdit(box);
    memo->setObjectName(QString::fromLatin1(memoName));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    inner->addWidget(memo);
  };
  makeMemo("GroupBox_T1", "Memo1", GroupBox_T1, Memo1);
  makeMemo("GroupBox_T2", "Memo2", GroupBox_T2, Memo2);
  memos->addWidget(GroupBox_T1);
  memos->addWidget(GroupBox_T2);
  layout->addLayout(memos, 1);

  SpinEdit_Da = MakeSpin(page, "SpinEdit_Da", 1);
  SpinEdit_A = MakeSpin(page, "SpinEdit_A", 100);
  Button_Prec = MakeButton(page, "Button_Prec", "<<");
  Button_Succ = MakeButton(page, "Button_Succ", ">>");
  Button_Importa = MakeButton(page, "Button_Importa", "Importa");
  Button_CopiaT1 = MakeButton(page, "Button_CopiaT1", "Copia T1");
  Button_IncollaT2 = MakeButton(page, "Button_IncollaT2", "Incolla T2");
  Button_Esporta = MakeButton(page, "Button_Esporta", "Esporta");
  AddControlLines(layout, {{MakeLabel(page, "Label_Da", "da"), SpinEdit_Da, MakeLabel(page, "Label_A", "a"), SpinEdit_A,
                            Button_Prec, Button_Succ},
                           {Button_Importa, Button_CopiaT1, Button_IncollaT2, Button_Esporta}});

  // NextMemoRange and PreviousMemoRange change the pair in place, and the result is written back
  // into the two fields.
  const auto moveRange = [this](bool forward) {
    int from = SpinEdit_Da->value(), to = SpinEdit_A->value();
    if (forward)
      NextMemoRange(from, to);
    else
      PreviousMemoRange(from, to);
    SpinEdit_Da->setValue(from);
    SpinEdit_A->setValue(to);
  };
  connect(Button_Succ, &QPushButton::clicked, this, [moveRange] { moveRange(true); });
  connect(Button_Prec, &QPushButton::clicked, this, [moveRange] { moveRange(false); });
  connect(Button_Importa, &QPushButton::clicked, this, [this] {
    StringGrid2->SetEditorMode(false);
    const auto lines = ImportMemoTexts(StringGrid2->Data(), SpinEdit_Da->value(), SpinEdit_A->value());
    std::string text;
    // Lines are joined with a newline between them and none after the last, so three rows give two
    // newlines.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : "\n") + lines[i];
    Memo1->setPlainText(ToQ(text));
    // Memo2 is cleared so a translation pasted for an earlier range cannot be exported into the
    // new one.
    Memo2->clear();
    UpdateMemoCaptions();
  });
  connect(Button_CopiaT1, &QPushButton::clicked, this,
          [this] { shell::SetClipboardText(FromQ(Memo1->toPlainText())); });
  connect(Button_IncollaT2, &QPushButton::clicked, this, [this] {
    Memo2->setPlainText(ToQ(shell::ClipboardText()));
    UpdateMemoCaptions();
  });
  connect(Button_Esporta, &QPushButton::clicked, this, [this] {
    StringGrid2->SetEditorMode(false);
    // The export uses the current range fields, which must still match the range that was
    // imported.
    ExportMemoTexts(MemoLines(FromQ(Memo2->toPlainText())), StringGrid2->Data(), SpinEdit_Da->value(),
                    SpinEdit_A->value());
    UpdateMemoCaptions();
  });
  // Both captions are refreshed on every edit, so the line counts in the titles stay current.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { UpdateMemoCaptions(); });
  connect(Memo2, &QPlainTextEdit::textChanged, this, [this] { UpdateMemoCaptions(); });
  return page;
}

QWidget* TFormInterprete::BuildVariousPage() {
  auto* page = new QWidget(this);
  page->setObjectName("TabSheet_Varie");
  auto* layout = new QVBoxLayout(page);
  // Starts with kSecondDictionaryName; the text is resolved through ChosenPath when read.
  Edit_Diz2 = new QLineEdit(ToQ(kSecondDictionaryName), page);
  Edit_Diz2->setObjectName("Edit_Diz2");
  Button_LeggiDiz2 = MakeButton(page, "Button_LeggiDiz2", "Leggi Diz2");
  Button_Merge12 = MakeButton(page, "Button_Merge12", "Merge 1 in 2");
  Button_Merge21 = MakeButton(page, "Button_Merge21", "Merge 2 in 1");
  Button_Copy21 = MakeButton(page, "Button_Copy21", "Copy 2 in 1");
  Button_DFT = MakeButton(page, "Button_DFT", "DFT( Diz2 )");
  Button_RileggiDiz = MakeButton(page, "Button_RileggiDiz", "Rileggi Diz");
  CheckBox_Dev = new QCheckBox(page);
  CheckBox_Dev->setObjectName("CheckBox_Dev");
  AddControlLines(layout, {{Edit_Diz2, Button_LeggiDiz2, Button_RileggiDiz, Button_DFT},
                           {CheckBox_Dev, Button_Merge12, Button_Merge21, Button_Copy21}});

  StringGrid3 = MakeDictionaryGrid(page, "StringGrid3");
  SetGapPainter(*StringGrid3);
  layout->addWidget(StringGrid3, 1);

  Button_OrdinaDiz = MakeButton(page, "Button_OrdinaDiz", "Ordina Diz");
  SpinEdit_Col = MakeSpin(page, "SpinEdit_Col", 1);
  SpinEdit_Riga1 = MakeSpin(page, "SpinEdit_Riga1", 1);
  Label_Testo1 = MakeLabel(page, "Label_Testo1", "");
  SpinEdit_Riga2 = MakeSpin(page, "SpinEdit_Riga2", 1);
  Label_Testo2 = MakeLabel(page, "Label_Testo2", "");
  Button_CopiaRiga = MakeButton(page, "Button_CopiaRiga", "Copia riga 1 -> 2");
  LetShrink(Label_Testo1);
  LetShrink(Label_Testo2);
  AddControlLines(layout, {{Button_OrdinaDiz, SpinEdit_Col},
                           {SpinEdit_Riga1, Label_Testo1, SpinEdit_Riga2, Label_Testo2, Button_CopiaRiga}});

  connect(Button_LeggiDiz2, &QPushButton::clicked, this, [this] {
    const int n = ReadSecondDictionary(ChosenPath(FromQ(Edit_Diz2->text())), StringGrid3->Data());
    ShowMsgTrWrap("Lette ", std::to_string(n), " righe");
  });
  connect(Button_Merge12, &QPushButton::clicked, this, [this] {
    const int n = MergeMainIntoSecond(StringGrid1->Data(), StringGrid3->Data());
    ShowMsgTrWrap("Merge di ", std::to_string(n), " righe");
  });
  connect(Button_Merge21, &QPushButton::clicked, this, [this] {
    StringGrid1->SetEditorMode(false);
    const int n = MergeSecondIntoMain(StringGrid3->Data(), StringGrid1->Data());
    ShowMsgTrWrap("Merge di ", std::to_string(n), " righe");
  });
  connect(Button_Copy21, &QPushButton::clicked, this, [this] {
    StringGrid1->SetEditorMode(false);
    const int n = CopySecondIntoMain(StringGrid3->Data(), StringGrid1->Data());
    ShowMsgTrWrap("Copiate ", std::to_string(n), " righe");
  });
  connect(Button_DFT, &QPushButton::clicked, this, [this] { TranslateSecondDictionary(StringGrid3->Data()); });
  // Calls only LoadDictionary(false); unlike ReloadDictionary it does not refill the grids or
  // reset the saved state.
  connect(Button_RileggiDiz, &QPushButton::clicked, this, [] { LoadDictionary(false); });
  connect(Button_OrdinaDiz, &QPushButton::clicked, this, [this] {
    StringGrid1->SetEditorMode(false);
    // The grid is reloaded only when SortDictionaryByColumn reports success, with the column taken
    // from SpinEdit_Col.
    if (SortDictionaryByColumn(StringGrid1->Data(), SpinEdit_Col->value())) ReloadDictionary();
  });
  connect(SpinEdit_Riga1, &QSpinBox::valueChanged, this, [this] { ShowRowTexts(); });
  connect(SpinEdit_Riga2, &QSpinBox::valueChanged, this, [this] { ShowRowTexts(); });
  // A click points both row fields at the clicked row; their valueChanged signals then refresh the
  // row texts.
  StringGrid3->OnCellClick = [this](int, int row) {
    SpinEdit_Riga1->setValue(row);
    SpinEdit_Riga2->setValue(row);
  };
  connect(Button_CopiaRiga, &QPushButton::clicked, this, [this] {
    CopyDictionaryRow(StringGrid1->Data(), SpinEdit_Riga1->value(), StringGrid3->Data(), SpinEdit_Riga2->value());
  });
  connect(CheckBox_Dev, &QCheckBox::toggled, this, [this] { EnableDeveloperMerges(); });
  // Called once here so the two developer buttons start in step with the unchecked box.
  EnableDeveloperMerges();
  return page;
}

// Checks the radio of the current language (index language - 1) and shows its captions. Without
// customise only the language tab is shown. With customise the customise and memo tabs are shown,
// plus the dictionary and various tabs when gInterp.DeveloperSwitch is set. Both customise cases
// load the grids. The final NoteSaved makes what was loaded the baseline, so reject asks only
// about later edits.
void TFormInterprete::Prepare(bool customise) {
  const int language = LanguageButtonOf(gInterp.LanguageIndex);
  RadioButtons[language - 1]->setChecked(true);
  ApplyLanguageCaptions(language);

  const bool developer = customise && gInterp.DeveloperSwitch;
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Lingua), !customise);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Diz), developer);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Pers), customise);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Memo), customise);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Varie), developer);
  if (developer) {
    ReloadDictionary();
    PageControl1->setCurrentWidget(TabSheet_Diz);
  } else if (customise) {
    ReloadDictionary();
    PageControl1->setCurrentWidget(TabSheet_Pers);
  } else {
    PageControl1->setCurrentWidget(TabSheet_Lingua);
  }
  UpdateMemoCaptions();
  ShowRowTexts();
  NoteSaved(true, true);
}

int TFormInterprete::ShowModalForm() {
  // The customise form uses the shared modal helper with its stored placement.
  if (gInterpWindow.LanguageWindowCustomise) return ShowFormModal(*this, kFormName);
  // The language page alone opens at its own size where the window was last
  // placed, and does not store its placement.
  int width = 0, height = 0, left = 0, top = 0;
  // Only left and top are used; the restored width and height are replaced by the fixed
  // language-page size.
  RestoreFormPlacement(kFormName, CurrentPlacementScene(), width, height, left, top);
  move(left, top);
  resize(kLanguageWidth, kLanguageHeight);
  double widthFactor = 1, heightFactor = 1;
  // Both factors start at 1, the value passed in for no extra scaling.
  ScaleForm(*this, widthFactor, heightFactor);
  return ui::ExecModal(*this);
}

// The language page is retitled in the given language. The captions and tooltips of the customise
// page are reset only for Italian or the custom language; for any other language they keep their
// current text.
void TFormInterprete::ApplyLanguageCaptions(int language) {
  const TLanguageCaptions c = LanguageWindowCaptions(language);
  setWindowTitle(ToQ(c.Window));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet_Lingua), ToQ(c.Page));
  for (int i = 0; i < kLanguageColumns; ++i) RadioButtons[i]->setText(ToQ(c.Languages[i]));
  BitBtn_OK->setText(ToQ(c.Ok));
  BitBtn_Annulla->setText(ToQ(c.Cancel));
  if (LanguageButtonOf(language) == kItalian || language == kCustomLanguage) {
    Button_SalvaPers->setText(ToQ("Salva"));
    Button_Azzera->setText(ToQ("Azzera"));
    CheckBox_Ordina->setToolTip(ToQ("Indica se si vuole ‘ordinamento prima del salvataggio"_cp));
    Button_LargPers->setToolTip(ToQ("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
    Button_SalvaPers->setToolTip(ToQ("Salva tutti i valori contenuti nella colonna di destra"));
    Button_Azzera->setToolTip(ToQ("Cancella tutti i valori contenuti nella colonna di destra"));
  }
}

int TFormInterprete::CheckedLanguage() const {
  for (int i = 0; i < kLanguageColumns; ++i)
    if (RadioButtons[i]->isChecked()) return i + 1;
  // Falls back to Italian when no radio is checked.
  return kItalian;
}

// The order matters: the customise grid is filled from the dictionary grid, so it comes after
// FillDictionaryGrid. The baseline is taken only once both grids are filled.
void TFormInterprete::ReloadDictionary() {
  LoadDictionary(true);
  FillDictionaryGrid(StringGrid1->Data());
  FillCustomiseGrid(StringGrid1->Data(), StringGrid2->Data());
  gInterp.DictWindowRows.clear();
  NoteSaved(true, true);
  UpdateRowCounters();
}

// Copies the text of every row except caption row 0; a grid with only the caption row gives an
// empty list.
TFormInterprete::Rows TFormInterprete::RowsOf(const GridData& grid) {
  Rows rows;
  rows.reserve(static_cast<std::size_t>(grid.RowCount()));
  for (int r = 1; r < grid.RowCount(); ++r) rows.push_back(grid.RowTexts(r));
  return rows;
}

void TFormInterprete::NoteSaved(bool dictionary, bool customised) {
  if (dictionary) dictionarySaved_ = RowsOf(StringGrid1->Data());
  if (customised) customisedSaved_ = RowsOf(StringGrid2->Data());
}

// Each check builds a full copy of the grid and compares it exactly, so an edit that is later
// typed back to the old text no longer counts as a change.
bool TFormInterprete::CustomisedChanged() const { return RowsOf(StringGrid2->Data()) != customisedSaved_; }
bool TFormInterprete::DictionaryChanged() const { return RowsOf(StringGrid1->Data()) != dictionarySaved_; }

// A changed customise column is first copied into the dictionary grid, then the dictionary is
// saved with the sort option of the page that was changed. The baseline is updated only after a
// successful save, so after a failure both grids still count as changed.
bool TFormInterprete::SaveChanges() {
  const bool customised = CustomisedChanged();
  if (customised) StoreCustomiseColumn(StringGrid2->Data(), StringGrid1->Data());
  if (!SaveDictionary(StringGrid1->Data(),
                      customised ? CheckBox_Ordina->isChecked() : CheckBox_OrdinaPrima->isChecked()))
    return false;
  NoteSaved(true, true);
  return true;
}

void TFormInterprete::reject() {
  // Open cell editors are closed first, so an edit in progress is seen by the change check.
  for (TStringGrid* grid : {StringGrid1, StringGrid2}) grid->SetEditorMode(false);
  if (CustomisedChanged() || DictionaryChanged()) {
    // With confirmations off, changes are saved without asking. Otherwise the question has no
    // "Tutti" button but has "Annulla".
    const int answer = gMessages.ConfirmationsOff
                           ? ui::kYes
                           : AskQuestion("", Translate("Vuoi salvare le modifiche fatte al dizionario?"), false, true);
    if (answer == ui::kCancel) return;
    // A save that could not write keeps the window open with the work.
    if (answer == ui::kYes && !SaveChanges()) return;
  }
  // Reached when nothing changed, on a successful save, or on "No", which closes and drops the
  // edits.
  QDialog::reject();
}

void TFormInterprete::OkClick() {
  // The checked language is confirmed before the dialog is accepted.
  ConfirmLanguage(CheckedLanguage());
  accept();
}

void TFormInterprete::SaveCustomiseClick() {
  StringGrid2->SetEditorMode(false);
  Button_SalvaPers->setVisible(false);
  // The customise column is copied into the dictionary grid before saving, so a successful save
  // updates the baseline of both grids.
  StoreCustomiseColumn(StringGrid2->Data(), StringGrid1->Data());
  if (SaveDictionary(StringGrid1->Data(), CheckBox_Ordina->isChecked())) NoteSaved(true, true);
  Button_SalvaPers->setVisible(true);
}

void TFormInterprete::SaveDictionaryClick() {
  StringGrid1->SetEditorMode(false);
  Button_Salva->setVisible(false);
  // Only the dictionary baseline is updated, so edits on the customise grid are still detected
  // afterwards.
  if (SaveDictionary(StringGrid1->Data(), CheckBox_OrdinaPrima->isChecked())) NoteSaved(true, false);
  Button_Salva->setVisible(true);
}

// askNew true asks for a new search text; false repeats the last one. The search covers rows 1 to
// LastDictionaryRow, and afterwards "Trova succ." is enabled only if a non-blank search text
// remains.
void TFormInterprete::FindClick(bool askNew) {
  StringGrid1->SetEditorMode(false);
  GridData& d = StringGrid1->Data();
  FindGridPhraseByCell(askNew, d, 1, LastDictionaryRow(d));
  Button_TrovaSucc->setEnabled(IsNotBlank(gLegTxt.CellFindText));
  UpdateRowCounters();
}

void TFormInterprete::UpdateRowCounters() {
  // Both counters show the current row of their own grid.
  Label_Riga1->setText(ToQ(DictRowCounterText(StringGrid1->Data().Row())));
  Label_Riga2->setText(ToQ(DictRowCounterText(StringGrid2->Data().Row())));
}

void TFormInterprete::UpdateMemoCaptions() {
  // The counts come from MemoLines, so the titles follow the same line splitting the export uses.
  GroupBox_T1->setTitle(ToQ(MemoCaption(1, static_cast<int>(MemoLines(FromQ(Memo1->toPlainText())).size()))));
  GroupBox_T2->setTitle(ToQ(MemoCaption(2, static_cast<int>(MemoLines(FromQ(Memo2->toPlainText())).size()))));
}

void TFormInterprete::ShowRowTexts() {
  // Shows the column 1 text of the chosen row in each dictionary.
  Label_Testo1->setText(ToQ(StringGrid1->Data().Cell(1, SpinEdit_Riga1->value())));
  Label_Testo2->setText(ToQ(StringGrid3->Data().Cell(1, SpinEdit_Riga2->value())));
}

void TFormInterprete::FitVisibleGrids() {
  // The dictionary grid's last row is used for grids 1 and 2; the second dictionary uses its own.
  const int last = LastDictionaryRow(StringGrid1->Data());
  for (TStringGrid* grid : {StringGrid1, StringGrid2, StringGrid3})
    if (grid->isVisible())
      FitGridColumnsToText(*grid, 0, grid->Data().ColCount() - 1, kFitMaxChars,
                           grid == StringGrid3 ? LastDictionaryRow(grid->Data()) : last, 0);
}

void TFormInterprete::EnableDeveloperMerges() {
  Button_Merge12->setEnabled(CheckBox_Dev->isChecked());
  Button_Copy21->setEnabled(CheckBox_Dev->isChecked());
}

void TFormInterprete::resizeEvent(QResizeEvent* event) {
  // The base handler runs first, then the visible grids are refitted to the new width.
  QDialog::resizeEvent(event);
  FitVisibleGrids();
}

bool TFormInterprete::eventFilter(QObject* watched, QEvent* event) {
  // Only mouse-button releases are handled here; every other event goes to the base filter.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < kLanguageColumns; ++i) {
      if (watched != Images[i]) continue;
      // A release on a flag checks the matching radio and confirms at once; the event is consumed.
      RadioButtons[i]->setChecked(true);
      OkClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Records the language at opening and clears the confirmed flag before the form runs. The inner
// block destroys the form before Qt's translator is reinstalled and the restart check compares the
// old and new languages. The return value is whether a language was confirmed.
bool ShowLanguageWindow(bool customise) {
  auto& w = gInterpWindow;
  w.LanguageWindowCustomise = customise;
  w.LanguageAtOpening = gInterp.LanguageIndex;
  w.LanguageConfirmed = false;
  {
    TFormInterprete form(QApplication::activeWindow());
    form.Prepare(customise);
    form.ShowModalForm();
  }
  ApplyQtTranslations();
  if (NeedsRestartAfterLanguageChange(w.LanguageAtOpening, gInterp.LanguageIndex, w.LanguageConfirmed))
    ShowMsgTr("Uscire e rientrare nel programma per consentire la traduzione dei componenti.");
  return w.LanguageConfirmed;
}

// Installs ShowLanguageWindow as the language dialog through SetLanguageDialog.
void InstallLanguageDialog() { SetLanguageDialog(ShowLanguageWindow); }

std::string QtLanguageCode(int languageIndex) {
  switch (languageIndex) {
    case kItalian: return "it";
    case kEnglish: return "en";
    case kSpanish: return "es";
    case kFrench: return "fr";
    case kGerman: return "de";
    // The custom language and any unknown number give an empty code, so no Qt translator is loaded
    // for them.
    default: return {};
  }
}

// Any previous translator is removed and deleted before loading, so at most one stays installed.
// English, an empty code or a missing application leaves none and returns false. Otherwise it
// loads a file such as qtbase_de from Qt's translations folder; if that fails it also returns
// false, and the old translator is already gone.
bool ApplyQtTranslations() {
  // One translator for the Qt texts, replaced when the language changes.
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  const std::string code = QtLanguageCode(gInterp.LanguageIndex);
  if (code.empty() || code == "en" || !QCoreApplication::instance()) return false;
  auto* translator = new QTranslator;
  if (!translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(code.c_str()),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace talvem
