#pragma once
// The administrator's window of access control "Controlli accessi al
// programma": the users with their passwords and rights, the module states of
// the selected user, the administrator's password, the access policies and
// the access log.
#include <QDialog>
#include <string>

#include "settings/TgDatPwo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace talvem {

class TRadioGroup;
class TStringGrid;

class TFormDatiPassword : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDatiPassword(QWidget* parent = nullptr);

  // Translates the texts and fills the grids and settings from the tables;
  // the first user selected, the page "Utenti" shown.
  void Prepare();
  // "Ok": the tables, the file and the policy copy from the window.
  bool StoreAccessDialog();
  // A password typed in the users grid (the grid shows only that one is set).
  void PasswordTyped(int row, const std::string& text);
  // A cell's text refused (a character the users file cannot hold): the cell
  // keeps what it held; the message follows once the editor is gone, and the
  // "Ok" whose click closed the editor stores nothing.
  void TextRefused(const std::string& field);
  // Shows the form modally, scaled (ShowFormModal).
  int ShowModalForm();

  QTabWidget* PageControl1;
  QWidget* TabSheet_Utenti;
  TStringGrid* StringGridUtente;
  QGroupBox* GroupBox_Accessi;
  QLabel* Label_Nome;
  QLabel* LabelNomeUtente;
  TRadioGroup* RadioGroup_Stato;
  QPushButton* Button_Tutti;
  TStringGrid* StringGridStato;
  QListWidget* ListBox_Note;

  QWidget* TabSheet_Vari;
  QCheckBox* CheckBox_ModPassword;
  QLabel* Label_Vecchia;
  QLineEdit* Edit_Vecchia;
  QLabel* Label_Nuova;
  QLineEdit* Edit_Nuova1;
  QLineEdit* Edit_Nuova2;
  TRadioGroup* RadioGroup_Iniziale;
  TRadioGroup* RadioGroup_FineOtz;
  QPushButton* Button_Visualizza;
  QCheckBox* CheckBox_Cancella;
  QPushButton* Button_Cancella;

  QPushButton* BitBtn_Ok;
  QPushButton* BitBtn_Annulla;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UserRowSelected(int row);
  // The selected row's user name beside its rights, as the grid holds it.
  void ShowSelectedUserName();
  void ModuleRowSelected(int row);
  void RadioStatoClick();
  void TuttiClick();
  void RebuildRights();
  void TakeUserCell(int col, int row);
  // Says the refusal noted by TextRefused, once; true when there was one.
  bool SayRefusedText();
  // The administrator's old and new passwords: one the users file cannot
  // hold is refused, with the message.
  bool RefuseUnstorablePasswords();
  void UsersGridEnter(bool tab);
  void PageChanged(int index);
  void ModPasswordClick();
  void LayoutColumns();

  TAccessDialogValues values_;
  int lastPage_ = 0;
  std::string refusedField_;
};

}  // namespace talvem
