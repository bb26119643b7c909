/*
 * Shows a two-column table of values and comments read from a table file, lets the person search
 * it and pick a row, and in edit mode change, reorder, import, sort or print it.
 * PickFromValueTable puts the table path in the shared gTabell2, loads the file into StringGrid1,
 * calls Prepare and shows the form modally. Afterwards it builds the result from the chosen row
 * and the comment check box. Prepare must run after loading, since it sizes rows and window from
 * the loaded count and keeps a snapshot of the rows. Edits are written when a row is chosen in
 * edit mode, or when the person answers yes on leaving with changes.
 */
#include "core/ui/TgTabell2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgSceltaFile.h"
#include "core/TgTabell2.h"
#include "core/WindowHooks.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgSceltaFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

constexpr int kFormWidth = 460;
constexpr int kFormHeight = 400;
// Fixed height of the panel whose buttons are placed at absolute positions.
constexpr int kPanelHeight = 41;
// Character limit handed to FitGridColumnsToText in FitColumns.
constexpr int kMaxColumnChars = 60;
// Light red (Windows colour 8421631): the search found nothing.
const QColor kNotFoundColour(0xFF, 0x80, 0x80);

constexpr const char* kLabel2Hint = "Indica se riportare il commento invece del valore";
constexpr const char* kUpHint = "Sposta la riga attuale nella posizione precedente";
constexpr const char* kDownHint = "Sposta la riga attuale nella posizione successiva";
constexpr const char* kSuccHint = "Consente di continuare la ricerca";
constexpr const char* kImportaHint = "Importa il contenuto di un'altra tabella";
constexpr const char* kModificaHint = "Consente la modifica dei dati in tabella";
constexpr const char* kOrdinaHint = "Ordina la tabella rispetto alla colonna attiva";

// Buttons are placed by hand on the panel, all 8 pixels from the top and 25 high: with width 70
// and 4 apart, the lefts run 4, 78, 152, 226 and so on.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int width) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, 8, width, 25);
  b->setAutoDefault(false);
  return b;
}

// Hints are translated when Prepare runs; the constructor first sets the untranslated texts.
void SetHint(QWidget* w, const char* hint) { w->setToolTip(ToQ(Translate(hint))); }

}  // namespace

