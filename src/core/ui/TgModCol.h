#pragma once
// The dialog "Modifica rapida dei dati" (TFormModCol): the operation on the
// grid's current column, its fields and the rows it applies to. "OK" checks
// the request and puts it into gModCol (core/TgModCol.h); a request it
// refuses is reported and the dialog stays open for a correction.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace talvem {

class TRadioGroup;

class TFormModCol : public QDialog {
  Q_OBJECT
 public:
  explicit TFormModCol(QWidget* parent = nullptr);

  // The column's caption, the current cell's value, its TGridColumnKind and
  // the last row of the grid's data.
  void Prepare(const std::string& caption, const std::string& value, int columnKind, int lastRow);
  bool Confirmed() const { return confirmed_; }
  // Translates the form, then shows it modally.
  int ShowModalForm();

  QGroupBox* GroupBox1;
  TRadioGroup* RadioGroup1;  // the operations, item i is operation i + 1
  // One panel of fields per operation; only the chosen one is shown.
  QWidget* Panel_Op[8];
  // 1 "Modifica da .. a"
  QLabel* Label_Da;
  QLineEdit* Edit_Da;
  QLabel* Label_A;
  QLineEdit* Edit_A;
  QCheckBox* CheckBox_Qualsiasi;
  // 2 "Modifica"
  QComboBox* ComboBox_Oper;
  QLineEdit* Edit_Numero;
  TRadioGroup* RadioGroup_Arr;
  // 3 "Sostituisci ..."
  QLineEdit* Edit_Trova;
  QLabel* Label_Con;
  QLineEdit* Edit_Sostituisci;
  // 4, 5 and 7
  QLineEdit* Edit_Prefisso;
  QLineEdit* Edit_Suffisso;
  QLineEdit* Edit_Valore;
  // 6 "Progressivo"
  QLabel* Label_Ini;
  QSpinBox* SpinEdit_Ini;
  QLabel* Label_Inc;
  QSpinBox* SpinEdit_Inc;
  QLabel* Label_Lun;
  QSpinBox* SpinEdit_Lun;
  QCheckBox* CheckBox_Sost;
  QLabel* Label_Sep;
  QLineEdit* Edit_Sep;
  QCheckBox* CheckBox_Pref;
  // 8 "Codice a Barre"
  TRadioGroup* RadioGroup_Ean;
  // The rows.
  QCheckBox* CheckBox_Tutte;
  QLabel* Label_DaRiga;
  QSpinBox* SpinEdit_DaRiga;
  QLabel* Label_ARiga;
  QSpinBox* SpinEdit_ARiga;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private slots:
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  void UpdateFieldVisibility();
  bool ReadRequest();

  std::string caption_;
  int columnKind_ = 0;
  bool confirmed_ = false;
};

// Shows the dialog; true when the user confirmed a valid request.
bool AskColumnQuickEditForm(const std::string& caption, const std::string& value, int columnKind, int lastRow);
// Makes the form the dialog of QuickEditGridColumn (InstallCoreUi calls it).
void InstallQuickEditDialog();

}  // namespace talvem
