#pragma once
// The tabular print dialog "Parametri di Stampa": the grid to print in an
// editable copy, the settings of the print kind, and the outputs (preview,
// printer, PDF) run again and again until the window is closed.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include "platform/qt/StringGrid.h"
#include "printing/TgAStGrf.h"

namespace talvem {

class TFormAntStGrf : public QDialog {
 public:
  explicit TFormAntStGrf(TTabularDialog& dialog, QWidget* parent = nullptr);

  // The boxes from the record and back.
  void ShowValues();
  void ReadValues();
  // The check box rules: the controls that depend on another are shown or hidden.
  void ApplyCheckBoxRules();
  void UpdateSortBox();
  // "Ins. Intestazione": the company heading lines at the top of the heading.
  void InsertHeading();
  // The table font on the dialog grid, whose columns are then fitted to their texts.
  void ApplyTableFont();
  void DrawDialogCell(Canvas& canvas, int col, int row, const TRect& rect);
  void DrawRoundingCell(Canvas& canvas, int col, int row, const TRect& rect);

  TTabularDialog& D;
  TTabularAction Action = TTabularAction::None;
  bool ColumnsMoved = false;

  QTabWidget* PageControl1;
  // "Parametri"
  QSpinBox *SpinEdit_MSx, *SpinEdit_MDx, *SpinEdit_MSu, *SpinEdit_MGiu, *SpinEdit_Copie, *SpinEdit_Blocchi,
      *SpinEdit_Font;
  QComboBox* ComboBox_Interl;
  QPushButton* Panel6;
  QRadioButton *RadioButton_Vert, *RadioButton_Oriz;
  QSlider* TrackBar1;
  QCheckBox* CheckBox_AntAuto;
  QGroupBox* RadioGroup_TpSt;
  QRadioButton *RadioButton_Testo, *RadioButton_Tab;
  QPushButton *BitBtn1_Ant, *BitBtn2, *BitBtn_Pdf, *BitBtn_Chiudi;
  QPushButton *Button_Salva, *Button_Carica, *Button4, *Button_ApriPdf;
  // " Dati "
  TStringGrid* StringGridVis;
  QCheckBox *CheckBox_mnc, *CheckBox_Griglia, *CheckBox_Media, *CheckBox_Spazia, *CheckBox_Tronca, *CheckBox_Taglia,
      *CheckBox_Ordine, *CheckBox_Rinumera, *CheckBox_SalvaSel;
  QSpinBox* SpinEdit_MaxCar;
  QGroupBox* GroupBox_ord;
  QPushButton *Button_ordCre, *Button_ordDec, *Button_InsRiga, *Button_Canc, *Button_exp, *BitBtn6;
  QListWidget* CheckListBox_Dati;
  QPushButton *Button1, *Button2;
  // "Intestazione"
  QPlainTextEdit *Memo_Int, *Memo_IntDati;
  QCheckBox *CheckBox_StInt, *CheckBox_IntPag, *CheckBox_IntBordo, *CheckBox_SalvaInt, *CheckBox_SalvaTit;
  QPushButton *JvXPButton1, *JvXPButton2, *JvXPButton3, *JvXPButton4, *JvXPButton8, *JvXPButton9, *BitBtn5;
  QLineEdit* Edit_Titolo;
  QCheckBox *CheckBox_Logo, *CheckBox_CentraX, *CheckBox_CentraY;
  QSpinBox *SpinEdit_X1, *SpinEdit_X2, *SpinEdit_Y1, *SpinEdit_Y2;
  QLineEdit* Edit_Logo;
  QPushButton *ButtonIm2, *ButtonDefIm2;
  // "Note finali"
  QPlainTextEdit *Memo_Note, *Memo_NoteDati;
  QCheckBox *CheckBox_StNote, *CheckBox_NoteBordo, *CheckBox_SalvaNote;
  QPushButton *JvXPButton5, *JvXPButton7, *BitBtn4;
  // "Totali"
  QListWidget* CheckListBox_Tot;
  QCheckBox* CheckBox_StTot;
  QLineEdit* Edit_ScrTot;
  QSpinBox* SpinEdit_ColTot;
  TStringGrid* StringGrid_ArrTot;
  QPushButton *Button_SelTot, *Button_DesTot;
  // "Stili"
  QListWidget *CheckListBox_Gras, *CheckListBox_Rosso, *CheckListBox_Blu;
  QPushButton *Button_SelGras, *Button_DesGras, *Button_SelRosso, *Button_DesRosso, *Button_SelBlu, *Button_DesBlu;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TColor TooltipColour() const;
  // The swatch of "Colore delle linee" in the line colour.
  void ShowLineColour();
  void FillColumnLists();
  void Sort(bool ascending);
  void RequestAndClose(TTabularAction action);
  void ChooseFontFor(TTabularFont& font);

  GridData rounding_{3, 1};
  bool fitted_ = false;
};

// The dialog for one grid printout; selection comes back as the user left it,
// and the print style chosen goes to PrintKindTabular. orientation -1 keeps
// the settings' own.
void ShowTabularPrint(GridData& grid, int lastRow, int separatorRow, const std::string& title,
                      const std::string& settingsName, std::string& selection, bool alignSwitch,
                      const TColumnSet& leftCols, const TColumnSet& rightCols, const TColumnSet& centredCols,
                      int orientation, bool notesGiven);

}  // namespace talvem
