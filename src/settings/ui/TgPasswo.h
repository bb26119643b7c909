#pragma once
// The login prompt "Controllo": user name and password, or the administrator.
#include <QDialog>
#include <QString>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace talvem {

// Makes an edit turn what is typed into capitals; a password edit shows "o"
// for every character.
void SetCapitalsEdit(QLineEdit* edit, bool password);

// The users file holds Windows-1252 texts: a name or a password with any
// other character (Cyrillic, Greek, emoji) is refused, with the message that
// names the field (its caption as shown) and the rule. True when refused.
bool RefuseUnstorableAccessText(const QString& text, const std::string& field);
void SayUnstorableAccessText(const std::string& field);

class TFormPassWord : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPassWord(QWidget* parent = nullptr);

  // The name offered, an empty password, the administrator's box ticked
  // when the name is his; the focus in the password.
  void Prepare(const std::string& name);
  std::string UserName() const;
  std::string Password() const;
  // Shows the form modally, scaled (ShowFormModal).
  int ShowModalForm();
  // OK and Enter: a name or password the users file cannot hold keeps the
  // form open.
  void accept() override;

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Edit_NomeUtente;
  QLabel* Label3;
  QLineEdit* Edit_Password;
  QCheckBox* CheckBox_Amministratore;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;

 private:
  void AmministratoreClick();

  std::string givenName_;
};

// Makes the form the login prompt of access control; the program calls it at
// start, before the first login.
void InstallAskLoginDialog();

}  // namespace talvem
