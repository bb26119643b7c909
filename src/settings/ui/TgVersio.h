#pragma once
// The about box TAboutBox "Versione": the program's name, version and date,
// the maker's contacts, the online updates and video courses, and "Test",
// which starts the automatic test of the main window.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace talvem {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  bool TestChosen() const { return testChosen_; }

  QLabel* ProductName;
  QLabel* Version;
  QLabel* Label_Data;
  QLabel* Label_Sito;
  QLabel* Label_Web;
  QLabel* Label_Mail;
  QLabel* Label_Tel;
  QPushButton* OKButton;
  QPushButton* BitBtn_Test;
  QPushButton* BitBtn_AggOnline;
  QToolButton* SpeedButton_Video;
  QCheckBox* CheckBox_Avvio;

 private:
  bool testChosen_ = false;
};

}  // namespace talvem
