/*
 * Shows the "Importa Dati" window and runs a text-file import into a grid. ImportFromTextFile
 * either loads a named parameter set and imports without a window, or sets up TFormImpTxt and
 * shows it modally. In the window case, if "Importa" was pressed, it runs the import with the
 * window's RunView as progress and results view. The form keeps one TImportParams (params_) whose
 * Fields grid is also what the field grid shows. ReadControls copies the boxes into params_ and
 * ControlsFromParams does the reverse, with updating_ holding off the handlers meanwhile. The
 * preview text and lineCount_ decide the position list, the "Dati" tab and the record count. After
 * the window closes, the start-up boxes go back into the global settings.
 */
#include "exchange/ui/TgImpTxt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgSceltaFile.h"
#include "core/TgTabMat.h"
#include "core/WindowHooks.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgSceltaFile.h"
#include "exchange/ExchangeServices.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// One row per field position in the list, plus header row 0. The same count limits how many fields
// SplitImportLine returns.
constexpr int kPositionRows = 150;
// The preview grid fits its columns over at most its first 30 data rows.
constexpr int kPreviewFitRows = 30;
// Most lines the results box receives; a longer run is cut down in EndResults.
constexpr qsizetype kResultLinesShown = 5000;

// Buttons are placed at fixed coordinates. autoDefault is off so that Enter in an edit box does
// not press a button as the dialog default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h = 26) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(x, y, w, h);
  b->setAutoDefault(false);
  return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const std::string& caption, int x, int y, int w = 420) {
  auto* c = new QCheckBox(ToQ(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(x, y, w, 20);
  return c;
}

QLabel* Label(QWidget* parent, const char* name, const std::string& caption, int x, int y, int w) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(x, y, w, 20);
  return l;
}

QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(x, y, w, 22);
  return e;
}

// Spin boxes get a fixed 64-pixel width and the caller's range.
QSpinBox* Spin(QWidget* parent, const char* name, int x, int y, int low, int high) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(low, high);
  s->setGeometry(x, y, 64, 22);
  return s;
}

// Tolerates a null widget, so the visibility rules can be applied without checks at each call.
void SetShown(QWidget* w, bool shown) {
  if (w) w->setVisible(shown);
}

std::string TextOf(const QLineEdit* e) { return FromQ(e->text()); }

}  // namespace