TFormTabell2::TFormTabell2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormTabell2");
  setWindowTitle(ToQ("Tabella"));
  resize(kFormWidth, kFormHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);

  auto* top = new QHBoxLayout();
  Label1 = new QLabel(ToQ("Ricerca"), this);
  Label1->setObjectName("Label1");
  top->addWidget(Label1);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  // NoInsert keeps Return from adding the search text to the list; only the ">>" button adds it.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  top->addWidget(ComboBox1, 1);
  Button_Succ = new QPushButton(ToQ(">>"), this);
  Button_Succ->setObjectName("Button_Succ");
  Button_Succ->setAutoDefault(false);
  Button_Succ->setToolTip(ToQ(kSuccHint));
  Button_Succ->setEnabled(false);
  top->addWidget(Button_Succ);
  CheckBox1 = new QCheckBox(this);
  CheckBox1->setObjectName("CheckBox1");
  top->addWidget(CheckBox1);
  Label2 = new QLabel(ToQ("Riporta commento"), this);
  Label2->setObjectName("Label2");
  Label2->setToolTip(ToQ(kLabel2Hint));
  // The filter lets a click on this label toggle the check box next to it.
  Label2->installEventFilter(this);
  top->addWidget(Label2);
  layout->addLayout(top);

  StringGrid1 = new TStringGrid(this, "StringGrid1");
  GridData& d = StringGrid1->Data();
  d.FixedCols = 0;
  // Row 0 holds the column headers; values start at row 1.
  d.FixedRows = 1;
  d.Editable = false;
  d.SetSize(2, kValueTableSpareRows + 1);
  // Tab moves between cells only in edit mode; ModificaClick turns it on.
  StringGrid1->setTabKeyNavigation(false);
  layout->addWidget(StringGrid1, 1);

  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setFixedHeight(kPanelHeight);
  layout->addWidget(panel);
  BitBtn_OK = MakeButton(panel, "BitBtn_OK", "OK", 4, 70);
  BitBtn_Annulla = MakeButton(panel, "BitBtn_Annulla", "Annulla", 78, 70);
  BitBtn_Stampa = MakeButton(panel, "BitBtn_Stampa", "Stampa", 152, 70);
  BitBtn_Importa = MakeButton(panel, "BitBtn_Importa", "Importa", 226, 70);
  BitBtn_Importa->setToolTip(ToQ(kImportaHint));
  BitBtn_Ordina = MakeButton(panel, "BitBtn_Ordina", "Ordina", 300, 70);
  BitBtn_Ordina->setToolTip(ToQ(kOrdinaHint));
  BitBtn_Modifica = MakeButton(panel, "BitBtn_Modifica", "Modifica", 374, 70);
  BitBtn_Modifica->setToolTip(ToQ(kModificaHint));
  // The up and down buttons share Modifica's place and appear only once it is hidden.
  SpeedButton_Su = MakeButton(panel, "SpeedButton_Su", "^", 374, 26);
  SpeedButton_Su->setToolTip(ToQ(kUpHint));
  SpeedButton_Giu = MakeButton(panel, "SpeedButton_Giu", "v", 374 + 28, 26);
  SpeedButton_Giu->setToolTip(ToQ(kDownHint));

  // Every change of the search text starts a new search from row 1 in the value column.
  connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { FindInValueTable(1, true); });
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, [this] { Choose(); });
  connect(Button_Succ, &QPushButton::clicked, this, [this] {
    // Continues from the row after the current one, in the column where the last match was found,
    // and keeps a non-blank search text in the list when it is not already there.
    FindInValueTable(StringGrid1->Data().Row() + 1, gTabell2.LastSearchInValues);
    const QString text = ComboBox1->currentText();
    if (!text.trimmed().isEmpty() && ComboBox1->findText(text) < 0) ComboBox1->addItem(text);
  });
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] { Choose(); });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Modifica, &QPushButton::clicked, this, [this] { ModificaClick(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { PrintTable(); });
  connect(SpeedButton_Su, &QPushButton::clicked, this, [this] { MoveRow(-1); });
  connect(SpeedButton_Giu, &QPushButton::clicked, this, [this] { MoveRow(1); });
  connect(BitBtn_Importa, &QPushButton::clicked, this, [this] { ImportaClick(); });
  connect(BitBtn_Ordina, &QPushButton::clicked, this, [this] {
    // The cell editor is closed first, so the sort works on the grid's current texts.
    StringGrid1->SetEditorMode(false);
    SortValueTable(StringGrid1->Data(), StringGrid1->Data().Col(), true);
  });

  // A double-click chooses the row only while not editing, so in edit mode it does not close the
  // form.
  StringGrid1->OnCellDblClick = [this](int, int) {
    if (!editing_) Choose();
  };
  StringGrid1->OnCellClick = [this](int, int) {
    // Once there is search text, a click enables ">>" to go on searching from the clicked row.
    if (!ComboBox1->currentText().isEmpty()) Button_Succ->setEnabled(true);
    UpdateRowButtons();
  };
  StringGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    // The key is cleared so the grid does not handle Return itself; GridEnter moves the current
    // cell instead.
    key = 0;
    GridEnter();
  };
  // A cell left by a click, Tab or another window is taken as Enter takes it.
  StringGrid1->OnEditorClosed = [this](int col, int row) { TakeCell(col, row); };
}

