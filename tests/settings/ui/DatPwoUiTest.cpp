/*
 * Drives the login prompt, the administrator's access window and the text-file viewer through
 * their widgets. It checks the users file, the access log and what the scripted UI recorded.
 * Handlers are queued with test::OnNextDialog in the order the dialogs open. Users go into
 * gDatPwo.Users by slot and are written with SaveAccessUsers. Results are read back through
 * LoadAccessUsers and CheckLogin, so what a test asserts after its dialog is what was stored.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/TgLegNum.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "settings/ui/TgDatPwo.h"
#include "settings/ui/TgPasswo.h"
#include "settings/ui/TgVisAgg.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Lists the messages shown through the scripted UI, in order; tests that count them clear the
// record first.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

QLineEdit* Edit(QDialog& d, const char* name) { return test::Child<QLineEdit>(&d, name); }
TStringGrid* Grid(QDialog& d, const char* name) { return test::Child<TStringGrid>(&d, name); }

// The click lands 4 pixels from the left edge at mid height, inside a check box's indicator, so
// check boxes and push buttons are clicked alike. The assertion stops a hidden or disabled control
// from passing silently.
void Click(QDialog& d, const char* name) {
  auto* b = test::Child<QAbstractButton>(&d, name);
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

// The login prompt answered: the password typed, then "OK".
void AnswerLogin(const std::string& password) {
  // The password is captured by value, because the handler runs only when the prompt opens, after
  // this function has returned.
  test::OnNextDialog([password](QDialog& d) {
    QTest::keyClicks(Edit(d, "Edit_Password"), ToQ(password));
    Click(d, "BitBtn_OK");
  });
}

using test::TypeInCell;

// Typed as a keyboard gives it: one key event carrying the whole text, so
// that a character outside the Basic Multilingual Plane (an emoji) arrives
// whole.
void TypeText(QWidget* widget, const QString& text) {
  // Key code 0 with a text makes the widget insert that text as given rather than map a key; the
  // release completes the pair.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

// The same in the editor of a grid's current cell.
void TypeTextInCell(TStringGrid* grid, const QString& text, Qt::Key end = Qt::Key_Return) {
  // Focus and editor mode open the editor on the current cell, which is then found as that cell's
  // index widget.
  grid->setFocus();
  grid->SetEditorMode(true);
  QWidget* editor = grid->indexWidget(grid->currentIndex());
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  auto* line = qobject_cast<QLineEdit*>(editor);
  ASSERT_NE(line, nullptr);
  line->clear();
  line->insert(text);  // as typed: the editor is modified
  EXPECT_EQ(line->text().toUpper(), text.toUpper());
  ASSERT_NE(editor, grid);
  ASSERT_NE(editor, nullptr);
  // The closing key, Return by default or Tab, makes the grid take or refuse the edit.
  QTest::keyClick(editor, end);
}

// Texts the users file cannot hold: it holds Windows-1252.
const char* const kUnstorable[] = {"\u0416\u0416\u0416\u0416", "\u03A9\u03A9\u03A9\u03A9", "ab\U0001F600"};

// The message names the field whose text was refused, by its caption.
std::string RefusedText(const std::string& field) {
  return "ERRORE: " + field +
         ": carattere non ammesso: sono ammessi solo i caratteri latini di Windows-1252, non lettere cirilliche o "
         "greche n\xE9 emoji";
}

class AccessWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The users file and the log are found in the Archivi subfolder of the data folder, which is
    // created here.
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = ".Archivi";
    fs::CreateDirectory(tmp_.File("Archivi"));
    gDatPwo.LowHashLimits = true;
    // The real prompt is installed so that AskLogin and the window's login open a dialog the
    // handlers can answer; TearDown removes it.
    InstallAskLoginDialog();
  }
  void TearDown() override { SetAskLoginDialog(nullptr); }
  std::string UsersFile() const { return tmp_.File("Archivi/QelPkey.dat"); }
  std::string LogFile() const { return tmp_.File("Archivi/QelLog.dat"); }
  void SetUser(int slot, const std::string& name, const std::string& password, const std::string& rights) {
    // Slots are 1-based, so slot 1 is Users[0]. The password is stored in the form
    // MakeStoredPassword gives, not as typed.
    TAccessUser& u = gDatPwo.Users[static_cast<std::size_t>(slot - 1)];
    u.UserName = name;
    u.FullName = "Utente " + name;
    u.Password = *MakeStoredPassword(password);
    u.Rights = rights;
  }
  // Users saved as the file; the window then opens after the administrator's login.
  void SaveUsers() { ASSERT_TRUE(SaveAccessUsers()); }
  // The administrator's login is queued first because it is the first dialog EditAccessControl
  // opens; the window's handler follows it.
  void OpenWindow(std::function<void(QDialog&)> handler) {
    AnswerLogin("TORV PEL");
    test::OnNextDialog(std::move(handler));
    EditAccessControl();
  }
  test::TempFolder tmp_;
};

// --- The login prompt

TEST_F(AccessWindow, ThePromptOffersTheNameAndGivesCapitals) {
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Controllo");
    // The prompt offers the name passed in, leaves the password empty with its echo hidden, and
    // starts with focus on the password.
    EXPECT_EQ(FromQ(Edit(d, "Edit_NomeUtente")->text()), "MARIO");
    EXPECT_TRUE(Edit(d, "Edit_NomeUtente")->isEnabled());
    EXPECT_EQ(Edit(d, "Edit_Password")->text(), "");
    EXPECT_EQ(Edit(d, "Edit_Password")->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(test::Child<QCheckBox>(&d, "CheckBox_Amministratore")->isChecked());
    EXPECT_EQ(d.focusWidget(), Edit(d, "Edit_Password"));
    QTest::keyClicks(Edit(d, "Edit_Password"), " rosso ");
    // Typing turns to capitals in both fields, and blanks stay in the field.
    EXPECT_EQ(FromQ(Edit(d, "Edit_Password")->text()), " ROSSO ");
    QLineEdit* name = Edit(d, "Edit_NomeUtente");
    name->clear();
    QTest::keyClicks(name, "anna");
    EXPECT_EQ(FromQ(name->text()), "ANNA");
    Click(d, "BitBtn_OK");
  });
  std::string name = "MARIO", password = "x";
  EXPECT_TRUE(AskLogin(name, password));
  EXPECT_EQ(name, "ANNA");
  // AskLogin hands back the name and the password in capitals, with the outer blanks of the
  // password dropped.
  EXPECT_EQ(password, "ROSSO");

  test::OnNextDialog([](QDialog& d) { Click(d, "BitBtn_Annulla"); });
  // Cancel returns false and leaves both strings as they were.
  EXPECT_FALSE(AskLogin(name, password));
  EXPECT_EQ(name, "ANNA");
  EXPECT_EQ(password, "ROSSO");
}

// A name or a password with a character the users file cannot hold is
// refused at OK, with the rule, and the prompt stays open: nothing is
// compared, and "????" is not the password of every such text.
TEST_F(AccessWindow, ThePromptRefusesANameOrPasswordTheUsersFileCannotHold) {
  // A user is stored whose name and password are four question marks, so a refused text that
  // reached the comparison as question marks would log in.
  SetUser(1, "????", "????", "LLLL");
  SaveUsers();
  for (const char* text : kUnstorable) {
    for (const bool inPassword : {true, false}) {
      SCOPED_TRACE(std::string(text) + (inPassword ? " as password" : " as name"));
      // gMessages is cleared as well as the record, since a message already held is not shown
      // again.
      ui::Scripted().Clear();
      gMessages = {};
      bool stillOpen = false;
      test::OnNextDialog([&](QDialog& d) {
        QLineEdit* edit = Edit(d, inPassword ? "Edit_Password" : "Edit_NomeUtente");
        edit->clear();
        TypeText(edit, QString::fromUtf8(text));
        EXPECT_EQ(edit->text().toUpper(), QString::fromUtf8(text).toUpper()) << "kept as typed, never \"?\"";
        // For a refused name the password field gets the stored password, so only the name's
        // refusal can stop the login.
        if (!inPassword) TypeText(Edit(d, "Edit_Password"), QStringLiteral("????"));
        Click(d, "BitBtn_OK");
        // Read right after OK: the dialog is still visible and not accepted, and Annulla then
        // closes it.
        stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
        Click(d, "BitBtn_Annulla");
      });
      std::string name = "????", password;
      EXPECT_FALSE(AskLogin(name, password));
      EXPECT_TRUE(stillOpen);
      EXPECT_EQ(Messages(), (std::vector<std::string>{RefusedText(inPassword ? "Password" : "Nome Utente")}));
      // No user is logged in after the refusal.
      EXPECT_EQ(gAccess.CurrentUserName, "");
    }
  }
}

// A password of Windows-1252 characters keeps working: its stored hash is
// the one it always had, and the login gives it in capitals.
TEST_F(AccessWindow, APasswordOfWindows1252CharactersStillLogsIn) {
  // The password is given as Windows-1252 bytes, the form the users file holds.
  SetUser(1, "MARIO", "PERCH\xC9", "LLLL");
  SaveUsers();
  const std::string before = test::ReadBytes(UsersFile());
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  test::OnNextDialog([](QDialog& d) {
    // The same letters typed as Unicode are shown in capitals and must match the stored hash.
    QTest::keyClicks(Edit(d, "Edit_Password"), QString::fromUtf8("perché"));
    EXPECT_EQ(Edit(d, "Edit_Password")->text(), QString::fromUtf8("PERCHÉ"));
    Click(d, "BitBtn_OK");
  });
  EXPECT_TRUE(AccessLogin(false));
  EXPECT_EQ(gAccess.CurrentUserName, "MARIO");
  EXPECT_TRUE(Messages().empty());
  // Logging in leaves the users file byte for byte as it was.
  EXPECT_EQ(test::ReadBytes(UsersFile()), before);
}

TEST_F(AccessWindow, TheAdministratorsBoxTakesHisNameInPlaceOfTheOneGiven) {
  test::OnNextDialog([](QDialog& d) {
    auto* box = test::Child<QCheckBox>(&d, "CheckBox_Amministratore");
    QLineEdit* name = Edit(d, "Edit_NomeUtente");
    // Ticking the box puts the administrator's name in the field and locks it. Unticking brings
    // back the name that was there.
    box->click();
    EXPECT_EQ(FromQ(name->text()), "AMMINISTRATORE");
    EXPECT_FALSE(name->isEnabled());
    box->click();
    EXPECT_EQ(FromQ(name->text()), "MARIO");
    EXPECT_TRUE(name->isEnabled());
    box->click();
    QTest::keyClicks(Edit(d, "Edit_Password"), "torv pel");
    // Return in the password field accepts the prompt as OK does.
    QTest::keyClick(Edit(d, "Edit_Password"), Qt::Key_Return);
  });
  std::string name = "MARIO", password;
  ASSERT_TRUE(AskLogin(name, password));
  // The returned name is the administrator's, so the check logs him in at kAdminUserIndex.
  EXPECT_TRUE(CheckLogin(name, password, false));
  EXPECT_EQ(gAccess.CurrentUserIndex, kAdminUserIndex);

  test::OnNextDialog([](QDialog& d) {
    // Opened with the administrator's name, the prompt starts with the box ticked and the name
    // locked. The handler ends without OK, and AskLogin returns false.
    EXPECT_TRUE(test::Child<QCheckBox>(&d, "CheckBox_Amministratore")->isChecked());
    EXPECT_FALSE(Edit(d, "Edit_NomeUtente")->isEnabled());
  });
  name = "AMMINISTRATORE";
  EXPECT_FALSE(AskLogin(name, password));
}

TEST_F(AccessWindow, TheLoginAtStartThroughThePrompt) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  gAccess.AccessStartPolicy = true;
  SaveUsers();
  gAccess.CurrentUserName = "MARIO";
  // Two answers are queued: the wrong password shows one error and the prompt is asked again,
  // where the right one logs in.
  AnswerLogin("verde");
  AnswerLogin("rosso");
  EXPECT_TRUE(AccessLogin(false));
  EXPECT_EQ(gAccess.CurrentUserName, "MARIO");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Password non corretta"}));
}

// --- The administrator's window

// A wrong password is named as such.
TEST_F(AccessWindow, OnlyTheAdministratorOpensIt) {
  // Only the login is answered. After a wrong password the window does not open, so no handler for
  // it is queued.
  AnswerLogin("SBAGLIATA");
  EditAccessControl();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Password non corretta"}));
}

// While access control is on, a users file missing (a work folder pointed
// to an empty folder) or cut short opens the window to nobody, the default
// password least of all: the file is named before any prompt. With access
// control off a missing file is a folder never set up, opened by the
// default password.
TEST_F(AccessWindow, AMissingOrDamagedUsersFileOpensItToNobodyWhileAccessControlIsOn) {
  const std::string after =
      ": " + UsersFile() + "\nNessuno pu\xF2 accedere finch\xE9 il file degli utenti non \xE8 rimesso al suo posto";
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  gAccess.AccessStartPolicy = true;
  SaveUsers();
  const std::string whole = test::ReadBytes(UsersFile());
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged);
    ui::Scripted().Clear();
    gMessages = {};
    // The policy copy is set every round, so access control counts as on.
    gGlinou.AccessPolicyCopy = true;
    // One round keeps only the first half of the file, the other deletes it.
    if (damaged)
      test::WriteBytes(UsersFile(), whole.substr(0, whole.size() / 2));
    else
      fs::DeleteFile(UsersFile());
    bool opened = false;
    // Any dialog that opens is recorded and rejected, so a prompt or window would show up as
    // opened.
    test::OnNextDialog([&opened](QDialog& d) {
      opened = true;
      d.reject();
    });
    EditAccessControl();
    // The unused handler is dropped so it cannot answer a dialog opened later.
    ui::ClearModalHandlers();
    EXPECT_FALSE(opened) << "neither the prompt nor the window";
    EXPECT_EQ(Messages(), (std::vector<std::string>{std::string("ERRORE: File degli utenti ") +
                                                    (damaged ? "danneggiato" : "non trovato") + after}));
  }
  // With access control off and no file, the window opens after the default administrator's login
  // with no message.
  ui::Scripted().Clear();
  gGlinou.AccessPolicyCopy = false;
  fs::DeleteFile(UsersFile());
  bool opened = false;
  OpenWindow([&opened](QDialog& d) {
    opened = true;
    d.reject();
  });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AccessWindow, TheGridShowsWhetherAPasswordIsSetAndOkKeepsEveryLogin) {
  SetUser(1, "MARIO", "ROSSO", "LPNB");
  SetUser(2, "ANNA", "", "LLLL");
  // Slot 99 is used, so the grid holds at least 99 user rows.
  SetUser(99, "PIERO", "NERO", "LLLL");
  SaveUsers();
  OpenWindow([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Controlli accessi al programma");
    auto* pages = test::Child<QTabWidget>(&d, "PageControl1");
    EXPECT_EQ(pages->currentIndex(), 0);
    const GridData& g = Grid(d, "StringGridUtente")->Data();
    // A row shows a two-digit number, the full name, the user name, asterisks when a password is
    // set, the active mark and the rights.
    EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"01", "Utente MARIO", "MARIO", "********", "S", "LPNB"}));
    EXPECT_EQ(g.Cell(kUserColPassword, 2), "");
    EXPECT_EQ(g.Cell(kUserColPassword, 99), "********");
    EXPECT_EQ(g.Row(), 1);
    // Opening the password cell and leaving it untouched keeps the password.
    TStringGrid* grid = Grid(d, "StringGridUtente");
    // The editor of a password cell opens empty in password mode. Closed untouched, it puts the
    // asterisks back and the stored password stays.
    grid->Data().SetCurrent(kUserColPassword, 1);
    grid->SetEditorMode(true);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "") << "the password itself is never shown";
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    grid->SetEditorMode(false);
    EXPECT_EQ(g.Cell(kUserColPassword, 1), "********");
    Click(d, "BitBtn_Ok");
  });
  // After Ok every stored user logs in as before, the empty password included, and the
  // administrator's login is unchanged.
  LoadAccessUsers();
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSO", false));
  EXPECT_TRUE(CheckLogin("ANNA", "", false));
  EXPECT_TRUE(CheckLogin("PIERO", "NERO", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
  EXPECT_EQ(gDatPwo.Users[0].Rights, "LPNB");
}

// "Ok" with a user named as the administrator names the row and leaves the
// window open with what was typed; once renamed, "Ok" stores the table.
TEST_F(AccessWindow, OkRefusesTheAdministratorsNameAndKeepsTheWindowOpen) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  SaveUsers();
  const std::string before = test::ReadBytes(UsersFile());
  bool stillOpen = false;
  std::vector<std::string> shown;
  OpenWindow([&](QDialog& d) {
    TStringGrid* grid = Grid(d, "StringGridUtente");
    GridData& g = grid->Data();
    g.SetCurrent(kUserColUserName, 2);
    // Typed in lower case, the name is held in capitals.
    TypeInCell(grid, "amministratore");
    Click(d, "BitBtn_Ok");
    stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
    shown = Messages();
    // The refused Ok stores nothing: the file keeps its bytes, and the grid keeps the typed name
    // for correcting.
    EXPECT_EQ(test::ReadBytes(UsersFile()), before);
    EXPECT_EQ(g.Cell(kUserColUserName, 2), "AMMINISTRATORE") << "what was typed is kept";
    g.SetCurrent(kUserColUserName, 2);
    TypeInCell(grid, "ugo");
    Click(d, "BitBtn_Ok");
  });
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "ERRORE: Nome Utente riservato all'Amministratore\nriga 2: AMMINISTRATORE");
  LoadAccessUsers();
  // Renamed, the second Ok stores the row under the new name.
  EXPECT_EQ(gDatPwo.Users[1].UserName, "UGO");
}

// "Ok" with a user name another row holds names both rows and leaves the
// window open; once renamed, "Ok" stores the table.
TEST_F(AccessWindow, OkRefusesAUserNameGivenTwiceAndKeepsTheWindowOpen) {
  SetUser(1, "ANNA", "VERDE", "LLLL");
  SaveUsers();
  const std::string before = test::ReadBytes(UsersFile());
  bool stillOpen = false;
  std::vector<std::string> shown;
  OpenWindow([&](QDialog& d) {
    TStringGrid* grid = Grid(d, "StringGridUtente");
    GridData& g = grid->Data();
    g.SetCurrent(kUserColUserName, 3);
    // Row 3 is given the name of row 1, so the message lists both rows.
    TypeInCell(grid, "anna");
    Click(d, "BitBtn_Ok");
    stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
    shown = Messages();
    EXPECT_EQ(test::ReadBytes(UsersFile()), before);
    g.SetCurrent(kUserColUserName, 3);
    TypeInCell(grid, "anna2");
    Click(d, "BitBtn_Ok");
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "ERRORE: Nome Utente gi\xE0 assegnato a un'altra riga\nriga 1: ANNA\nriga 3: ANNA"}));
  LoadAccessUsers();
  EXPECT_EQ(gDatPwo.Users[2].UserName, "ANNA2");
  // The first user's login survives the refused Ok and the later save.
  EXPECT_TRUE(CheckLogin("ANNA", "VERDE", false));
}

// "Ok" on the page of the administrator's password checks it as leaving the
// page does: the fault is named, the window stays open and nothing is stored.
TEST_F(AccessWindow, OkNamesAnAdministratorsPasswordChangeThatCannotBeMade) {
  // Only the default administrator is stored here.
  SaveUsers();
  const std::string before = test::ReadBytes(UsersFile());
  struct Case {
    const char *old, *new1, *new2, *shown;
  } cases[] = {
      {"torv pel", "nuova", "nuove", "ERRORE: Le nuove password non coincidono"},
      {"sbagliata", "nuova", "nuova", "ERRORE: Password non riconosciuta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ui::Scripted().Clear();
    gMessages = {};
    bool stillOpen = false;
    OpenWindow([&](QDialog& d) {
      // The second page holds the administrator's own password, and ticking the box shows the old
      // and new password fields.
      test::Child<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
      Click(d, "CheckBox_ModPassword");
      QTest::keyClicks(Edit(d, "Edit_Vecchia"), c.old);
      QTest::keyClicks(Edit(d, "Edit_Nuova1"), c.new1);
      QTest::keyClicks(Edit(d, "Edit_Nuova2"), c.new2);
      Click(d, "BitBtn_Ok");
      stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
      // After the refused Ok, Annulla closes the window, and the stored password must still be the
      // old one.
      Click(d, "BitBtn_Annulla");
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(Messages(), (std::vector<std::string>{c.shown}));
    EXPECT_EQ(test::ReadBytes(UsersFile()), before);
    LoadAccessUsers();
    EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
  }
}

// The panel of the rights names the selected user as the grid now holds
// him: renamed, by Enter or by Tab, or by "+" from the row above.
TEST_F(AccessWindow, ARenamedUserIsNamedBesideHisRights) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  SetUser(2, "ANNA", "VERDE", "LLLL");
  SaveUsers();
  OpenWindow([](QDialog& d) {
    TStringGrid* grid = Grid(d, "StringGridUtente");
    GridData& g = grid->Data();
    auto* label = test::Child<QLabel>(&d, "LabelNomeUtente");
    // Case three types + in row 2, which copies the name above, already renamed by case one.
    struct Case {
      int row;
      const char* typed;
      Qt::Key end;
      const char* shown;
    } cases[] = {{1, "mariolino", Qt::Key_Return, "MARIOLINO"},
                 {2, "annetta", Qt::Key_Tab, "ANNETTA"},
                 {2, "+", Qt::Key_Return, "MARIOLINO"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      g.SetCurrent(kUserColUserName, c.row);
      TypeInCell(grid, c.typed, c.end);
      EXPECT_EQ(FromQ(label->text()), c.shown);
    }
    // A name given twice is not stored: the copy gets a name of its own.
    g.SetCurrent(kUserColUserName, 2);
    TypeInCell(grid, "anna");
    Click(d, "BitBtn_Ok");
  });
  LoadAccessUsers();
  EXPECT_EQ(gDatPwo.Users[0].UserName, "MARIOLINO");
  // Row 2 ends with its own name typed again, so the + copy never reached the file.
  EXPECT_EQ(gDatPwo.Users[1].UserName, "ANNA");
}

// A cell left by a click on another cell, or by the window's "Ok" with the
// editor still open, is taken as Enter takes it: "+" copies the cell above
// and names are written in capitals. Esc drops the typing.
TEST_F(AccessWindow, AUserCellLeftByAClickIsTakenAsEnterTakesIt) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  SaveUsers();
  OpenWindow([](QDialog& d) {
    // The window is enlarged so that row 5 of the grid is on screen for the click.
    d.resize(900, 600);
    TStringGrid* grid = Grid(d, "StringGridUtente");
    GridData& g = grid->Data();
    const auto typeAndClickAway = [&](int col, int row, const char* text, bool escape) {
      g.SetCurrent(col, row);
      // Events are pumped so the grid settles on the new current cell before typing.
      test::PumpEvents();
      grid->setFocus();
      // The first key opens the editor, which takes the rest.
      QTest::keyClicks(grid, QString(text).left(1));
      ASSERT_TRUE(grid->EditorMode());
      QTest::keyClicks(QApplication::focusWidget(), QString(text).mid(1));
      if (escape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      // The click goes to the full-name cell of row 5, away from the edited cell.
      const QRect other = grid->CellRect(kUserColFullName, 5);
      ASSERT_TRUE(other.isValid());
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
      test::PumpEvents();
      EXPECT_FALSE(grid->EditorMode());
    };
    // + in row 2's full name copies row 1's full name when the click closes the editor.
    typeAndClickAway(kUserColFullName, 2, "+", false);
    EXPECT_EQ(g.Cell(kUserColFullName, 2), "Utente MARIO");
    typeAndClickAway(kUserColUserName, 2, "luca", false);
    EXPECT_EQ(g.Cell(kUserColUserName, 2), "LUCA");
    // Esc before the click drops the typing, so row 3 stays empty.
    typeAndClickAway(kUserColUserName, 3, "ugo", true);
    EXPECT_EQ(g.Cell(kUserColUserName, 3), "");
    // Left open by "Ok": stored as Enter stores it.
    g.SetCurrent(kUserColRights, 2);
    test::PumpEvents();
    grid->setFocus();
    // + is typed in row 2's rights and left open, and the window's Ok stores it as a copy of row
    // 1's rights.
    QTest::keyClicks(grid, "+");
    ASSERT_TRUE(grid->EditorMode());
    Click(d, "BitBtn_Ok");
  });
  LoadAccessUsers();
  EXPECT_EQ(gDatPwo.Users[1].FullName, "Utente MARIO");
  EXPECT_EQ(gDatPwo.Users[1].UserName, "LUCA");
  EXPECT_EQ(gDatPwo.Users[1].Rights, "LLLL");
}

// The users table of an earlier version with a user under the
// administrator's name: his password change goes through at "Ok", the window
// closes, and the row is named for renaming.
TEST_F(AccessWindow, TheAdministratorChangesHisPasswordBesideAnEarlierVersionsUserOfHisName) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  // A user in slot 3 carries the administrator's name with a password of his own.
  SetUser(3, "AMMINISTRATORE", "PIPPO", "LBBB");
  SaveUsers();
  bool closed = false;
  OpenWindow([&closed](QDialog& d) {
    test::Child<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
    Click(d, "CheckBox_ModPassword");
    QTest::keyClicks(Edit(d, "Edit_Vecchia"), "torv pel");
    QTest::keyClicks(Edit(d, "Edit_Nuova1"), "nuova");
    QTest::keyClicks(Edit(d, "Edit_Nuova2"), "nuova");
    Click(d, "BitBtn_Ok");
    closed = !d.isVisible() && d.result() == QDialog::Accepted;
  });
  EXPECT_TRUE(closed);
  // A notice without the error prefix names row 3 and asks for another name, and it does not stop
  // the save.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Nome Utente riservato all'Amministratore\nriga 3: "
                                                  "AMMINISTRATORE\nAssegnare un altro Nome Utente"}));
  LoadAccessUsers();
  // Both the administrator's new password and the row-3 user's own log in. The index tells them
  // apart: kAdminUserIndex for the administrator, 3 for slot 3.
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "NUOVA", false));
  EXPECT_EQ(gAccess.CurrentUserIndex, kAdminUserIndex);
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "PIPPO", false));
  EXPECT_EQ(gAccess.CurrentUserIndex, 3);
}

TEST_F(AccessWindow, TypingInThePasswordColumnSetsANewPassword) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  SaveUsers();
  OpenWindow([](QDialog& d) {
    TStringGrid* grid = Grid(d, "StringGridUtente");
    GridData& g = grid->Data();
    g.SetCurrent(kUserColUserName, 2);
    // A new user in row 2 is named first, in capitals.
    TypeInCell(grid, "ugo");
    EXPECT_EQ(g.Cell(kUserColUserName, 2), "UGO");
    g.SetCurrent(kUserColPassword, 2);
    TypeInCell(grid, "giallo");
    // The password cell shows asterisks once a password is typed, with Return or Tab alike.
    EXPECT_EQ(g.Cell(kUserColPassword, 2), "********");
    g.SetCurrent(kUserColPassword, 1);
    TypeInCell(grid, "viola", Qt::Key_Tab);
    EXPECT_EQ(g.Cell(kUserColPassword, 1), "********");
    // "+" copies the user above, his password too.
    g.SetCurrent(kUserColPassword, 3);
    // + in row 3's password copies row 2's, which row 3 keeps once named. + in its full name
    // copies row 2's empty one.
    TypeInCell(grid, "+");
    EXPECT_EQ(g.Cell(kUserColPassword, 3), "********");
    g.SetCurrent(kUserColFullName, 3);
    TypeInCell(grid, "+");
    EXPECT_EQ(g.Cell(kUserColFullName, 3), "");
    g.SetCurrent(kUserColUserName, 3);
    TypeInCell(grid, "lia");
    g.SetCurrent(kUserColActive, 3);
    TypeInCell(grid, "s");
    Click(d, "BitBtn_Ok");
  });
  LoadAccessUsers();
  EXPECT_TRUE(CheckLogin("UGO", "GIALLO", false));
  EXPECT_TRUE(CheckLogin("MARIO", "VIOLA", false));
  // Row 1's old password no longer logs in, and the new one does.
  EXPECT_FALSE(CheckLogin("MARIO", "ROSSO", false));
  EXPECT_TRUE(CheckLogin("LIA", "GIALLO", false));
  // Neither new password appears as plain text in the users file.
  for (const char* p : {"GIALLO", "VIOLA"})
    EXPECT_EQ(test::ReadBytes(UsersFile()).find(p), std::string::npos) << p;
}

// In the users' grid a full name, a user name or a password the users file
// cannot hold is refused, named by its column, and the cell keeps what it
// held; the "Ok" that closes the editor stores nothing and the window stays.
// "perché" is taken as typed.
TEST_F(AccessWindow, TheGridRefusesATextTheUsersFileCannotHold) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  SaveUsers();
  const std::string before = test::ReadBytes(UsersFile());
  for (const char* text : kUnstorable) {
    // Each refused text is tried in the three text columns of row 1.
    for (const int col : {kUserColFullName, kUserColUserName, kUserColPassword}) {
      SCOPED_TRACE(std::string(text) + ", column " + std::to_string(col));
      ui::Scripted().Clear();
      gMessages = {};
      bool stillOpen = false;
      std::vector<std::string> shown;
      OpenWindow([&](QDialog& d) {
        TStringGrid* grid = Grid(d, "StringGridUtente");
        GridData& g = grid->Data();
        // The cell's text before typing, expected back after the refusal.
        const std::string held = g.Cell(col, 1);
        g.SetCurrent(col, 1);
        TypeTextInCell(grid, QString::fromUtf8(text));
        EXPECT_EQ(g.Cell(col, 1), held);
        shown = Messages();
        ui::Scripted().Clear();
        gMessages = {};  // the same message again is shown again
        // Left open and "Ok": refused again, the window stays.
        g.SetCurrent(col, 1);
        grid->setFocus();
        // The editor is left open with the refused text, and Ok has to refuse it again rather than
        // store it.
        grid->SetEditorMode(true);
        ASSERT_TRUE(grid->EditorMode());
        auto* line = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(line, nullptr);
        line->clear();
        line->insert(QString::fromUtf8(text));
        Click(d, "BitBtn_Ok");
        stillOpen = d.isVisible() && d.result() != QDialog::Accepted;
        EXPECT_EQ(g.Cell(col, 1), held);
        Click(d, "BitBtn_Annulla");
      });
      // The message names the column by its header.
      const std::string header = col == kUserColFullName ? "Cognome e Nome"
                                 : col == kUserColUserName ? "Nome Utente"
                                                           : "Password";
      EXPECT_EQ(shown, (std::vector<std::string>{RefusedText(header)}));
      EXPECT_EQ(Messages(), (std::vector<std::string>{RefusedText(header)}));
      EXPECT_TRUE(stillOpen);
      // No round changes the users file.
      EXPECT_EQ(test::ReadBytes(UsersFile()), before);
    }
  }
  // The administrator's own password on the page " Vari ".
  ui::Scripted().Clear();
  gMessages = {};
  OpenWindow([](QDialog& d) {
    // On the second page the new password, typed twice with refused characters, is refused under
    // the caption of those fields.
    test::Child<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
    Click(d, "CheckBox_ModPassword");
    QTest::keyClicks(Edit(d, "Edit_Vecchia"), "torv pel");
    TypeText(Edit(d, "Edit_Nuova1"), QString::fromUtf8(kUnstorable[1]));
    TypeText(Edit(d, "Edit_Nuova2"), QString::fromUtf8(kUnstorable[1]));
    Click(d, "BitBtn_Ok");
    EXPECT_TRUE(d.isVisible());
    Click(d, "BitBtn_Annulla");
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{RefusedText("Inserire nuova password 2 volte")}));
  EXPECT_EQ(test::ReadBytes(UsersFile()), before);
  // Windows-1252 texts go through as typed.
  ui::Scripted().Clear();
  gMessages = {};
  OpenWindow([](QDialog& d) {
    TStringGrid* grid = Grid(d, "StringGridUtente");
    grid->Data().SetCurrent(kUserColUserName, 2);
    // Accented Windows-1252 letters are stored, the name in capitals, and log in as the same
    // bytes.
    TypeTextInCell(grid, QString::fromUtf8("niccolò"));
    grid->Data().SetCurrent(kUserColPassword, 2);
    TypeTextInCell(grid, QString::fromUtf8("perché"));
    Click(d, "BitBtn_Ok");
  });
  EXPECT_TRUE(Messages().empty());
  LoadAccessUsers();
  EXPECT_TRUE(CheckLogin("NICCOL\xD2", "PERCH\xC9", false));
  // The existing user is untouched.
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSO", false));
}

TEST_F(AccessWindow, ModuleStatesFollowTheSelectedUserAndRebuildHisRights) {
  // Rights hold one letter per module in order, and LPNB shows the four states in turn.
  SetUser(1, "MARIO", "ROSSO", "LPNB");
  SetUser(2, "ANNA", "VERDE", "P");
  SaveUsers();
  OpenWindow([](QDialog& d) {
    TStringGrid* users = Grid(d, "StringGridUtente");
    const GridData& states = Grid(d, "StringGridStato")->Data();
    auto* radio = test::Child<TRadioGroup>(&d, "RadioGroup_Stato");
    const auto stateTexts = [&states] {
      std::vector<std::string> t;
      for (int m = 1; m <= 4; ++m) t.push_back(states.Cell(1, m));
      return t;
    };
    // The state grid has a heading row and module names in column 0, with the materials table in
    // row 3.
    EXPECT_EQ(states.RowTexts(0), (std::vector<std::string>{"Accesso al modulo", "Stato"}));
    EXPECT_EQ(states.Cell(0, 3), "Tabella dei Materiali");
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "LabelNomeUtente")->text()), "MARIO");
    EXPECT_EQ(stateTexts(), (std::vector<std::string>{"Libero", "Protetto", "No modifica", "Bloccato"}));
    EXPECT_EQ(states.Row(), 1);
    // The first module is selected, and its state L selects the first radio item.
    EXPECT_EQ(radio->ItemIndex(), 0);
    EXPECT_EQ(test::Child<QListWidget>(&d, "ListBox_Note")->count(), 6);

    // A module in "No modifica" shows no state; its letter stays while another changes.
    TStringGrid* stati = Grid(d, "StringGridStato");
    // The No modifica module selects no radio item, and the blocked module selects item 2.
    QTest::mouseClick(stati->viewport(), Qt::LeftButton, {}, stati->CellRect(0, 3).center());
    EXPECT_EQ(radio->ItemIndex(), -1);
    QTest::mouseClick(stati->viewport(), Qt::LeftButton, {}, stati->CellRect(0, 4).center());
    EXPECT_EQ(radio->ItemIndex(), 2);
    // Choosing item 1 for module 4 rewrites only its letter, so LPNB becomes LPNP.
    radio->Item(1)->click();
    EXPECT_EQ(users->Data().Cell(kUserColRights, 1), "LPNP");

    // Another user: a short rights text shows the missing modules blocked.
    QTest::mouseClick(users->viewport(), Qt::LeftButton, {}, users->CellRect(1, 2).center());
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "LabelNomeUtente")->text()), "ANNA");
    EXPECT_EQ(stateTexts(), (std::vector<std::string>{"Protetto", "Bloccato", "Bloccato", "Bloccato"}));
    EXPECT_EQ(users->Data().Cell(kUserColRights, 2), "P") << "selecting changes nothing";
    EXPECT_EQ(radio->ItemIndex(), 1);

    auto* tutti = test::Child<QPushButton>(&d, "Button_Tutti");
    EXPECT_EQ(FromQ(tutti->text()), "Tutti Liberi");
    // The button alternates. The first press writes LLLL and offers blocking, the next writes BBBB
    // and offers freeing, and the radio follows the selected module each time.
    Click(d, "Button_Tutti");
    EXPECT_EQ(users->Data().Cell(kUserColRights, 2), "LLLL");
    EXPECT_EQ(FromQ(tutti->text()), "Tutti Bloccati");
    EXPECT_EQ(radio->ItemIndex(), 0);
    Click(d, "Button_Tutti");
    EXPECT_EQ(users->Data().Cell(kUserColRights, 2), "BBBB");
    EXPECT_EQ(FromQ(tutti->text()), "Tutti Liberi");
    EXPECT_EQ(radio->ItemIndex(), 2);
    Click(d, "BitBtn_Ok");
  });
  LoadAccessUsers();
  EXPECT_EQ(gDatPwo.Users[0].Rights, "LPNP");
  EXPECT_EQ(gDatPwo.Users[1].Rights, "BBBB");
  EXPECT_TRUE(gDatPwo.AllRightsToggle) << "the toggle starts afresh each time";
}

TEST_F(AccessWindow, TheAdministratorsPasswordAndThePolicies) {
  SaveUsers();
  OpenWindow([](QDialog& d) {
    auto* pages = test::Child<QTabWidget>(&d, "PageControl1");
    pages->setCurrentIndex(1);
    // The old password field appears only after the change box is ticked.
    EXPECT_FALSE(Edit(d, "Edit_Vecchia")->isVisible());
    EXPECT_EQ(test::Child<TRadioGroup>(&d, "RadioGroup_Iniziale")->ItemIndex(), 0);
    EXPECT_EQ(test::Child<TRadioGroup>(&d, "RadioGroup_FineOtz")->ItemIndex(), 0);
    Click(d, "CheckBox_ModPassword");
    ASSERT_TRUE(Edit(d, "Edit_Vecchia")->isVisible());
    QTest::keyClicks(Edit(d, "Edit_Vecchia"), "torv");
    QTest::keyClicks(Edit(d, "Edit_Nuova1"), "nuova");
    QTest::keyClicks(Edit(d, "Edit_Nuova2"), "nuove");
    // Leaving the page checks the password fields. The first leave reports the wrong old password;
    // once it is completed, the next reports the mismatch. With both corrected, Ok stores the
    // change.
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
    QTest::keyClicks(Edit(d, "Edit_Vecchia"), " pel");
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
    Edit(d, "Edit_Nuova2")->clear();
    QTest::keyClicks(Edit(d, "Edit_Nuova2"), "nuova");
    pages->setCurrentIndex(0);
    // Start policy item 1 and after-optimisation item 2 are stored with the password change.
    test::Child<TRadioGroup>(&d, "RadioGroup_Iniziale")->Item(1)->click();
    test::Child<TRadioGroup>(&d, "RadioGroup_FineOtz")->Item(2)->click();
    Click(d, "BitBtn_Ok");
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Password non riconosciuta",
                                                  "ERRORE: Le nuove password non coincidono"}));
  // Ok sets the policy copy, and gAccess is reset before loading so the policies checked come from
  // the file.
  EXPECT_TRUE(gGlinou.AccessPolicyCopy);
  gAccess = {};
  LoadAccessUsers();
  EXPECT_TRUE(gAccess.AccessStartPolicy);
  EXPECT_EQ(gAccess.AccessAfterOptPolicy, 2);
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "NUOVA", false));
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

// Two copies' administrator windows: while this one is open the other copy
// adds ANNA and presses "Ok"; this one adds BRUNO and presses "Ok". It asks
// first; "No" shows the other copy's users in the window, still open; BRUNO
// typed again and "Ok" store both, asking nothing more.
TEST_F(AccessWindow, TwoCopiesWindowsLoseNoUser) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  SaveUsers();
  // There are two versions of the file: this copy's with one user, and the other copy's with a
  // second user in row 2. The window opens on this copy's.
  const std::string ours = test::ReadBytes(UsersFile());
  SetUser(2, "ANNA", "VERDE", "LLLL");
  SaveUsers();
  const std::string theirs = test::ReadBytes(UsersFile());
  test::WriteBytes(UsersFile(), ours);
  bool openAfterNo = false;
  std::string row2AfterNo;
  std::vector<std::string> questions;
  OpenWindow([&](QDialog& d) {
    // The other copy saves while this window is open.
    test::WriteBytes(UsersFile(), theirs);
    TStringGrid* grid = Grid(d, "StringGridUtente");
    grid->Data().SetCurrent(kUserColUserName, 2);
    TypeInCell(grid, "bruno");
    // Ok notices the change and asks, naming the users file. No stores nothing and loads the other
    // copy's users into the window, which stays open.
    ui::Scripted().QueueAnswer(ui::kNo);
    Click(d, "BitBtn_Ok");
    openAfterNo = d.isVisible() && d.result() != QDialog::Accepted;
    questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    row2AfterNo = grid->Data().Cell(kUserColUserName, 2);
    EXPECT_EQ(test::ReadBytes(UsersFile()), theirs);
    // The new name is typed again, now in row 3, and the second Ok stores both without asking.
    grid->Data().SetCurrent(kUserColUserName, 3);
    TypeInCell(grid, "bruno");
    Click(d, "BitBtn_Ok");
  });
  EXPECT_TRUE(openAfterNo);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find(UsersFile()), std::string::npos) << questions[0];
  EXPECT_EQ(row2AfterNo, "ANNA");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u) << "the second Ok asks nothing";
  LoadAccessUsers();
  EXPECT_EQ(gDatPwo.Users[1].UserName, "ANNA");
  EXPECT_EQ(gDatPwo.Users[2].UserName, "BRUNO");
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSO", false));
  EXPECT_TRUE(CheckLogin("ANNA", "VERDE", false));
}

TEST_F(AccessWindow, CancelChangesNothing) {
  SetUser(1, "MARIO", "ROSSO", "LLLL");
  SaveUsers();
  const std::string before = test::ReadBytes(UsersFile());
  OpenWindow([](QDialog& d) {
    TStringGrid* grid = Grid(d, "StringGridUtente");
    grid->Data().SetCurrent(kUserColPassword, 1);
    TypeInCell(grid, "viola");
    // A new password and a changed policy are both dropped by Annulla.
    test::Child<TRadioGroup>(&d, "RadioGroup_Iniziale")->Item(1)->click();
    Click(d, "BitBtn_Annulla");
  });
  EXPECT_EQ(test::ReadBytes(UsersFile()), before);
  // The policy copy stays off after Annulla.
  EXPECT_FALSE(gGlinou.AccessPolicyCopy);
}

TEST_F(AccessWindow, TheAccessLogIsShownEditedAndDeleted) {
  SaveUsers();
  // The log line is written with a double blank.
  AppendAccessLog("Fine:  MARIO");
  OpenWindow([this](QDialog& d) {
    test::Child<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
    // The viewer opened from the window can be edited and printed, and shows the line after a
    // dash.
    test::OnNextDialog([](QDialog& viewer) {
      EXPECT_EQ(FromQ(viewer.windowTitle()), "File Accessi");
      auto* memo = test::Child<QPlainTextEdit>(&viewer, "Memo1");
      EXPECT_FALSE(memo->isReadOnly());
      EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral(" - Fine:  MARIO")));
      EXPECT_TRUE(test::Child<QPushButton>(&viewer, "BitBtn_Stampa")->isVisible());
      // OK in the viewer saves the text, the double blank becoming one and the line ending in
      // CRLF.
      Click(viewer, "BitBtn_OK");
    });
    Click(d, "Button_Visualizza");
    const std::string log = test::ReadBytes(LogFile());
    EXPECT_NE(log.find(" - Fine: MARIO\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("  "), std::string::npos) << "blanks collapsed";

    // The delete button shows only once its box is ticked. Answer 0 to the confirmation keeps the
    // log, and answer 1 deletes it.
    EXPECT_FALSE(test::Child<QPushButton>(&d, "Button_Cancella")->isVisible());
    Click(d, "CheckBox_Cancella");
    ui::Scripted().QueueAnswer(0);
    Click(d, "Button_Cancella");
    EXPECT_TRUE(fs::FileExists(LogFile()));
    ui::Scripted().QueueAnswer(1);
    Click(d, "Button_Cancella");
    EXPECT_FALSE(fs::FileExists(LogFile()));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm).back(), "Confermi cancellazione archivio Accessi?");
    Click(d, "BitBtn_Annulla");
  });
}

// --- The text-file viewer

TEST_F(AccessWindow, TheViewerShowsAMissingFileAsItsCaptionAndReadOnlyChangesNothing) {
  const std::string missing = tmp_.File("Archivi/Manca.dat");
  test::OnNextDialog([](QDialog& viewer) {
    EXPECT_EQ(FromQ(viewer.windowTitle()), "Vecchi accessi");
    auto* memo = test::Child<QPlainTextEdit>(&viewer, "Memo1");
    // A missing file shows the caption as its text, read-only, with OK and print hidden, and
    // viewing does not create it.
    EXPECT_EQ(FromQ(memo->toPlainText()), "Vecchi accessi");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(viewer.property("HelpContext").toInt(), 11);
    EXPECT_FALSE(test::Child<QPushButton>(&viewer, "BitBtn_OK")->isVisible());
    EXPECT_FALSE(test::Child<QPushButton>(&viewer, "BitBtn_Stampa")->isVisible());
    Click(viewer, "BitBtn_Chiudi");
  });
  ShowTextFileEditor("Vecchi accessi", missing, false, false, false);
  EXPECT_FALSE(fs::FileExists(missing));

  // Closed with "Chiudi", an edited text is not saved.
  AppendAccessLog("Inizio:  MARIO");
  const std::string before = test::ReadBytes(LogFile());
  test::OnNextDialog([](QDialog& viewer) {
    EXPECT_EQ(viewer.property("HelpContext").toInt(), 23);
    // The text changed in the memo is dropped by Chiudi, so the log keeps its bytes.
    test::Child<QPlainTextEdit>(&viewer, "Memo1")->setPlainText(QStringLiteral("altro"));
    Click(viewer, "BitBtn_Chiudi");
  });
  ShowTextFileEditor("File Accessi", LogFile(), true, true, false);
  EXPECT_EQ(test::ReadBytes(LogFile()), before);
}

}  // namespace
}  // namespace talvem