// stock_ chooses between the stock and the order defaults, both for params_ here and again in
// SetUpImportWindow.
TFormImpTxt::TFormImpTxt(bool stock, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      stock_(stock),
      params_(DefaultImportParams(stock)) {
  setObjectName("FormImpTxt");
  setWindowTitle(QStringLiteral("Importa Dati"));
  resize(900, 640);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");

  // --- "Parametri"
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName("TabSheet1");
  PageControl1->addTab(TabSheet1, QStringLiteral("Parametri"));
  QWidget* t = TabSheet1;
  // Empty until SetUpImportWindow writes the description for stock or orders.
  Label2 = Label(t, "Label2", "", 10, 8, 700);
  Label(t, "Label_NomePar", "Nome File Parametri", 10, 34, 160);
  Edit2 = Edit(t, "Edit2", 170, 32, 260);
  BitBtn3 = Button(t, "BitBtn3", "Leggi", 440, 30, 80);
  BitBtn4 = Button(t, "BitBtn4", "Salva", 526, 30, 80);
  Label(t, "Label_File", "Archivio da importare", 10, 64, 160);
  Edit1 = Edit(t, "Edit1", 170, 62, 436);
  Button1_Scegli = Button(t, "Button1_Scegli", "Scegli ...", 612, 60, 90);

  RadioGroup3 = new TRadioGroup(t, "RadioGroup3", " Riga testo dell'archivio su disco ");
  RadioGroup3->setGeometry(10, 94, 250, 72);
  RadioGroup3->SetItems({"Delimitata", "Larghezza fissa"});
  RadioGroup1 = new TRadioGroup(t, "RadioGroup1", " Separatore di testo ");
  RadioGroup1->setGeometry(10, 172, 250, 116);
  RadioGroup1->SetItems({"{niente}", "' apostrofo", "\" virgolette", "' e \" entrambi"});
  RadioGroup4 = new TRadioGroup(t, "RadioGroup4", " Delimitatore di campo ");
  // Twelve items of 22 pixels plus a 20-pixel caption and an 8-pixel margin: 292 pixels.
  RadioGroup4->setGeometry(270, 94, 200, 20 + 12 * 22 + 8);
  // The index of this list is stored as params.Delimiter. UpdateImportWindow compares it with
  // kDelimEnter to switch to records that span several lines.
  RadioGroup4->SetItems({"niente", ", virgola", "tabulazione", "; punto e virgola", ": due punti", "spazio",
                         "$ dollaro", "# cancelletto", "chiocciola", "barra", "* asterisco", "invio"});

  constexpr int x = 484;
  CheckBox3 = Check(t, "CheckBox3", "Salta le prime", x, 96, 120);
  SpinEdit1 = Spin(t, "SpinEdit1", x + 124, 94, 0, 1000000);
  Label(t, "Label_Righe", "righe", x + 194, 96, 60);
  // Label_NCampi and SpinEdit2 share their place with Label_Pezzi; UpdateImportWindow shows one or
  // the other.
  Label_NCampi = Label(t, "Label_NCampi", "Numero di campi che compongono un record su disco", x, 122, 330);
  SpinEdit2 = Spin(t, "SpinEdit2", x + 334, 120, 1, 1000);
  Label_Pezzi = Label(t, "Label_Pezzi", "", x, 122, 330);
  CheckBox2 = Check(t, "CheckBox2", "Chiedere conferma per ogni articolo", x, 148);
  CheckBox4 = Check(t, "CheckBox4", "Anteprima file testo", x, 170);
  CheckBox8 = Check(t, "CheckBox8", "Carica i parametri in modo automatico", x, 192);
  CheckBox7 = Check(t, "CheckBox7", "Importare solo le quantità diverse da zero"_cp, x, 214);
  CheckBox11 = Check(t, "CheckBox11", "Dati con puntino per separare le migliaia", x, 236);
  CheckBox12 = Check(t, "CheckBox12", "Filtra campi numerici (leggi solo numeri)", x, 258);
  CheckBox1 = Check(t, "CheckBox1", "Monitorare il risultato", x, 280);
  Label_Molt = Label(t, "Label_Molt", "Moltiplicare le dimensioni per ...", x, 306, 250);
  Edit5 = Edit(t, "Edit5", x + 254, 304, 80);
  Label_Rtz = Label(t, "Label_Rtz", "Il campo \"Rtz\" è vero se contiene:"_cp, x, 332, 250);
  Edit4 = Edit(t, "Edit4", x + 254, 330, 80);
  Label_Bordi = Label(t, "Label_Bordi", "\"Bordi\" è vero se contiene:"_cp, x, 358, 250);
  Edit_Bordi = Edit(t, "Edit_Bordi", x + 254, 356, 80);
  // Caption filled in SetUpImportWindow; the box is shown only for order imports.
  CheckBox10 = Check(t, "CheckBox10", "", 10, 400, 860);

  // The start-up boxes. The three indented ones below are shown only for order imports while this
  // box is checked, and ImportFromTextFile stores them into the program settings.
  CheckBox6 = Check(t, "CheckBox6", "", 10, 430, 760);
  CheckBox6_Opt =
      Check(t, "CheckBox6_Opt", "Dopo l’importazione all’avvio eseguire in modo automatico l’ottimizzazione"_cp, 30, 454,
            560);
  CheckBox6_Exit = Check(t, "CheckBox6_Exit", "e chiudere il programma", 600, 454, 260);
  CheckBox6_Param = Check(t, "CheckBox6_Param", "", 30, 478, 640);
  Button6_Help = Button(t, "Button6_Help", "?", 680, 476, 26, 24);

  // --- "Campi"
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet2, QStringLiteral("Campi"));
  auto* camp = new QVBoxLayout(TabSheet2);
  Splitter1 = new QSplitter(Qt::Horizontal, TabSheet2);
  Splitter1->setObjectName("Splitter1");
  auto* vert = new QSplitter(Qt::Vertical, TabSheet2);
  vert->setObjectName("Splitter2");
  camp->addWidget(vert);
  vert->addWidget(Splitter1);
  StringGrid1 = new TStringGrid(Splitter1, "StringGrid1");
  SetStandardGridPainter(*StringGrid1);
  // The grid shows params_.Fields itself, so a change to params_ shows after Refresh, and cell
  // edits reach params_ through StringGrid1CellEdited.
  StringGrid1->SetData(params_.Fields);
  // The field names and the position list come translated from the window.
  StringGrid1->setProperty(kHeadingsTranslated, true);
  Panel4_Posiz = new QWidget(Splitter1);
  Panel4_Posiz->setObjectName("Panel4_Posiz");
  auto* pos = new QVBoxLayout(Panel4_Posiz);
  auto* row = new QWidget(Panel4_Posiz);
  row->setMinimumHeight(30);
  Label_Riga = Label(row, "Label_Riga", "Visualizza la riga", 0, 4, 120);
  // The 1-based preview line whose fields fill the position list. A value of 0 means none, and
  // TabSheet2Show then picks a line.
  SpinEdit1_T = Spin(row, "SpinEdit1_T", 122, 2, 0, 1000000);
  Button2 = Button(row, "Button2", "Ricava pos.", 192, 0, 90);
  Button3 = Button(row, "Button3", "Rileggi", 288, 0, 80);
  // Laid out, so that a narrow panel does not cut "Rileggi" off.
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Riga, SpinEdit1_T, Button2, Button3}) rowLayout->addWidget(w);
  rowLayout->addStretch();
  pos->addWidget(row);
  StringGrid2 = new TStringGrid(Panel4_Posiz, "StringGrid2");
  SetStandardGridPainter(*StringGrid2);
  // Two columns (position number, field text) over 150 rows plus the header. Read-only, since
  // FillImportPositions rewrites it.
  StringGrid2->Data().SetSize(2, kPositionRows + 1);
  StringGrid2->Data().Editable = false;
  StringGrid2->setProperty(kHeadingsTranslated, true);
  pos->addWidget(StringGrid2);
  Splitter1->addWidget(StringGrid1);
  Splitter1->addWidget(Panel4_Posiz);
  // The field grid takes three parts of the width for two of the position panel.
  Splitter1->setStretchFactor(0, 3);
  Splitter1->setStretchFactor(1, 2);
  GroupBox1 = new QGroupBox(vert);
  GroupBox1->setObjectName("GroupBox1");
  auto* gb = new QVBoxLayout(GroupBox1);
  RichEdit1 = new QTextEdit(GroupBox1);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
  RichEdit1->setFont(QFont(QStringLiteral("Courier New"), 9));
  gb->addWidget(RichEdit1);
  vert->addWidget(GroupBox1);

  // --- "Dati"
  TabSheet3 = new QWidget;
  TabSheet3->setObjectName("TabSheet3");
  PageControl1->addTab(TabSheet3, QStringLiteral("Dati"));
  auto* dati = new QVBoxLayout(TabSheet3);
  auto* top = new QWidget(TabSheet3);
  top->setMinimumHeight(30);
  JvXPButton1 = Button(top, "JvXPButton1", "Vis. tabella", 0, 0, 100);
  CheckBox5 = Check(top, "CheckBox5", "Nome campi sulla prima riga", 110, 3, 210);
  CheckBox9 = Check(top, "CheckBox9", "Per l'importazione utilizza solo le righe dalla", 330, 3, 300);
  SpinEdit3 = Spin(top, "SpinEdit3", 634, 1, 1, 10000000);
  Label_Alla = Label(top, "Label_Alla", "alla", 704, 3, 30);
  SpinEdit4 = Spin(top, "SpinEdit4", 736, 1, 1, 10000000);
  dati->addWidget(top);
  StringGrid3 = new TStringGrid(TabSheet3, "StringGrid3");
  SetStandardGridPainter(*StringGrid3);
  StringGrid3->Data().Editable = false;
  dati->addWidget(StringGrid3);

  // --- "Help"
  TabSheet_help = new QWidget;
  TabSheet_help->setObjectName("TabSheet_help");
  PageControl1->addTab(TabSheet_help, QStringLiteral("Help"));
  auto* help = new QVBoxLayout(TabSheet_help);
  RichEdit_help = new QTextEdit(TabSheet_help);
  RichEdit_help->setObjectName("RichEdit_help");
  RichEdit_help->setReadOnly(true);
  help->addWidget(RichEdit_help);

  // --- Bottom panel
  Panel_Bottom = new QWidget(this);
  Panel_Bottom->setObjectName("Panel_Bottom");
  Panel_Bottom->setMinimumHeight(40);
  BitBtn2 = Button(Panel_Bottom, "BitBtn2", "Importa", 10, 6, 100, 28);
  BitBtn1 = Button(Panel_Bottom, "BitBtn1", "Chiudi", 116, 6, 100, 28);
  Button2_Scegli = Button(Panel_Bottom, "Button2_Scegli", "Scegli ...", 222, 6, 90, 28);
  // Record and line-count displays, hidden until the Monitor callback of a run shows them.
  Edit3 = Edit(Panel_Bottom, "Edit3", 320, 9, 380);
  Edit3->setReadOnly(true);
  Label6 = Label(Panel_Bottom, "Label6", "", 708, 10, 180);
  Edit3->hide();
  Label6->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addWidget(Panel_Bottom);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormImpTxt::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormImpTxt::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormImpTxt::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormImpTxt::BitBtn4Click);
  connect(Button6_Help, &QPushButton::clicked, this,
          [] { ShowDocument("Help", GetHelpFilePath("HelpParamAuto.rtf"), true); });
  connect(Button1_Scegli, &QPushButton::clicked, this, &TFormImpTxt::Button1_ScegliClick);
  // Both "Scegli" buttons, on the parameters tab and in the bottom panel, open the same file
  // choice.
  connect(Button2_Scegli, &QPushButton::clicked, this, &TFormImpTxt::Button1_ScegliClick);
  connect(Button2, &QPushButton::clicked, this, &TFormImpTxt::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TFormImpTxt::Button3Click);
  connect(JvXPButton1, &QPushButton::clicked, this, &TFormImpTxt::JvXPButton1Click);
  // Changing the preview line rereads the positions. This is skipped while updating_, so
  // TabSheet2Show can set the line and reread only once.
  connect(SpinEdit1_T, &QSpinBox::valueChanged, this, [this] {
    if (!updating_) Button3Click();
  });
  connect(Edit1, &QLineEdit::editingFinished, this, &TFormImpTxt::Edit1Exit);
  // The set name only decides whether "Salva" is shown, so each keystroke updates the window.
  connect(Edit2, &QLineEdit::textChanged, this, [this] { UpdateImportWindow(); });
  // While a set fills the boxes, the count waits for the whole set.
  const auto recordsToRead = [this] {
    if (!updating_) ShowRecordsToRead();
  };
  connect(SpinEdit1, &QSpinBox::valueChanged, this, recordsToRead);
  connect(SpinEdit2, &QSpinBox::valueChanged, this, recordsToRead);
  connect(CheckBox3, &QCheckBox::toggled, this, recordsToRead);
  for (TRadioGroup* g : {RadioGroup3, RadioGroup4}) g->OnClick = [this] { UpdateImportWindow(); };
  for (QCheckBox* c : {CheckBox6, CheckBox6_Opt})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!updating_) UpdateImportWindow();
    });
  // Turning the preview on or off rereads the file, since the positions and the "Dati" tab depend
  // on the lines read.
  connect(CheckBox4, &QCheckBox::toggled, this, [this] {
    if (updating_) return;
    LoadImportTextPreview();
    UpdateImportWindow();
  });
  // The row range spins and their label follow the range box directly, with no other effect.
  connect(CheckBox9, &QCheckBox::toggled, this, [this](bool on) {
    SpinEdit3->setVisible(on);
    SpinEdit4->setVisible(on);
    Label_Alla->setVisible(on);
  });
  // Entering the "Campi" tab refreshes the positions from the preview.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    if (PageControl1->currentWidget() == TabSheet2) TabSheet2Show();
  });
  connect(Splitter1, &QSplitter::splitterMoved, this, [this] { FitFieldColumns(); });
  StringGrid1->OnSetEditText = [this](int col, int row, const std::string& text) {
    StringGrid1CellEdited(col, row, text);
  };
  StringGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { StringGrid1KeyDown(key); };
  StringGrid1->OnCellDblClick = [this](int, int row) { StringGrid1DblClick(row); };
}

