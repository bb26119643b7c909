#pragma once
#include <string>
// The language and dictionary window "Interprete": the choice of the
// interface language and, in its customising form, the editing of the
// dictionary's translations, with the developer's maintenance pages behind
// the developer switch. The work on the grids is in core/TgInterp_Window.h.
#include <QDialog>
#include <array>
#include <vector>

#include "core/TgInterp.h"
#include "platform/base/GridData.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace talvem {

class TStringGrid;

class TFormInterprete : public QDialog {
  Q_OBJECT
 public:
  explicit TFormInterprete(QWidget* parent = nullptr);

  // Sets the window up for the call: the language of the opening checked
  // and captioned, the pages of the call shown, the dictionary loaded into
  // the grids when customising.
  void Prepare(bool customise);
  // Shows the window modally with its placement (kept only when customising).
  int ShowModalForm();

  // The window's captions in the language of a radio button (1 to 6).
  void ApplyLanguageCaptions(int language);
  // The language of the checked radio button (1 to 6).
  int CheckedLanguage() const;
  // LoadDictionary(true) and both grids filled from it.
  void ReloadDictionary();

  QTabWidget* PageControl1;
  QWidget* TabSheet_Lingua;
  QWidget* TabSheet_Diz;
  QWidget* TabSheet_Pers;
  QWidget* TabSheet_Memo;
  QWidget* TabSheet_Varie;

  // "Lingua": a radio button and a flag picture per language, Italian first.
  std::array<QRadioButton*, kLanguageColumns> RadioButtons{};
  std::array<QLabel*, kLanguageColumns> Images{};
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;

  // "Dizionario"
  TStringGrid* StringGrid1;
  QLabel* Label_Riga1;
  QPushButton* Button_Ordina;
  QPushButton* Button_Salva;
  QCheckBox* CheckBox_OrdinaPrima;
  QPushButton* Button_Larg;
  QPushButton* Button_LargMax;
  QPushButton* Button_Cancella;
  QPushButton* Button_Trova;
  QPushButton* Button_TrovaSucc;
  QPushButton* Button_CopiaPers;
  QPushButton* Button_Duplicati;

  // "Personalizza"
  TStringGrid* StringGrid2;
  QLabel* Label_Riga2;
  QPushButton* Button_SalvaPers;
  QPushButton* Button_Azzera;
  QPushButton* Button_Copy12;
  QCheckBox* CheckBox_Ordina;
  QPushButton* Button_LargPers;

  // "Memo"
  QGroupBox* GroupBox_T1;
  QGroupBox* GroupBox_T2;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QSpinBox* SpinEdit_Da;
  QSpinBox* SpinEdit_A;
  QPushButton* Button_Prec;
  QPushButton* Button_Succ;
  QPushButton* Button_Importa;
  QPushButton* Button_CopiaT1;
  QPushButton* Button_IncollaT2;
  QPushButton* Button_Esporta;

  // "Varie"
  QLineEdit* Edit_Diz2;
  TStringGrid* StringGrid3;
  QPushButton* Button_LeggiDiz2;
  QPushButton* Button_Merge12;
  QPushButton* Button_Merge21;
  QPushButton* Button_Copy21;
  QPushButton* Button_DFT;
  QPushButton* Button_RileggiDiz;
  QPushButton* Button_OrdinaDiz;
  QSpinBox* SpinEdit_Col;
  QSpinBox* SpinEdit_Riga1;
  QLabel* Label_Testo1;
  QSpinBox* SpinEdit_Riga2;
  QLabel* Label_Testo2;
  QPushButton* Button_CopiaRiga;
  QCheckBox* CheckBox_Dev;

 public slots:
  // Annulla, Esc or the title bar: a dictionary or a customised column
  // changed since it was read or saved asks whether to save it first
  // (Annulla stays).
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Rows = std::vector<std::vector<std::string>>;
  static Rows RowsOf(const GridData& grid);
  // What the grids hold now is what the dictionary file holds.
  void NoteSaved(bool dictionary, bool customised);
  bool CustomisedChanged() const;
  bool DictionaryChanged() const;
  // Saves as "Salva" of the page that changed does; false when nothing could be written.
  bool SaveChanges();

  QWidget* BuildLanguagePage();
  QWidget* BuildDictionaryPage();
  QWidget* BuildCustomisePage();
  QWidget* BuildMemoPage();
  QWidget* BuildVariousPage();

  void OkClick();
  void SaveCustomiseClick();
  void SaveDictionaryClick();
  void FindClick(bool askNew);
  void UpdateRowCounters();
  void UpdateMemoCaptions();
  void ShowRowTexts();
  void FitVisibleGrids();
  void EnableDeveloperMerges();

  Rows dictionarySaved_;
  Rows customisedSaved_;
};

// Shows the window (ShowLanguageDialog); true when it was closed with "OK".
bool ShowLanguageWindow(bool customise);
// Makes the window the language dialog of the translation.
void InstallLanguageDialog();

// The code of Qt's own translations for a language of the program ("it",
// "en", "es", "fr", "de"); empty for the user's own language.
std::string QtLanguageCode(int languageIndex);
// Qt's own texts (the standard file, print and colour dialogs, the editing
// menus) in the language of the interface, from Qt's translations folder.
// False when none is installed for it (English needs none).
bool ApplyQtTranslations();

}  // namespace talvem
