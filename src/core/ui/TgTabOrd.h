#pragma once
// The sort dialog "Ordinamento Dati" (TFormTabOrd): the column, the kind of
// its data and the direction of a sort of any grid's rows. It sorts a hidden
// copy of the grid and writes the copy back only when the sort was carried
// out ("Ordina"); "Chiudi" and the close box leave the grid as it was.
#include <QDialog>
#include <string>

#include "core/TgTabOrd.h"
#include "platform/base/GridData.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace talvem {

class TRadioGroup;
class TStringGrid;

class TFormTabOrd : public QDialog, public SortProgressView {
  Q_OBJECT
 public:
  explicit TFormTabOrd(QWidget* parent = nullptr);

  // The controls and the rows for a sort: direction a TSortDirectionItem,
  // the kinds 1 forced, 2 automatic, 0 not. The working copy StringGrid1 must
  // hold the grid already.
  void PrepareSortDialog(const std::string& title, const std::string& subtitle, int sortCol, int firstMovedCol,
                         int firstRow, int lastRow, int direction, int numberKind, int dateKind, bool atOnce);
  // Sorts the working copy as the controls say.
  void RunGridSort();
  // Translates the form, then shows it modally.
  int ShowModalForm();

  // SortProgressView: ProgressBar1 during a sort.
  void Start(int rowCount) override;
  void Pass(int top) override;
  void Finish() override;

  QLabel* Label1;
  QLabel* Label2;
  QComboBox* ComboBox1;
  TRadioGroup* RadioGroup_Tp;
  TRadioGroup* RadioGroup_Cre;
  QLabel* Label4;
  QProgressBar* ProgressBar1;
  TStringGrid* StringGrid1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private slots:
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  std::string title_;
  std::string subtitle_;
};

// Creates the form on a copy of the grid, sorts at once or shows the dialog,
// and copies the sorted rows back when the sort was carried out; true then.
bool OpenSortDialog(GridData& grid, const std::string& title, const std::string& subtitle, int sortCol,
                    int firstMovedCol, int firstRow, int lastRow, int direction, int numberKind, int dateKind,
                    bool atOnce);
// The dialog on the rows down to the last one whose key cell is not blank,
// the sort column chosen, "Crescente" or "Decrescente", "Numerica" or
// "Alfanumerica" proposed. True when the grid was sorted.
bool ShowGridSortDialog(GridData& grid, const std::string& title, const std::string& subtitle, int sortCol,
                        int firstMovedCol, int firstRow, int keyCol, bool numeric, bool ascending);

}  // namespace talvem