// The controls are read first, so the returned set matches what the window shows.
TImportParams& TFormImpTxt::Params() {
  ReadControls();
  return params_;
}

// Copies every box into params_. A radio group with nothing selected gives -1, which is stored as
// 0. The start-up boxes are not part of the set.
void TFormImpTxt::ReadControls() {
  TImportParams& p = params_;
  p.TextFile = TrimText(TextOf(Edit1));
  p.Qualifier = std::max(0, RadioGroup1->ItemIndex());
  p.Layout = std::max(0, RadioGroup3->ItemIndex());
  p.Delimiter = std::max(0, RadioGroup4->ItemIndex());
  p.SkipLines = SpinEdit1->value();
  p.LinesPerRecord = SpinEdit2->value();
  p.ConfirmEach = CheckBox2->isChecked();
  p.SkipFirst = CheckBox3->isChecked();
  p.Preview = CheckBox4->isChecked();
  p.NamesOnFirstLine = CheckBox5->isChecked();
  p.AutoLoad = CheckBox8->isChecked();
  p.RtzText = TextOf(Edit4);
  p.NonZeroOnly = CheckBox7->isChecked();
  p.DimFactor = TextOf(Edit5);
  p.ThousandsDot = CheckBox11->isChecked();
  p.NumbersOnly = CheckBox12->isChecked();
  p.BandingText = TextOf(Edit_Bordi);
  p.Monitor = CheckBox1->isChecked();
  p.RangeOn = CheckBox9->isChecked();
  p.RangeFrom = SpinEdit3->value();
  p.RangeTo = SpinEdit4->value();
}

