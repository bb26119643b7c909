#pragma once
// The value-table window "Tabella": a table of values and comments to search,
// edit, sort, import and pick from. The table logic is in core/TgTabell2.h.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace talvem {

class TStringGrid;

class TFormTabell2 : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabell2(QWidget* parent = nullptr);

  // Sets the window up for a pick from the table loaded into its grid:
  // caption, buttons, size and the first row.
  void Prepare(const std::string& title, bool showOk, int loadedRows);
  // "OK", a double click outside editing or Enter in the search box closed it.
  bool ChoiceMade() const { return choiceMade_; }
  bool Editing() const { return editing_; }
  int ShowModalForm();

  // Searches from startRow in the values (inValues) or the comments, and
  // shows what it found: the row selected, or the search box in light red.
  void FindInValueTable(int startRow, bool inValues);

  TStringGrid* StringGrid1;
  QLabel* Label1;  // "Ricerca"
  QComboBox* ComboBox1;
  QPushButton* Button_Succ;
  QCheckBox* CheckBox1;
  QLabel* Label2;  // "Riporta commento"
  QPushButton* SpeedButton_Su;
  QPushButton* SpeedButton_Giu;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Importa;
  QPushButton* BitBtn_Ordina;
  QPushButton* BitBtn_Modifica;

 public slots:
  // Annulla, Esc or the title bar: with typed changes, asks whether to save
  // them first (Annulla stays).
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The rows of the table, to tell whether they changed since it opened.
  std::vector<std::vector<std::string>> Rows() const;
  // A typed cell taken: "+" takes the text of the cell above.
  void TakeCell(int col, int row);
  void Choose();
  void ModificaClick();
  // "Stampa": the table through the grid printout (print kind 10).
  void PrintTable();
  void MoveRow(int delta);
  void ImportaClick();
  void GridEnter();
  void UpdateRowButtons();
  void FitColumns();
  void SetSearchColour(bool notFound);

  bool choiceMade_ = false;
  bool editing_ = false;
  std::vector<std::vector<std::string>> shown_;
};

// Shows the table of tableFile (a bare name lies in the archive folder) in
// the window "Tabella" + title (callers include any separating blank). The
// result is currentValue unless the user chose an entry: then its value, or
// its comment when the value is blank or "Riporta commento" is checked.
// Edits are written to the file after a choice made while editing, or when
// a close without a choice is answered Si to the question about them.
// TablePickOk tells whether a choice was made. A name that is blank or
// begins with "." returns currentValue at once. Without interactive nothing
// is shown (and nothing at all while a picker window is open).
std::string PickFromValueTable(const std::string& title, const std::string& tableFile, const std::string& currentValue,
                               bool interactive, bool showOk);

}  // namespace talvem
