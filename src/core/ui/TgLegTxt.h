#pragma once
// The one-line text question "Leggi": an edit box with its label, the choice
// not to show the field, and buttons that paste the clipboard.
#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talvem {

class TFormLeggiStr : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLeggiStr(QWidget* parent = nullptr);

  // Caption and label as given; the check box only with allowHide, ticked
  // (with an empty box) when value is "[...]".
  void Prepare(const std::string& caption, const std::string& label, const std::string& value, bool allowHide);
  // After "OK": "[...]" when the box is ticked or empty, else the typed text.
  std::string Answer() const;
  // Shows the form modally, as built: without the window scaling and the
  // placement file that ShowFormModal applies.
  int ShowModalForm();

  QLabel* LabeledEdit1Label;
  QLineEdit* LabeledEdit1;
  QCheckBox* CheckBox1;
  QWidget* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* Button_Inc;
  QPushButton* Button_IncVai;

 private slots:
  void LabeledEdit1Change(const QString& text);
  void Button_IncClick();
  void Button_IncVaiClick();
};

// The answer of the form, or value unchanged when it was not confirmed.
std::string AskTextForm(const std::string& caption, const std::string& label, const std::string& value, bool allowHide);
// Makes the form the question of AskText (InstallCoreUi calls it).
void InstallAskTextDialog();

}  // namespace talvem
