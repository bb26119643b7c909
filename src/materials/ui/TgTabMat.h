#pragma once
// The materials table's window TFormTabMat: the table in StringGrid1, to edit
// it or to choose rows from it, with its help box, search box, the rotation
// and grain groups, the photo panel and the commands of the menus, the tool
// bar and the grid's popup menu. The program makes it at start-up and keeps
// it; ShowMaterialsTable opens it.
#include <QDialog>
#include <QImage>
#include <string>

#include "platform/base/FilePath.h"
#include "platform/qt/StringGrid.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace talvem {

class TFrameVsFt;

// The modal window on the table, titled by the caller: to edit it, or to
// choose rows (fullRows off: one row per material, filtered by
// MatTableFilter). True when a choice was confirmed or the table saved; the
// choice is then in the ChosenMat lists. Windows below this library open it
// through gWindowHooks.
bool ShowMaterialsTable(const std::string& title, bool editMode, bool fullRows);

class TFormTabMat : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTabMat(QWidget* parent = nullptr);
  ~TFormTabMat() override;

  // The form the program made, nullptr when there is none.
  static TFormTabMat* Instance();

  // One opening: true when closed with a choice or "Salva".
  bool Open(const std::string& title, bool editMode, bool fullRows);

  // --- Handlers (the commands of the menus, buttons and tool bar)
  void SetMaterialsEditMode(bool edit);
  void ReloadMaterialsWindow(const FilePath& fileName);
  void StringGrid1Click();
  void SelezionaMateriale1_OkClick();
  void Button_OkTuttiClick();
  void Salva1Click();
  void Esci2_EsciClick();
  void AttivaModificaDatiTabella1Click();
  void Stampa3_StClick();
  void EsportaTabella1Click();
  void ImportaTabella1Click();
  void Visualizzatutti1Click();
  void ParametriAnalisideiCosti1Click();
  void RadioGroup2Click();
  void ComboBox_RicChange();
  void JvXPButton_RicClick();
  void MaterialsHelpBox(int number);
  void UpdateMaterialsMenuCaptions();
  void FitMaterialsColumns();
  void FitMaterialsWindowHeight();
  void ShowRowFlags();
  // Enter or Tab on the grid in edit mode; key set to 0 when handled.
  void StringGrid1KeyDown(int& key);
  // The cell editor closed and its text taken as Enter takes it (check,
  // format, price), however it was left: a command, a click elsewhere, Salva.
  void TakeTypedCell();

  // --- Photos
  void RefreshMaterialPhoto();
  void ShowCurrentMaterialPhoto();
  void SaveMaterialPhoto(const QImage& picture, const FilePath& sourceFile);
  // "Inserisci" once the file is chosen.
  void InsertMaterialPhotoFile(const std::string& file);
  void PasteMaterialPhoto();
  // Inserting, pasting or deleting a photo: the table's right, or its refusal shown.
  bool PhotoChangeAllowed();
  void CopyMaterialPhoto();
  void DeleteMaterialPhoto();
  std::string CurrentMaterial() const;

  TStringGrid* StringGrid1;
  QTextEdit* RichEdit1;
  QFrame* Panel3_Foto;
  TFrameVsFt* FrameVsFt1;
  QFrame* Panel4_CmdFoto;
  QPushButton* Button_Ins_Foto;
  QPushButton* Button1_Copia_Foto;
  QPushButton* Button_Carica_Foto;
  QPushButton* Button1_Zoom_Foto;
  QPushButton* Button2_Canc_Foto;
  QLabel* Image_Incolla;
  QComboBox* ComboBox_Ric;
  QPushButton* JvXPButton_Ric;
  QPushButton* JvXPButton_su;
  QPushButton* JvXPButton_giu;
  QPushButton* Button_Iniz;
  QPushButton* Button_Fine;
  QGroupBox* RadioGroup2;
  QRadioButton* RadioGroup2_no;
  QRadioButton* RadioGroup2_si;
  QGroupBox* RadioGroup_V;
  QRadioButton* RadioGroup_V_items[3];
  QPushButton* BitBtn1_Ok;
  QPushButton* BitBtn1_Sav;
  QPushButton* Button_OkTutti;
  QToolBar* ToolBar1;
  QMenuBar* MainMenu1;
  QMenu* PopupMenu_col;
  QMenu* Foto1;
  // Hidden helpers other windows use.
  QPlainTextEdit* Memo1;
  TStringGrid* StringGridAus;
  QListWidget* CheckListBox1_Aus;
  QLabel* Label_font;

  // The items by name ("Salva1", "ToolButton_Salva", ...).
  QAction* Item(const char* name) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildPopup();
  void BuildBody();
  void ShowCommands();
  void Close(bool choice, bool all);
  void DrawCell(Canvas& canvas, int col, int row, const TRect& rect, GridCellState state);
  void AfterGridChange();
  void SetItemShown(const char* name, bool shown);
  void SetItemEnabled(const char* name, bool enabled);
  void MoveToRow(int row);
  void Find(bool askNew);
  // The cell left with a text from its editor taken as Enter takes it.
  void FinishTypedCell();

  // The cell whose editor gave it a text not yet taken as Enter takes it.
  int typedCol_ = -1;
  int typedRow_ = -1;
  bool updatingFlags_ = false;
  // The user may edit the table (modules 4 and 3).
  bool tableRight_ = false;
  bool translated_ = false;
};

}  // namespace talvem