void TFormImpTxt::ControlsFromParams() {
  // A copy: a handler that reads the boxes back while they are filled would
  // otherwise overwrite the set with the boxes not filled yet.
  const TImportParams p = params_;
  // The earlier value is restored rather than cleared, so a call made during another update does
  // not end that update early.
  const bool wasUpdating = updating_;
  updating_ = true;
  Edit1->setText(ToQ(p.TextFile));
  RadioGroup1->SetItemIndex(p.Qualifier);
  RadioGroup3->SetItemIndex(p.Layout);
  RadioGroup4->SetItemIndex(p.Delimiter);
  SpinEdit1->setValue(p.SkipLines);
  SpinEdit2->setValue(p.LinesPerRecord);
  CheckBox2->setChecked(p.ConfirmEach);
  CheckBox3->setChecked(p.SkipFirst);
  CheckBox4->setChecked(p.Preview);
  CheckBox5->setChecked(p.NamesOnFirstLine);
  CheckBox8->setChecked(p.AutoLoad);
  Edit4->setText(ToQ(p.RtzText));
  CheckBox7->setChecked(p.NonZeroOnly);
  Edit5->setText(ToQ(p.DimFactor));
  CheckBox11->setChecked(p.ThousandsDot);
  CheckBox12->setChecked(p.NumbersOnly);
  Edit_Bordi->setText(ToQ(p.BandingText));
  updating_ = wasUpdating;
  // Refresh shows the Fields grid of the set just loaded.
  StringGrid1->Refresh();
}

// Sets the captions for stock or orders, then resets Fields to the defaults cell by cell.
// lineCount_ -1 marks that no preview has been read yet; ImportFromTextFile checks this to read it
// once.
void TFormImpTxt::SetUpImportWindow() {
  setWindowTitle(ToQ(ImportWindowCaption(stock_)));
  Label2->setText(ToQ(Translate("Consente di importare") + " " +
                      (stock_ ? gColumns.PanelWordPlural : Translate("le commesse")) + " " +
                      Translate("da un file di testo")));
  CheckBox6->setText(ToQ(stock_ ? Translate("Importare") + " " + gColumns.PanelWordPluralArt + " " +
                                      Translate("in modo automatico all'avvio del programma")
                                : Translate("Importare i pezzi della commessa in modo automatico all'avvio del "
                                            "programma")));
  CheckBox10->setText(ToQ(Translate("Dopo aver effettuato l'importazione, ricercare e caricare in tabella ") +
                          gColumns.PanelWordPlural + " " + Translate("disponibili")));
  CheckBox6_Param->setText(ToQ(Translate("Nell'importazione automatica all'avvio leggere i parametri sul file") +
                               " \"" + kAutoParamsName + "\""));
  // The cells are copied, not the grid: the widget keeps listening to it.
  const TImportParams fresh = DefaultImportParams(stock_);
  GridData& fields = params_.Fields;
  fields.SetSize(fresh.Fields.ColCount(), fresh.Fields.RowCount());
  for (int r = 0; r < fields.RowCount(); ++r)
    for (int c = 0; c < fields.ColCount(); ++c) fields.SetCell(c, r, fresh.Fields.Cell(c, r));
  GridData& list = StringGrid2->Data();
  list.SetSize(2, kPositionRows + 1);
  list.SetCell(0, 0, Translate("Pos."));
  list.SetCell(1, 0, Translate("Nome campo"));
  StringGrid2->Refresh();
  lineCount_ = -1;
  // The "Rtz" text applies only to order imports outside linear mode.
  const bool panelOrder = !stock_ && !gGlobal.LinearMode;
  SetShown(Label_Rtz, panelOrder);
  SetShown(Edit4, panelOrder);
  SetShown(Label_Bordi, ImportBandingPossible(stock_));
  SetShown(Edit_Bordi, ImportBandingPossible(stock_));
  SetShown(CheckBox10, !stock_);
  // The boxes are filled before the range spins are hidden, and the range box starts unchecked.
  ControlsFromParams();
  SetShown(SpinEdit3, false);
  SetShown(SpinEdit4, false);
  SetShown(Label_Alla, false);
  // Remembers whether help text was loaded; ImportFromTextFile opens on the help tab only then.
  helpLoaded_ = LoadHelpRtf("FormImpTxt", stock_ ? 1 : 2, *RichEdit_help);
}

