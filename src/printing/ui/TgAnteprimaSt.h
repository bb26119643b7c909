#pragma once
// The text print: the editor window TFormAnteprimaSt that shows a grid laid
// out as fixed-width text (edit, save as RTF, print), its parameters window
// TFormAnStParametri, and the grid printout entry that chooses between the
// text print and the tabular print.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include "platform/base/UnitState.h"
#include "printing/TgAnStParametri.h"

namespace talvem {

struct TgAnteprimaStState {
  // The RTF document the editor saves to; empty until the user names one.
  std::string TextPrintDocument;
};
TALVEM_UNIT_STATE(TgAnteprimaStState, gAnteprimaSt);

// The file the editor writes its content to for the page preview.
inline constexpr const char* kTextPrintPreviewFile = "Anteprima.rtf";
// The editor's name for its placement file.
inline constexpr const char* kTextEditorFormName = "FormAnteprimaSt";
std::string TextPrintPreviewPath();

class TFormAnteprimaSt : public QDialog {
 public:
  explicit TFormAnteprimaSt(QWidget* parent = nullptr);
  // The one editor of the program: made on first use and kept until the
  // program ends, so its fonts carry over from one text print to the next.
  static TFormAnteprimaSt& Instance();
  // The window kept by Instance(), or nullptr while none was made.
  static TFormAnteprimaSt* ExistingInstance();

  // The lines of the text print in Courier New at the given size, as a
  // document without a name.
  void SetLines(const std::vector<std::string>& lines, int fontSize);
  void SetStatus(const std::string& text, bool red);
  // Saves to TextPrintDocument, asking a name first when there is none; false
  // when no name was given or the file could not be written.
  bool Save();
  bool SaveAs();
  // The document's name in the caption ("SenzaNome" until it has one).
  void ShowPathName();
  // The print dialog, then the content in pages on the printer.
  void PrintDocument();
  // The content into the preview file, and the page preview of it.
  void ShowPreview();
  // "Incolla" only while the clipboard holds text; "Taglia", "Copia" and
  // "Cancella" only while something is selected (menu and pop-up alike).
  void UpdateEditCommands();

  bool ParamsChosen = false;

  QMenuBar* MainMenu1;
  QMenu* Edit1;
  QMenu* PopupMenu1;
  QTextEdit* Editor;
  QLabel* FontStampa;
  QLabel* Label1;
  QPlainTextEdit* Memo1;
  QAction *Open1, *Save1, *Saveas1, *Print1, *Printersetup1, *Exit1, *Cut1, *Copy1, *Paste1, *Delete1, *Selectall1, *Font1,
      *Parametri1, *Cut2, *Copy2, *Paste2;
  QPushButton *BitBtn_Stampa, *BitBtn_Parametri, *BitBtn_Esci, *BitBtn_Anteprima;

 protected:
  void done(int result) override;
};

class TFormAnStParametri : public QDialog {
 public:
  TFormAnStParametri(const GridData& grid, int firstCol, int lastCol, bool showKind, const std::string& selection,
                     QWidget* parent = nullptr);
  void UpdateControls();
  // The boxes into the text settings and the selection.
  void Store(std::string& selection);

  QSpinBox *SpinEdit_LargV, *SpinEdit_LargO, *SpinEdit_Car, *SpinEdit_Interl, *SpinEdit_Righe;
  QCheckBox *CheckBox_SepOriz, *CheckBox_Dividi, *CheckBox_Tronca, *CheckBox_SepVert, *CheckBox_MinLarg;
  QGroupBox* RadioGroup_TpSt;
  QRadioButton *RadioButton_Testo, *RadioButton_Tab;
  QListWidget* CheckListBox1;
  QPushButton *Button_Orient, *Button_Stampante, *BitBtn_OK, *BitBtn_Annulla;
};

// True when the parameters window was confirmed with "OK".
bool AskTextPrintParams(const GridData& grid, int firstCol, int lastCol, bool showKind, std::string& selection);
// The grid laid out into the editor, again after "Parametri" was confirmed.
void RunTextPrint(const TTextPrintJob& job);

}  // namespace talvem
