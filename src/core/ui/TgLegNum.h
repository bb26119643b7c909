#pragma once
// The number question (TFormLeggiNumero), with the calculator at hand, and
// the rounding dialog "Arrotondamento" (TFormArroSc), which chooses a format
// code in words and shows what it makes of an example number.
#include <QDialog>
#include <QGroupBox>
#include <functional>
#include <string>
#include <vector>

#include "core/TgLegNum.h"
#include "core/TgLibrer_Format.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace talvem {

// A group box of radio items of which at most one is chosen; OnClick runs
// when the user picks an item (not when the program sets one). The items are
// named after the box: "RadioGroup1_0", "RadioGroup1_1" ...
class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(QWidget* parent, const char* name, const std::string& caption);
  void SetItems(const std::vector<std::string>& items);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  std::function<void()> OnClick;

 private:
  std::vector<QRadioButton*> items_;
};

class TFormLeggiNumero : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLeggiNumero(QWidget* parent = nullptr);

  // The question, the field (empty for zero) and the layout around them.
  void Prepare(const std::string& caption, TNumFormatCode code, double initial);
  bool Confirmed() const { return confirmed_; }
  // Shows the form modally, as built: without the window scaling that
  // ShowFormModal applies.
  int ShowModalForm();

  QLabel* Label1;
  QLineEdit* Edit1;
  QWidget* Panel1;
  QPushButton* BitBtn1;
  QPushButton* Button1_Calc;
  QPushButton* BitBtn2;

 private slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void Button1_CalcClick();

 private:
  bool confirmed_ = false;
};

// The number typed when the user confirms (a bad text is reported and gives
// 0), otherwise initial.
double AskNumber(const std::string& caption, TNumFormatCode code, double initial);

class TFormArroSc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormArroSc(QWidget* parent = nullptr);

  // The code under edit: set before showing, changed by "Ok".
  TNumFormatCode Code = 0;

  void InitArroScForm();
  TNumFormatCode GetChosenNumFormatCode() const;
  void UpdateRoundingExample();
  void UpdateMultipleFieldVisibility();
  void FillDecimalModeItems();
  void SetDecimalChoice(int digitsIndex, int modeIndex);
  void TranslateArroScForm();
  // Translates the rest of the form and shows it modally, without the window
  // scaling that ShowFormModal applies.
  int ShowModalForm();

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup4;
  QLabel* Label2;
  QLineEdit* Edit1;
  TRadioGroup* RadioGroup2;
  TRadioGroup* RadioGroup3;
  QCheckBox* CheckBox1;
  QLabel* Label1;
  QLineEdit* Edit2;
  QLabel* Label3;
  QLabel* Label4;
  QLineEdit* Edit3;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void PageControl1Changing(int index);
  void Edit2Change();

 private:
  void RadioGroup1Click();
  void RadioGroup2Click();
  void RadioGroup3Click();
  TArroScChoice Choice() const;

  bool initialising_ = false;
};

// The code chosen with "Ok", otherwise code unchanged.
TNumFormatCode ChooseNumFormatCode(const std::string& label, TNumFormatCode code);

}  // namespace talvem
