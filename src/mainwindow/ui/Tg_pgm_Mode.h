#pragma once
// The dialog "Ottimizzazione Lineare o Rettangolare" (TFormLinRct): bar mode
// (linear optimisation) or panel mode (rectangular optimisation).
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace talvem {

class TFormLinRct : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLinRct(QWidget* parent = nullptr);

  // All captions, hints and page texts, translated.
  void SetFormTexts();
  // 0 bars, 1 panels: ModeChoice, the page, the OK caption, the colours and
  // the picture of the mode.
  void SelectMode(int mode);
  bool Confirmed() const { return confirmed_; }

  QGroupBox* GroupBox1;
  QPushButton* Tasto_Lin;
  QPushButton* Tasto_Rct;
  QLabel* Image_Lin;
  QLabel* Image_Rct;
  QStackedWidget* PageControl1;
  QWidget* Panel1;
  QPushButton* Button1_si;
  QPushButton* Button4_annulla;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetButtonFont(QPushButton* button, bool hovered);
  bool confirmed_ = false;
};

// Shows the dialog on the current mode; true when OK was pressed on a mode
// other than the current one (then in ModeChoice).
bool ChooseWorkMode();

}  // namespace talvem
