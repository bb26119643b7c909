/*
 * Provides the "Controllo" login dialog and its helpers. SetCapitalsEdit upper-cases typed text in
 * place through UpperCp1252, and accept refuses to close while either field holds a character
 * outside Windows-1252. Prepare sets the administrator box with its signal blocked, then applies
 * AmministratoreClick itself. InstallAskLoginDialog registers a callback that shows the form and
 * writes back the upper-cased name and password only on accept.
 */
#include "settings/ui/TgPasswo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterpForm.h"
#include "core/ui/TgPosiz.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"
#include "settings/TgDatPwo.h"

namespace talvem {
namespace {

// The layout is absolute inside this fixed size. The edits start at x=110 with width 300-126=174,
// ending at 284, which leaves the same 16-pixel margin as on the left.
constexpr int kFormWidth = 300;
constexpr int kFormHeight = 190;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
  auto* l = new QLabel(ToQ(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(left, top, width, 18);
  return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* b = new QPushButton(ToQ(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Buttons are 90 by 27 pixels. OK spans 56 to 146 and Annulla spans 156 to 246, which puts a
  // 10-pixel gap between them and keeps them near the centre of the 300-pixel form.
  b->setGeometry(left, top, 90, 27);
  // No button turns default on focus; the constructor makes OK the default explicitly.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

void SetCapitalsEdit(QLineEdit* edit, bool password) {
  if (password) {
    edit->setEchoMode(QLineEdit::Password);
    // The Qt style property takes a Unicode code point for the echo character.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 111"));  // "o"
  }
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    // A character the code page lacks stays as typed, for OK to refuse it.
    const QString upper = UpperCp1252(text);
    // textEdited fires only for user edits, so the setText below does not re-enter this handler.
    if (upper == text) return;
    // setText moves the cursor to the end. Restoring the saved position lets typing continue in
    // the middle of the text.
    const int at = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(at);
    edit->setModified(true);  // setText clears it, yet the user typed this
  });
}

void SayUnstorableAccessText(const std::string& field) {
  ShowError(TrimText(field) + ": " +
            Translate("carattere non ammesso: sono ammessi solo i caratteri latini di Windows-1252, "
                      "non lettere cirilliche o greche n\xE9 emoji"));
}

bool RefuseUnstorableAccessText(const QString& text, const std::string& field) {
  // Returns false, with no message, when every character fits the code page.
  if (FitsCp1252(text)) return false;
  SayUnstorableAccessText(field);
  return true;
}

TFormPassWord::TFormPassWord(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("FormPassWord");
  setWindowTitle(QStringLiteral("Controllo"));
  setFixedSize(kFormWidth, kFormHeight);

  Label1 = MakeLabel(this, "Label1", "Inserire nome utente e password", 16, 12, kFormWidth - 32);
  Label2 = MakeLabel(this, "Label2", "Nome Utente", 16, 44, 90);
  Edit_NomeUtente = new QLineEdit(this);
  Edit_NomeUtente->setObjectName("Edit_NomeUtente");
  Edit_NomeUtente->setGeometry(110, 42, kFormWidth - 126, 22);
  SetCapitalsEdit(Edit_NomeUtente, false);
  Label3 = MakeLabel(this, "Label3", "Password", 16, 76, 90);
  Edit_Password = new QLineEdit(this);
  Edit_Password->setObjectName("Edit_Password");
  Edit_Password->setGeometry(110, 74, kFormWidth - 126, 22);
  SetCapitalsEdit(Edit_Password, true);
  CheckBox_Amministratore = new QCheckBox(QStringLiteral("Amministratore"), this);
  CheckBox_Amministratore->setObjectName("CheckBox_Amministratore");
  CheckBox_Amministratore->setGeometry(110, 106, kFormWidth - 126, 20);
  BitBtn_OK = MakeButton(this, "BitBtn_OK", "OK", 56, 146);
  BitBtn_Annulla = MakeButton(this, "BitBtn_Annulla", "Annulla", 156, 146);
  BitBtn_OK->setDefault(true);

  // Fires on user clicks. Prepare blocks it while it sets the box itself.
  connect(CheckBox_Amministratore, &QCheckBox::toggled, this, [this] { AmministratoreClick(); });
  connect(BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // Enter in the password edit goes through the overridden accept, because the pointer to the
  // virtual member dispatches to it.
  connect(Edit_Password, &QLineEdit::returnPressed, this, &QDialog::accept);
}

void TFormPassWord::accept() {
  // Refused before anything is compared: "?" in place of what was typed
  // would make different passwords one.
  for (QLineEdit* edit : {Edit_NomeUtente, Edit_Password}) {
    const std::string field = edit == Edit_Password ? Translate("Password") : Translate("Nome Utente");
    if (!RefuseUnstorableAccessText(edit->text(), field)) continue;
    edit->setFocus();
    edit->selectAll();
    return;
  }
  QDialog::accept();
}

void TFormPassWord::Prepare(const std::string& name) {
  TranslateFormControls(this);
  setWindowTitle(ToQ(Translate("Controllo")));
  givenName_ = name;
  Edit_NomeUtente->setText(ToQ(name));
  Edit_Password->clear();
  {
    // Blocking keeps AmministratoreClick to the single explicit call below. That call needs
    // givenName_, which is set just above.
    const QSignalBlocker block(CheckBox_Amministratore);
    CheckBox_Amministratore->setChecked(IsAdminName(name));
  }
  AmministratoreClick();
  Edit_Password->setFocus();
}

void TFormPassWord::AmministratoreClick() {
  const bool admin = CheckBox_Amministratore->isChecked();
  // Unticking restores givenName_, not the text the user had typed before ticking.
  Edit_NomeUtente->setText(ToQ(admin ? Translate(kAdminUserName) : givenName_));
  Edit_NomeUtente->setEnabled(!admin);
}

// Upper-cased again on read, so the result does not depend on the live conversion having run.
std::string TFormPassWord::UserName() const { return UpperText(FromQ(Edit_NomeUtente->text())); }
std::string TFormPassWord::Password() const { return UpperText(FromQ(Edit_Password->text())); }

int TFormPassWord::ShowModalForm() { return ShowFormModal(*this); }

void InstallAskLoginDialog() {
  // On cancel the callback returns false and leaves name and password untouched.
  SetAskLoginDialog([](std::string& name, std::string& password) {
    TFormPassWord form(QApplication::activeWindow());
    form.Prepare(name);
    if (form.ShowModalForm() != QDialog::Accepted) return false;
    name = form.UserName();
    password = form.Password();
    return true;
  });
}

}  // namespace talvem
