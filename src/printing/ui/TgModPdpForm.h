#pragma once
// The template editor window "Modifica Parametri Modello di Stampa": the
// sheet and detail band, the data, detail and constant fields, the schema
// shapes, the images and the options of one document template, edited in
// seven tabs and saved when the user confirms. The window lives for the whole
// run (ModPdpForm); it also holds the hidden detail grids and the two fonts
// of the barcode digits.
#include <QDialog>
#include <array>
#include <vector>
#include <string>

#include "printing/TgModPdp.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace talvem {

class TStringGrid;

class TFormModPdP : public QDialog {
 public:
  explicit TFormModPdP(QWidget* parent = nullptr);

  // Every control and grid from the template in memory, and the schema extent.
  void FillFromTemplate();
  // Every control and grid into the template in memory; bad is set by a bad number.
  void ReadIntoTemplate(bool& bad);
  // What the window shows now counts as the template's file, to tell an edit.
  void NoteTemplateShown();
  // "OK": the template saved; a save that failed (reported) keeps the window
  // open with every edit.
  void SaveAndClose();
  // The element under the template point selected: its tab shown, its row current.
  void SelectAt(int x, int y);
  // The coordinate tool on the template with the edits not yet confirmed.
  void TransformCoords();
  // The grid component of a grid number (1, 3, 6, 7), or nullptr.
  TStringGrid* GridOf(int grid) const;
  // Makes a grid cell current, as a click on it does.
  void SetCurrentCell(int grid, int col, int row);
  // Enables the commands that fit the current grid and column.
  void UpdateCommands();
  // Visibility of the controls that follow their check boxes.
  void UpdateVisibility();
  // A box and the label that captions it, shown or hidden together.
  void ShowWithCaption(QWidget* box, bool on);
  // Captions of the coordinate tool following its mode.
  void UpdateCoordTool();
  // The window's caption and the notes box's hint from the template name.
  void SetTemplateName(const std::string& path);

  QTabWidget* PageControl1;
  QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7;
  // "Dimensioni"
  QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3, *SpinEdit4, *SpinEdit5, *SpinEdit6, *SpinEdit7;
  QLabel* Label1;
  QCheckBox* CheckBox3;
  QLabel *Label_SchemaX, *Label_SchemaY, *Label_Segue;
  QGroupBox* GroupBox_Trasla;
  QRadioButton *RadioButton_Trasla, *RadioButton_Riduci, *RadioButton_Azzera;
  QLineEdit *Edit_daX, *Edit_aX, *Edit_daY, *Edit_aY, *Edit_TrX, *Edit_TrY;
  QLabel *Label_TrX, *Label_TrY;
  QCheckBox *CheckBox_X, *CheckBox_Y;
  QPushButton* Button_Trasla;
  QGroupBox* GroupBox_Car;
  QLineEdit* Edit_Car;
  QPushButton *Button_Car, *Button_AssCar;
  QGroupBox* GroupBox_RidCar;
  QSpinBox* SpinEdit_RidCar;
  QRadioButton *RadioButton_RidCar, *RadioButton_AumCar;
  QPushButton* Button_RidCar;
  QPushButton *JvXPButton1, *JvXPButton2, *JvXPButton3;
  // The grids.
  TStringGrid *StringGrid1, *StringGrid3, *StringGrid6, *StringGrid7;
  QTextEdit* RichEdit1;
  QPushButton* Button_Tab;
  // "Immagini"
  std::array<QCheckBox*, 4> CheckBoxIm{};
  std::array<QSpinBox*, 4> SpinEditImX1{}, SpinEditImX2{}, SpinEditImY1{}, SpinEditImY2{};
  std::array<QLineEdit*, 4> EditIm{};
  std::array<QCheckBox*, 4> CheckBox_CtrX{}, CheckBox_CtrY{};
  std::array<QPushButton*, 4> ButtonIm{};
  QCheckBox *CheckBox2, *CheckBox_cart;
  QPushButton *ButtonDefIm1sx, *ButtonDefIm1dx, *ButtonDefIm2, *Button_Int, *Button_Pdf;
  QGroupBox* GroupBox_Cb;
  QCheckBox *CheckBox_Cb, *CheckBox_CfCb;
  QLineEdit *Edit_xCb, *Edit_suCb, *Edit_hCb, *Edit_SpCb;
  // "Preferenze"
  QSpinBox* SpinEdit14;
  QRadioButton *RadioButton_StDpNo, *RadioButton_StDpVt, *RadioButton_StDpOr;
  QCheckBox *CheckBox_sep, *CheckBox_PrzDiv, *CheckBox_Dopo;
  QLineEdit *Edit_sepX1, *Edit_sepX2, *Edit_sepSp;
  QPushButton* Panel_sep;
  QCheckBox *CheckBox_DivDesc, *CheckBox8, *CheckBox9, *CheckBox_Retro;
  QSpinBox *SpinEdit10, *SpinEdit_RdCb, *SpinEdit_CaCb;
  QLineEdit *Edit2, *Edit_SpCb2, *Edit1;
  // Commands.
  QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4_car, *BitBtn6_dis, *BitBtn7_Col, *BitBtn7_All, *Button_Dis,
      *Button_Att, *BitBtn5_dupl, *BitBtn8, *BitBtn13, *BitBtn14, *BitBtn15, *Button_calc, *Button_Adatta;
  QCheckBox* CheckBox_Taglia;
  // Used by the documents, never shown.
  TStringGrid *StringGrid_DatiDett, *StringGrid_dd2;
  QLabel *Label19, *FontSize;

  int SeparatorColour() const { return sepColour_; }
  void SetSeparatorColour(int colour);
  std::string HelpPath() const { return helpPath_; }
  void LoadHelp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // "Annulla", Esc or the close box: with edits the person is asked whether
  // to save them first.
  void reject() override;

 private:
  // The template file's lines as the window's controls would write them; the
  // template in memory is left as it was.
  std::vector<std::string> ShownTemplateLines();
  std::vector<std::string> linesShown_;
  void BuildDimensions();
  void BuildGrids();
  void BuildImages();
  void BuildPreferences();
  void BuildCommands();
  void AttachGrid(TStringGrid* grid, int number);
  void CellDoubleClick(int grid, int col, int row);
  void FontClick();
  void ShapeKindClick();
  void ColourClick();
  void AlignClick();
  void SetOffCell(bool off);
  void ClipboardClick(bool append);
  void ImportClick();
  void BrowseImage(int i);
  void AssignFontClick();
  void ResizeFontsClick();
  void PresetImage1(bool right);
  void PresetWatermark();
  void PresetLetterhead();
  void CentreSchema();
  void SegueLimit();
  void SeparatorDefaults();
  void FitGridColumns();
  // The template as the controls show it now (bad numbers read as 0).
  TDocTemplate CurrentTemplate();
  int sepColour_ = 0;
  std::string helpPath_;
};

// The editor window of the run, made on first use.
TFormModPdP& ModPdpForm();
// Loads the template and fills the editor from it.
void ShowDocTemplateInEditor(const std::string& path);
// Reads the editor into the template in memory and saves it; "Dati numerici
// errati" once when a number was bad.
bool StoreDocTemplateFromEditor(const std::string& path);

}  // namespace talvem
