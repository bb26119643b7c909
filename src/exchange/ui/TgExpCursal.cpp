/*
 * Runs the export window of the profile saw, following the call order ExportCursal fixes:
 * construct, Load, the modal run, then StoreSettings. Load copies the stored saw settings from
 * gGlinou and an order name into the controls and builds the summary and step tables. The export
 * button checks the step cells, writes the UDF files under a wait window, and then either closes
 * the window or opens the monitor tab and polls the saw until the monitor is stopped.
 * storedFolder_ changes only after a successful export, and it is what StoreSettings writes back.
 */
#include "exchange/ui/TgExpCursal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "settings/SettingsServices.h"
#include "settings/TgDirLav.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgLegNum.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgExpCursal.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

// The name goes both on the widget and on the grid's data; style and painter are set before the
// grid is shown.
TStringGrid* MakeGrid(QWidget* parent, const char* name) {
  auto* g = new TStringGrid(parent, QString::fromLatin1(name));
  g->Data().Name = name;
  ApplyGridStyle(*g);
  SetStandardGridPainter(*g);
  return g;
}

// Whole numbers only (no decimals), from 0 to 1000000; the values reach the settings as doubles.
QDoubleSpinBox* MakeSpin(QWidget* parent, const char* name) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setDecimals(0);
  s->setRange(0, 1000000);
  return s;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// The program's path in the system's own form, as Qt text, for the dialog's start folder.
QString OsQ(const std::string& path) { return QString::fromUtf8(fs::OsPath(path).c_str()); }

}  // namespace

// Starts in the current folder only when it is given and exists once resolved, else in the archive
// folder; a cancel or an empty choice gives "", and the choice comes back in the program's path
// form.
std::string ChooseExportFolder(const std::string& title, const std::string& current) {
  const std::string resolved = ResolveFolder(current);
  const std::string start = !current.empty() && fs::DirectoryExists(resolved) ? resolved : GetArchiveFolder();
  const auto dialog =
      ui::NewFileDialog(QApplication::activeWindow(), ToQ(title), OsQ(start), {}, ui::FileDialogMode::kFolder);
  dialog->setObjectName("FolderDialog");
  if (ui::ExecModal(*dialog) != QDialog::Accepted) return {};
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return {};
  return fs::FromOsPath(chosen.front().toUtf8().toStdString());
}

