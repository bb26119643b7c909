#pragma once
// The window "Esporta dati per CURSAL" (TFormExpCursal): the programs of the
// profile saw built from the solution, written as UDF files, and the monitor
// of the saw's cycles. The files are exchange/TgExpCursal.h.
#include <QDialog>
#include <string>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace talvem {

class TRadioGroup;
class TStringGrid;

// The folder dialog of the export windows: a folder chosen from the archive
// folder on; "" when cancelled.
std::string ChooseExportFolder(const std::string& title, const std::string& current);

class TFormExpCursal : public QDialog {
  Q_OBJECT
 public:
  explicit TFormExpCursal(QWidget* parent = nullptr);

  // The settings and the order name into the controls, the tables built.
  void Load(const std::string& orderBaseName);
  // The controls back into the saw settings.
  void StoreSettings();

  QTabWidget* PageControl1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* JvXPButton1;
  QLabel* Label2;
  QLineEdit* Edit2_Dir;
  QPushButton* Button2;
  TRadioGroup* RadioGroup1;
  QLabel* Label3;
  QDoubleSpinBox* JvSpinEdit1;
  QLabel* Label4;
  QDoubleSpinBox* JvSpinEdit3e;
  QLabel* Label5;
  QDoubleSpinBox* JvSpinEdit2e;
  QCheckBox* CheckBox_AttMon;
  TStringGrid* StringGrid2;
  TStringGrid* StringGrid1;
  TStringGrid* StringGrid3_Mon;
  QPushButton* BitBtn_exp;
  QPushButton* Button_Stop;
  QPushButton* BitBtn1;

  bool Stopped() const { return stop_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The folder as the settings hold it, so a field left as shown keeps it.
  std::string folderBefore_;
  std::string storedFolder_;  // kept at the close: changed only by an export
  void BitBtn_expClick();
  void BitBtn1Click();
  void Button_StopClick();
  void Button2Click();
  void FitColumns();
  void ShowMonitorTab(bool visible);

  bool stop_ = false;
};

}  // namespace talvem
