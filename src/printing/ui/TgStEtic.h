#pragma once
// The label window "Stampa Etichette" (TFormStEtic): the layout of the label
// sheet on its tabs (print options, field and constant slots, the label
// barcode, the sheet's sizes, the images), the label data table with its
// actions, and the preview and print of the labels. The layout, the table
// and the print run are printing/TgStEtic.h; this window puts them on screen
// and takes them back.
#include <QDialog>
#include <QLineEdit>
#include <array>
#include <string>
#include <vector>

#include "platform/base/GridData.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace talvem {

class TStringGrid;

// Columns of the "Campi" grid (18) and of the "Costanti" grid (16).
enum TLabelFieldCol : int {
  kFcNum = 0, kFcName, kFcLung, kFcX, kFcY, kFcFont, kFcStyle, kFcSize, kFcColour, kFcAlign, kFcOff,
  kFcHcb, kFcXcb, kFcYcb, kFcScb, kFcOffCb, kFcPrefix, kFcSuffix, kFieldGridCols
};
enum TLabelConstCol : int {
  kCcNum = 0, kCcText, kCcLung, kCcX, kCcY, kCcFont, kCcStyle, kCcSize, kCcColour, kCcAlign, kCcOff,
  kCcHcb, kCcXcb, kCcYcb, kCcScb, kCcOffCb, kConstGridCols
};
static_assert(int(kFcLung) == int(kCcLung) && int(kFcOffCb) == int(kCcOffCb),
              "the two slot grids share the columns from Lung to Dis cb");
inline constexpr int kLabelSlotRows = 91;  // caption row + slots 1..90

// One image's controls on the "Immagini" tab (images 1..3 have the source choice).
struct TLabelImageControls {
  QGroupBox* Box = nullptr;
  QCheckBox* Insert = nullptr;
  QSpinBox* X1 = nullptr;
  QSpinBox* X2 = nullptr;
  QSpinBox* Y1 = nullptr;
  QSpinBox* Y2 = nullptr;
  QLabel* CoordCaption = nullptr;
  QRadioButton* FromPhoto = nullptr;
  QRadioButton* FromEdge = nullptr;
  QRadioButton* FromNote = nullptr;
  QRadioButton* FromFile = nullptr;
  QLabel* NameCaption = nullptr;
  QLineEdit* Name = nullptr;
  QPushButton* Browse = nullptr;
};

class TFormStEtic : public QDialog {
  Q_OBJECT
 public:
  explicit TFormStEtic(QWidget* parent = nullptr);

  // The print mode of every caller: "Stampa" and "Chiudi finestra dopo la
  // stampa" shown, "Importa da" hidden, "Salva" keeps the window open.
  void SetPrintMode(bool on);
  bool PrintMode() const { return printMode_; }
  // Whether the external barcode generator exists (noted at opening).
  bool GeneratorPresent = false;
  // The layout's changed mark: every store writes the file while it is set.
  bool LayoutChanged = false;

  // The visibility rules of the options, the barcode, the images and the
  // slot buttons.
  void ApplyVisibility();
  // The slot buttons after a change of tab or of the current row.
  void UpdateSlotButtons();
  // The "Help" tab with the window's help file (hidden without one).
  void LoadHelpTab();

  // The field names of the "Campi" grid (column 1) from the data table.
  void FillFieldNames();

  // ---- The layout and the options in the controls
  // LoadLabelLayout and the layout into the controls and grids.
  void ShowLabelLayoutInEditor(const std::string& name);
  // The layout loaded already into the controls and grids.
  void ShowLoadedLayoutInEditor();
  // The controls back into the layout; with the changed mark set the layout
  // is saved under the name field's name, which is kept as the mode's last
  // layout. False when the file could not be written (reported).
  bool StoreLabelLayoutFromEditor();
  // The layout in memory into the controls, and the controls into it.
  void LayoutToControls();
  void ControlsToLayout();
  // The print options (TLabelPrintOptions) into the controls, and back.
  void OptionsToControls();
  void ControlsToOptions();
  // Controls into layout and options before an action or a run.
  void TakeControls();
  // The counter of the "Stampa" tab and the totals of the "Azioni" tab.
  void RefreshCounter();
  void RefreshTotals();
  // The data table shown again after a change made by the logic.
  void RefreshDataGrid();
  // The layout name in the name field (the changed mark follows).
  std::string LayoutName() const;