// Reads the boxes and then shows only what applies. "Importa" is shown once a text file is named,
// and "Salva" once a set name is typed.
void TFormImpTxt::UpdateImportWindow() {
  ReadControls();
  const TImportParams& p = params_;
  refreshed_ = true;
  SetShown(BitBtn2, IsNotBlank(p.TextFile));
  SetShown(BitBtn4, IsNotBlank(TextOf(Edit2)));
  const bool delimited = p.Layout == 0;
  SetShown(RadioGroup4, delimited);
  SetShown(GroupBox1, p.Preview);
  // The position panel is shown only for a delimited layout with preview on and at least one line
  // read. Columns are refitted only when that state changes.
  const bool positions = delimited && p.Preview && lineCount_ > 0;
  if (positionsShown_ != positions) {
    positionsShown_ = positions;
    SetShown(Panel4_Posiz, positions);
    FitFieldColumns();
  }
  // With the "invio" delimiter a record spans several lines, so the field count per record
  // replaces the pieces label.
  const bool perRecord = delimited && p.Delimiter == kDelimEnter;
  SetShown(Label_NCampi, perRecord);
  SetShown(SpinEdit2, perRecord);
  SetShown(Label_Pezzi, !perRecord);
  // The "Dati" tab exists only while the preview holds lines.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), lineCount_ > 0);
  SetShown(CheckBox8, !CheckBox6->isChecked());
  const bool opt = CheckBox6->isChecked() && !stock_;
  SetShown(CheckBox6_Opt, opt);
  // "e chiudere il programma" is offered only together with the optimisation box.
  SetShown(CheckBox6_Exit, opt && CheckBox6_Opt->isChecked());
  SetShown(CheckBox6_Param, opt);
  SetShown(Button6_Help, opt);
  // The heading of the position column depends on the layout: "Posiz." for delimited, "Da car."
  // for fixed width.
  params_.Fields.SetCell(kImpColPos, 0, Translate(delimited ? "Posiz." : "Da car."));
  StringGrid1->Refresh();
  ShowRecordsToRead();
}

// lineCount_ is passed as it stands, including -1 before any read and 0 when nothing was read.
void TFormImpTxt::ShowRecordsToRead() {
  ReadControls();
  Label_Pezzi->setText(ToQ(RecordsToReadText(lineCount_, params_)));
}

// A name with no \, / or : is taken inside the data folder: "ordini.txt" becomes the data folder
// joined with that name, and "C:\dati\ordini.txt" stays as given. lineCount_ returns to 0, so a
// missing file or preview off hides the positions and the "Dati" tab.
void TFormImpTxt::LoadImportTextPreview() {
  ReadControls();
  fs::SetCurrentDirectory(gFolders.DataFolder);
  const std::string& name = params_.TextFile;
  const bool hasFolder = name.find_first_of("\\/:") != std::string::npos;
  // A set that names no text file yet has nothing to preview.
  const std::string path = hasFolder || IsBlank(name) ? name : JoinPath(gFolders.DataFolder, name);
  RichEdit1->clear();
  lineCount_ = 0;
  if (IsNotBlank(name) && fs::FileExists(path) && params_.Preview) {
    // A file that holds no text shows nothing rather than its bytes; one of
    // access control's is refused by the read, which says so.
    if (const auto lines = ReadForeignTextLines(ChosenPath(path))) {
      QStringList all;
      for (const std::string& line : *lines) all << ToQ(line);
      RichEdit1->setPlainText(all.join(QLatin1Char('\n')));
      lineCount_ = static_cast<int>(lines->size());
    }
    // The box title names the file even when the read gave no lines.
    GroupBox1->setTitle(ToQ(" " + GetFileNamePart(name) + " "));
  }
}

// Field texts of list rows 1 and on, with trailing empty ones dropped. "A", "B", "", "" gives
// {"A", "B"}, while an empty text between two names is kept.
std::vector<std::string> TFormImpTxt::PositionNames() const {
  std::vector<std::string> names;
  const GridData& list = StringGrid2->Data();
  for (int r = 1; r < list.RowCount(); ++r) names.push_back(list.Cell(1, r));
  while (!names.empty() && names.back().empty()) names.pop_back();
  return names;
}

// Renumbers rows 1 to 150 and empties their texts. It then splits the preview line chosen by
// SpinEdit1_T into at most 150 fields: a value of 3 reads the third line. A line outside the
// preview leaves the list empty.
void TFormImpTxt::FillImportPositions() {
  ReadControls();
  GridData& list = StringGrid2->Data();
  for (int r = 1; r < list.RowCount(); ++r) {
    list.SetCell(0, r, std::to_string(r));
    list.SetCell(1, r, "");
  }
  const QStringList lines = RichEdit1->toPlainText().split(QLatin1Char('\n'));
  const int index = SpinEdit1_T->value() - 1;
  if (index >= 0 && index < lines.size() && lineCount_ > 0) {
    const auto fields = SplitImportLine(FromQ(lines[index]), params_, kPositionRows);
    for (std::size_t k = 0; k < fields.size(); ++k) list.SetCell(1, static_cast<int>(k) + 1, fields[k]);
  }
  StringGrid2->Refresh();
}

