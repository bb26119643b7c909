#pragma once
// The question dialog: the text with up to four answers ("Si", "No",
// "Tutti", "Annulla"), and the same form as a one-button notice.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace talvem {

class TFormDomand : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDomand(QWidget* parent = nullptr);

  // The four-answer question; "Tutti" and "Annulla" only when asked for.
  // An empty caption shows the program's name. A text longer than the form
  // holds widens and lengthens the form instead of being cut.
  void PrepareQuestion(const std::string& caption, const std::string& text, bool showAll, bool showCancel);
  // One centred "Ok" button, no picture; a long one-line text widens the form,
  // a text of more lines than the form holds lengthens it up to the height of
  // the screen, and what is still longer scrolls (ScrollBox1).
  void PrepareNotice(const std::string& caption, const std::string& text);
  void TranslateDomandButtons();
  // 1 Si, 2 No, 3 Tutti, 0 Annulla or closed.
  int Answer() const { return answer_; }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Image1;
  QWidget* Panel1n;
  QWidget* JvGradient1;
  QPushButton* Button1_si;
  QPushButton* Button2_no;
  QPushButton* Button3_tutti;
  QPushButton* Button4_annulla;
  QScrollArea* ScrollBox1 = nullptr;  // made for a notice longer than the screen

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();

 private:
  void SetCaptionAndText(const std::string& caption, const std::string& text);
  void SetClientWidth(int width);
  void FollowWidth();
  void FitLongText();
  void FitLongNotice();
  void Finish(int answer);

  int answer_ = 0;
};

}  // namespace talvem
