#include "exchange/ui/TgExpXSmart.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdint>

#include "core/TgGlobal_Columns.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterpForm.h"
#include "exchange/ExchangeServices.h"
#include "exchange/ui/TgExpCursal.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgOutputRun.h"
#include "settings/SettingsServices.h"
#include "settings/TgDirLav.h"

namespace talvem {
namespace {

QDoubleSpinBox* MakeSpin(QWidget* parent, const char* name) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->setDecimals(0);
  s->setRange(0, 100000);
  return s;
}

// The bar saw's files written with the wait window: the table checked, the
// files counted as they are written, and a Stop leaving the earlier export
// whole.
bool WriteXSmartFilesShowingProgress(GridData& grid, const TXSmartOptions& options, bool batch) {
  OutputRun run("Esporta i dati per la macchina automatica XSMART", "File",
                static_cast<std::int64_t>(XSmartFileCount(grid)));
  const bool written = WriteXSmartFiles(grid, options, batch, {[&run] { return run.Step(); }, [&run] { run.Close(); }});
  run.Close();
  return written;
}

}  // namespace

TFormExpXSmart::TFormExpXSmart(QWidget* parent) : QDialog(parent) {
  setObjectName("FormExpXSmart");
  resize(900, 520);
  auto* main = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  Label3 = new QLabel("Cartella dove esportare i dati", this);
  Label3->setObjectName("Label3");
  Edit2_Dir = new QLineEdit(this);
  Edit2_Dir->setObjectName("Edit2_Dir");
  Button2 = new QPushButton("Sfoglia ...", this);
  Button2->setObjectName("Button2");
  CheckBox1 = new QCheckBox("Inserisci prima riga", this);
  CheckBox1->setObjectName("CheckBox1");
  Label1 = new QLabel("Velocità carro:", this);
  Label1->setObjectName("Label1");
  JvSpinEdit_Carro = MakeSpin(this, "JvSpinEdit_Carro");
  Label2 = new QLabel("Velocità rotazione lama:", this);
  Label2->setObjectName("Label2");
  JvSpinEdit_Lama = MakeSpin(this, "JvSpinEdit_Lama");
  top->addWidget(Label3, 0, 0);
  top->addWidget(Edit2_Dir, 0, 1, 1, 4);
  top->addWidget(Button2, 0, 5);
  top->addWidget(CheckBox1, 1, 0);
  top->addWidget(Label1, 1, 1);
  top->addWidget(JvSpinEdit_Carro, 1, 2);
  top->addWidget(Label2, 1, 3);
  top->addWidget(JvSpinEdit_Lama, 1, 4);
  top->setColumnStretch(5, 1);
  main->addLayout(top);
  StringGrid1 = new TStringGrid(this, "StringGrid1");
  StringGrid1->Data().Name = "StringGrid1";
  ApplyGridStyle(*StringGrid1);
  SetStandardGridPainter(*StringGrid1);
  main->addWidget(StringGrid1, 1);
  auto* bar = new QHBoxLayout;
  BitBtn_exp = new QPushButton("Esporta", this);
  BitBtn_exp->setObjectName("BitBtn_exp");
  BitBtn1 = new QPushButton("Chiudi", this);
  BitBtn1->setObjectName("BitBtn1");
  bar->addStretch();
  bar->addWidget(BitBtn_exp);
  bar->addWidget(BitBtn1);
  main->addLayout(bar);

  TranslateFormControls(this);
  setWindowTitle(ToQ(Translate("Esporta i dati per la macchina automatica XSMART")));

  connect(BitBtn_exp, &QPushButton::clicked, this, [this] {
    const TXSmartOptions options = Options();
    // A cell the files cannot take, or a file that is the program's own, is
    // named; the window stays for it to be mended, nothing written.
    const bool keepFolder = FolderMayBeKept(options.Folder);
    const bool written = WriteXSmartFilesShowingProgress(StringGrid1->Data(), options, false);
    StringGrid1->Refresh();
    // Not written (the message said why, or Stop was pressed): the window
    // stays, and the folder stored before with it.
    if (!written) return;
    if (keepFolder) storedFolder_ = options.Folder;
    accept();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
  connect(Button2, &QPushButton::clicked, this, [this] {
    const std::string folder = ChooseExportFolder(FromQ(Label3->text()), Options().Folder);
    if (!folder.empty()) Edit2_Dir->setText(ToQ(FolderTextShown(folder)));
  });
}

void TFormExpXSmart::Load(const GridData& grid) {
  const TXSmartOptions o = StoredXSmartOptions();
  storedFolder_ = o.Folder;
  // No folder chosen yet: the export folder.
  folderBefore_ = XSmartFolder(o);
  Edit2_Dir->setText(ToQ(FolderTextShown(folderBefore_)));
  CheckBox1->setChecked(o.SpeedLine);
  JvSpinEdit_Carro->setValue(o.CarriageSpeed);
  JvSpinEdit_Lama->setValue(o.BladeSpeed);
  CopyGridCells(grid, StringGrid1->Data());
  MergeXSmartRows(StringGrid1->Data());
  StringGrid1->Refresh();
  FitColumns();
}

TXSmartOptions TFormExpXSmart::Options() const {
  return {FolderTextStored(FromQ(Edit2_Dir->text()), folderBefore_), CheckBox1->isChecked(),
          JvSpinEdit_Carro->value(), JvSpinEdit_Lama->value()};
}

TXSmartOptions TFormExpXSmart::OptionsToStore() const {
  TXSmartOptions o = Options();
  o.Folder = storedFolder_;
  return o;
}

// The folder is a setting of the program folder, as the export folder is:
// the one an export has written to becomes the stored one, and a change asks
// the right of the parameters; refused, the stored folder stays as it was.
bool TFormExpXSmart::FolderMayBeKept(const std::string& folder) const {
  return folder == folderBefore_ || CheckModuleAccess(2, true, true);
}

void TFormExpXSmart::FitColumns() {
  GridData& d = StringGrid1->Data();
  AutoSizeGridColumns(*StringGrid1, 0, d.ColCount() - 1, false, 0, gColumns.RisColPanelDesc, d.RowCount() - 1, 0);
}

// Once the layout has given the grids their width.
void TFormExpXSmart::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QMetaObject::invokeMethod(this, [this] { FitColumns(); }, Qt::QueuedConnection);
}

void TFormExpXSmart::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
}

// ---- The service

bool ExportXSmart(GridData& grid, bool batch) {
  TFormExpXSmart form(QApplication::activeWindow());
  form.Load(grid);
  if (batch) return WriteXSmartFilesShowingProgress(form.StringGrid1->Data(), form.Options(), true);
  ui::ExecModal(form);
  StoreXSmartOptions(form.OptionsToStore());
  return true;
}

}  // namespace talvem