void TFormTabell2::Prepare(const std::string& title, bool showOk, int loadedRows) {
  // Each call starts read-only: the editing controls stay hidden until Modifica.
  choiceMade_ = false;
  editing_ = false;
  BitBtn_Modifica->setVisible(true);
  SpeedButton_Su->setVisible(false);
  SpeedButton_Giu->setVisible(false);
  StringGrid1->Data().Editable = false;
  StringGrid1->setTabKeyNavigation(false);
  BitBtn_Importa->setVisible(false);
  BitBtn_OK->setVisible(showOk);

  const std::string& table = gTabell2.ValueTableFilePath;
  // Row height and window height are worked out only when the table differs from the last one
  // sized; opening the same table again skips this step.
  if (table != gTabell2.LastSizedTable) {
    gTabell2.LastSizedTable = table;
    StringGrid1->Data().DefaultRowHeight = ValueTableRowHeight(loadedRows);
    StringGrid1->Refresh();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // The height is bounded by the screen's usable area, given the room above the form, which is
      // never taken as negative.
      resize(width(), ValueTableWindowHeight(loadedRows, std::max(0, y() - area.top()), area.height()));
    }
  }
  // Puts the current cell at column 0 of the first value row.
  StringGrid1->Data().SetCurrent(0, 1);
  // Snapshot of the rows as loaded, compared in reject to detect typed changes.
  shown_ = Rows();

  TranslateFormControls(this);
  // The caller's title is appended straight after the translated word, so any separator must come
  // with it.
  setWindowTitle(ToQ(Translate("Tabella") + title));
  StringGrid1->Data().SetCell(0, 0, Translate("Valore"));
  StringGrid1->Data().SetCell(1, 0, Translate("Commento"));
  BitBtn_OK->setText(ToQ(Translate("OK")));
  BitBtn_Annulla->setText(ToQ(Translate("Annulla")));
  BitBtn_Stampa->setText(ToQ(Translate("Stampa")));
  BitBtn_Importa->setText(ToQ(Translate("Importa")));
  BitBtn_Ordina->setText(ToQ(Translate("Ordina")));
  BitBtn_Modifica->setText(ToQ(Translate("Modifica")));
  Label1->setText(ToQ(Translate("Ricerca")));
  Label2->setText(ToQ(Translate("Riporta commento")));
  SetHint(Label2, kLabel2Hint);
  SetHint(SpeedButton_Su, kUpHint);
  SetHint(SpeedButton_Giu, kDownHint);
  SetHint(Button_Succ, kSuccHint);
  SetHint(BitBtn_Importa, kImportaHint);
  SetHint(BitBtn_Modifica, kModificaHint);
  SetHint(BitBtn_Ordina, kOrdinaHint);
  // Fitted after the header texts are set, so the widths take them into account.
  FitColumns();
  ComboBox1->setFocus();
}

void TFormTabell2::PrintTable() {
  StringGrid1->SetEditorMode(false);
  GridData& grid = StringGrid1->Data();
  // Values and comments left-aligned; the column choice is kept for the run.
  TColumnSet left;
  // Columns 0 to 5 are marked left-aligned.
  for (int c = 0; c <= 5; ++c) left.set(static_cast<size_t>(c));
  // Prints every column from row 0 down to LastValueTableRow, with the window title as the
  // heading.
  gWindowHooks.PrintGrid(grid, 10, 0, grid.ColCount() - 1, 0, LastValueTableRow(grid), 0, left, {}, {}, false,
            gTabell2.PrintColumnChoice, FromQ(windowTitle()), "");
  StringGrid1->Refresh();
}

int TFormTabell2::ShowModalForm() { return ShowFormModal(*this); }

void TFormTabell2::FindInValueTable(int startRow, bool inValues) {
  // Reset at the start of each search, so an earlier miss does not stay coloured.
  SetSearchColour(false);
  const std::string text = FromQ(ComboBox1->currentText());
  // An empty text searches nothing and disables ">>".
  if (text.empty()) {
    Button_Succ->setEnabled(false);
    return;
  }
  GridData& d = StringGrid1->Data();
  // Starts as the column asked for and comes back as the column where the match was, which is
  // stored so ">>" keeps searching there.
  bool inValuesFound = inValues;
  const int row = FindValueTableRow(d, startRow, inValues, UpperText(text), inValuesFound);
  gTabell2.LastSearchInValues = inValuesFound;
  if (row > 0) {
    Button_Succ->setEnabled(true);
    // The row found is clamped to the value rows 1 to RowCount - 1 before it is selected.
    d.SetRow(std::clamp(row, 1, d.RowCount() - 1));
  } else {
    // On a miss the current row is left where it was and only the colour shows it.
    SetSearchColour(true);
  }
}

