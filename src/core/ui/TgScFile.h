#pragma once
// The program's own file chooser "Gestione configurazioni": the files of one
// extension in one folder as a list of names to pick, search and delete, a
// name to type in save mode, and a button that hands over to the standard
// dialog. The list and file logic is in core/TgScFile.h.
#include <QDialog>
#include <string>
#include <vector>

#include "core/TgScFile.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace talvem {

class TFormScNfil : public QDialog {
  Q_OBJECT
 public:
  // The result codes of the window.
  enum { kCancelled = 0, kConfirmed = 1, kStandardDialog = 2 };

  explicit TFormScNfil(QWidget* parent = nullptr);

  // Fills and sets up the window for one choice (see ChooseFileInList).
  void Prepare(const std::string& title, const std::string& buttonCaption, const std::string& defaultName,
               bool allowStandardDialog, bool saveMode, const std::string& companionExts, const std::string& extension,
               const std::string& folder);
  // After kConfirmed: the path chosen, empty for a blank name.
  std::string ChosenPath() const;
  const std::vector<TChooserEntry>& Entries() const { return entries_; }
  int ShowModalForm();

  QGroupBox* GroupBox1;  // " Elenco "
  QListWidget* ListBox1;
  QGroupBox* GroupBox2;  // " Nome "
  QLineEdit* Edit1;
  QWidget* Panel1;
  QLabel* Label1;
  QPushButton* Button_Piu;
  QPushButton* Button_Meno;
  QPushButton* Button_Inizio;
  QPushButton* Button_Fine;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn_Canc;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QPushButton* Button_Load;
  QLineEdit* Edit2;
  QPushButton* Button_AzzeraCerca;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  void UpdateButtons();
  void ApplyFontSize(int size);
  void SelectEntry(int index);
  void PickEntry(int index);
  void DeleteClick();
  void Confirm();
  int SelectedIndex() const;

  bool saveMode_ = false;
  std::string extension_;
  std::string companions_;
  std::string folder_;
  std::vector<TChooserEntry> entries_;
  // The entry last put into the name box, kept so that a pick returns its
  // name on disk even when other files differ from it only in case.
  TChooserEntry picked_;
};

// True when a file or name was chosen; the path is then in LastChosenFile
// (emptied first). An empty folder is the data folder; an empty filter
// offers the extension in the standard dialog.
bool ChooseFileInList(const std::string& title, const std::string& buttonCaption, const std::string& defaultName,
                      bool allowStandardDialog, bool saveMode, const std::string& companionExts,
                      const std::string& filter, const std::string& extension, const std::string& folder);
// ChooseFileInList without a button caption; the path chosen, empty when
// cancelled. The windows of named configurations pass only the save flag and
// their extension.
std::string ChooseFileName(const std::string& title, const std::string& defaultName, const std::string& folder,
                           bool allowStandardDialog, bool saveMode, const std::string& companionExts,
                           const std::string& filter, const std::string& extension);

}  // namespace talvem