// Names with positions are used only when asked for, with the panel shown and a delimited layout;
// otherwise every row gets its plain name.
void TFormImpTxt::ShowImportFieldNames(bool withPositions) {
  const bool positions = withPositions && positionsShown_ && params_.Layout == 0;
  const auto names = positions ? PositionNames() : std::vector<std::string>();
  for (int r = 1; r < params_.Fields.RowCount(); ++r)
    params_.Fields.SetCell(kImpColName, r,
                           positions ? ImportFieldNameWithPositions(params_.Fields, stock_, r, names)
                                     : ImportFieldName(stock_, r));
  StringGrid1->Refresh();
  FitFieldColumns();
}

// Shows the plain names first and fills the position list if it is empty. It then maps fields by
// name to positions and shows the names with their positions again.
void TFormImpTxt::MapImportFieldsByName() {
  ShowImportFieldNames(false);
  if (PositionNames().empty()) FillImportPositions();
  talvem::MapImportFieldsByName(params_.Fields, stock_, PositionNames());
  ShowImportFieldNames(true);
  StringGrid2->Refresh();
}

// Builds the "Dati" grid from the preview lines using the current set. The range resets to 1
// through the last data row: an 11-row result with a header gives 1 to 10, and never less than 1.
void TFormImpTxt::BuildImportPreview() {
  ReadControls();
  std::vector<std::string> lines;
  if (lineCount_ > 0)
    for (const QString& line : RichEdit1->toPlainText().split(QLatin1Char('\n'))) lines.push_back(FromQ(line));
  GridData& out = StringGrid3->Data();
  BuildImportPreviewGrid(lines, params_, stock_, out);
  SpinEdit3->setValue(1);
  SpinEdit4->setValue(std::max(1, out.RowCount() - 1));
  SetShown(SpinEdit3, CheckBox9->isChecked());
  SetShown(SpinEdit4, CheckBox9->isChecked());
  StringGrid3->Refresh();
  const int last = std::min(out.RowCount() - 1, kPreviewFitRows);
  FitGridColumnsToText(*StringGrid3, 0, out.ColCount() - 1, 60, last, 0);
  // The build sets ImportDimFactorBad; it is checked only after the grid is drawn.
  if (gImpTxt.ImportDimFactorBad) ShowMsg(Translate("Dati numerici errati"));
}

// On a failed load the controls are not refilled and false is returned. On success the preview is
// reread, because the set may name another text file, and the set is kept as the stored one.
bool TFormImpTxt::LoadImportParamsFromEdit() {
  ReadControls();
  const std::string name = TrimText(TextOf(Edit2));
  if (!LoadImportParams(ChosenPath(ImportParamsPath(name)), params_)) return false;
  ControlsFromParams();
  LoadImportTextPreview();
  UpdateImportWindow();
  KeepStoredSet();
  return true;
}

// An empty set name writes nothing and returns false. A successful save becomes the state that
// reject compares against.
bool TFormImpTxt::SaveImportParamsFromEdit() {
  ReadControls();
  const std::string name = TrimText(TextOf(Edit2));
  if (name.empty()) return false;
  if (!SaveImportParams(ChosenPath(ImportParamsPath(name)), params_)) return false;
  KeepStoredSet();
  return true;
}

// Keeps the set name and the set's lines, which reject compares with to decide whether closing
// must save.
void TFormImpTxt::KeepStoredSet() {
  ReadControls();
  storedName_ = TrimText(TextOf(Edit2));
  storedLines_ = ImportParamsLines(params_);
}

// Chiudi, Esc and the window's close button all arrive here. A named set that differs in name or
// content from the kept one is saved before closing.
void TFormImpTxt::reject() {
  ReadControls();
  const std::string name = TrimText(TextOf(Edit2));
  if (!name.empty() && (name != storedName_ || ImportParamsLines(params_) != storedLines_))
    SaveImportParamsFromEdit();
  QDialog::reject();
}

// The callbacks the import run calls: BeginResults clears the box, Log collects lines, Monitor
// shows progress, and EndResults puts the lines into the box.
TImportRunView TFormImpTxt::RunView() {
  TImportRunView view;
  view.Caption = FromQ(windowTitle());
  view.BeginResults = [this] {
    RichEdit1->clear();
    results_.clear();
    GroupBox1->setTitle(ToQ(TranslatePadded("Risultati")));
    GroupBox1->show();
  };
  // The lines go into the box together at the end: a line at a time, a file
  // of many thousand rows would spend most of its import laying the box out.
  view.Log = [this](const std::string& line) { results_ << ToQ(line); };
  view.Monitor = [this](const std::string& record, int linesRead) {
    Edit3->show();
    Label6->show();
    Edit3->setText(ToQ(record));
    Label6->setText(ToQ(Translate("Lette N. di righe") + ": " + std::to_string(linesRead)));
    // repaint paints at once rather than waiting for the event loop.
    repaint();
  };
  view.EndResults = [this] {
    // The box lays out every line it holds: of a very long run it shows the
    // first lines and the last (the count of articles says how many came in).
    if (results_.size() > kResultLinesShown) {
      const QString last = results_.back();
      results_.resize(kResultLinesShown - 2);
      results_ << QStringLiteral("...") << last;
    }
    RichEdit1->append(results_.join(QLatin1Char('\n')));
    results_.clear();
    // The results box lives on the "Campi" tab, so that tab is brought forward.
    PageControl1->setCurrentWidget(TabSheet2);
  };
  return view;
}

// A grid with only its header row is skipped, and the position list only while its panel is shown.
void TFormImpTxt::FitFieldColumns() {
  for (TStringGrid* grid : {StringGrid1, StringGrid2}) {
    const GridData& g = grid->Data();
    if (g.RowCount() > 1 && (grid == StringGrid1 || positionsShown_))
      FitGridColumnsToText(*grid, 0, g.ColCount() - 1, 60, g.RowCount() - 1, 0);
  }
}