  // ---- Slot rows (the commands of the "Campi" and "Costanti" tabs)
  // The grid of the current tab (nullptr on the other tabs) and its first
  // editable column (2 in "Campi", where column 1 is the field name).
  TStringGrid* CurrentSlotGrid() const;
  int SlotFirstCol() const;
  int SlotAlignCol() const;
  void ClearSlotRow();
  void CopySlotRow();
  void PasteSlotRow();
  void ChooseSlotAlignment();
  void ChooseSlotFont();
  // Columns 1 to the last of the row copied (empty until a copy).
  std::vector<std::string> CopyBuffer;

  // ---- Top
  QLabel* Label_NomeFile;
  QLineEdit* Edit_NomeFile;
  QPushButton* Button_Cambia;
  QPushButton* Button_Importa;
  QPushButton* BitBtn_MemConf;
  QPushButton* BitBtn_CarConf;
  QPushButton* Button_Calc;
  QTabWidget* PageControl1;
  QWidget* TabSheet_Stampa;
  QWidget* TabSheet_Campi;
  QWidget* TabSheet_Cost;
  QWidget* TabSheet_CodBar;
  QWidget* TabSheet_Dim;
  QWidget* TabSheet_Img;
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Help;

  // ---- "Stampa"
  QRadioButton* RadioButton_Esatt;
  QSpinBox* SpinEdit_Copie;
  QRadioButton* RadioButton_NPz;
  QCheckBox* CheckBox_NoDupl;
  QCheckBox* CheckBox_Dividi;
  QLineEdit* Edit_Divisore;
  QCheckBox* CheckBox_Eccesso;
  QCheckBox* CheckBox_SoloMagg;
  QCheckBox* CheckBox_PrimoFoglio;
  QLabel* Label_Usate;
  QSpinBox* SpinEdit_Usate;
  QCheckBox* CheckBox_Pausa;
  QSpinBox* SpinEdit_Fogli;
  QCheckBox* CheckBox_Spazio;
  QCheckBox* CheckBox_Taglio;
  QCheckBox* CheckBox_DimPag;
  QCheckBox* CheckBox_AncheSt;
  QCheckBox* CheckBox_Tronca;
  QCheckBox* CheckBox_Chiudi;
  QLabel* Label_Contatore;

  // ---- "Campi", "Costanti"
  TStringGrid* StringGrid_Campi;
  TStringGrid* StringGrid_Cost;

  // ---- "Codice a Barre"
  QCheckBox* CheckBox_CodBar;
  QGroupBox* GroupBox_Valore;
  QRadioButton* RadioButton_Rif;
  QRadioButton* RadioButton_Formula;
  QLineEdit* Edit_Formula;
  QPushButton* Button_TabFormula;
  QPushButton* Button_HelpCodBar;
  QGroupBox* GroupBox_DatiCb;
  QSpinBox* SpinEdit_CbX;
  QSpinBox* SpinEdit_CbY;
  QSpinBox* SpinEdit_CbH;
  QLabel* Label_CbW;
  QSpinBox* SpinEdit_CbW;
  QLabel* Label_Modulo;
  QLineEdit* Edit_Modulo;
  QSpinBox* SpinEdit_Riduz;
  QCheckBox* CheckBox_Cifre;
  QSpinBox* SpinEdit_MaxCar;
  QGroupBox* GroupBox_Tipo;
  QRadioButton* RadioButton_Ean;
  QRadioButton* RadioButton_Altro;
  QComboBox* ComboBox_Tipo;

