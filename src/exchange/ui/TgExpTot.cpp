/*
 * Shows the "Esporta dati" window, which exports a range of rows from a grid to a text file.
 * ExportGridDialog builds the form and calls Load. Load copies the rows into the data grid, then
 * fills the check list and the order, width and constants grids from the layout of one slot, and
 * fills the boxes from the stored options. Job reads every control back into a TTextExportJob;
 * "Esporta" writes that job, and "Salva" stores its options and its layout under the same slot.
 * UpdateControls runs again on each change of the file name, the checks, the format or the extra
 * column. The cells of the three small grids are rewritten as numbers when Enter, Tab or a closing
 * editor takes them.
 */
#include "exchange/ui/TgExpTot.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgAppunti.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "core/ui/TgSceltaFile.h"
#include "exchange/ExchangeServices.h"
#include "exchange/ui/TgExpCursal.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"
#include "settings/TgDirLav.h"

namespace talvem {
namespace {

// Height of one radio item, used to size a group to its items. Three items give 30 + 3 × 22 = 96
// pixels.
constexpr int kRadioItemHeight = 22;

TRadioGroup* MakeRadioGroup(QWidget* parent, const char* name, const std::string& caption,
                            const std::vector<std::string>& items, int width) {
  auto* g = new TRadioGroup(parent, name, caption);
  // Only the height follows the items; the caller fixes the width. The two lines of RadioGroup1
  // make it 74 pixels high.
  g->setFixedSize(width, 30 + static_cast<int>(items.size()) * kRadioItemHeight);
  g->SetItems(items);
  return g;
}

// The name goes both to the widget and to its data. fixedCols is 1 only for the constants grid,
// whose column 0 holds the row titles.
TStringGrid* MakeGrid(QWidget* parent, const char* name, int fixedCols) {
  auto* g = new TStringGrid(parent, QString::fromLatin1(name));
  g->Data().Name = name;
  g->Data().FixedCols = fixedCols;
  ApplyGridStyle(*g);
  SetStandardGridPainter(*g);
  return g;
}

// Wraps a single widget in a named group box with a vertical layout, so the widget fills the box.
QGroupBox* Box(QWidget* parent, const char* name, const std::string& caption, QWidget* inside) {
  auto* box = new QGroupBox(ToQ(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  auto* l = new QVBoxLayout(box);
  l->addWidget(inside);
  return box;
}

// Titles of rows 1 to 4 of the constants grid. TakeIntegerCell treats rows 2 and 4 ("Posizione",
// "Lunghezza") as numbers and leaves the value row as typed.
const char* const kConstRows[] = {"Nome Campo", "Posizione", "Valore", "Lunghezza"};

}  // namespace

TFormExpTot::TFormExpTot(QWidget* parent) : QDialog(parent) {
  setObjectName("FormExpTot");
  resize(900, 640);
  auto* main = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  main->addWidget(PageControl1);

  // ---- "Parametri"
  auto* par = new QWidget;
  par->setObjectName("TabSheet_Par");
  PageControl1->addTab(par, "Parametri");
  auto* pl = new QGridLayout(par);
  Label1 = new QLabel("Nome da dare al file di testo dove verranno esportati i dati", par);
  Label1->setObjectName("Label1");
  Edit1 = new QLineEdit(par);
  Edit1->setObjectName("Edit1");
  SpeedButton_File = new QPushButton("...", par);
  SpeedButton_File->setObjectName("SpeedButton_File");
  Label2 = new QLabel("Cartella dove esportare i dati", par);
  Label2->setObjectName("Label2");
  Edit2 = new QLineEdit(par);
  Edit2->setObjectName("Edit2");
  SpeedButton_Dir = new QPushButton("...", par);
  SpeedButton_Dir->setObjectName("SpeedButton_Dir");
  auto* fileRow = new QGridLayout;
  fileRow->addWidget(Label1, 0, 0, 1, 2);
  fileRow->addWidget(Edit1, 1, 0);
  fileRow->addWidget(SpeedButton_File, 1, 1);
  fileRow->addWidget(Label2, 2, 0, 1, 2);
  fileRow->addWidget(Edit2, 3, 0);
  fileRow->addWidget(SpeedButton_Dir, 3, 1);
  pl->addLayout(fileRow, 0, 0, 1, 3);

  // Index 1 is the fixed-width layout. Job and UpdateControls both read that index as FixedWidth;
  // any other index means delimited.
  RadioGroup1 = MakeRadioGroup(par, "RadioGroup1", "Riga testo dell'archivio su disco",
                               {"Delimitata. I campi sono separati con un carattere (tabulazione ecc.)",
                                "A larghezza fissa. I campi sono allineati in colonne utilizzando spazi."},
                               480);
  // The delimiter captions come from the shared list, so the index chosen here is the one stored
  // as Options.Delimiter.
  std::vector<std::string> delimiters(kExpDelimiterItems.begin(), kExpDelimiterItems.end());
  RadioGroup3 = MakeRadioGroup(par, "RadioGroup3", " Delimitatore di campo ", delimiters, 180);
  RadioGroup2 = MakeRadioGroup(par, "RadioGroup2", " Separatore di testo ",
                               {"{niente}", "' {singolo apice}", "\" {doppio apice}"}, 180);
  // ExtensionClick rewrites the file name only for indexes 0 and 1; "altro" leaves the name as
  // typed.
  RadioGroup5_Est = MakeRadioGroup(par, "RadioGroup5_Est", " Estensione file ", {"txt", "csv", "altro"}, 180);
  // One checkable item per data column, in column order. Job reads item c as the check of column
  // c, and UpdateControls enables "Esporta" only while at least one item is checked.
  CheckListBox1 = new QListWidget;
  CheckListBox1->setObjectName("CheckListBox1");
  GroupBox_Dati = Box(par, "GroupBox_Dati", "Dati da esportare", CheckListBox1);
  CheckBox2 = new QCheckBox("Esportare anche i nomi dei campi", par);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox1 = new QCheckBox("Numero progressivo iniziale", par);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox3 = new QCheckBox("Decimali con il punto", par);
  CheckBox3->setObjectName("CheckBox3");
  CheckBox6 = new QCheckBox(
      "Esportare in modo automatico tutti i risultati del piano di taglio ad ogni ottimizzazione", par);
  CheckBox6->setObjectName("CheckBox6");
  // Edit_ColAgg is shown only while this box is checked (UpdateControls).
  CheckBox_ColAgg = new QCheckBox("Esportare anche ...", par);
  CheckBox_ColAgg->setObjectName("CheckBox_ColAgg");
  Edit_ColAgg = new QLineEdit(par);
  Edit_ColAgg->setObjectName("Edit_ColAgg");

  auto* left = new QVBoxLayout;
  left->addWidget(RadioGroup1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup3, 0, Qt::AlignTop);
  auto* groups2 = new QVBoxLayout;
  groups2->addWidget(RadioGroup2);
  groups2->addWidget(RadioGroup5_Est);
  groups2->addStretch();
  groups->addLayout(groups2);
  groups->addStretch();
  left->addLayout(groups);
  left->addWidget(CheckBox2);
  left->addWidget(CheckBox1);
  left->addWidget(CheckBox3);
  auto* extra = new QHBoxLayout;
  extra->addWidget(CheckBox_ColAgg);
  extra->addWidget(Edit_ColAgg);
  left->addLayout(extra);
  left->addWidget(CheckBox6);
  left->addStretch();
  pl->addLayout(left, 1, 0);
  pl->addWidget(GroupBox_Dati, 1, 1, 1, 2);
  pl->setColumnStretch(1, 1);

  // ---- "Campi"
  auto* campi = new QWidget;
  campi->setObjectName("TabSheet_Campi");
  PageControl1->addTab(campi, "Campi");
  auto* cl = new QVBoxLayout(campi);
  StringGrid3_OrdCampi = MakeGrid(campi, "StringGrid3_OrdCampi", 0);
  GroupBox_Ord = Box(campi, "GroupBox_Ord", " Posizione dei campi nel file di esportazione ", StringGrid3_OrdCampi);
  StringGrid2_LungCampi = MakeGrid(campi, "StringGrid2_LungCampi", 0);
  GroupBox_Lung = Box(campi, "GroupBox_Lung", " Lunghezza campi ", StringGrid2_LungCampi);
  StringGrid4_ValCost = MakeGrid(campi, "StringGrid4_ValCost", 1);
  GroupBox_Cost = Box(campi, "GroupBox_Cost", " Valori costanti ", StringGrid4_ValCost);
  StringGrid1_Dati = MakeGrid(campi, "StringGrid1_Dati", 0);
  GroupBox_Dati2 = Box(campi, "GroupBox_Dati2", " Dati da esportare ", StringGrid1_Dati);
  // Each of the order and width grids holds a single header row and a single value row, so their
  // boxes keep a fixed height. The data box takes the stretch.
  for (QGroupBox* b : {GroupBox_Ord, GroupBox_Lung}) b->setFixedHeight(100);
  GroupBox_Cost->setFixedHeight(170);
  cl->addWidget(GroupBox_Ord);
  cl->addWidget(GroupBox_Lung);
  cl->addWidget(GroupBox_Cost);
  cl->addWidget(GroupBox_Dati2, 1);

  // The constants grid has one column per constant, numbered 1 to kExpConstCount, plus title
  // column 0. Rows 1 to 4 hold name, position, value and length. Load and Job use exactly these
  // cells.
  GridData& k = StringGrid4_ValCost->Data();
  k.SetSize(kExpConstCount + 1, 5);
  // Row 0 numbers the constants "1", "2" and so on; column 0 gets the four row titles.
  for (int c = 1; c <= kExpConstCount; ++c) k.SetCell(c, 0, std::to_string(c));
  for (int r = 0; r < 4; ++r) k.SetCell(0, r + 1, kConstRows[r]);

  // ---- Buttons
  auto* bar = new QHBoxLayout;
  BitBtn_Salva = new QPushButton("Salva", this);
  BitBtn_Salva->setObjectName("BitBtn_Salva");
  BitBtn_exp = new QPushButton("Esporta", this);
  BitBtn_exp->setObjectName("BitBtn_exp");
  Button_CopyExcel = new QPushButton("Copy", this);
  Button_CopyExcel->setObjectName("Button_CopyExcel");
  Button_Adatta = new QPushButton("<->", this);
  Button_Adatta->setObjectName("Button_Adatta");
  BitBtn_Chiudi = new QPushButton("Chiudi", this);
  BitBtn_Chiudi->setObjectName("BitBtn_Chiudi");
  bar->addWidget(Button_Adatta);
  bar->addWidget(Button_CopyExcel);
  bar->addStretch();
  bar->addWidget(BitBtn_Salva);
  bar->addWidget(BitBtn_exp);
  bar->addStretch();
  bar->addWidget(BitBtn_Chiudi);
  main->addLayout(bar);

  TranslateFormControls(this);

  connect(BitBtn_Salva, &QPushButton::clicked, this, [this] { BitBtn_SalvaClick(); });
  connect(BitBtn_exp, &QPushButton::clicked, this, [this] { BitBtn_expClick(); });
  connect(Button_CopyExcel, &QPushButton::clicked, this, [this] { Button_CopyExcelClick(); });
  connect(Button_Adatta, &QPushButton::clicked, this, [this] { FitColumns(); });
  // "Chiudi" rejects without storing anything; only "Salva" writes settings.
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, [this] { reject(); });
  connect(SpeedButton_File, &QPushButton::clicked, this, [this] { ChooseFile(); });
  connect(SpeedButton_Dir, &QPushButton::clicked, this, [this] { ChooseFolder(); });
  // Any change of the file name, a column check or the extra-column box reruns UpdateControls, so
  // "Esporta" and the visible groups follow the choices at once.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { UpdateControls(); });
  connect(CheckBox_ColAgg, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  RadioGroup1->OnClick = [this] { UpdateControls(); };
  RadioGroup3->OnClick = [this] { UpdateControls(); };
  // The extension group first renames the file and only then updates the controls.
  RadioGroup5_Est->OnClick = [this] { ExtensionClick(); };
  // Only the constants grid passes true, which makes rows 2 and 4 numeric instead of row 1.
  StringGrid3_OrdCampi->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { IntegerCellKey(StringGrid3_OrdCampi, key, false); };
  StringGrid2_LungCampi->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { IntegerCellKey(StringGrid2_LungCampi, key, false); };
  StringGrid4_ValCost->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { IntegerCellKey(StringGrid4_ValCost, key, true); };
  // A cell left by a click, another tab or window is taken as Enter takes it.
  StringGrid3_OrdCampi->OnEditorClosed = [this](int col, int row) { TakeIntegerCell(StringGrid3_OrdCampi, col, row, false); };
  StringGrid2_LungCampi->OnEditorClosed = [this](int col, int row) { TakeIntegerCell(StringGrid2_LungCampi, col, row, false); };
  StringGrid4_ValCost->OnEditorClosed = [this](int col, int row) { TakeIntegerCell(StringGrid4_ValCost, col, row, true); };
}

// slot picks the stored field layout and is kept for "Salva". showData hides the data grid and
// "Esporta", so only settings are saved. showAutomatic shows the export-at-every-run box.
void TFormExpTot::Load(const GridData& grid, int colCount, int firstRow, int lastRow, const std::string& title,
                       int slot, bool showData, bool showAutomatic) {
  Slot = slot;
  TableKind = grid.Tag;
  setWindowTitle(ToQ(Translate("Esporta dati ") + "\"" + title + "\""));
  // Columns are clamped to 1–999 and rows to at least 1. For firstRow 5 and lastRow 4 the count
  // would be 0 and becomes 1. Row 0 of the copy, the grid's row firstRow, supplies the field names
  // below.
  const int cols = std::clamp(colCount, 1, 999);
  const int rows = std::clamp(lastRow - firstRow + 1, 1, 9999999);
  GridData& d = StringGrid1_Dati->Data();
  d.SetSize(cols, rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) d.CellRef(c, r) = grid.Cell(c, firstRow + r);
  // The cells were written through CellRef; Changed is called once after the whole copy.
  d.Changed();

  TTextExportJob job;
  // The stored layout for this slot, fitted to cols columns. It gives one check, position and
  // width per column, indexed by column number.
  ApplyExportLayout(job, LoadExportLayout(slot), cols);
  CheckListBox1->clear();
  GridData& ord = StringGrid3_OrdCampi->Data();
  GridData& len = StringGrid2_LungCampi->Data();
  ord.SetSize(cols, 2);
  len.SetSize(cols, 2);
  for (int c = 0; c < cols; ++c) {
    // Row 0 of the copied data names each field in the check list and in the order and width
    // grids. Row 1 of those grids holds the value the user edits.
    auto* item = new QListWidgetItem(ToQ(d.Cell(c, 0)), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(job.Checked[static_cast<std::size_t>(c)] ? Qt::Checked : Qt::Unchecked);
    ord.SetCell(c, 0, d.Cell(c, 0));
    len.SetCell(c, 0, d.Cell(c, 0));
    ord.SetCell(c, 1, job.Positions[static_cast<std::size_t>(c)]);
    len.SetCell(c, 1, job.Widths[static_cast<std::size_t>(c)]);
  }
  GridData& k = StringGrid4_ValCost->Data();
  // Only constants 1 to kExpConstCount go to the grid, each to the same column number, so index 0
  // of job.Constants is not shown.
  for (int c = 1; c <= kExpConstCount; ++c) {
    const TExpConstant& e = job.Constants[static_cast<std::size_t>(c)];
    k.SetCell(c, 1, e.Name);
    k.SetCell(c, 2, e.Position);
    k.SetCell(c, 3, e.Value);
    k.SetCell(c, 4, e.Length);
  }
  // Fewer than 10 columns get 27-pixel rows and the rest 18, for the order, width and constants
  // grids.
  const int height = cols < 10 ? 27 : 18;
  for (GridData* g : {&ord, &len, &k}) g->DefaultRowHeight = height;

  const TTextExportOptions o = StoredExportOptions();
  RadioGroup1->SetItemIndex(o.FixedWidth ? 1 : 0);
  RadioGroup3->SetItemIndex(o.Delimiter);
  RadioGroup2->SetItemIndex(o.Qualifier);
  // A stored extension index outside 0–2 is clamped, so for example 5 selects "altro".
  RadioGroup5_Est->SetItemIndex(static_cast<int>(std::clamp<std::int64_t>(gGlobal.ExpExtension, 0, 2)));
  CheckBox2->setChecked(o.FieldNames);
  CheckBox1->setChecked(o.Progressive);
  CheckBox3->setChecked(o.DecimalPoint);
  CheckBox_ColAgg->setChecked(o.ExtraColumn);
  Edit_ColAgg->setText(ToQ(o.ExtraText));
  CheckBox6->setChecked(gGlinou.ExportEveryRun);
  // When the box is hidden, BitBtn_SalvaClick keeps gGlinou.ExportEveryRun instead of reading the
  // box.
  CheckBox6->setVisible(showAutomatic);
  Edit1->setText(ToQ(ExportFileNameOfTitle(title)));
  // The folder setting the field was filled from; StoredFolder maps the shown text back against
  // it.
  folderBefore_ = gFolders.ExportFolder;
  Edit2->setText(ToQ(FolderTextShown(folderBefore_)));
  // Without data, "Esporta" is hidden too; "Salva" then closes the window itself.
  GroupBox_Dati2->setVisible(showData);
  BitBtn_exp->setVisible(showData);
  // Columns are fitted once the grids are filled, and the controls are matched to the options just
  // loaded.
  FitColumns();
  UpdateControls();
}

// Builds the job from what the controls show now, not from what Load put in. It gives one check,
// position and width per column of the data grid; a column without a list item counts as
// unchecked.
TTextExportJob TFormExpTot::Job() const {
  TTextExportJob job;
  job.Data = StringGrid1_Dati->Data();
  job.TableKind = TableKind;
  const int cols = job.Data.ColCount();
  for (int c = 0; c < cols; ++c) {
    const QListWidgetItem* item = CheckListBox1->item(c);
    job.Checked.push_back(item && item->checkState() == Qt::Checked);
    job.Positions.push_back(StringGrid3_OrdCampi->Data().Cell(c, 1));
    job.Widths.push_back(StringGrid2_LungCampi->Data().Cell(c, 1));
  }
  const GridData& k = StringGrid4_ValCost->Data();
  for (int c = 1; c <= kExpConstCount; ++c)
    job.Constants[static_cast<std::size_t>(c)] = {k.Cell(c, 1), k.Cell(c, 2), k.Cell(c, 3), k.Cell(c, 4)};
  TTextExportOptions& o = job.Options;
  o.FixedWidth = RadioGroup1->ItemIndex() == 1;
  // A group with nothing selected reports -1; it is taken as index 0.
  o.Delimiter = std::max(RadioGroup3->ItemIndex(), 0);
  o.Qualifier = std::max(RadioGroup2->ItemIndex(), 0);
  o.FieldNames = CheckBox2->isChecked();
  o.Progressive = CheckBox1->isChecked();
  o.DecimalPoint = CheckBox3->isChecked();
  o.ExtraColumn = CheckBox_ColAgg->isChecked();
  o.ExtraText = FromQ(Edit_ColAgg->text());
  job.FileName = FromQ(Edit1->text());
  // The folder in the form the settings keep, not as shown in the field.
  job.Folder = StoredFolder();
  return job;
}

// "Esporta" is enabled only with at least one column checked and a non-blank file name. The
// fixed-width layout hides the text separator and shows the width grid; delimited does the
// reverse.
void TFormExpTot::UpdateControls() {
  bool anyChecked = false;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked) anyChecked = true;
  BitBtn_exp->setEnabled(anyChecked && IsNotBlank(FromQ(Edit1->text())));
  const bool fixed = RadioGroup1->ItemIndex() == 1;
  RadioGroup2->setVisible(!fixed);
  GroupBox_Lung->setVisible(fixed);
  Edit_ColAgg->setVisible(CheckBox_ColAgg->isChecked());
}

void TFormExpTot::ExtensionClick() {
  const int choice = RadioGroup5_Est->ItemIndex();
  // Index 0 sets the file name's extension to txt and index 1 to csv; "altro" keeps the name
  // unchanged.
  if (choice == 0 || choice == 1) Edit1->setText(ToQ(SetFileExt(FromQ(Edit1->text()), choice == 1 ? "csv" : "txt")));
  UpdateControls();
}

// Writes the job and closes with accept; the result of the write does not decide whether the
// window closes.
void TFormExpTot::BitBtn_expClick() {
  WriteTextExportFile(Job(), true);
  accept();
}

// Stores the options globally and the column layout under Slot, so the next Load of the same slot
// shows them. The extension index is kept separately, with -1 taken as 0.
void TFormExpTot::BitBtn_SalvaClick() {
  const TTextExportJob job = Job();
  StoreExportOptions(job.Options);
  StoreExportLayout(Slot, MakeExportLayout(job));
  gGlobal.ExpExtension = std::max(RadioGroup5_Est->ItemIndex(), 0);
  // The folder and the export at every run are the program folder's, as in
  // the work folders window: changed, they ask the right of the parameters,
  // and a refusal keeps them as they were.
  const bool everyRun = CheckBox6->isVisible() ? CheckBox6->isChecked() : gGlinou.ExportEveryRun;
  const std::string folder = StoredFolder();
  // The access check runs only when the folder or the every-run choice differs from the current
  // setting. If nothing changed, the assignments rewrite the same values.
  if ((everyRun == gGlinou.ExportEveryRun && folder == gFolders.ExportFolder) || CheckModuleAccess(2, true, true)) {
    gGlinou.ExportEveryRun = everyRun;
    gFolders.ExportFolder = folder;
  }
  // When the data part is hidden there is no "Esporta" to press, so saving ends the dialog.
  if (!BitBtn_exp->isVisible()) accept();
}

// Copies the data grid, limited by the checked columns of the list. The decimal-point box chooses
// which of the two modes is passed.
void TFormExpTot::Button_CopyExcelClick() {
  CopyGridToClipboard(StringGrid1_Dati->Data(), CheckListBox1, CheckBox3->isChecked() ? 2 : 1, false);
}

// The filter is made of caption|pattern pairs: text and csv together, then each alone, then all
// files.
void TFormExpTot::ChooseFile() {
  const std::string filter = Translate("File di testo e csv") + "|*.txt;*.csv|" + Translate("File di testo") +
                             "|*.txt|" + Translate("File csv") + "|*.csv|" + Translate("Tutti") + "|*.*";
  std::string chosen = AskStandardFileName(FromQ(Label1->text()), FromQ(Edit1->text()), true, filter,
                                           ResolveFolder(StoredFolder()));
  if (chosen.empty()) return;
  // A name chosen without an extension gets the text of the selected extension index. With nothing
  // selected, index 0 is used.
  if (GetExtNoDot(chosen).empty()) chosen += "." + ExportExtensionText(std::max(RadioGroup5_Est->ItemIndex(), 0));
  // If the user refuses to replace an existing file, both fields stay as they were.
  if (!ConfirmChosenFileReplaced(chosen)) return;
  // The path is split: the name goes to the file field, and the folder field changes only when the
  // path had a folder.
  Edit1->setText(ToQ(GetFileNamePart(chosen)));
  const std::string folder = GetFileDir(chosen);
  if (!folder.empty()) Edit2->setText(ToQ(FolderTextShown(folder)));
}

void TFormExpTot::ChooseFolder() {
  const std::string folder = ChooseExportFolder(FromQ(Label2->text()), StoredFolder());
  if (!folder.empty()) Edit2->setText(ToQ(FolderTextShown(folder)));
}

// Converts the folder text back to its stored form, with folderBefore_ as the reference for a
// field left as shown.
std::string TFormExpTot::StoredFolder() const { return FolderTextStored(FromQ(Edit2->text()), folderBefore_); }

// Acts only on Return, Enter and Tab. Closing the editor first puts the typed text in the cell,
// which is then taken as a number.
void TFormExpTot::IntegerCellKey(TStringGrid* grid, int& key, bool constants) {
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!enter && key != Qt::Key_Tab) return;
  grid->SetEditorMode(false);  // the typed text first goes into the cell
  GridData& d = grid->Data();
  const int col = d.Col(), row = d.Row();
  TakeIntegerCell(grid, col, row, constants);
  // Tab leaves the key to the grid's own handling. Enter moves one column to the right (staying on
  // the last column) and is consumed by setting key to 0.
  if (!enter) return;
  if (col + 1 < d.ColCount()) d.SetCol(col + 1);
  key = 0;
}

// A cell outside the grid is ignored, for example column -1 when no cell is current.
void TFormExpTot::TakeIntegerCell(TStringGrid* grid, int col, int row, bool constants) {
  GridData& d = grid->Data();
  if (col < 0 || col >= d.ColCount() || row < 0 || row >= d.RowCount()) return;
  // In the order and width grids only value row 1 is numeric. In the constants grid rows 2 and 4
  // (position and length) are numeric, and names and values stay text.
  const bool numeric = constants ? row == 2 || row == 4 : row == 1;
  const std::string text = d.Cell(col, row);
  // A blank cell stays blank, so an unset position or width remains unset. Other text is trimmed
  // before it is rewritten.
  if (numeric && IsNotBlank(text)) d.SetCell(col, row, ReformatNumTextQuoted(TrimText(text), 1));
}

// Fits the columns of all four grids to their text, using the same arguments for each grid.
void TFormExpTot::FitColumns() {
  for (TStringGrid* g : {StringGrid3_OrdCampi, StringGrid2_LungCampi, StringGrid4_ValCost, StringGrid1_Dati})
    FitGridColumnsToText(*g, 0, g->Data().ColCount() - 1, 30, g->Data().RowCount() - 1, 0);
}

// Once the layout has given the grids their width.
void TFormExpTot::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Queued, so the fit runs after the show event has returned rather than inside it.
  QMetaObject::invokeMethod(this, [this] { FitColumns(); }, Qt::QueuedConnection);
}

// Each resize refits the columns to the new width.
void TFormExpTot::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

// ---- The service

bool ExportGridDialog(GridData& grid, int colCount, int lastRow, bool showData, int totalsFlag, bool automatic,
                      const std::string& title, int firstRow) {
  // A nonzero totalsFlag uses layout slot 1, hides the every-run box and rules out the silent
  // export; otherwise slot 0 is used.
  const bool tabular = totalsFlag != 0;
  const int slot = tabular ? 1 : 0;
  TFormExpTot form(QApplication::activeWindow());
  form.Load(grid, colCount, firstRow, lastRow, title, slot, showData, !tabular);
  // Automatic export of a non-tabular grid writes the loaded job without showing the window and
  // returns the write's result. The window path always returns true.
  if (automatic && !tabular) return WriteTextExportFile(form.Job(), false);
  ui::ExecModal(form);
  return true;
}

}  // namespace talvem
