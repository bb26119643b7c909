#pragma once
// The window "Riepilogo del Piano di Taglio" (TFormStRiep): the summary table
// of the solution, the order recount and the totals when the production
// tolerance is managed, and the export of the table as text. The tables and
// their logic are printing/TgStRiep.h.
#include <QDialog>
#include <string>

#include "printing/TgStRiep.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QGroupBox;

namespace talvem {

class TRadioGroup;
class TStringGrid;

class TFormStRiep : public QDialog {
  Q_OBJECT
 public:
  explicit TFormStRiep(QWidget* parent = nullptr);

  // The option set and the recount controls into the window, and back.
  void LoadOptions(const TSummaryOptions& options);
  TSummaryOptions Options() const;
  void LoadRecount(const TRecountOptions& recount);
  TRecountOptions Recount() const;
  // The visibility rules of the options and tabs.
  void ApplyVisibility();
  // BuildPlanSummary with the window's options, then the buttons; false
  // (the table as it was) when Stop was pressed.
  bool Rebuild(bool messages);
  void FillOrder(bool skipUnchanged);
  void ShowTotals();
  // The export tab's copy and controls (the stored settings the first time).
  void PrepareExportTab();
  TTextExportJob ExportJob() const;
  void UpdateExportButtons();
  // The two prints (kinds 8 and 9).
  void PrintSummary();
  void PrintOrder();
  // Searches the phrase in the summary or the order table (a new phrase when
  // askNew); the found cell is highlighted.
  bool Search(bool summary, bool askNew);
  // "Larghezza Colonne" of the summary table.
  void AutomaticWidths();
  void KeepWidths();
  void FitColumns();

  std::string Title;

  QTabWidget* PageControl1;
  QWidget* TabSheet1_PdT;
  QWidget* TabSheet2_Ord;
  QWidget* TabSheet_Tot;
  QWidget* TabSheet_Exp;
  TStringGrid* StringGrid1_Riep;
  QCheckBox* CheckBox1_Pz;
  QCheckBox* CheckBox2_Sc;
  QCheckBox* CheckBox3_Rs;
  QCheckBox* CheckBox4_Ord;
  QCheckBox* CheckBox5_Rggr;
  QCheckBox* CheckBox6_VsDscr;
  QCheckBox* CheckBox7_OrdPz;
  QCheckBox* CheckBox_OrdNum;
  QCheckBox* CheckBox_Auto;
  TRadioGroup* RadioGroup_Pan;
  TRadioGroup* RadioGroup_Pez;
  TRadioGroup* RadioGroup_Sep;
  QPushButton* Button_St1;
  QPushButton* Button_Rag;
  QPushButton* Button_Sep;
  QPushButton* Button_Rivis;
  QPushButton* Button_SavPar;
  QPushButton* Button_ordCre1;
  QPushButton* Button_ordDec1;
  QPushButton* Button_su;
  QPushButton* Button_giu;
  QPushButton* Button_InizRiep;
  QPushButton* Button_FineRiep;
  QPushButton* BitBtn1;
  QPushButton* Button_trov1;
  QPushButton* Button_succ1;
  QPushButton* Button_col;
  QMenu* PopupMenu1;

  TStringGrid* StringGrid2_Ord;
  QSpinBox* SpinEdit_MinPdT;
  QLineEdit* Edit_AggPdT;
  QSpinBox* NumberBox_AggPdT;
  QRadioButton* RadioButton_Mult;
  QRadioButton* RadioButton_Molt;
  QSpinBox* SpinEdit_MultPdT;
  TRadioGroup* RadioGroup_ArrMultp;
  QCheckBox* CheckBox_OrdDiff;
  QPushButton* Button_Rical;
  QPushButton* Button_CopyNeg;
  QPushButton* Button_DelPdT;
  QPushButton* Button_St2;
  QPushButton* Button_ordCre2;
  QPushButton* Button_ordDec2;
  QPushButton* BitBtn2;
  QPushButton* Button_trov2;
  QPushButton* Button_succ2;
  QPushButton* Button_InizOrd;
  QPushButton* Button_FineOrd;

  // The cell found by the last search of each table (-1: none).
  int FoundCol1 = -1, FoundRow1 = -1, FoundCol2 = -1, FoundRow2 = -1;

  QLabel* TotLabels[12];
  QLabel* OrdTotLabels[6];

  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup3;
  TRadioGroup* RadioGroup2;
  TRadioGroup* RadioGroup5_Est;
  QGroupBox* GroupBox2_Exp;
  TStringGrid* StringGrid2_Exp;
  TStringGrid* StringGrid3_Exp;
  QListWidget* CheckListBox1;
  TStringGrid* StringGrid1_Exp;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* BitBtn_sav;
  QPushButton* BitBtn_exp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SortSummary(bool ascending);
  void SortOrder(bool ascending);
  void MoveRow(int delta);
  void IntegerCellKey(TStringGrid* grid, int& key);
  // The cell taken as Enter takes it: a width or place rewritten as a whole number.
  void TakeIntegerCell(TStringGrid* grid, int col, int row);
  bool exportPrepared_ = false;
};

}  // namespace talvem
