#pragma once
// The text-file viewer and editor TFormAgg: a file's lines in a memo, saved
// back after "OK" when editable, printable as plain lines.
#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace talvem {

class TFormAgg : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAgg(QWidget* parent = nullptr);

  // The caption and the file's lines (the caption alone when the file cannot
  // be read), the fixed font or the buttons' one, and the buttons shown.
  void Prepare(const std::string& caption, const std::string& fileName, bool editable, bool keepFixedFont,
               bool printable);
  // "OK" closed the window: the text is to be saved.
  bool SaveRequested() const { return saveRequested_; }
  std::vector<std::string> Lines() const;
  // Shows the form modally, scaled (ShowFormModal).
  int ShowModalForm();

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Stampa;

 private:
  void StampaClick();

  bool saveRequested_ = false;
  std::string fontName_;
};

// The viewer and editor, modal; after "OK" the lines are written back to the
// file with their runs of blanks collapsed.
void ShowTextFileEditor(const std::string& caption, const std::string& fileName, bool editable, bool keepFixedFont,
                        bool printable);

}  // namespace talvem