  // ---- "Dimensioni"
  QLineEdit* Edit_AltPag;
  QLineEdit* Edit_LarPag;
  QLineEdit* Edit_SpazioIniz;
  QLineEdit* Edit_SpazioSin;
  QSpinBox* SpinEdit_Col;
  QSpinBox* SpinEdit_Righe;
  QLineEdit* Edit_LarEtic;
  QLineEdit* Edit_AltEtic;
  QLineEdit* Edit_MargSup1;
  QLabel* Label_MargSupN;
  QLineEdit* Edit_MargSupN;
  QLineEdit* Edit_MargSin1;
  QLabel* Label_MargSinN;
  QLineEdit* Edit_MargSinN;

  // ---- "Immagini"
  std::array<TLabelImageControls, 4> Img;
  QLabel* Label_Img4Foto;
  QCheckBox* CheckBox_Percorso;

  // ---- "Dati"
  TStringGrid* StringGrid3;
  QTabWidget* PageControl_Dati;
  QWidget* TabSheet_Azioni;
  QWidget* TabSheet_Param;
  QPushButton* Button_Ripristina;
  QPushButton* Button_RaggrCod;
  QPushButton* Button_RaggrMis;
  QPushButton* Button_ElimNulle;
  QRadioButton* RadioButton_FiltroElim;
  QRadioButton* RadioButton_FiltroSolo;
  QLineEdit* Edit_Filtro;
  QPushButton* Button_Applica;
  QLabel* Label_Totali;
  QCheckBox* CheckBox_Ordina;
  QCheckBox* CheckBox_ActFiltri;
  QCheckBox* CheckBox_ActMis;
  QCheckBox* CheckBox_ActCod;
  QCheckBox* CheckBox_ActNulle;
  QCheckBox* CheckBox_Auto;
  QPushButton* Button_Prova;

  // ---- "Help"
  QTextEdit* RichEdit_Help;

  // ---- Commands
  QPushButton* BitBtn_Anteprima;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Salva;
  QPushButton* BitBtn_Chiudi;
  QPushButton* Button_Carattere;
  QPushButton* Button_CancRiga;
  QPushButton* Button_Allinea;
  QPushButton* Button_Copia;
  QPushButton* Button_Incolla;
  QPushButton* Button_Ordina;
  QPushButton* Button_SelImg;

  // The layout the window shows now counts as its file, to tell an edit.
  void NoteLayoutShown();

 protected:
  // "Chiudi", Esc or the close box: with the layout edited the person is
  // asked whether to save it first.
  void reject() override;

 private:
  bool LayoutEdited();
  // The layout shown was deleted (in the file choice): the window shows the
  // one that remains, and the mode's last layout no longer names it.
  void KeepLayoutThatRemains();
  // The layout stored: shown as the window closes in edit mode; false (the
  // window stays, the failure reported) when it could not be written.
  bool StoreAndNote();
  // The commands and the change notices of the controls.
  void ConnectCommands();
  void Preview();
  void Print();
  void ChangeLayout();
  void ImportLayout();
  void SaveConfig();
  void LoadConfig();
  void ChoosePicture(QLineEdit* target);
  void ChooseRowPicture();
  void ReformatDimension(QLineEdit* edit);
  // Enter or Tab on a cell that holds just "+" copies the cell above.
  void CopyPlusCell(TStringGrid* grid, int& key);
  // A cell of a slot grid or of the data table taken as Enter takes it: "+"
  // copies the cell above, a count of pieces updates the totals.
  void TakeSlotCell(TStringGrid* grid, int col, int row);
  void TakeDataCell(int col, int row);
  void MarkChanged() { LayoutChanged = true; }

  bool printMode_ = true;
  bool loading_ = false;
  // The layout's file lines and name as last read or saved.
  std::vector<std::string> layoutShown_;
  std::string nameShown_;
};

}  // namespace talvem
