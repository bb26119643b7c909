#pragma once
// The window "Importazione dati Talvem dalle Versioni precedenti"
// (TForm_ImpVersPr): the earlier version, its folder, the plans and the
// groups of files to bring over, and the log of the copy.
#include <QDialog>
#include <string>
#include <vector>

#include "exchange/TgImpVpr.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace talvem {

class TRadioGroup;

class TForm_ImpVersPr : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_ImpVersPr(QWidget* parent = nullptr);

  // Target folder, groups, the plans of the source, the information text.
  void Prepare();
  void ListPreviousVersionPlans();
  void UpdateImportButton();
  // "Importa".
  void CopyPreviousVersionFiles();
  // The version chosen in RadioGroup1 (1 to 4).
  int Version() const;

  TRadioGroup* RadioGroup1;
  QGroupBox* GroupBox1;
  QLineEdit* Edit_Orig;
  QPushButton* Button_Sel1;
  QGroupBox* GroupBox2;
  QLineEdit* Edit_Dest;
  QPushButton* Button_Sel2;
  QListWidget* CheckListBox1_PdT;
  QListWidget* CheckListBox2_Altri;
  QTextEdit* RichEdit1;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  void Button_Sel1Click();
  void Button_Sel2Click();
  void RadioGroup1Click();
  void Edit_OrigExit();

 private:
  void ItemTicked(QListWidget* list, QListWidgetItem* item);
  TPrevVersionCopy ChosenCopy() const;
  bool ticking_ = false;
};

}  // namespace talvem