// Tab order matters: Riepilogo 0, Ordine 1, Monitor 2, and ShowMonitorTab uses index 2; texts are
// translated only after every control exists.
TFormExpCursal::TFormExpCursal(QWidget* parent) : QDialog(parent) {
  setObjectName("FormExpCursal");
  resize(1000, 600);
  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  Label1 = MakeLabel(this, "Label1", "Nome Ordine");
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  JvXPButton1 = new QPushButton("Crea", this);
  JvXPButton1->setObjectName("JvXPButton1");
  Label2 = MakeLabel(this, "Label2", "Cartella dove esportare i dati");
  Edit2_Dir = new QLineEdit(this);
  Edit2_Dir->setObjectName("Edit2_Dir");
  Button2 = new QPushButton("Sfoglia ...", this);
  Button2->setObjectName("Button2");
  top->addWidget(Label1, 0, 0);
  top->addWidget(Edit1, 0, 1);
  top->addWidget(JvXPButton1, 0, 2);
  top->addWidget(Label2, 1, 0);
  top->addWidget(Edit2_Dir, 1, 1);
  top->addWidget(Button2, 1, 2);
  top->setColumnStretch(1, 1);

  RadioGroup1 = new TRadioGroup(this, "RadioGroup1", " Tagliare prima i pezzi ... ");
  RadioGroup1->setFixedSize(170, 30 + 2 * 22);
  RadioGroup1->SetItems({"piccoli", "grandi"});
  auto* values = new QGridLayout;
  Label3 = MakeLabel(this, "Label3", "N. Max Profili tagliati contemporaneamente");
  JvSpinEdit1 = MakeSpin(this, "JvSpinEdit1");
  Label4 = MakeLabel(this, "Label4", "Espulsore 3 se lungh > di ");
  JvSpinEdit3e = MakeSpin(this, "JvSpinEdit3e");
  Label5 = MakeLabel(this, "Label5", "Espulsore 2 se lungh > di ");
  JvSpinEdit2e = MakeSpin(this, "JvSpinEdit2e");
  values->addWidget(Label3, 0, 0);
  values->addWidget(JvSpinEdit1, 0, 1);
  values->addWidget(Label4, 1, 0);
  values->addWidget(JvSpinEdit3e, 1, 1);
  values->addWidget(Label5, 2, 0);
  values->addWidget(JvSpinEdit2e, 2, 1);
  CheckBox_AttMon = new QCheckBox("Attiva Monitor", this);
  CheckBox_AttMon->setObjectName("CheckBox_AttMon");
  auto* options = new QHBoxLayout;
  options->addWidget(RadioGroup1);
  options->addLayout(values);
  options->addWidget(CheckBox_AttMon);
  options->addStretch();
  top->addLayout(options, 2, 0, 1, 3);
  main->addLayout(top);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  StringGrid2 = MakeGrid(this, "StringGrid2");
  StringGrid1 = MakeGrid(this, "StringGrid1");
  StringGrid3_Mon = MakeGrid(this, "StringGrid3_Mon");
  StringGrid3_Mon->Data().Editable = false;
  PageControl1->addTab(StringGrid2, "Riepilogo");
  PageControl1->addTab(StringGrid1, "Ordine ... UDF");
  PageControl1->addTab(StringGrid3_Mon, "Monitor");
  main->addWidget(PageControl1, 1);

  auto* bar = new QHBoxLayout;
  BitBtn_exp = new QPushButton("Esporta", this);
  BitBtn_exp->setObjectName("BitBtn_exp");
  Button_Stop = new QPushButton("Stop Monitor", this);
  Button_Stop->setObjectName("Button_Stop");
  BitBtn1 = new QPushButton("Chiudi", this);
  BitBtn1->setObjectName("BitBtn1");
  bar->addStretch();
  bar->addWidget(BitBtn_exp);
  bar->addWidget(Button_Stop);
  bar->addWidget(BitBtn1);
  main->addLayout(bar);

  TranslateFormControls(this);

  connect(BitBtn_exp, &QPushButton::clicked, this, [this] { BitBtn_expClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(Button_Stop, &QPushButton::clicked, this, [this] { Button_StopClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Crea replaces whatever order name is typed with a newly made one.
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { Edit1->setText(ToQ(MakeCursalOrderName())); });
  // A change of order rebuilds only the step lists of the order grid, with the largest pieces
  // first when item 1 ("grandi") is chosen; the summary stays as built.
  RadioGroup1->OnClick = [this] {
    BuildCursalStepLists(StringGrid1->Data(), RadioGroup1->ItemIndex() == 1);
    FitColumns();
  };
}

// Stored values of zero or less fall back to defaults: for example, a stored value 1 of 0 shows 7
// profiles and a value 2 of -1 shows 2000; value 3 is shown as stored. A blank stored folder shows
// the program's export folder, and an order name that is empty once trimmed to file-name
// characters gets a new name.
void TFormExpCursal::Load(const std::string& orderBaseName) {
  setWindowTitle(ToQ(Translate("Esporta dati per CURSAL")));
  const auto& s = gGlinou;
  storedFolder_ = s.SawExportFolder;
  folderBefore_ = IsBlank(s.SawExportFolder) ? gFolders.ExportFolder : s.SawExportFolder;
  Edit2_Dir->setText(ToQ(FolderTextShown(folderBefore_)));
  RadioGroup1->SetItemIndex(s.SawExportOption == 1 ? 1 : 0);
  JvSpinEdit1->setValue(s.SawExportValue1 <= 0 ? 7 : s.SawExportValue1);
  JvSpinEdit3e->setValue(s.SawExportValue2 <= 0 ? 2000 : s.SawExportValue2);
  JvSpinEdit2e->setValue(s.SawExportValue3);
  CheckBox_AttMon->setChecked(s.SawMonitorOn);
  std::string name = TrimText(KeepFileNameChars(orderBaseName));
  if (name.empty()) name = MakeCursalOrderName();
  Edit1->setText(ToQ(name));
  SetCursalHeaders(StringGrid2->Data(), StringGrid1->Data(), StringGrid3_Mon->Data());
  // The monitor grid starts with a single row, and its tab stays hidden until an export with the
  // monitor on.
  StringGrid3_Mon->Data().SetRowCount(1);
  BuildCursalPrograms(StringGrid2->Data(), StringGrid1->Data(), RadioGroup1->ItemIndex() == 1);
  ShowMonitorTab(false);
  PageControl1->setCurrentIndex(0);
  FitColumns();
}

// The folder written back is storedFolder_, not the field, so a folder typed but never exported
// into is not kept; the option is 1 only for "grandi".
void TFormExpCursal::StoreSettings() {
  auto& s = gGlinou;
  s.SawExportFolder = storedFolder_;
  s.SawExportOption = RadioGroup1->ItemIndex() == 1 ? 1 : 0;
  s.SawExportValue1 = JvSpinEdit1->value();
  s.SawExportValue2 = JvSpinEdit3e->value();
  s.SawExportValue3 = JvSpinEdit2e->value();
  s.SawMonitorOn = CheckBox_AttMon->isChecked();
}

// Index 2 is the Monitor tab; Stop is shown only with it.
void TFormExpCursal::ShowMonitorTab(bool visible) {
  PageControl1->setTabVisible(2, visible);
  Button_Stop->setVisible(visible);
}

void TFormExpCursal::BitBtn_expClick() {
  TCursalSettings settings;
  settings.Folder = FolderTextStored(FromQ(Edit2_Dir->text()), folderBefore_);
  settings.OrderName = FromQ(Edit1->text());
  settings.ProfilesAtOnce = JvSpinEdit1->value();
  settings.Ejector3Above = JvSpinEdit3e->value();
  settings.Ejector2Above = JvSpinEdit2e->value();
  settings.LongestFirst = RadioGroup1->ItemIndex() == 1;
  // A cell the files cannot take is named; the window stays for it to be
  // mended, nothing written.
  if (!CheckCursalCells(StringGrid1->Data(), settings)) return;
  // The folder is a setting of the program folder, as the export folder is:
  // the one an export has written to becomes the stored one, and a change
  // asks the right of the parameters; refused, the stored folder stays as it
  // was.
  const bool keepFolder = settings.Folder == folderBefore_ || CheckModuleAccess(2, true, true);
  // Disabled while the files are written, so a second click cannot start another export.
  BitBtn_exp->setEnabled(false);
  GridData& monitor = StringGrid3_Mon->Data();
  bool written = false;
  {
    // The files counted on the wait window as they are written, and a Stop
    // leaving the earlier export whole.
    OutputRun run("Esporta dati per CURSAL", "File", static_cast<std::int64_t>(CursalFileCount(StringGrid1->Data())));
    // The wait window counts one step per file; the braces end the run before the monitor grid is
    // refreshed.
    written = WriteCursalFiles(StringGrid1->Data(), settings, monitor,
                               {[&run] { return run.Step(); }, [&run] { run.Close(); }});
  }
  // The grid is refreshed whether or not the files were written.
  StringGrid3_Mon->Refresh();
  // Not written (the message said why): the window stays for another try,
  // and the folder stored before with it.
  if (!written) {
    BitBtn_exp->setEnabled(true);
    return;
  }
  // keepFolder was decided before any file was written; the stored folder moves only now, after a
  // successful write.
  if (keepFolder) storedFolder_ = settings.Folder;
  // Without the monitor the export ends the window as accepted.
  if (!CheckBox_AttMon->isChecked()) {
    accept();
    return;
  }
  ShowMonitorTab(true);
  setWindowTitle("Monitoraggio lavorazioni");
  FitColumns();
  PageControl1->setCurrentIndex(2);
  // The monitor loop keeps running inside this handler; its condition ends it on Stop, on Chiudi,
  // when the box is unchecked, when the window is hidden, or when the window no longer exists.
  QPointer<TFormExpCursal> self(this);
  MonitorCursalPrograms(monitor, [self] {
    return self && !self->stop_ && self->CheckBox_AttMon->isChecked() && self->isVisible();
  });
  // The grid is refreshed only if the window still exists.
  if (self) StringGrid3_Mon->Refresh();
}

// stop_ also ends a monitor loop still running before the window is rejected.
void TFormExpCursal::BitBtn1Click() {
  stop_ = true;
  reject();
}

// The monitor stops but the window stays; stop_ is never cleared, so monitoring cannot be
// restarted.
void TFormExpCursal::Button_StopClick() {
  stop_ = true;
  Button_Stop->hide();
}

// The dialog takes Label2's text as its title and starts from the field turned back into its
// stored form; a cancel leaves the field unchanged.
void TFormExpCursal::Button2Click() {
  const std::string folder =
      ChooseExportFolder(FromQ(Label2->text()), FolderTextStored(FromQ(Edit2_Dir->text()), folderBefore_));
  if (!folder.empty()) Edit2_Dir->setText(ToQ(FolderTextShown(folder)));
}

// All three grids, hidden tabs included.
void TFormExpCursal::FitColumns() {
  for (TStringGrid* g : {StringGrid2, StringGrid1, StringGrid3_Mon}) AutoSizeAllGridColumns(*g);
}

// Once the layout has given the grids their width.
void TFormExpCursal::showEvent(QShowEvent* event) {
  // Queued, so the fitting runs after this event has returned.
  QDialog::showEvent(event);
  QMetaObject::invokeMethod(this, [this] { FitColumns(); }, Qt::QueuedConnection);
}

void TFormExpCursal::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

// ---- The service

void ExportCursal(const std::string& orderBaseName) {
  // StoreSettings follows the modal run whatever way the window closed, so the chosen options are
  // kept even without an export.
  TFormExpCursal form(QApplication::activeWindow());
  form.Load(orderBaseName);
  ui::ExecModal(form);
  form.StoreSettings();
}

}  // namespace talvem
