#pragma once
// The window "Analisi dei Costi" (TFormPrezzo): in quote mode it prices the
// current cutting plan and prints the quote; in material mode it edits the
// cost parameters of one material. The grids, the calculation and the files
// are materials/TgPrezzo.h; the window fills gPrezzo.Cost from its controls
// before every command and shows it again afterwards.
#include <QDialog>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "materials/TgPrezzo.h"
#include "platform/base/UnitState.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QWidget;

namespace talvem {

class TStringGrid;

struct TgPrezzoFormState {
  std::string CostMaterialName;
  std::string CostMaterialFileBase;
  bool CostMaterialMode = false;
  bool CostSaved = false;
  int QuoteFitColumn = 0;
  std::string CostHelpPath;
};
TALVEM_UNIT_STATE(TgPrezzoFormState, gPrezzoForm);

class TFormPrezzo : public QDialog {
 public:
  explicit TFormPrezzo(QWidget* parent = nullptr);
  ~TFormPrezzo() override;

  // Opening of the two modes.
  void InitQuoteMode();
  void InitMaterialMode();
  // What each mode shows.
  void SetCostModeControls();
  // The visibility rules of the parameters.
  void UpdateCostControls();
  void ApplyQuoteEditMode();
  void SetShownColumnCaption(int col);
  void SetShownColumn(int col);
  void FitQuotePiecesColumns();
  void FitQuoteMaterialsColumns();
  void TranslateCostWindow();
  void LayoutCostWindow();
  // gPrezzo.Cost from the controls and back.
  void ControlsToCost();
  void CostToControls();
  // Both grids shown again after their data changed.
  void RefreshGrids();

  // Output of the quote.
  void PrintQuoteTable();
  void PrintQuoteMaterials();
  bool PrintQuote(bool preview, bool pdf);
  void PrintQuoteToPdf();
  void PreviewQuote();

  // Commands.
  void SaveClick();
  void DeleteClick();
  void ExitClick();
  // What the window shows now counts as saved: closing asks only after a change.
  void NoteCostSaved();
  // Closing (Esci, the title bar, Esc): with anything changed since the last
  // "Salva", asks whether to save it; "Annulla" keeps the window open.
  void reject() override;
  void ToggleEditMode();
  void ImportOtherMaterial();
  void SaveConfig();
  void LoadConfig();
  void CopyQuote();
  void PasteQuote();
  void Recalc();
  void ResetAll();
  void ResetParams();
  void OtherCostDefaults();
  void ResetOtherCosts();
  void SaveOtherCosts();
  void ResetClientData();
  void ChangeTemplate();
  void EditTemplate();
  void FitAllColumns();
  void PrintSettingsClick();

  // Help of a component number in RichEdit1.
  void ShowCostHelp(int number);

  // ---- Components
  QMenuBar* MainMenu1;
  QToolBar* ToolBar1;
  QAction* ToolButton_Antp;
  QAction* ToolButton_StMd;
  QAction* ToolButton_ImpPar;
  QAction* ToolButton3_PDF;
  QAction* ToolButton_StTab;
  QAction* ToolButton_Canc;
  QAction* ToolButton_Copy;
  QAction* ToolButton_Inc;
  QAction* ToolButton_calc;
  QAction* ToolButton_Calcola;
  QAction* ToolButton_SalvaPdT;
  QAction* ToolButton_Esci;
  std::vector<QAction*> QuoteSeparators;  // shown only in quote mode

  // Menu "File".
  QAction* AnteprimadiStampa1;
  QAction* StampasuModulo1;
  QAction* StampainPDF1;
  QAction* StampaTabellare1;
  QAction* SalvaPreventivo1;
  QAction* SalvaParametridiStampa1;
  QAction* Esci1;
  // Menu "Modifica".
  QAction* AttivaModifica1;
  QAction* ImportadaaltroMateriale1;
  QAction* CopiaPreventivosu1;
  QAction* IncollaPreventivoda1;
  QAction* SalvaConfigurazione1;
  QAction* CaricaConfigurazione1;
  // Menu "Utilità".
  QAction* RicalcolaPreventivo1;
  QAction* Visualizzafinoa1;
  QAction* Automatica1;
  QAction* BloccaeMemorizza1;
  QAction* Ripartiscisoloora1;
  QAction* AzzeraParametri1;
  QAction* Calcolatrice1;
  QAction* CambiaModulodiStampa1;
  QAction* ModificaModulodiStampa1;
  // Pop-up of the pieces grid.
  QMenu* PopupMenu_Pez;
  QAction* AttivaModifica_Pez;
  QAction* Calcola_Pez;
  QAction* StampaTabellare_Pez;
  QAction* Visualizzafinoa_Pez;
  QAction* Automatica_Pez;
  QAction* BloccaeMemorizza_Pez;
  QAction* Ripartiscisoloora_Pez;
  QAction* CancellaRiga_Pez;
  // Pop-up of the materials grid.
  QMenu* PopupMenu_Mat;
  QAction* StampaTabellare_Mat;
  QAction* Calcola_Mat;
  QAction* Automatica_Mat;
  QAction* BloccaeMemorizza_Mat;
  QAction* Ripartiscisoloora_Mat;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QWidget* TabSheet5;