// --- Handlers

void TFormImpTxt::BitBtn1Click() { reject(); }

// The flag tells ImportFromTextFile to run the import after the modal window returns. The set is
// saved first if "Salva" is visible, that is if a set name is typed.
void TFormImpTxt::BitBtn2Click() {
  gImpTxt.ImportRunRequested = true;
  if (BitBtn4->isVisibleTo(TabSheet1)) SaveImportParamsFromEdit();
  accept();
}

// Parameter files end in fpL in linear mode and fpi otherwise. A cancelled choice changes nothing;
// otherwise the name field gets the bare name, and the set is loaded at once.
void TFormImpTxt::BitBtn3Click() {
  const std::string ext = gGlobal.LinearMode ? "fpL" : "fpi";
  if (!ChooseFileDialog("File Parametri", "Leggi", TextOf(Edit2), false, "",
                        Translate("File Parametri") + "|*." + ext, ext, ""))
    return;
  Edit2->setText(ToQ(StripFileExt(GetFileNamePart(gSceltaFile.LastChosenFile))));
  LoadImportParamsFromEdit();
}

void TFormImpTxt::BitBtn4Click() { SaveImportParamsFromEdit(); }

// The dialog starts in the current file's folder, or in the data folder for a bare name. A file
// chosen inside the data folder is kept as a bare name, others as a full path.
void TFormImpTxt::Button1_ScegliClick() {
  ReadControls();
  const std::string current = params_.TextFile;
  const bool hasFolder = current.find_first_of("\\/:") != std::string::npos;
  const std::string folder = hasFolder ? GetFileDir(current) : gFolders.DataFolder;
  const std::string filter = Translate("File di testo e csv") + "|*.txt;*.csv|" + Translate("File di testo") +
                             "|*.txt|" + Translate("File csv") + "|*.csv|" + Translate("Tutti") + "|*.*";
  const std::string chosen =
      AskStandardFileName(Translate("Archivio da importare"), GetFileNamePart(current), false, filter, folder);
  if (chosen.empty()) return;
  const bool inData = fs::SameFile(GetFileDir(chosen), gFolders.DataFolder);
  Edit1->setText(ToQ(inData ? GetFileNamePart(chosen) : chosen));
  LoadImportTextPreview();
  ShowRecordsToRead();
  UpdateImportWindow();
}

void TFormImpTxt::Button2Click() { MapImportFieldsByName(); }

void TFormImpTxt::Button3Click() {
  FillImportPositions();
  ShowImportFieldNames(true);
}

void TFormImpTxt::JvXPButton1Click() { BuildImportPreview(); }

void TFormImpTxt::Edit1Exit() {
  LoadImportTextPreview();
  UpdateImportWindow();
}

void TFormImpTxt::TabSheet2Show() {
  if (!positionsShown_) return;
  if (SpinEdit1_T->value() <= 0) {
    updating_ = true;
    SpinEdit1_T->setValue(std::max(1, params_.SkipFirst ? params_.SkipLines : 0));
    updating_ = false;
  }
  Button3Click();
}

// A "+" from row 2 down copies the cell above: "+" in row 5 takes row 4's value. Lengths are
// rewritten as numbers, the read and init columns are upper-cased and trimmed, and a changed
// position refreshes the names.
void TFormImpTxt::StringGrid1CellEdited(int col, int row, const std::string& text) {
  GridData& f = params_.Fields;
  std::string value = text;
  if (TrimText(value) == "+" && row >= 2) value = f.Cell(col, row - 1);
  if (col == kImpColLen && IsNotBlank(value)) value = ReformatNumTextQuoted(value, 0);
  if (col == kImpColRead || col == kImpColInit) value = UpperTrim(value);
  f.SetCell(col, row, value);
  if (col == kImpColPos) ShowImportFieldNames(true);
}

// Only the material row reacts. A cancelled materials table leaves the row unchanged.
void TFormImpTxt::StringGrid1DblClick(int row) {
  if (row != kImpRowMaterial) return;
  if (!gWindowHooks.ShowMaterialsTable("Materiale", false, true)) return;
  GridData& f = params_.Fields;
  // A value given to every row: nothing is read from the file for it.
  f.SetCell(kImpColValue, row, GetFirstField(gTabMat.ChosenMatNames));
  f.SetCell(kImpColRead, row, "");
  f.SetCell(kImpColInit, row, gText.YesLetter);
  StringGrid1->Refresh();
}

// Enter moves one row down. On the last row it moves to row 1 of the next column, and on the last
// cell it stays. The key is consumed in every case.
void TFormImpTxt::StringGrid1KeyDown(int& key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  GridData& f = params_.Fields;
  const int last = f.RowCount() - 1;
  if (f.Row() < last)
    f.SetCurrent(f.Col(), f.Row() + 1);
  else if (f.Col() < f.ColCount() - 1)
    f.SetCurrent(f.Col() + 1, 1);
  key = 0;
}

void TFormImpTxt::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitFieldColumns();
}

void TFormImpTxt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitFieldColumns();
}

// --- The entry

namespace {

// The rows holding something from column 1 on. A run appends rows and closes
// the empty ones, so it added rows when this count grew.
int FilledRowCount(const GridData& grid) {
  int n = 0;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (!IsGridRowEmpty(grid, r)) ++n;
  return n;
}

// The run, reporting whether it added rows: "Importa" on a file that is
// missing, empty or gives no row must leave the caller's list as it was.
bool RunImportRecords(GridData& grid, const TImportParams& params, const TImportRunView* view) {
  const int before = FilledRowCount(grid);
  ImportTextRecords(grid, params, view);
  return FilledRowCount(grid) > before;
}

}  // namespace

