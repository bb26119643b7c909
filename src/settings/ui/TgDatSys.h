#pragma once
// The parameters window "Parametri ...": one group of settings at a time,
// chosen in the tree of the mode's groups, with the help pane of the fields
// and the commands that store, save and load the settings.
#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "settings/TgDatSys.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace talvem {

class TRadioGroup;

// Object names of the controls the parameters search indexes in this mode,
// in the order of the index lines (none in modes 3 and 4).
std::vector<std::string> SearchIndexedControlNames(int mode);

class TFormDatSys : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDatSys(int mode, QWidget* parent = nullptr);
  // The application's filter of hints and clicks goes with the window.
  ~TFormDatSys() override;

  // Tree of the mode, texts, the controls filled from the settings and the
  // command buttons of the mode.
  void Prepare();
  // The page with this number, as a tree selection would show it.
  void ShowPage(int page);
  int CurrentPage() const;
  bool PageBuilt(int page) const;
  bool OkChosen() const { return okChosen_; }
  // The scale the lengths of the system parameters are held in now.
  const TUnitScale& LengthsScale() const { return valueScale_; }
  bool DefaultsLoaded() const { return defaultsLoaded_; }

  // The controls from the settings of the mode.
  void FillControls();
  // Modes 1 and 4: the controls into the system parameters; "Dati numerici
  // errati" once when a number could not be read. False, nothing stored,
  // when a length the chosen unit cannot hold as it is would be rounded and
  // the person goes back to the window instead.
  bool StoreSystemParams();
  // The parameters stored for the next plans too; false when the window
  // stays open (the user kept the other copy's file, or saved nothing).
  bool WriteParamsInForce();
  // Mode 2: the general options into their settings and their file.
  void StoreGeneralOptions();
  // Mode 3: the eight heading lines.
  void StoreHeaderLines();

  // The index of the captions of the mode's pages: the visible controls, or
  // all of them.
  void BuildSearchIndex(bool allControls);
  const std::vector<std::string>& SearchIndex() const { return searchIndex_; }
  // A change of the search text fills the result lists.
  void SearchParams();
  // The page of the result chosen in ListBox_Cerca.
  void OpenSearchResult();

  // Left pane.
  QTabWidget* PageControl2;
  QTreeWidget* TreeView1;
  QLineEdit* Edit_Cerca;
  QListWidget* ListBox_Cerca;
  QListWidget* ListBox_CercaInt;
  // Right pane.
  QLabel* Label_cf;
  QTabWidget* PageControl1;
  QTextEdit* RichEdit_Otz;
  QCheckBox* CheckBox1;
  // Commands.
  QPushButton* Button_def;
  QPushButton* BitBtn4_Pt;
  QPushButton* Button_Sav;
  QPushButton* BitBtn2;
  QToolButton* BitBtn3L;
  QToolButton* BitBtn1S;
  QToolButton* Button_RiprDef;
  QPushButton* Button_SavMat;
  QPushButton* Button_DelMat;

  // Page 10.
  std::vector<QLineEdit*> HeaderEdits;  // Edit15_r1 .. Edit23_r8
  QPushButton* Button_CancDt = nullptr;
  // Page 20.
  QCheckBox* CheckBox_Glob_Dlg = nullptr;
  QCheckBox* CheckBox_Glob_Pfile = nullptr;
  QComboBox* ComboBox_Mag = nullptr;
  QCheckBox* CheckBox35 = nullptr;
  QComboBox* ComboBox_Seq = nullptr;
  QCheckBox* CheckBox_CreaPdf = nullptr;
  QGroupBox* GroupBox_NomePdf = nullptr;
  QCheckBox* CheckBox_ggInPdf = nullptr;
  QLineEdit* Edit_CreaPdf = nullptr;
  // Page 30.
  QCheckBox* CheckBox_Glob_Pdf = nullptr;
  QCheckBox* CheckBox_Glob_FtPdf = nullptr;
  QLineEdit* Edit_Glob_FtPdf = nullptr;
  QCheckBox* CheckBox13 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QSpinBox* SpinEdit_Marg = nullptr;
  QSpinBox* SpinEdit_RdCb = nullptr;
  QLineEdit* Edit_SpCb2 = nullptr;
  QSpinBox* SpinEdit_Altz = nullptr;
  QLabel* Label17 = nullptr;
  QLineEdit* Edit17 = nullptr;
  QToolButton* Button_InizCB = nullptr;
  QCheckBox* CheckBox_IvaCompr = nullptr;
  // Page 31.
  QComboBox* ComboBox3sc = nullptr;
  QCheckBox* CheckBox_ScaleBy = nullptr;
  QComboBox* ComboBox_ScaleBy = nullptr;
  QSpinBox* SpinEdit_car = nullptr;
  QSpinBox* SpinEdit_Htab = nullptr;
  QSpinBox* SpinEdit_sxTab = nullptr;
  QSpinBox* SpinEdit_dxTab = nullptr;
  QLabel* Panel6 = nullptr;
  QLabel* Panel6f = nullptr;
  QLabel* Panel6T = nullptr;
  QToolButton* Button_ColDef = nullptr;
  // Page 40.
  TRadioGroup* RadioGroup3 = nullptr;
  TRadioGroup* RadioGroup7 = nullptr;
  TRadioGroup* RadioGroup_Pez = nullptr;
  QGroupBox* GroupBox_UmPers = nullptr;
  QLineEdit* Edit_UmSup = nullptr;
  QLineEdit* Edit_UmLung = nullptr;
  QLineEdit* Edit_UmPz = nullptr;
  QLineEdit* Edit_UmFatt = nullptr;
  TRadioGroup* RadioGroup4 = nullptr;
  QLabel* Label_Svr = nullptr;
  QLineEdit* Edit_Svr = nullptr;
  // Page 41.
  std::vector<QLineEdit*> RoundingEdits;      // Edit_ArrPrz, Edit_ArrKg, Edit_ArrMc, Edit_ArrMq, Edit_ArrMl
  std::vector<QToolButton*> RoundingButtons;  // Button_ArrPrz .. Button_ArrMl
  TRadioGroup* RadioGroup_Migl = nullptr;
  // Page 50.
  QCheckBox* CheckBox23 = nullptr;
  QCheckBox* CheckBox7 = nullptr;
  QCheckBox* CheckBox31 = nullptr;
  QLineEdit* Edit13 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  TRadioGroup* RadioGroup2 = nullptr;
  QCheckBox* CheckBox21 = nullptr;
  QCheckBox* CheckBox14 = nullptr;
  QCheckBox* CheckBox_Glob_Toll = nullptr;
  QSpinBox* SpinEdit_Glob_Toll = nullptr;
  QCheckBox* CheckBox_Glob_TollMin = nullptr;
  QSpinBox* SpinEdit_MinPdT = nullptr;
  QSpinBox* SpinEdit_MultPdT = nullptr;
  // Page 51.
  QGroupBox* GroupBox17 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  QCheckBox* CheckBox_DisVt = nullptr;
  QCheckBox* CheckBox26 = nullptr;
  // Page 52.
  QCheckBox* CheckBox_Dpan = nullptr;
  QCheckBox* CheckBox_Dpez = nullptr;
  QCheckBox* CheckBox_Dres = nullptr;
  QCheckBox* CheckBox_Dtra = nullptr;
  QCheckBox* CheckBox_Dang = nullptr;
  QSpinBox* SpinEdit_SizeCarDxf = nullptr;
  // Page 60.
  QSpinBox* SpinEdit3 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QComboBox* ComboBox_St = nullptr;
  QCheckBox* CheckBox28 = nullptr;
  QCheckBox* CheckBox22 = nullptr;
  // Pages 62 and 63, in the order "solo il piano di taglio", "la linea
  // separatrice", "riferimenti", "codici", "note", "codice a barre".
  std::vector<QCheckBox*> SinglePlanChecks;
  std::vector<QCheckBox*> AllPlansChecks;
  QGroupBox* GroupBox13s = nullptr;
  QCheckBox* CheckBox33 = nullptr;
  QCheckBox* CheckBox34 = nullptr;
  QCheckBox* CheckBox37 = nullptr;
  QComboBox* ComboBox4 = nullptr;
  QCheckBox* CheckBox8 = nullptr;
  QCheckBox* CheckBox10 = nullptr;
  QCheckBox* CheckBox10b = nullptr;
  QCheckBox* CheckBox9 = nullptr;
  // Page 70.
  QLabel* Label_Cop = nullptr;
  QLineEdit* Edit10 = nullptr;
  QLabel* Label_Tempo = nullptr;
  QLineEdit* Edit11 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QLabel* Label_Prove = nullptr;
  QLineEdit* Edit12 = nullptr;
  QRadioButton* RadioButton_Avanzati = nullptr;
  QRadioButton* RadioButton_Semplici = nullptr;
  TRadioGroup* RadioGroup1_Cop = nullptr;
  std::vector<QRadioButton*> OtzKindButtons;  // RadioButton0 .. RadioButton4
  // Page 71.
  QLineEdit* Edit_Peso = nullptr;
  QCheckBox* CheckBox19 = nullptr;
  QCheckBox* CheckBox20 = nullptr;
  QCheckBox* CheckBox11 = nullptr;
  QCheckBox* CheckBox24 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox12 = nullptr;
  // Page 80.
  QGroupBox* GroupBox_Taglio = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label_Max1 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QLabel* Label_Max2 = nullptr;
  QLineEdit* Edit9 = nullptr;
  TRadioGroup* RadioGroup8 = nullptr;
  // Page 81.
  QGroupBox* GroupBox_MargPan = nullptr;
  QLineEdit* Edit_Larg1 = nullptr;
  QLineEdit* Edit_Larg2 = nullptr;
  QLineEdit* Edit_Altz1 = nullptr;
  QLineEdit* Edit_Altz2 = nullptr;
  QLabel* Label_Larg1 = nullptr;
  QLabel* Label_Larg2 = nullptr;
  QLabel* Label_Altz1 = nullptr;
  QLabel* Label_Altz2 = nullptr;
  QCheckBox* CheckBox30 = nullptr;
  QCheckBox* CheckBox27 = nullptr;
  QGroupBox* GroupBox_MargProd = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QCheckBox* CheckBox32 = nullptr;
  std::vector<QLineEdit*> EdgeEdits;  // Edit_L0su, Edit_H1dx, Edit_l2gi, Edit_h3sx
  // Page 82.
  QGroupBox* GroupBox_Resti = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QCheckBox* CheckBox25 = nullptr;
  QCheckBox* CheckBox29 = nullptr;
  QLineEdit* Edit26 = nullptr;
  QLineEdit* Edit27 = nullptr;
  QGroupBox* GroupBox_UltResto = nullptr;
  QLineEdit* Edit6a = nullptr;
  QLineEdit* Edit7a = nullptr;

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct CheckField {
    QCheckBox* box;
    bool* value;
    bool panelOnly = false;
  };
  // A length field; stored within the window's limits (ClampParamLength).
  struct DimField {
    QLineEdit* edit;
    TDim* value;
    bool panelOnly;
  };
  QWidget* AddPage(int page);
  void BuildPage10();
  void BuildPage20();
  void BuildPage30();
  void BuildPage31();
  void BuildPage40();
  void BuildPage41();
  void BuildPage50();
  void BuildPage51();
  void BuildPage52();
  void BuildPage60();
  void BuildPage61();
  void BuildPage62And63();
  void BuildPage70();
  void BuildPage71();
  void BuildPage80();
  void BuildPage81();
  void BuildPage82();
  void BuildTree();
  void ApplyVisibility();
  void UpdateUnitCaptions();
  // Page 80 shown: the decimals and unit chosen are applied at once.
  void ApplyUnitChoice();
  void ShowFieldHelp(int number);
  // The help of the default kind: what the pane keeps after a change of the
  // choices that steer the optimisation, print and measure pages.
  void ShowKindHelp();
  void LoadParamSet();
  void SaveParamSet();
  void LoadDefaults();
  // The per-material parameter set: saved from the controls, or deleted.
  void SaveMaterialParamSet();
  void DeleteMaterialParamSet();
  void ChooseDefaultMaterial();
  void ChooseRoundingCode(int row);
  void ChooseSampleColour(QLabel* sample);
  void OpenFieldHelp();
  // Help on hovering, the "\xA7" hints, the clicks on samples and fields.
  void InstallHelpHandlers();
  // The pages built after the first ones: their controls to the settings
  // and back, their visibility.
  void FillMorePages();
  void StoreMorePages();
  void StoreMoreGeneralOptions();
  void ApplyMoreVisibility();
  void UpdateMoreCaptions();

  // The length fields' texts into the current scale, every one with its
  // physical size; then the lengths of the system parameters as well.
  void ConvertDimFields();
  // Each length field stands for its value in memory and the text it shows.
  void KeepDimSources();
  void ConvertParamLengths();
  // The scale the decimals, unit and factor of the controls choose.
  TUnitScale ChosenUnitScale();
  // A new unit leaves the sizes typed in the open plan's grids as they are:
  // the person is told before the change is stored and may go back.
  bool ConfirmUnitChange();
  // Each length not typed in that the chosen unit and decimals cannot hold
  // as it is (a blade of 5 mm in whole cm), or that would pass the window's
  // limits in the chosen unit (a blade of 300 mm in in/100), is named with
  // what it would become; true when there is none or the person takes it.
  bool ConfirmRoundedLengths();

  int mode_;
  bool okChosen_ = false;
  // The scale of the window's length texts, of the lengths in memory, and
  // the one the window opened with (that of the grids).
  TUnitScale fieldScale_;
  TUnitScale valueScale_;
  TUnitScale openScale_;
  // The scale of the lengths kept in the backup of the defaults on trial.
  TUnitScale backupScale_;
  // The defaults are on trial: the backup holds the settings from before.
  bool defaultsLoaded_ = false;
  // This window wrote the backup: it goes when the window closes.
  bool backupKept_ = false;
  int lastFieldHelp_ = -1;
  std::string fieldHelpPath_;
  std::map<int, QWidget*> pages_;
  std::vector<DimField> dims_;
  // What each length field (by its place in dims_) stands for: the value and
  // the scale it was given in (when the window was filled or stored, or as
  // typed), and the text the window last showed for it. A text still as
  // shown is converted from that value, never from its rounding.
  struct DimSource {
    TDim value = 0;
    TUnitScale scale;
    std::string shown;
  };
  std::vector<DimSource> dimSources_;
  std::vector<CheckField> sysChecks_;
  // Working copies of the five rounding codes of page 41.
  std::vector<int> roundingCodes_;
  std::vector<std::string> searchIndex_;
  bool searchIndexStale_ = true;
};

}  // namespace talvem
