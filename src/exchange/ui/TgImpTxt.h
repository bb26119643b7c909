#pragma once
// The window "Importa Dati" (TFormImpTxt) where the user describes a text
// file for the import of stock rows or order pieces: the file, its layout,
// where each field lies, the options of the run and the start-up import. It
// shows the file, finds positions from a header line, previews the rows and
// loads and saves parameter sets. ImportFromTextFile (ExchangeServices.h)
// creates it for each import.
#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

#include "exchange/TgImpTxt.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace talvem {

class TRadioGroup;
class TStringGrid;

class TFormImpTxt : public QDialog {
  Q_OBJECT
 public:
  explicit TFormImpTxt(bool stock, QWidget* parent = nullptr);

  // Captions, the field table of the target, the positions list.
  void SetUpImportWindow();
  // Which controls show, from the current choices.
  void UpdateImportWindow();
  void ShowRecordsToRead();
  void LoadImportTextPreview();
  void FillImportPositions();
  void ShowImportFieldNames(bool withPositions);
  void MapImportFieldsByName();
  void BuildImportPreview();

  // The parameter set of the controls, and back.
  TImportParams& Params();
  void ControlsFromParams();
  // "Leggi" of the set named in Edit2; false when it is missing.
  bool LoadImportParamsFromEdit();
  bool SaveImportParamsFromEdit();
  // The set named in Edit2 as its file now holds it, from the boxes: the
  // window stores it again at its close only when a box was changed since.
  void KeepStoredSet();
  // The view of a run: the results in the text box, the monitor field.
  TImportRunView RunView();

  bool IsStock() const { return stock_; }
  // The positions panel of the "Campi" tab is offered.
  bool PositionsShown() const { return positionsShown_; }
  int ImportTextLineCount() const { return lineCount_; }

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QLineEdit* Edit1;
  QPushButton* Button1_Scegli;
  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup3;
  TRadioGroup* RadioGroup4;
  QCheckBox* CheckBox3;
  QSpinBox* SpinEdit1;
  QLabel* Label_NCampi;
  QSpinBox* SpinEdit2;
  QLabel* Label_Pezzi;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox8;
  QLabel* Label_Rtz;
  QLineEdit* Edit4;
  QCheckBox* CheckBox7;
  QLabel* Label_Molt;
  QLineEdit* Edit5;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox12;
  QLabel* Label_Bordi;
  QLineEdit* Edit_Bordi;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox6_Opt;
  QCheckBox* CheckBox6_Exit;
  QCheckBox* CheckBox6_Param;
  QPushButton* Button6_Help;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox10;

  QWidget* TabSheet2;
  QSplitter* Splitter1;
  TStringGrid* StringGrid1;
  QWidget* Panel4_Posiz;
  TStringGrid* StringGrid2;
  QLabel* Label_Riga;
  QSpinBox* SpinEdit1_T;
  QPushButton* Button2;
  QPushButton* Button3;
  QGroupBox* GroupBox1;
  QTextEdit* RichEdit1;

  QWidget* TabSheet3;
  QPushButton* JvXPButton1;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox9;
  QSpinBox* SpinEdit3;
  QLabel* Label_Alla;
  QSpinBox* SpinEdit4;
  TStringGrid* StringGrid3;

  QWidget* TabSheet_help;
  QTextEdit* RichEdit_help;

  QWidget* Panel_Bottom;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* Button2_Scegli;
  QLineEdit* Edit3;
  QLabel* Label6;

  // Handlers.
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void Button1_ScegliClick();
  void Button2Click();
  void Button3Click();
  void JvXPButton1Click();
  void Edit1Exit();
  void TabSheet2Show();
  void StringGrid1CellEdited(int col, int row, const std::string& text);
  void StringGrid1KeyDown(int& key);
  // The "Materiale" row takes a material chosen from the materials table.
  void StringGrid1DblClick(int row);

  // True once a help text for the target was loaded.
  bool HelpLoaded() const { return helpLoaded_; }

  // Every close other than "Importa" ("Chiudi", the title bar, Esc): the
  // boxes changed since the set was read or saved are stored in the set
  // named in Edit2, as "Importa" stores them.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ReadControls();
  void FitFieldColumns();
  std::vector<std::string> PositionNames() const;

  bool stock_;
  TImportParams params_;
  int lineCount_ = -1;
  bool refreshed_ = false;
  bool positionsShown_ = true;
  bool helpLoaded_ = false;
  bool updating_ = false;
  std::string storedName_;
  std::vector<std::string> storedLines_;
  QStringList results_;  // the lines of a run's results not yet in the box
};

}  // namespace talvem