// grid.Tag 1 means an import into stock. importParamsFile is both input and output: the set name
// to use, and on return the name to remember. Returns whether the import added filled rows.
bool ImportFromTextFile(GridData& grid, std::string& importParamsFile, bool automatic) {
  auto& s = gImpTxt;
  s.ImportUnattended = automatic;
  s.ImportIntoStock = grid.Tag == 1;
  s.ImportRunRequested = false;
  const bool stock = s.ImportIntoStock;
  const std::string name = TrimText(importParamsFile);

  if (automatic) {
    // Nobody is in front of the screen: no window, no question.
    if (name.empty()) return false;
    // The unattended path starts from the defaults. A set that fails to load means no import and
    // false; questions and monitoring are turned off and no view is given.
    TImportParams params = DefaultImportParams(stock);
    params.AutoLoad = true;
    bool added = false;
    if (LoadImportParams(ChosenPath(ImportParamsPath(name)), params)) {
      params.ConfirmEach = false;
      params.Monitor = false;
      added = RunImportRecords(grid, params, nullptr);
    }
    s.ImportUnattended = false;
    return added;
  }

  TFormImpTxt form(stock);
  // The fixed captions first: the window then sets the texts it builds,
  // each translated once.
  TranslateFormControls(&form);
  form.SetUpImportWindow();
  // A given set name checks auto-load and goes into the name field without folder or extension.
  if (!name.empty()) {
    form.CheckBox8->setChecked(true);
    form.Edit2->setText(ToQ(StripFileExt(GetFileNamePart(name))));
  }
  // The default set of a new program folder not written yet: the window opens
  // on its defaults, and "Importa" writes the set under that name.
  const TgGlinouState fresh;
  // The default set names of a fresh TgGlinouState, with no file written yet, count as a first use
  // and are not loaded.
  const bool firstUse = (name == fresh.ImportParamsStock || name == fresh.ImportParamsOrder) &&
                        !fs::FileExists(ImportParamsPath(name));
  // The set loads only if auto-load is checked, either by a given name or by the defaults, and
  // this is not a first use.
  if (form.CheckBox8->isChecked() && !firstUse) form.LoadImportParamsFromEdit();
  form.setWindowTitle(ToQ(ImportWindowCaption(stock)));
  const auto& g = gGlinou;
  form.CheckBox10->setChecked(g.AutoFindStock);
  form.CheckBox6_Opt->setChecked(g.AutoOptimise);
  form.CheckBox6_Exit->setChecked(g.AutoCloseAfterRun);
  form.CheckBox6_Param->setChecked(g.AutoReadParamAuto);
  form.CheckBox6->setChecked(stock ? g.AutoImportStock : g.AutoImportOrder);
  // lineCount_ still -1 means no set load has read the preview, so it is read now, once.
  if (form.ImportTextLineCount() < 0) form.LoadImportTextPreview();
  form.UpdateImportWindow();
  // Opens on the help tab when help text was loaded and "Importa" is visible, that is when a text
  // file is named. Otherwise it opens on "Parametri".
  form.PageControl1->setCurrentWidget(form.HelpLoaded() && form.BitBtn2->isVisibleTo(&form) ? form.TabSheet_help
                                                                                             : form.TabSheet1);
  // What the window opens on needs no storing when it is closed unchanged.
  form.KeepStoredSet();
  ShowFormModal(form);

  bool added = false;
  if (s.ImportRunRequested) {
    // The view is built after the modal window has closed; the form is still alive, and its
    // callbacks use its boxes during the run.
    const TImportRunView view = form.RunView();
    added = RunImportRecords(grid, form.Params(), &view);
  }
  auto& w = gGlinou;
  // The boxes of the start-up (import, parameters, optimise, close) are the
  // program folder's, every user starts with them: changed, they ask the
  // right of the parameters window, and a refusal keeps them as they were.
  // Options the window did not offer (a stock import) keep their values.
  QWidget* page = form.TabSheet1;
  // The setting for importing at start-up is chosen by kind, so a stock import never touches the
  // order one.
  bool& importAtStart = stock ? w.AutoImportStock : w.AutoImportOrder;
  struct StartBox {
    QCheckBox* box;
    bool& value;
  };
  const StartBox startBoxes[] = {{form.CheckBox6, importAtStart},
                                 {form.CheckBox6_Opt, w.AutoOptimise},
                                 {form.CheckBox6_Exit, w.AutoCloseAfterRun},
                                 {form.CheckBox6_Param, w.AutoReadParamAuto}};
  bool changed = false;
  for (const StartBox& b : startBoxes)
    changed = changed || ((b.box == form.CheckBox6 || b.box->isVisibleTo(page)) && b.box->isChecked() != b.value);
  // With nothing changed the loop rewrites the same values. A change that is refused keeps every
  // start-up setting as it was.
  if (!changed || CheckModuleAccess(2, true, true)) {
    for (const StartBox& b : startBoxes)
      if (b.box == form.CheckBox6 || b.box->isVisibleTo(page)) b.value = b.box->isChecked();
  }
  // The set name is returned when auto-load is checked or import at start-up is on, read after the
  // settings were possibly updated. Otherwise the name is emptied.
  importParamsFile = form.CheckBox8->isChecked() || importAtStart ? TrimText(FromQ(form.Edit2->text())) : "";
  // The box for finding stock is stored without the access check.
  w.AutoFindStock = form.CheckBox10->isChecked();
  return added;
}

}  // namespace talvem