void TFormTabell2::SetSearchColour(bool notFound) {
  QPalette p = ComboBox1->lineEdit()->palette();
  // A search that finds something puts back the form's own base colour.
  p.setColor(QPalette::Base, notFound ? kNotFoundColour : palette().color(QPalette::Base));
  ComboBox1->lineEdit()->setPalette(p);
}

void TFormTabell2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Columns are refitted on every resize of the form.
  FitColumns();
}

bool TFormTabell2::eventFilter(QObject* watched, QEvent* event) {
  // Consumed after toggling, so the label handles the release no further.
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    CheckBox1->toggle();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

std::vector<std::vector<std::string>> TFormTabell2::Rows() const {
  const GridData& d = StringGrid1->Data();
  std::vector<std::vector<std::string>> rows;
  // Row 0, the headers, is left out.
  for (int r = 1; r < d.RowCount(); ++r) rows.push_back(d.RowTexts(r));
  return rows;
}

void TFormTabell2::reject() {
  // The editor is closed first, so the last typed cell counts in the comparison.
  StringGrid1->SetEditorMode(false);
  // Typed changes are not dropped without a question; Si writes the table
  // without choosing a value.
  if (editing_ && Rows() != shown_) {
    // With confirmations off the answer is yes, and the table is written without a question.
    const int answer = gMessages.ConfirmationsOff
                           ? ui::kYes
                           : AskQuestion("", Translate("Vuoi salvare le modifiche fatte alla tabella?"), false, true);
    // Cancel keeps the form open, and so does a failed save, so typed changes are not lost.
    if (answer == ui::kCancel) return;
    if (answer == ui::kYes && !SaveValueTable(StringGrid1->Data())) return;
  }
  QDialog::reject();
}

void TFormTabell2::Choose() {
  StringGrid1->SetEditorMode(false);
  // Only this path sets the flag; reject never does, so ChoiceMade tells a choice from a cancel.
  choiceMade_ = true;
  accept();
}

void TFormTabell2::ModificaClick() {
  editing_ = true;
  StringGrid1->Data().Editable = true;
  StringGrid1->setTabKeyNavigation(true);
  StringGrid1->Refresh();
  BitBtn_Importa->setVisible(true);
  BitBtn_Modifica->setVisible(false);
  // Up and down take Modifica's place, 28 pixels apart.
  const QRect place = BitBtn_Modifica->geometry();
  SpeedButton_Su->move(place.left(), place.top());
  SpeedButton_Giu->move(place.left() + 28, place.top());
  SpeedButton_Su->setVisible(true);
  SpeedButton_Giu->setVisible(true);
  UpdateRowButtons();
}

void TFormTabell2::MoveRow(int delta) {
  StringGrid1->SetEditorMode(false);
  GridData& d = StringGrid1->Data();
  const int row = d.Row();
  const int target = row + delta;
  // The header row never moves, and a move past either end is ignored: row 1 with delta -1 gives
  // target 0 and returns.
  if (row < 1 || target < 1 || target > d.RowCount() - 1) return;
  // Both columns of the two rows are swapped.
  std::swap(d.CellRef(0, row), d.CellRef(0, target));
  std::swap(d.CellRef(1, row), d.CellRef(1, target));
  d.Changed();
  d.SetRow(target);
  UpdateRowButtons();
}

void TFormTabell2::UpdateRowButtons() {
  const GridData& d = StringGrid1->Data();
  // Up is enabled from row 2, and down is enabled up to the second-to-last row.
  SpeedButton_Su->setEnabled(d.Row() > 1);
  SpeedButton_Giu->setEnabled(d.Row() < d.RowCount() - 1);
}

void TFormTabell2::ImportaClick() {
  StringGrid1->SetEditorMode(false);
  // Asks through the program's chooser or the standard dialog for a ".tab" file in the archive
  // folder; nothing happens on cancel.
  if (!ChooseFileDialog("File tabella da copiare", "", "", false, "", Translate("File tabella") + " |*." + "tab", "tab",
                        gFolders.ArchiveFolder))
    return;
  // The chosen table's rows go into the grid being edited, and the columns are refitted to them.
  LoadValueTable(StringGrid1->Data(), ChosenPath(gSceltaFile.LastChosenFile), false);
  FitColumns();
}

void TFormTabell2::TakeCell(int col, int row) {
  GridData& d = StringGrid1->Data();
  // A cell holding only "+" takes the text of the cell above it; row 0 has no row above and is
  // left alone.
  if (row >= 1 && d.Cell(col, row) == "+") d.SetCell(col, row, d.Cell(col, row - 1));
}

void TFormTabell2::GridEnter() {
  StringGrid1->SetEditorMode(false);
  GridData& d = StringGrid1->Data();
  const int col = d.Col(), row = d.Row();
  TakeCell(col, row);
  // Enter moves one column right, and from the last column to the first column of the next row; on
  // the last cell of the last row it stays put.
  if (col + 1 < d.ColCount())
    d.SetCol(col + 1);
  else if (row + 1 < d.RowCount())
    d.SetCurrent(0, row + 1);
}

void TFormTabell2::FitColumns() {
  FitGridColumnsToText(*StringGrid1, 0, 1, kMaxColumnChars, StringGrid1->Data().RowCount() - 1, 0);
  StringGrid1->Refresh();
}

std::string PickFromValueTable(const std::string& title, const std::string& tableFile, const std::string& currentValue,
                               bool interactive, bool showOk) {
  std::string result = currentValue;
  gTabell2.LastPickedComment.clear();
  gTabell2.TablePickOk = false;
  // While a picker is open, a non-interactive call returns the current value and leaves the table
  // path alone.
  if (gTabell2.PickerOpen && !interactive) return result;
  const std::string name = TrimText(tableFile);
  // A blank name or one starting with "." picks nothing and returns the current value.
  if (name.empty() || name[0] == '.') return result;
  gTabell2.ValueTableFilePath = ValueTablePath(name);
  if (!interactive) {
    // Non-interactive: the table is loaded into a grid that is then thrown away, and the current
    // value comes back unchanged.
    GridData grid(2, kValueTableSpareRows + 1);
    LoadValueTable(grid, gTabell2.ValueTableFilePath, true);
    return result;
  }

  TFormTabell2 form(QApplication::activeWindow());
  const int loaded = LoadValueTable(form.StringGrid1->Data(), gTabell2.ValueTableFilePath, false);
  // Set only while the form is shown, so non-interactive calls made meanwhile return at once.
  gTabell2.PickerOpen = true;
  form.Prepare(title, showOk, loaded);
  form.ShowModalForm();
  gTabell2.PickerOpen = false;

  if (form.ChoiceMade()) {
    const GridData& d = form.StringGrid1->Data();
    const std::string& comment = d.Cell(1, d.Row());
    // ValueTableChoice builds the result from the row's value and comment and the check box.
    result = ValueTableChoice(d.Cell(0, d.Row()), comment, form.CheckBox1->isChecked());
    gTabell2.LastPickedComment = comment;
    // An edited table is written here only when a row was chosen; leaving with changes is handled
    // in reject.
    if (form.Editing()) SaveValueTable(d);
  }
  // True only when a row was chosen; false after cancel or the close box.
  gTabell2.TablePickOk = form.ChoiceMade();
  return result;
}

}  // namespace talvem