  // "Parametri".
  QGroupBox* GroupBox_Par;
  QCheckBox* CheckBox_Mat;
  QGroupBox* GroupBox_Sfr;  // " sfrido "
  QRadioButton* RadioButton_Mat_sno;
  QRadioButton* RadioButton_Mat_spa;
  QRadioButton* RadioButton_Mat_sca;
  QLineEdit* Edit_Mat_sfr;
  QLabel* Label_Mat_sfr;  // "%"
  QCheckBox* CheckBox_Mat_InP;
  QCheckBox* CheckBox_Tgl_sfr;
  QCheckBox* CheckBox_Tgl;
  QCheckBox* CheckBox_Tgl_pam;
  QLineEdit* Edit_Tgl_pam;
  QCheckBox* CheckBox_Tgl_pfs;
  QLineEdit* Edit_tgl_pfs;
  QCheckBox* CheckBox_Brd;
  QLabel* Label_Brd;  // "costo al"
  QLineEdit* Edit_Brd;
  QCheckBox* CheckBox_Min;
  QLineEdit* Edit_Min;
  QCheckBox* CheckBox_Ric;
  QLineEdit* Edit_Ric1;
  QLabel* Label_Ric1;
  QLineEdit* Edit_Ric2;
  QLabel* Label_Ric2;
  QCheckBox* CheckBox_Iva;
  QLineEdit* Edit_Iva;
  QLabel* Label_Iva;
  QAbstractButton* Button_Calcola;
  QAbstractButton* Button_Carica;
  QAbstractButton* Button_Salva;
  QAbstractButton* Button_RidCol;
  QAbstractButton* Button_Azz1;

  // "Altri Costi".
  std::array<QCheckBox*, kOtherCostLineCount> OtherTick{};
  std::array<QLineEdit*, kOtherCostLineCount> OtherDesc{};
  std::array<QLineEdit*, kOtherCostLineCount> OtherQty{};
  std::array<QLineEdit*, kOtherCostLineCount> OtherUnit{};
  std::array<QLineEdit*, kOtherCostLineCount> OtherPrice{};
  std::array<QLineEdit*, kOtherCostLineCount> OtherAmount{};
  std::array<QLabel*, 5> OtherHeadings{};
  QLineEdit* Edit_Tot;
  QLabel* Label_Tot;
  QAbstractButton* Button_InzCst;
  QAbstractButton* Button_AzzCst;
  QAbstractButton* Button_SavCst;

  // "Materiali".
  QGroupBox* GroupBox_Mat;
  TStringGrid* StringGrid_Mat;

  // "Vari".
  QSpinBox* SpinEdit1;
  QGroupBox* GroupBox_Rgr;
  QCheckBox* CheckBox_RgPz;
  QCheckBox* CheckBox_RgMt;
  QCheckBox* CheckBox1_StPar;
  QCheckBox* CheckBox2_Mod;
  QCheckBox* CheckBox_IvaCompr;

  // "Stampa".
  QLineEdit* Edit12;
  QAbstractButton* Button_Pdf;
  QAbstractButton* Button_StMd;
  QAbstractButton* Button_Antp;
  QAbstractButton* Button_Sfoglia;
  QAbstractButton* Button_ModMod;
  QAbstractButton* Button_Def;
  QWidget* Panel_Stampa;
  QGroupBox* GroupBox_Cliente;
  QLineEdit* Edit_ClNom;
  QLineEdit* Edit_ClInd;
  QLineEdit* Edit_ClCit;
  QGroupBox* GroupBox_Altri;
  QLineEdit* Edit_Ann1;
  QLineEdit* Edit_Ann2;
  QLineEdit* Edit_Ann3;
  QLineEdit* Edit_Rif;
  QDateEdit* DateTimePicker1;
  QAbstractButton* Button_Azz3;

  // Totals panel.
  QWidget* Panel5;
  QGroupBox* GroupBox6;
  QLineEdit* Edit_Pez;
  QLineEdit* Edit_Mq;
  QLabel* Label_Mq;
  QLineEdit* Edit_Kg;
  QLineEdit* Edit_Mc;
  QLineEdit* Edit_Imp;
  QLabel* Label_Imp;
  QLineEdit* Edit_Tax;
  QLabel* Label_Tax;
  QLineEdit* Edit_Prv;
  QLineEdit* Edit_ScP;
  QLabel* Label_ScP;
  QLineEdit* Edit_ScV;
  QLineEdit* Edit_Ntt;

  QWidget* Panel_Main;
  TStringGrid* StringGrid_Pez;
  QTextEdit* RichEdit1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void BuildParamsTab();
  void BuildOtherCostsTab();
  void BuildOtherTabs();
  void BuildTotals();
  void ConnectCommands();
  void SetupGrids();
  // A parameter box or radio button was clicked.
  void ParamClicked();
  // The command with the controls in gPrezzo.Cost and shown again afterwards.
  template <class F>
  void Run(F&& fn);
  void SetTag(QWidget* w, int tag, bool barVariant = false);
  void GridClicked(int col);
  std::string GridKey(const char* grid) const;
  void ColumnWidths(TStringGrid* grid, int action);

  std::vector<std::pair<QAbstractButton*, bool TCostControls::*>> bools_;
  std::vector<std::pair<QLineEdit*, std::string TCostControls::*>> texts_;
  bool shownOnce_ = false;
  TCostWork savedWork_;
};

// The window in quote mode (material empty, perMaterial false) or in the
// parameter mode of a material; true when "Salva" closed it.
bool ShowCostAnalysis(const std::string& material, bool perMaterial);

}  // namespace talvem
