#pragma once
// The optimisation-kind dialog "Tipo ottimizzazione" (TFormScOttz), opened
// before a run of the kind "A scelta": the kind that really runs, the run
// parameters, quick keys for preset combinations, and named configurations
// of its controls.
#include <QDialog>
#include <cstdint>
#include <string>

#include "optimisation/TgScOttz.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QWidget;

namespace talvem {

class TRadioGroup;

class TFormScOttz : public QDialog {
  Q_OBJECT
 public:
  explicit TFormScOttz(QWidget* parent = nullptr);

  // Translates the form and sets its controls from the program's values.
  void Prepare();
  // Stores the controls into the program's values after a kind was chosen.
  void StoreChoices();

  // The controls that a configuration file keeps, and back.
  TOtzKindConfig ConfigFromControls() const;
  void ControlsFromConfig(const TOtzKindConfig& config);
  void SaveScOttzConfig(const std::string& fileName);
  void LoadScOttzConfig(const std::string& fileName);

  QLabel* Label_Otz;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn5_Auto;
  QPushButton* BitBtn3_Comb;
  QPushButton* BitBtn4;
  QPushButton* Button_Tr1;
  QPushButton* Button_Tr2;
  QPushButton* Button_Tr3;
  QPushButton* Button_Tr4;
  QPushButton* Button_Tr5;

  QRadioButton* RadioButton2_ParOpt;
  QRadioButton* RadioButton1_ParOpt;
  QWidget* Panel_Cop;
  TRadioGroup* RadioGroup1_Cop;
  QLabel* Label1_Cop;

  QLabel* Label_Cop;
  QLineEdit* Edit10;
  QSlider* TrackBar2;
  QToolButton* JvXPButton1;
  QToolButton* JvXPButton2;
  QLabel* Label_Min;
  QLineEdit* Edit11;
  QSlider* TrackBar1;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  QCheckBox* CheckBox1;
  QLineEdit* Edit12;
  QSlider* TrackBar3;
  QLabel* Label_Tr3Min;
  QLabel* Label_Tr3Max;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;

  QCheckBox* CheckBox2;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox20;
  QCheckBox* CheckBox_Toll;
  QSpinBox* SpinEdit_Glob_Toll;
  QLabel* Label8;
  QLabel* Label_Prec;
  QTextEdit* RichEdit_Otz;
  QPushButton* Button_Salva;
  QPushButton* Button_Carica;

  // Event handlers (public so that a test can leave an edit as the user does).
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn5_AutoClick();
  void BitBtn3_CombClick();
  void BitBtn4Click();
  void QuickKeyClick(int key);
  void Button_SalvaClick();
  void Button_CaricaClick();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void JvXPButton1Click();
  void JvXPButton2Click();
  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void Edit10Exit();
  void Edit11Exit();
  void Edit12Exit();
  void CheckBox1Click();
  void FormShow();

  // Shows the help page of the number in the help box when field help is on
  // and the number is not the one shown; bar mode adds 1000 with addBarMode.
  void ShowFieldHelp(std::int64_t number, bool addBarMode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ChooseKind(std::int64_t kind);
  void ShowScOttzValues();
  void SyncScOttzTrackBars();
  void UpdateScOttzVisibility();
  void SetHelpNumber(QWidget* control, int number, bool addBarMode);
};

// Installs the dialog as the one ShowScOttzForm opens.
void InstallScOttzDialog();
// The dialog's whole use: create, show, store the choice, free.
bool ShowScOttzDialog();

}  // namespace talvem
