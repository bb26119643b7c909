#pragma once
// The window "Esporta dati" (TFormExpTot): the export of a grid to a text
// file, with the fields chosen, ordered and sized on its "Campi" tab. The
// file format and the layouts are exchange/TgExpTot.h.
#include <QDialog>
#include <string>

#include "exchange/TgExpTot.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QGroupBox;

namespace talvem {

class TRadioGroup;
class TStringGrid;

class TFormExpTot : public QDialog {
  Q_OBJECT
 public:
  explicit TFormExpTot(QWidget* parent = nullptr);

  // The copy of rows firstRow .. lastRow of the grid, the layout of the slot
  // and the stored options into the controls.
  void Load(const GridData& grid, int colCount, int firstRow, int lastRow, const std::string& title, int slot,
            bool showData, bool showAutomatic);
  // The job the controls describe.
  TTextExportJob Job() const;
  // The controls shown and enabled as the choices ask.
  void UpdateControls();

  QTabWidget* PageControl1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* SpeedButton_File;
  QLabel* Label2;
  QLineEdit* Edit2;
  QPushButton* SpeedButton_Dir;
  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup3;
  TRadioGroup* RadioGroup2;
  TRadioGroup* RadioGroup5_Est;
  QGroupBox* GroupBox_Dati;
  QListWidget* CheckListBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox_ColAgg;
  QLineEdit* Edit_ColAgg;
  QGroupBox* GroupBox_Ord;
  TStringGrid* StringGrid3_OrdCampi;
  QGroupBox* GroupBox_Lung;
  TStringGrid* StringGrid2_LungCampi;
  QGroupBox* GroupBox_Cost;
  TStringGrid* StringGrid4_ValCost;
  QGroupBox* GroupBox_Dati2;
  TStringGrid* StringGrid1_Dati;
  QPushButton* BitBtn_Salva;
  QPushButton* BitBtn_exp;
  QPushButton* Button_CopyExcel;
  QPushButton* Button_Adatta;
  QPushButton* BitBtn_Chiudi;

  int TableKind = 0;
  int Slot = 0;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BitBtn_SalvaClick();
  void BitBtn_expClick();
  void Button_CopyExcelClick();
  void ChooseFile();
  void ChooseFolder();
  void ExtensionClick();
  void FitColumns();
  void IntegerCellKey(TStringGrid* grid, int& key, bool constants);
  // The cell taken as Enter takes it: a number rewritten as a whole number.
  void TakeIntegerCell(TStringGrid* grid, int col, int row, bool constants);
  // The folder field in the form the settings keep.
  std::string StoredFolder() const;

  // The folder setting the field was filled from.
  std::string folderBefore_;
};

}  // namespace talvem
