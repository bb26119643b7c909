#pragma once
// The calculator "Calcolatrice": an expression typed or clicked together,
// evaluated by the program's evaluator, with a memory, a choice of decimals,
// a tape of the calculations and the result handed back to the caller.
#include <QDialog>
#include <map>
#include <string>

#include "core/TgLibrer_Eval.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace talvem {

class TFormCalc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalc(QWidget* parent = nullptr);

  // Loads the tape and the kept keypad and decimals; with returnResult the
  // expression starts as startText, is evaluated, and "Riporta" is shown.
  void Prepare(const std::string& startText, bool returnResult);
  // Writes the tape when it changed and keeps the keypad and decimals.
  void FormClose();
  // "Riporta" closed the window.
  bool HandedBack() const { return handedBack_; }
  std::string ResultText() const;
  // Shows the form modally, as built: without the window scaling that
  // ShowFormModal applies.
  int ShowModalForm();

  QComboBox* ComboBox_Espr;
  QPushButton* Button_CancEspr;
  QLineEdit* Edit_Ris;
  QPushButton* Button_CopiaRis;
  QPushButton* Button_RiportaRis;
  QCheckBox* CheckBox_Decimali;
  QComboBox* ComboBox_Decimali;
  QCheckBox* CheckBox_Scientifica;
  QComboBox* ComboBox_Funzioni;
  QPushButton* Button_Funzione;
  QPushButton* Button_Calcola;
  QPushButton* Button_Uguale;
  QPushButton* Button_MPiu;
  QPushButton* Button_MMeno;
  QPushButton* Button_Mc;
  QPushButton* Button_Rm;
  QPlainTextEdit* Memo_Rotolo;
  QPushButton* Button_CancRotolo;
  QPushButton* BitBtn_Copia;
  QPushButton* BitBtn_Riporta;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_Help;
  // The keys that append their text ("Button_7", "Button_Piu" ...) and the
  // function keys ("Button_SIN" ...), by object name.
  std::map<std::string, QPushButton*> Keys;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Evaluate();
  void Calculate();
  void InsertValue(const std::string& valueText);
  void AppendToExpression(const std::string& text);
  void ShowResult();
  void ShowTape(bool visible);
  void UpdateMemoryButtons();
  void LayoutKeypad();
  int DecimalsIndex() const;
  std::string Expression() const;
  void SetExpression(const std::string& text);
  // Every command gives the focus back to the expression.
  void Done();

  void RiportaClick();
  void CopiaClick();
  void CancRotoloClick();

  double lastResult_ = 0;
  TExprError error_ = 0;
  double memory_ = 0;
  bool handedBack_ = false;
  bool calculated_ = false;
  bool tapeEdited_ = false;
  bool fillingTape_ = false;
  int loadedTapeLines_ = 0;
};

}  // namespace talvem
