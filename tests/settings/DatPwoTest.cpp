#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/GridData.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

struct Answer {
  bool ok;
  std::string name;
  std::string password;
};

// A users file of an older installation: the 503 lines, scrambled, with the
// passwords themselves on the password lines.
struct OldUser {
  int slot;
  std::string rights, fullName, userName, password;
  bool active;
};
std::string OldUsersFile(const std::vector<OldUser>& users, const std::string& adminPassword, bool startPolicy,
                         int afterOpt) {
  std::vector<std::string> lines(503);
  for (int k = 1; k <= 100; ++k) lines[static_cast<std::size_t>(5 * k - 1)] = "No Bool";
  for (const OldUser& u : users) {
    const auto base = static_cast<std::size_t>(5 * u.slot - 5);
    lines[base] = u.rights;
    lines[base + 1] = u.fullName;
    lines[base + 2] = u.userName;
    lines[base + 3] = u.password;
    lines[base + 4] = u.active ? "Si Bool" : "No Bool";
  }
  lines[500] = adminPassword;
  lines[501] = startPolicy ? "Si Bool" : "No Bool";
  lines[502] = std::to_string(afterOpt);
  for (std::string& l : lines) l = ScrambleText(l);
  return test::CrLf(lines);
}

class Access : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = ".Archivi";
    fs::CreateDirectory(tmp_.File("Archivi"));
    gDatPwo.LowHashLimits = true;
    SetClock(&clock_);
    SetAskLoginDialog([this](std::string& name, std::string& password) {
      offered_.push_back(name);
      if (answers_.empty()) return false;
      const Answer a = answers_.front();
      answers_.pop_front();
      if (!a.ok) return false;
      name = a.name;
      password = a.password;
      return true;
    });
  }
  void TearDown() override {
    SetAskLoginDialog(nullptr);
    SetClock(nullptr);
  }
  void Type(const std::string& name, const std::string& password) { answers_.push_back({true, name, password}); }
  void Cancel() { answers_.push_back({false, "", ""}); }

  std::string UsersFile() const { return tmp_.File("Archivi/QelPkey.dat"); }
  std::string LogFile() const { return tmp_.File("Archivi/QelLog.dat"); }
  // A user made as the administrator's window makes one.
  void SetUser(int slot, const std::string& name, const std::string& password, const std::string& rights = "LLLL",
               bool active = true) {
    TAccessUser& u = gDatPwo.Users[static_cast<std::size_t>(slot - 1)];
    u.UserName = name;
    u.FullName = "Utente " + name;
    u.Password = *MakeStoredPassword(password);
    u.Rights = rights;
    u.Active = active;
  }
  // The interface language, as the language file gives it, with a dictionary
  // of the administrator's name.
  void UseLanguage(int language, const std::string& dictionary = "Amministratore|Administrator|||||") {
    gFolders.AltriFolder = tmp_.Path();
    test::WriteBytes(tmp_.File("Dizionario.dat"), test::CrLf({dictionary}));
    test::WriteBytes(tmp_.File("Lingua.dat"), test::CrLf({std::to_string(language)}));
    gInterp.LanguageIndex = language;
    gInterp.DictNeedsLoading = true;
  }
  void LogInAs(const std::string& name) {
    gAccess.AccessStartPolicy = true;
    gAccess.CurrentUserName = name;
  }

  test::TempFolder tmp_;
  FakeClock clock_;
  std::deque<Answer> answers_;
  std::vector<std::string> offered_;
};

// --- The scrambling of the file's lines

TEST(ScrambleText, XorsWithTheKeyDigitsInTurnLeavingLowResultsAlone) {
  struct Case {
    std::string text, scrambled;
  } cases[] = {
      {"AB", "xr"},
      // Blank against "3" and the digit "9" against "9" fall below 32: unchanged.
      {"Si Bool", "jY s]XT"},
      {"9 ", "9 "},
      // The fourteenth character takes the first digit again.
      {"AAAAAAAAAAAAAA", "xqrpsvyypqrtxx"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrambleText(c.text), c.scrambled) << c.text;
    EXPECT_EQ(ScrambleText(c.scrambled), c.text) << c.text;
  }
}

TEST(ScrambleText, TwiceGivesEveryLineBack) {
  // Every character a line can hold; a control character may come back changed.
  std::string all;
  for (int b = 32; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ScrambleText(ScrambleText(all)), all);
}

// --- Login checks

TEST_F(Access, LoginRefusalsInTheirOrder) {
  SetUser(1, "MARIO", "ROSSO");
  SetUser(2, "ANNA", "VERDE", "LLLL", false);
  SetUser(3, "LUCA", "UNO");
  SetUser(4, "LUCA", "DUE");
  SetUser(99, "PIERO", "NERO");
  struct Case {
    std::string name, password;
    int refusal, index;
  } cases[] = {
      {"", "ROSSO", 1, 0},
      {"   ", "ROSSO", 1, 0},
      {"NESSUNO", "ROSSO", 1, 0},
      {"MARIO", "ROSA", 2, 0},
      {"MARIO", "", 2, 0},
      {"MARIO", "ROSSO", 0, 1},
      // An inactive user is refused as such, whether or not the password is right.
      {"ANNA", "SBAGLIATA", 3, 0},
      {"ANNA", "VERDE", 3, 0},
      // Of two slots with one name the first decides.
      {"LUCA", "DUE", 2, 0},
      {"LUCA", "UNO", 0, 3},
      {"PIERO", "NERO", 0, 99},
      {"AMMINISTRATORE", "TORV PEL", 0, kAdminUserIndex},
      {"AMMINISTRATORE", "TORV", 2, 0},
      // The administrator occupies no slot and has no other password.
      {"AMMINISTRATORE", "ROSSO", 2, 0},
  };
  for (const Case& c : cases) {
    gAccess.CurrentUserIndex = 55;
    EXPECT_EQ(CheckLogin(c.name, c.password, false), c.refusal == 0) << c.name << "/" << c.password;
    EXPECT_EQ(gDatPwo.LastLoginRefusal, c.refusal) << c.name << "/" << c.password;
    EXPECT_EQ(gAccess.CurrentUserIndex, c.index) << c.name << "/" << c.password;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Access, ARefusalShowsItsErrorOnlyWhenAsked) {
  SetUser(1, "MARIO", "ROSSO");
  SetUser(2, "ANNA", "VERDE", "LLLL", false);
  EXPECT_FALSE(CheckLogin("NESSUNO", "X", true));
  clock_.Advance(5000);
  EXPECT_FALSE(CheckLogin("MARIO", "X", true));
  clock_.Advance(5000);
  EXPECT_FALSE(CheckLogin("ANNA", "X", true));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Nome inesistente", "ERRORE: Password non corretta",
                                                  "ERRORE: Utente non autorizzato"}));
}

TEST_F(Access, TheAdministratorAndTheUserOfSlot99HaveNamesOfTheirOwn) {
  SetUser(99, "PIERO", "NERO");
  ASSERT_TRUE(CheckLogin("PIERO", "NERO", false));
  EXPECT_EQ(UserNameByIndex(gAccess.CurrentUserIndex), "PIERO");
  ASSERT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
  EXPECT_EQ(UserNameByIndex(gAccess.CurrentUserIndex), "Amministratore");
  EXPECT_EQ(UserNameByIndex(99), "PIERO");
  EXPECT_EQ(UserNameByIndex(0), "");
  EXPECT_EQ(UserNameByIndex(102), "");
  EXPECT_EQ(UserNameByIndex(-1), "");
}

TEST_F(Access, TheDefaultAdministratorPasswordIsASetting) {
  gAccess.AdminDefaultPassword = "ALTRA";
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "ALTRA", false));
}

// --- Module rights

TEST_F(Access, ModuleRightsByLetterAndEditingFlag) {
  SetUser(1, "MARIO", "ROSSO", "LNBX");
  LogInAs("MARIO");
  struct Case {
    int module;
    bool editing, granted;
  } cases[] = {
      {1, true, true},   {1, false, true},   // L
      {2, true, false},  {2, false, true},   // N: only without the editing flag
      {3, true, false},  {3, false, false},  // any other letter
      {4, true, false},  {4, false, false},
      {0, false, false}, {5, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckModuleAccess(c.module, c.editing, false), c.granted) << c.module << " " << c.editing;
  EXPECT_TRUE(offered_.empty()) << "no password asked without a P";
  EXPECT_TRUE(Messages().empty());
}

// What the program does by itself for a user (no prompt, no message) it does
// only in a module free to him.
TEST_F(Access, AModuleIsFreeWithoutAskingOnlyByItsLetterL) {
  SetUser(1, "MARIO", "ROSSO", "LPNB");
  LogInAs("MARIO");
  EXPECT_TRUE(ModuleFree(1));
  for (int m = 2; m <= 5; ++m) EXPECT_FALSE(ModuleFree(m)) << m;
  EXPECT_TRUE(offered_.empty());
  EXPECT_TRUE(Messages().empty());
  gAccess.AdminLoggedIn = true;
  EXPECT_TRUE(ModuleFree(4));
  gAccess.AdminLoggedIn = false;
  gAccess.AccessStartPolicy = false;
  EXPECT_TRUE(ModuleFree(4));
}

// The window shows access control as the program applies it: on while the
// copy kept with the program's state says so, even when the users file says
// "Libero" (another copy's older setting); confirmed, both say the same.
TEST_F(Access, TheWindowAndTheProgramAgreeOnAccessControl) {
  ASSERT_TRUE(SaveAccessUsers());  // "Libero"
  gGlinou.AccessPolicyCopy = gGlinou.AccessPolicyRead = true;
  LoadAccessUsers();
  ASSERT_FALSE(gAccess.AccessStartPolicy);
  ASSERT_TRUE(IsAccessControlOn());
  TAccessDialogValues values = MakeAccessDialogValues();
  EXPECT_TRUE(values.StartControlled);
  GridData grid;
  FillAccessUsersGrid(grid);
  values.StartControlled = false;
  ASSERT_TRUE(StoreAccessDialog(grid, values));
  EXPECT_FALSE(IsAccessControlOn());
  EXPECT_NE(gGlinou.AccessPolicyCopy, gGlinou.AccessPolicyRead) << "this copy's close writes it";
  EXPECT_FALSE(MakeAccessDialogValues().StartControlled);
}

TEST_F(Access, ShortOrEmptyRightsRefuseTheMissingModules) {
  SetUser(1, "MARIO", "ROSSO", "L");
  SetUser(2, "ANNA", "VERDE", "");
  LogInAs("MARIO");
  EXPECT_TRUE(CheckModuleAccess(1, true, false));
  EXPECT_FALSE(CheckModuleAccess(2, false, false));
  LogInAs("ANNA");
  for (int m = 1; m <= 4; ++m) EXPECT_FALSE(CheckModuleAccess(m, false, false)) << m;
  // A name no slot holds has no rights at all.
  LogInAs("NESSUNO");
  EXPECT_FALSE(CheckModuleAccess(1, false, false));
}

TEST_F(Access, ARefusalNamesTheModuleWhenAsked) {
  SetUser(1, "MARIO", "ROSSO", "BBBB");
  LogInAs("MARIO");
  EXPECT_FALSE(CheckModuleAccess(2, true, true));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"Utente non autorizzato all'utilizzo del modulo \"Parametri del Programma\""}));
}

TEST_F(Access, EveryModuleIsOpenWithAccessControlOffOrForTheAdministrator) {
  SetUser(1, "MARIO", "ROSSO", "BBBB");
  gAccess.CurrentUserName = "MARIO";
  gAccess.AccessStartPolicy = false;
  for (int m = 1; m <= 4; ++m) EXPECT_TRUE(CheckModuleAccess(m, true, true)) << m;
  gAccess.AccessStartPolicy = true;
  Type("AMMINISTRATORE", "TORV PEL");
  ASSERT_TRUE(AccessLogin(false));
  for (int m = 1; m <= 4; ++m) EXPECT_TRUE(CheckModuleAccess(m, true, true)) << m;
  // The copy kept in the session file keeps access control on.
  gAccess.AccessStartPolicy = false;
  gGlinou.AccessPolicyCopy = true;
  gAccess.CurrentUserName = "MARIO";
  EXPECT_FALSE(CheckModuleAccess(1, false, false));
}

// The administrator's rights go with his login: a user whose name is the
// administrator's in another language (made before such names were refused)
// keeps his own rights when the language changes, and the administrator's
// name kept from an earlier session gives nothing without his login.
TEST_F(Access, TheAdministratorsRightsFollowHisLoginNotAName) {
  test::WriteBytes(UsersFile(), OldUsersFile({{1, "BBBB", "Uno", "ADMINISTRATOR", "PWD", true},
                                              {2, "LBBB", "Due", "MARIO", "ROSSO", true}},
                                             "", true, 0));
  UseLanguage(1);
  Type("ADMINISTRATOR", "PWD");
  ASSERT_TRUE(AccessLogin(false));
  for (int m = 1; m <= 4; ++m) EXPECT_FALSE(CheckModuleAccess(m, true, false)) << m;
  // The interface now in English: the same login, the same rights.
  UseLanguage(2);
  ASSERT_TRUE(IsAdminName("ADMINISTRATOR"));
  for (int m = 1; m <= 4; ++m) EXPECT_FALSE(CheckModuleAccess(m, true, false)) << m;
  // The administrator's login, then another user's after a pause.
  Type("ADMINISTRATOR", "TORV PEL");
  ASSERT_TRUE(AccessLogin(true));
  for (int m = 1; m <= 4; ++m) EXPECT_TRUE(CheckModuleAccess(m, true, false)) << m;
  Type("MARIO", "ROSSO");
  ASSERT_TRUE(AccessLogin(true));
  EXPECT_TRUE(CheckModuleAccess(1, true, false));
  EXPECT_FALSE(CheckModuleAccess(2, true, false));
  // The name alone, as the session file gives it at start, is not a login.
  gAccess = {};
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "AMMINISTRATORE";
  for (int m = 1; m <= 4; ++m) EXPECT_FALSE(CheckModuleAccess(m, true, false)) << m;
}

// No slot may hold the administrator's name, in Italian, in any language of
// the dictionary, in any case, whatever the interface language: the table is
// not stored and the rows are named.
TEST_F(Access, TheAdministratorsNameIsRefusedForEveryUserSlot) {
  for (const int language : {1, 2}) {
    UseLanguage(language, "Amministratore|Administrator||Administrateur|||");
    for (const char* name : {"AMMINISTRATORE", "amministratore", " Administrator ", "ADMINISTRATOR", "administrateur"}) {
      SCOPED_TRACE(std::to_string(language) + " " + name);
      ui::Scripted().Clear();
      gMessages = {};
      fs::DeleteFile(UsersFile());
      SetUser(1, "MARIO", "ROSSO");
      GridData grid;
      FillAccessUsersGrid(grid);
      grid.SetCell(kUserColUserName, 7, name);
      EXPECT_FALSE(StoreAccessDialog(grid, MakeAccessDialogValues()));
      EXPECT_FALSE(fs::FileExists(UsersFile()));
      const std::vector<std::string> shown = Messages();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_NE(shown[0].find("riga 7: " + UpperTrim(name)), std::string::npos) << shown[0];
    }
  }
  // Names that only look like it are users like any other.
  UseLanguage(1);
  ui::Scripted().Clear();
  GridData grid;
  FillAccessUsersGrid(grid);
  grid.SetCell(kUserColUserName, 7, "AMMINISTRATORE2");
  grid.SetCell(kUserColUserName, 8, "ADMIN");
  EXPECT_TRUE(StoreAccessDialog(grid, MakeAccessDialogValues()));
  EXPECT_TRUE(Messages().empty());
}

// A users file an earlier version stored with a user under the
// administrator's name: "Ok" keeps that row and names it for renaming, and
// the administrator's own password change goes through with it. The name
// typed now into a row is refused as ever; a renamed row is a user like any
// other.
TEST_F(Access, AnEarlierVersionsUserUnderTheAdministratorsNameIsNamedForRenaming) {
  struct Case {
    const char* name;
    int row;
    const char* typed;  // nullptr: the row as the file gives it
    bool stored;
    std::vector<std::string> shown;
  } cases[] = {
      {"kept", 3, nullptr, true,
       {"Nome Utente riservato all'Amministratore\nriga 3: AMMINISTRATORE\nAssegnare un altro Nome Utente"}},
      {"renamed", 3, " ugo ", true, {}},
      {"typed into another row", 7, "amministratore", false,
       {"ERRORE: Nome Utente riservato all'Amministratore\nriga 7: AMMINISTRATORE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    gMessages = {};
    test::WriteBytes(UsersFile(), OldUsersFile({{3, "LBBB", "Bianchi Ugo", "AMMINISTRATORE", "PIPPO", true}}, "",
                                               true, 0));
    LoadAccessUsers();
    GridData grid;
    FillAccessUsersGrid(grid);
    if (c.typed) grid.SetCell(kUserColUserName, c.row, c.typed);
    TAccessDialogValues values = MakeAccessDialogValues();
    values.ChangeAdminPassword = true;
    values.OldAdminPassword = "TORV PEL";
    values.NewAdminPassword1 = values.NewAdminPassword2 = "NUOVA";
    EXPECT_EQ(StoreAccessDialog(grid, values), c.stored);
    EXPECT_EQ(Messages(), c.shown);
    LoadAccessUsers();
    EXPECT_EQ(CheckLogin("AMMINISTRATORE", "NUOVA", false), c.stored);
    EXPECT_EQ(gDatPwo.Users[2].UserName, c.stored && c.typed ? "UGO" : "AMMINISTRATORE");
    EXPECT_EQ(gDatPwo.Users[2].Rights, "LBBB");
    EXPECT_TRUE(CheckLogin(gDatPwo.Users[2].UserName, "PIPPO", false)) << "the user keeps his password";
  }
}

// That user logs in with his own password and rights, and is told to have
// his name changed; the administrator's password still gives the
// administrator. The user's password neither opens the administrator's
// window nor vouches, under that name, for another user.
TEST_F(Access, AnEarlierVersionsUserUnderTheAdministratorsNameStillLogsInAsHimself) {
  test::WriteBytes(UsersFile(), OldUsersFile({{3, "LBBB", "Bianchi Ugo", "AMMINISTRATORE", "PIPPO", true},
                                              {4, "PPPP", "Rossi Mario", "MARIO", "ROSSO", true}},
                                             "", true, 0));
  Type("AMMINISTRATORE", "PIPPO");
  ASSERT_TRUE(AccessLogin(false));
  EXPECT_EQ(gAccess.CurrentUserIndex, 3);
  EXPECT_FALSE(gAccess.AdminLoggedIn);
  EXPECT_TRUE(CheckModuleAccess(1, true, false));
  EXPECT_FALSE(CheckModuleAccess(2, true, false)) << "his rights, not the administrator's";
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Nome Utente riservato all'Amministratore: AMMINISTRATORE\n"
                                                  "Chiedere all'Amministratore di assegnare un altro Nome Utente"}));
  struct Case {
    std::string password;
    int refusal, index;
  } cases[] = {{"TORV PEL", 0, kAdminUserIndex}, {"PIPPO", 0, 3}, {"ROSSO", 2, 0}, {"", 2, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CheckLogin("AMMINISTRATORE", c.password, false), c.refusal == 0) << c.password;
    EXPECT_EQ(gDatPwo.LastLoginRefusal, c.refusal) << c.password;
    EXPECT_EQ(gAccess.CurrentUserIndex, c.index) << c.password;
  }
  Type("AMMINISTRATORE", "TORV PEL");
  ASSERT_TRUE(AccessLogin(true));
  EXPECT_TRUE(gAccess.AdminLoggedIn);
  EXPECT_EQ(Messages().size(), 1u) << "the administrator is told nothing";

  Type("AMMINISTRATORE", "PIPPO");
  EXPECT_FALSE(AskAdministrator());
  Type("MARIO", "ROSSO");
  ASSERT_TRUE(AccessLogin(true));
  Type("AMMINISTRATORE", "PIPPO");
  Cancel();
  EXPECT_FALSE(CheckModuleAccess(1, false, false)) << "his password does not vouch for Mario";
  Type("AMMINISTRATORE", "TORV PEL");
  EXPECT_TRUE(CheckModuleAccess(1, false, false));
}

// A user's row marked inactive under that name is refused as inactive.
TEST_F(Access, AnInactiveUserUnderTheAdministratorsNameIsRefusedAsSuch) {
  test::WriteBytes(UsersFile(), OldUsersFile({{3, "LLLL", "Bianchi Ugo", "AMMINISTRATORE", "PIPPO", false}}, "",
                                             true, 0));
  LoadAccessUsers();
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "PIPPO", true));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Utente non autorizzato"}));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

// "Ok" hashes passwords for seconds: the busy cursor shows meanwhile, and is
// off again before any message and once "Ok" is done, whatever the outcome.
TEST_F(Access, OkShowsTheBusyCursorWhileItHashesAndNeverLeavesIt) {
  struct CursorWatch : ui::ScriptedBackend {
    int depth = 0, deepest = 0;
    std::vector<int> atMessages;
    void SetBusyCursor(bool busy) override {
      depth += busy ? 1 : -1;
      deepest = std::max(deepest, depth);
    }
    void MessageBox(const std::string& text) override {
      atMessages.push_back(depth);
      ScriptedBackend::MessageBox(text);
    }
  };
  struct Case {
    const char* name;
    const char* typedName;
    bool unwritable;
    bool stored, hashed;
    std::size_t messages;
  } cases[] = {
      {"stored", "UGO", false, true, true, 0},
      {"the administrator's name typed", "AMMINISTRATORE", false, false, false, 1},
      {"the file not written", "UGO", true, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gMessages = {};
    fs::DeleteFile(UsersFile());
    if (c.unwritable) ASSERT_TRUE(fs::CreateDirectory(UsersFile()));
    LoadAccessUsers();
    GridData grid;
    FillAccessUsersGrid(grid);
    grid.SetCell(kUserColUserName, 2, c.typedName);
    TAccessDialogValues values = MakeAccessDialogValues();
    values.NewPasswords[2] = "GIALLO";
    values.ChangeAdminPassword = true;
    values.OldAdminPassword = "TORV PEL";
    values.NewAdminPassword1 = values.NewAdminPassword2 = "NUOVA";
    CursorWatch watch;
    ui::SetBackend(&watch);
    const bool stored = StoreAccessDialog(grid, values);
    ui::SetBackend(nullptr);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(watch.deepest, c.hashed ? 1 : 0);
    EXPECT_EQ(watch.depth, 0);
    EXPECT_EQ(watch.atMessages, std::vector<int>(c.messages, 0));
    if (c.unwritable) fs::RemoveDirectory(UsersFile());
  }
}

TEST_F(Access, AProtectedModuleAsksThePasswordAgain) {
  SetUser(1, "MARIO", "ROSSO", "PPPP");
  LogInAs("MARIO");
  gAccess.CurrentUserIndex = 1;
  // Another user's name is not accepted; a wrong password is refused; then the right one.
  SetUser(2, "ANNA", "VERDE");
  Type("ANNA", "VERDE");
  Type("MARIO", "ROSA");
  Type("MARIO", "ROSSO");
  EXPECT_TRUE(CheckModuleAccess(3, true, true));
  EXPECT_EQ(offered_, (std::vector<std::string>{"MARIO", "ANNA", "MARIO"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Password non corretta"}));
  EXPECT_EQ(gAccess.CurrentUserIndex, 1);
  EXPECT_EQ(gAccess.CurrentUserName, "MARIO");

  // Cancelling refuses.
  ui::Scripted().Clear();
  Cancel();
  EXPECT_FALSE(CheckModuleAccess(3, true, true));
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Utente non autorizzato all'utilizzo del modulo \"Tabella dei Materiali\""}));

  // The administrator's password opens it too, and the check then stands for him.
  Type("AMMINISTRATORE", "TORV PEL");
  EXPECT_TRUE(CheckModuleAccess(4, true, false));
  EXPECT_EQ(gAccess.CurrentUserIndex, kAdminUserIndex);
  EXPECT_EQ(gAccess.CurrentUserName, "MARIO");
}

// --- The login at start and after a pause

TEST_F(Access, FiveFailedAttemptsCloseTheProgram) {
  SetUser(1, "MARIO", "ROSSO");
  gAccess.AccessStartPolicy = true;
  ASSERT_TRUE(SaveAccessUsers());
  for (int i = 0; i < 6; ++i) Type("MARIO", "ROSA");
  EXPECT_FALSE(AccessLogin(false));
  EXPECT_EQ(offered_.size(), 5u);
  EXPECT_EQ(answers_.size(), 1u) << "no sixth attempt";
  const std::string error = "15/01/2026 10:30:00 - ERRORE: MARIO\r\n";
  EXPECT_EQ(test::ReadBytes(LogFile()), error + error + error + error + error);
  EXPECT_EQ(gAccess.CurrentUserIndex, 0);
}

TEST_F(Access, ALoginAfterFailuresLogsEveryAttempt) {
  SetUser(1, "MARIO", "ROSSO");
  gAccess.AccessStartPolicy = true;
  ASSERT_TRUE(SaveAccessUsers());
  gAccess = {};
  gAccess.CurrentUserName = "ANNA";
  Type("NESSUNO", "X");
  Type("MARIO", "ROSA");
  Type("MARIO", "ROSSO");
  EXPECT_TRUE(AccessLogin(false));
  // The name typed at one attempt is offered at the next.
  EXPECT_EQ(offered_, (std::vector<std::string>{"ANNA", "NESSUNO", "MARIO"}));
  EXPECT_EQ(gAccess.CurrentUserName, "MARIO");
  EXPECT_EQ(gAccess.CurrentUserIndex, 1);
  EXPECT_EQ(test::ReadBytes(LogFile()), test::CrLf({"15/01/2026 10:30:00 - ERRORE: NESSUNO",
                                                    "15/01/2026 10:30:00 - ERRORE: MARIO",
                                                    "15/01/2026 10:30:00 - Inizio: MARIO"}));
}

TEST_F(Access, APauseAsksEvenWithAccessControlOffAndLogsAsPause) {
  SetUser(1, "MARIO", "ROSSO");
  ASSERT_TRUE(SaveAccessUsers());
  EXPECT_TRUE(AccessLogin(false));
  EXPECT_TRUE(offered_.empty());
  Type("MARIO", "ROSSO");
  EXPECT_TRUE(AccessLogin(true));
  EXPECT_EQ(test::ReadBytes(LogFile()), test::CrLf({"15/01/2026 10:30:00 - Pausa: MARIO"}));
}

TEST_F(Access, ACancelledPromptEndsTheLoginAndLogsNothing) {
  gAccess.AccessStartPolicy = true;
  ASSERT_TRUE(SaveAccessUsers());
  Cancel();
  Type("AMMINISTRATORE", "TORV PEL");
  EXPECT_FALSE(AccessLogin(false));
  EXPECT_EQ(offered_.size(), 1u);
  EXPECT_FALSE(fs::FileExists(LogFile()));
}

// A users file deleted, or a work folder pointed away from it, while access
// control is on lets nobody in, the administrator's default password
// included: the login says why without a prompt and the log keeps it, at
// start and after a pause alike; the administrator's own login (the
// access-control window, a password confirmed again) is refused the same.
TEST_F(Access, WithoutItsUsersFileAccessControlLetsNobodyIn) {
  const std::string refusal = "ERRORE: File degli utenti non trovato: " + AccessUsersFilePath() +
                              "\nNessuno pu\xF2 accedere finch\xE9 il file degli utenti non \xE8 rimesso al suo posto";
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause);
    ui::Scripted().Clear();
    gMessages = {};
    fs::DeleteFile(LogFile());
    offered_.clear();
    answers_.clear();
    gGlinou.AccessPolicyCopy = true;
    Type("AMMINISTRATORE", "TORV PEL");
    EXPECT_FALSE(AccessLogin(pause));
    EXPECT_TRUE(offered_.empty()) << "no prompt";
    EXPECT_NE(gAccess.CurrentUserName, "AMMINISTRATORE");
    EXPECT_FALSE(gAccess.AdminLoggedIn);
    EXPECT_EQ(Messages(), (std::vector<std::string>{refusal}));
    EXPECT_EQ(test::ReadBytes(LogFile()),
              test::CrLf({"15/01/2026 10:30:00 - ERRORE: File degli utenti non trovato: " + AccessUsersFilePath()}));
    EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
    EXPECT_EQ(gDatPwo.LastLoginRefusal, 4);
    ui::Scripted().Clear();
    gMessages = {};  // an error repeated at once is shown once
    EXPECT_FALSE(AskAdministrator());
    gMessages = {};
    gAccess.CurrentUserName = "MARIO";
    EXPECT_FALSE(ConfirmUserPassword());
    EXPECT_TRUE(offered_.empty()) << "nothing asked";
    EXPECT_EQ(Messages(), (std::vector<std::string>{refusal, refusal}));
  }
  // With the file in its folder nothing is said; with access control off a
  // missing file is a folder where access control was never set up: the
  // administrator sets it up with the default password.
  ui::Scripted().Clear();
  gGlinou.AccessPolicyCopy = false;
  LoadAccessUsers();
  gAccess.AccessStartPolicy = true;
  ASSERT_TRUE(SaveAccessUsers());
  Type("AMMINISTRATORE", "TORV PEL");
  EXPECT_TRUE(AccessLogin(false));
  gAccess.AccessStartPolicy = false;
  fs::DeleteFile(UsersFile());
  Type("AMMINISTRATORE", "TORV PEL");
  EXPECT_TRUE(AccessLogin(true));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Access, TheLogIsSkippedSilentlyWhenItCannotBeWritten) {
  gFolders.ArchiveFolder = ".Manca";
  AppendAccessLog("Fine:  MARIO");
  EXPECT_TRUE(Messages().empty());
  gFolders.ArchiveFolder = ".Archivi";
  AppendAccessLog("Fine:  MARIO");
  EXPECT_EQ(test::ReadBytes(LogFile()), "15/01/2026 10:30:00 - Fine:  MARIO\r\n");
}

// --- The users file

TEST_F(Access, TheFileKeepsItsLayoutOfScrambledLines) {
  SetUser(1, "MARIO", "ROSSO", "LPNB");
  gDatPwo.Users[0].FullName = "Rossi Mario";
  gAccess.AccessStartPolicy = true;
  gAccess.AccessAfterOptPolicy = 2;
  ASSERT_TRUE(SaveAccessUsers());
  const std::string bytes = test::ReadBytes(UsersFile());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(ScrambleText(bytes.substr(start, end - start)));
  EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
  ASSERT_EQ(lines.size(), 503u);
  EXPECT_EQ(lines[0], "LPNB");
  EXPECT_EQ(lines[1], "Rossi Mario");
  EXPECT_EQ(lines[2], "MARIO");
  EXPECT_EQ(lines[3].rfind("$argon2id$", 0), 0u) << "a hash, not the password";
  EXPECT_EQ(lines[4], "Si Bool");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[9], "Si Bool") << "an empty slot is active";
  EXPECT_EQ(lines[500], "") << "the administrator still has the default password";
  EXPECT_EQ(lines[501], "Si Bool");
  EXPECT_EQ(lines[502], "2");

  gAccess = {};
  LoadAccessUsers();
  EXPECT_TRUE(gAccess.AccessStartPolicy);
  EXPECT_EQ(gAccess.AccessAfterOptPolicy, 2);
  EXPECT_EQ(gDatPwo.Users[0].Rights, "LPNB");
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSO", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

// Every way of finding the password in the file that a scrambling of a few
// bytes would allow: as it stands, XOR-ed with any one byte, or scrambled with
// the key from any of its positions.
void ExpectNotRecoverable(const std::string& bytes, const std::string& password) {
  for (int k = 0; k < 256; ++k) {
    std::string x = password;
    for (char& c : x) c = static_cast<char>(c ^ k);
    EXPECT_EQ(bytes.find(x), std::string::npos) << password << " xor " << k;
  }
  for (int shift = 0; shift < 13; ++shift) {
    const std::string scrambled = ScrambleText(std::string(static_cast<std::size_t>(shift), ' ') + password);
    EXPECT_EQ(bytes.find(scrambled.substr(static_cast<std::size_t>(shift))), std::string::npos)
        << password << " scrambled from " << shift;
  }
}

TEST_F(Access, TheFileHoldsNoPasswordInARecoverableForm) {
  SetUser(1, "MARIO", "ROSSOFUOCO");
  SetUser(2, "ANNA", "VERDEMARE");
  GridData grid;
  FillAccessUsersGrid(grid);
  TAccessDialogValues values = MakeAccessDialogValues();
  values.ChangeAdminPassword = true;
  values.OldAdminPassword = "TORV PEL";
  values.NewAdminPassword1 = values.NewAdminPassword2 = "CHIAVEMAESTRA";
  ASSERT_TRUE(StoreAccessDialog(grid, values));
  const std::string bytes = test::ReadBytes(UsersFile());
  ASSERT_FALSE(bytes.empty());
  for (const char* p : {"ROSSOFUOCO", "VERDEMARE", "CHIAVEMAESTRA"}) ExpectNotRecoverable(bytes, p);

  LoadAccessUsers();
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSOFUOCO", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "CHIAVEMAESTRA", false));
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

TEST_F(Access, TwoUsersWithOnePasswordGetDifferentHashes) {
  SetUser(1, "MARIO", "ROSSO");
  SetUser(2, "ANNA", "ROSSO");
  EXPECT_NE(gDatPwo.Users[0].Password, gDatPwo.Users[1].Password);
}

TEST_F(Access, AFileOfTheOlderFormIsHashedOnTheFirstVerifiedLogin) {
  const std::string old = OldUsersFile({{1, "LLLL", "Rossi Mario", "MARIO", "ROSSOFUOCO", true},
                                        {2, "LBLB", "Verdi Anna", "ANNA", "VERDEMARE", true},
                                        {3, "LLLL", "Neri Luca", "LUCA", "", true}},
                                       "CHIAVEMAESTRA", true, 1);
  test::WriteBytes(UsersFile(), old);

  // A refused login leaves the file as it was.
  Type("MARIO", "ROSSO");
  Cancel();
  EXPECT_FALSE(AccessLogin(false));
  EXPECT_EQ(test::ReadBytes(UsersFile()), old);

  Type("MARIO", "ROSSOFUOCO");
  EXPECT_TRUE(AccessLogin(false));
  const std::string bytes = test::ReadBytes(UsersFile());
  EXPECT_NE(bytes, old);
  for (const char* p : {"ROSSOFUOCO", "VERDEMARE", "CHIAVEMAESTRA"}) ExpectNotRecoverable(bytes, p);

  // Everybody still gets in with the password he had, and nobody without it.
  gAccess = {};
  LoadAccessUsers();
  EXPECT_TRUE(gAccess.AccessStartPolicy);
  EXPECT_EQ(gAccess.AccessAfterOptPolicy, 1);
  EXPECT_EQ(gDatPwo.Users[1].Rights, "LBLB");
  EXPECT_EQ(gDatPwo.Users[1].FullName, "Verdi Anna");
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSOFUOCO", false));
  EXPECT_TRUE(CheckLogin("ANNA", "VERDEMARE", false));
  EXPECT_FALSE(CheckLogin("ANNA", "ROSSOFUOCO", false));
  EXPECT_TRUE(CheckLogin("LUCA", "", false)) << "a user without a password keeps none";
  EXPECT_FALSE(CheckLogin("LUCA", "X", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "CHIAVEMAESTRA", false));
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

TEST_F(Access, TheAdministratorsOldPasswordIsHashedOnHisLogin) {
  test::WriteBytes(UsersFile(), OldUsersFile({}, "CHIAVEMAESTRA", true, 0));
  LoadAccessUsers();
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "CHIAVEMAESTRA", false));
  ExpectNotRecoverable(test::ReadBytes(UsersFile()), "CHIAVEMAESTRA");
  LoadAccessUsers();
  EXPECT_TRUE(IsPasswordHash(gDatPwo.AdminPassword));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "CHIAVEMAESTRA", false));
}

// A hash whose cost is not the program's own (an edited users file) matches
// nothing, so it cannot hold a login for minutes; the program's own still do.
TEST_F(Access, AHashWithCostsOfItsOwnMatchesNoPassword) {
  ASSERT_GE(sodium_init(), 0);
  const auto hashWith = [](const std::string& password, unsigned long long ops, std::size_t mem) {
    char out[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(out, password.data(), password.size(), ops, mem), 0);
    return std::string(out);
  };
  SetUser(1, "MARIO", "ROSSO");
  SetUser(2, "ANNA", "VERDE");
  gDatPwo.Users[1].Password = hashWith("VERDE", crypto_pwhash_OPSLIMIT_MIN + 3, crypto_pwhash_MEMLIMIT_MIN);
  gDatPwo.AdminPassword = hashWith("CHIAVE", crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN * 2);
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSO", false));
  EXPECT_FALSE(CheckLogin("ANNA", "VERDE", false));
  EXPECT_EQ(gDatPwo.LastLoginRefusal, 2);
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "CHIAVE", false));
  // Refused before the hash is worked out: t=4000 would take a minute.
  gDatPwo.Users[1].Password = "$argon2id$v=19$m=65536,t=4000,p=1$c2FsdHNhbHRzYWx0c2FsdA$"
                              "c2FsdHNhbHRzYWx0c2FsdHNhbHRzYWx0c2FsdHNhbHQ";
  EXPECT_FALSE(CheckLogin("ANNA", "VERDE", false));
}

// A users file cut short (inside a slot, halfway, before its last line or
// inside it) is named as damaged, whether or not the program kept access
// control on: nothing of it is taken, not even the slots that read, and
// nobody gets in, the default administrator's password least of all; the
// file is never written again from what was read.
TEST_F(Access, AUsersFileCutShortIsNamedAsDamagedAndOpensNothing) {
  const std::string whole = OldUsersFile({{1, "LLLL", "Rossi Mario", "MARIO", "ROSSO", true},
                                          {2, "LLLL", "Verdi Anna", "ANNA", "", true}},
                                         "CHIAVEMAESTRA", true, 2);
  const auto lineEnd = [&whole](int lines) {
    std::size_t cut = 0;
    for (int i = 0; i < lines; ++i) cut = whole.find("\r\n", cut) + 2;
    return cut;
  };
  const std::string refusal = "ERRORE: File degli utenti danneggiato: " + AccessUsersFilePath() +
                              "\nNessuno pu\xF2 accedere finch\xE9 il file degli utenti non \xE8 rimesso al suo posto";
  for (const std::size_t cut : {lineEnd(8), lineEnd(100), lineEnd(502), lineEnd(501) + 3}) {
    for (const bool copy : {false, true}) {
      SCOPED_TRACE(std::to_string(cut) + (copy ? " kept on" : " kept off"));
      ui::Scripted().Clear();
      gMessages = {};
      offered_.clear();
      answers_.clear();
      gGlinou.AccessPolicyCopy = copy;
      const std::string damaged = whole.substr(0, cut);
      test::WriteBytes(UsersFile(), damaged);
      LoadAccessUsers();
      EXPECT_EQ(gDatPwo.UsersFile, TUsersFileState::kDamaged);
      EXPECT_TRUE(IsAccessControlOn());
      EXPECT_EQ(gDatPwo.Users[0], TAccessUser{}) << "nothing of it taken";
      for (const auto& [name, password] : std::vector<std::pair<std::string, std::string>>{
               {"AMMINISTRATORE", "TORV PEL"}, {"AMMINISTRATORE", ""}, {"AMMINISTRATORE", "CHIAVEMAESTRA"},
               {"MARIO", "ROSSO"}}) {
        EXPECT_FALSE(CheckLogin(name, password, false)) << name << " " << password;
        EXPECT_EQ(gDatPwo.LastLoginRefusal, 4);
      }
      Type("AMMINISTRATORE", "TORV PEL");
      EXPECT_FALSE(AccessLogin(false));
      EXPECT_TRUE(offered_.empty());
      EXPECT_EQ(Messages(), (std::vector<std::string>{refusal}));
      EXPECT_FALSE(SaveAccessUsers());
      EXPECT_EQ(test::ReadBytes(UsersFile()), damaged);
    }
  }
  // The whole file reads as it is.
  test::WriteBytes(UsersFile(), whole);
  LoadAccessUsers();
  EXPECT_EQ(gDatPwo.UsersFile, TUsersFileState::kWhole);
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSO", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "CHIAVEMAESTRA", false));
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

// An empty administrator line in a whole file is the default password (an
// administrator who never changed it), never an empty one.
TEST_F(Access, AnEmptyAdministratorLineIsTheDefaultPassword) {
  test::WriteBytes(UsersFile(), OldUsersFile({}, "", true, 0));
  LoadAccessUsers();
  EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

TEST_F(Access, AMissingFileLeavesTheDefaults) {
  SetUser(1, "MARIO", "ROSSO");
  gAccess.AccessStartPolicy = true;
  gAccess.AccessAfterOptPolicy = 2;
  gDatPwo.AdminPassword = *MakeStoredPassword("ALTRA");
  LoadAccessUsers();
  EXPECT_EQ(gDatPwo.Users[0], TAccessUser{});
  EXPECT_FALSE(gAccess.AccessStartPolicy);
  EXPECT_EQ(gAccess.AccessAfterOptPolicy, 0);
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

// --- Names and rights

TEST(AccessNames, RightStatesModuleNamesAndRights) {
  struct Case {
    std::string text, state;
  } states[] = {{"L", "Libero"},  {"lx", "Libero"},  {"P", "Protetto"},    {"N", "No modifica"},
                {"n", "No modifica"}, {"B", "Bloccato"}, {"", "Bloccato"}, {" L", "Bloccato"}};
  for (const Case& c : states) EXPECT_EQ(RightStateName(c.text), c.state) << c.text;
  EXPECT_EQ(RightsFromStates({"Libero", "Protetto", "No modifica", "Bloccato"}), "LPNB");
  EXPECT_EQ(RightsFromStates({"", "Bloccato", "", ""}), "LBLL");

  EXPECT_EQ(AccessModuleName(1), "Avvia Ottimizzazione");
  EXPECT_EQ(AccessModuleName(4), "Prezzi e Analisi Costi");
  EXPECT_EQ(AccessModuleName(0), "");
  EXPECT_EQ(AccessModuleName(5), "");

  gDatPwo.Users[4].UserName = "MARIO";
  gDatPwo.Users[4].Rights = "LPNB";
  gDatPwo.Users[6].UserName = "MARIO";
  gDatPwo.Users[6].Rights = "BBBB";
  EXPECT_EQ(UserRights("MARIO"), "LPNB" + std::string(78, ' '));
  EXPECT_EQ(UserRights("ANNA"), std::string(78, ' '));
  EXPECT_EQ(UserRights(" "), std::string(78, ' '));
  EXPECT_TRUE(IsAdminName("AMMINISTRATORE"));
  // The login prompt turns what is typed into capitals: the name is compared so.
  EXPECT_TRUE(IsAdminName("Amministratore"));
  EXPECT_FALSE(IsAdminName("AMMINISTRATOR"));
}

// --- The administrator's window as data

TEST_F(Access, TheUsersGridShowsWhetherAPasswordIsSetNeverThePassword) {
  SetUser(1, "MARIO", "ROSSO", "LPNB");
  SetUser(2, "ANNA", "", "", false);
  GridData grid;
  FillAccessUsersGrid(grid);
  ASSERT_EQ(grid.RowCount(), 101);
  EXPECT_EQ(grid.RowTexts(0), (std::vector<std::string>{"N.", "Cognome e Nome", "Nome Utente", "Password",
                                                        "Attivo S/N", "Tipo Accesso"}));
  EXPECT_EQ(grid.RowTexts(1), (std::vector<std::string>{"01", "Utente MARIO", "MARIO", "********", "S", "LPNB"}));
  EXPECT_EQ(grid.RowTexts(2), (std::vector<std::string>{"02", "Utente ANNA", "ANNA", "", " ", ""}));
  EXPECT_EQ(grid.Cell(0, 99), "99");
  EXPECT_EQ(grid.Cell(0, 100), "100");
  EXPECT_EQ(grid.Cell(4, 100), "S");
}

// --- Two copies of the program on one folder

// The user names of slots 1 to 3 in the tables.
std::vector<std::string> FirstUserNames() {
  return {gDatPwo.Users[0].UserName, gDatPwo.Users[1].UserName, gDatPwo.Users[2].UserName};
}

// Each copy in the administrator's window: this one read the users, the
// other one added ANNA and saved, this one adds BRUNO and presses "Ok". The
// save asks before it replaces the other copy's file: "Si" replaces it, "No"
// stores nothing and reads it again, "Annulla" stores nothing. After "No"
// BRUNO typed again is stored beside ANNA, unasked.
TEST_F(Access, AUsersFileAnotherCopySavedMeanwhileIsReplacedOnlyWhenTheUserSaysSo) {
  SetUser(1, "MARIO", "ROSSO");
  ASSERT_TRUE(SaveAccessUsers());
  const std::string ours = test::ReadBytes(UsersFile());
  SetUser(2, "ANNA", "VERDE");
  ASSERT_TRUE(SaveAccessUsers());
  const std::string theirs = test::ReadBytes(UsersFile());
  const auto addBruno = [](GridData& grid, int row) {
    grid.SetCell(kUserColUserName, row, "BRUNO");
    grid.SetCell(kUserColActive, row, "S");
    grid.SetCell(kUserColRights, row, "LLLL");
  };
  struct Case {
    int answer;
    bool stored, reread;
    std::vector<std::string> held;
    std::vector<std::string> onDisk;  // at the end: after "No", with BRUNO typed again and stored
  };
  const Case cases[] = {
      {ui::kCancel, false, false, {"MARIO", "", ""}, {"MARIO", "ANNA", ""}},
      {ui::kNo, false, true, {"MARIO", "ANNA", ""}, {"MARIO", "ANNA", "BRUNO"}},
      {ui::kYes, true, false, {"MARIO", "BRUNO", ""}, {"MARIO", "BRUNO", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    test::WriteBytes(UsersFile(), ours);
    LoadAccessUsers();
    GridData grid;
    FillAccessUsersGrid(grid);
    const TAccessDialogValues values = MakeAccessDialogValues();
    test::WriteBytes(UsersFile(), theirs);
    addBruno(grid, 2);
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(c.answer);
    bool reread = !c.reread;

    EXPECT_EQ(StoreAccessDialog(grid, values, &reread), c.stored);
    EXPECT_EQ(reread, c.reread);
    const std::vector<std::string> questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(UsersFile()), std::string::npos) << questions[0];
    EXPECT_EQ(FirstUserNames(), c.held);
    if (c.answer == ui::kNo) {
      FillAccessUsersGrid(grid);
      addBruno(grid, 3);
      ui::Scripted().Clear();
      EXPECT_TRUE(StoreAccessDialog(grid, MakeAccessDialogValues()));
      EXPECT_TRUE(ui::Scripted().shown.empty());
    }
    LoadAccessUsers();
    EXPECT_EQ(FirstUserNames(), c.onDisk);
    EXPECT_TRUE(CheckLogin("MARIO", "ROSSO", false));
  }
}

// The passwords of an older installation become hashes at the first login
// that verifies one, in the users file as it is then: a user another copy
// added meanwhile stays; a password another copy changed meanwhile is not
// put back. So for a user's login and for the administrator's.
TEST_F(Access, TheHashOfAnOldPasswordKeepsWhatAnotherCopySavedMeanwhile) {
  const OldUser mario{1, "LLLL", "Rossi Mario", "MARIO", "ROSSOFUOCO", true};
  const OldUser anna{2, "LLLL", "Verdi Anna", "ANNA", "VERDEMARE", true};
  struct Case {
    std::string name, password;
  } cases[] = {{"MARIO", "ROSSOFUOCO"}, {"AMMINISTRATORE", "CHIAVEMAESTRA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(UsersFile(), OldUsersFile({mario}, "CHIAVEMAESTRA", true, 0));
    LoadAccessUsers();
    test::WriteBytes(UsersFile(), OldUsersFile({mario, anna}, "CHIAVEMAESTRA", true, 0));
    ASSERT_TRUE(CheckLogin(c.name, c.password, false));
    ExpectNotRecoverable(test::ReadBytes(UsersFile()), c.password);
    LoadAccessUsers();
    EXPECT_EQ(FirstUserNames(), (std::vector<std::string>{"MARIO", "ANNA", ""}));
    EXPECT_TRUE(CheckLogin(c.name, c.password, false));
    EXPECT_TRUE(CheckLogin("ANNA", "VERDEMARE", false));

    test::WriteBytes(UsersFile(), OldUsersFile({mario}, "CHIAVEMAESTRA", true, 0));
    LoadAccessUsers();
    OldUser changed = mario;
    changed.password = *MakeStoredPassword("NUOVA");
    const std::string theirs = OldUsersFile({changed}, *MakeStoredPassword("NUOVA"), true, 0);
    test::WriteBytes(UsersFile(), theirs);
    ASSERT_TRUE(CheckLogin(c.name, c.password, false)) << "checked against the users this copy read";
    EXPECT_EQ(test::ReadBytes(UsersFile()), theirs);
  }
  EXPECT_TRUE(Messages().empty());
}

// Each copy in the access-control window of its own: a close writes the
// access setting only when this copy changed it and nobody else stored one
// since. This copy's "Ok" with "Libero" as it was, then the other copy turns
// it on: this copy's close leaves it on. This copy turns it on, then the
// other copy turns it off: this copy's close leaves it off.
TEST_F(Access, NoCloseTakesBackTheAccessSettingTheOtherCopyStoredLater) {
  gFolders.SysFolder = tmp_.Path();
  const std::string state = tmp_.File(kSessionStateName);
  for (const bool here : {false, true}) {
    SCOPED_TRACE(here);
    ReadSessionState();
    gGlinou.AccessPolicyCopy = false;
    ASSERT_TRUE(WriteSessionState());
    ReadSessionState();
    ASSERT_TRUE(SaveAccessUsers());
    LoadAccessUsers();
    GridData grid;
    FillAccessUsersGrid(grid);
    TAccessDialogValues values = MakeAccessDialogValues();
    values.StartControlled = here;
    ASSERT_TRUE(StoreAccessDialog(grid, values));
    EXPECT_EQ(ReadTextLines(state)->at(39), here ? "1" : "0") << "stored at once";
    // The other copy's window and close.
    std::vector<std::string> lines = *ReadTextLines(state);
    lines.at(39) = here ? "0" : "1";
    test::WriteBytes(state, test::CrLf(lines));
    SaveShutdownSettings();
    EXPECT_EQ(ReadTextLines(state)->at(39), here ? "0" : "1");
  }
}

TEST_F(Access, OkWithoutChangesKeepsEveryUserAbleToLogIn) {
  test::WriteBytes(UsersFile(), OldUsersFile({{1, "LLLL", "Rossi Mario", "MARIO", "ROSSOFUOCO", true},
                                              {2, "LLLL", "Neri Luca", "LUCA", "", true}},
                                             "CHIAVEMAESTRA", false, 0));
  LoadAccessUsers();
  SetUser(3, "ANNA", "VERDEMARE");
  GridData grid;
  FillAccessUsersGrid(grid);
  ASSERT_TRUE(StoreAccessDialog(grid, MakeAccessDialogValues()));
  EXPECT_FALSE(gGlinou.AccessPolicyCopy);
  LoadAccessUsers();
  EXPECT_TRUE(CheckLogin("MARIO", "ROSSOFUOCO", false));
  EXPECT_TRUE(CheckLogin("LUCA", "", false));
  EXPECT_TRUE(CheckLogin("ANNA", "VERDEMARE", false));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "CHIAVEMAESTRA", false));
  ExpectNotRecoverable(test::ReadBytes(UsersFile()), "ROSSOFUOCO");
}

TEST_F(Access, TheWindowsValuesGoToTheirLinesOfTheFile) {
  SetUser(1, "MARIO", "ROSSO");
  SetUser(2, "ANNA", "VERDE");
  GridData grid;
  FillAccessUsersGrid(grid);
  grid.SetCell(kUserColFullName, 3, "  Bianchi Ugo ");
  grid.SetCell(kUserColUserName, 3, " ugo ");
  grid.SetCell(kUserColActive, 3, "s");
  grid.SetCell(kUserColRights, 3, " LLPN ");
  grid.SetCell(kUserColActive, 2, "");
  TAccessDialogValues values = MakeAccessDialogValues();
  values.NewPasswords[3] = " giallo ";
  values.NewPasswords[1] = "";  // removes Mario's password
  values.StartControlled = true;
  values.AfterOptItem = 2;
  ASSERT_TRUE(StoreAccessDialog(grid, values));
  EXPECT_TRUE(gGlinou.AccessPolicyCopy);

  gAccess = {};
  LoadAccessUsers();
  EXPECT_TRUE(gAccess.AccessStartPolicy);
  EXPECT_EQ(gAccess.AccessAfterOptPolicy, 2);
  const TAccessUser& ugo = gDatPwo.Users[2];
  EXPECT_EQ(ugo.FullName, "Bianchi Ugo");
  EXPECT_EQ(ugo.UserName, "UGO");
  EXPECT_EQ(ugo.Rights, "LLPN");
  EXPECT_TRUE(ugo.Active);
  EXPECT_TRUE(CheckLogin("UGO", "GIALLO", false));
  EXPECT_TRUE(CheckLogin("MARIO", "", false));
  EXPECT_FALSE(CheckLogin("MARIO", "ROSSO", false));
  EXPECT_FALSE(CheckLogin("ANNA", "VERDE", false));
  EXPECT_EQ(gDatPwo.LastLoginRefusal, 3);
}

TEST_F(Access, TheAdministratorsPasswordChangesOnlyWithTheOldOneAndTwoEqualNewOnes) {
  struct Case {
    std::string old, new1, new2;
    bool changed;
    std::vector<std::string> shown;
  } cases[] = {
      {"TORV PEL", "NUOVA", "NUOVA", true, {}},
      {"torv pel ", "nuova", "NUOVA ", true, {}},
      {"SBAGLIATA", "NUOVA", "NUOVA", false, {"ERRORE: Password non riconosciuta"}},
      {"TORV PEL", "NUOVA", "NUOVE", false, {"ERRORE: Le nuove password non coincidono"}},
      {"SBAGLIATA", "NUOVA", "NUOVE", false, {"ERRORE: Password non riconosciuta"}},
      // An empty new password would let anyone in under the name.
      {"TORV PEL", "", "", false, {"ERRORE: La nuova password non pu\xF2 essere vuota"}},
      {"TORV PEL", "  ", " ", false, {"ERRORE: La nuova password non pu\xF2 essere vuota"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old + "/" + c.new1 + "/" + c.new2);
    ui::Scripted().Clear();
    gMessages = {};
    LoadAccessUsers();
    GridData grid;
    FillAccessUsersGrid(grid);
    grid.SetCell(kUserColUserName, 1, "MARIO");
    TAccessDialogValues values = MakeAccessDialogValues();
    values.ChangeAdminPassword = true;
    values.OldAdminPassword = c.old;
    values.NewAdminPassword1 = c.new1;
    values.NewAdminPassword2 = c.new2;
    // A change that cannot be made is named and stores nothing else either.
    EXPECT_EQ(StoreAccessDialog(grid, values), c.changed);
    EXPECT_EQ(Messages(), c.shown);
    EXPECT_EQ(fs::FileExists(UsersFile()), c.changed);
    LoadAccessUsers();
    EXPECT_EQ(CheckLogin("AMMINISTRATORE", "NUOVA", false), c.changed);
    EXPECT_EQ(CheckLogin("AMMINISTRATORE", "TORV PEL", false), !c.changed);
    EXPECT_FALSE(CheckLogin("AMMINISTRATORE", "", false));
    fs::DeleteFile(UsersFile());
  }
  // Unticked, the fields count for nothing.
  GridData grid;
  FillAccessUsersGrid(grid);
  TAccessDialogValues values = MakeAccessDialogValues();
  values.OldAdminPassword = "TORV PEL";
  values.NewAdminPassword1 = values.NewAdminPassword2 = "NUOVA";
  ASSERT_TRUE(StoreAccessDialog(grid, values));
  EXPECT_TRUE(CheckLogin("AMMINISTRATORE", "TORV PEL", false));
}

TEST_F(Access, AskAdministratorKeepsTheCurrentUserIndex) {
  gAccess.CurrentUserIndex = 7;
  Type("AMMINISTRATORE", "TORV PEL");
  EXPECT_TRUE(AskAdministrator());
  EXPECT_EQ(offered_, (std::vector<std::string>{"AMMINISTRATORE"}));
  EXPECT_EQ(gAccess.CurrentUserIndex, 7);
  // A wrong password is named as such; another name, or no answer, is not
  // the administrator.
  Type("AMMINISTRATORE", "X");
  EXPECT_FALSE(AskAdministrator());
  Type("MARIO", "TORV PEL");
  EXPECT_FALSE(AskAdministrator());
  Cancel();
  EXPECT_FALSE(AskAdministrator());
  EXPECT_EQ(gAccess.CurrentUserIndex, 7);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Password non corretta",
                                                  "ERRORE: Accesso consentito al solo Amministratore"}))
      << "the repeat within 3 seconds is not shown again";
}

// Only the first row of a name could log in: "Ok" refuses a name given twice,
// whatever its case and blanks, names every row of it and stores nothing.
TEST_F(Access, AUserNameGivenTwiceIsRefusedNamingItsRows) {
  SetUser(1, "ANNA", "VERDE");
  SetUser(2, "LUCA", "UNO");
  ASSERT_TRUE(SaveAccessUsers());
  const std::string before = test::ReadBytes(UsersFile());
  GridData grid;
  FillAccessUsersGrid(grid);
  grid.SetCell(kUserColUserName, 4, "anna");
  grid.SetCell(kUserColUserName, 5, " Luca ");
  grid.SetCell(kUserColUserName, 9, "ANNA");
  EXPECT_FALSE(StoreAccessDialog(grid, MakeAccessDialogValues()));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Nome Utente gi\xE0 assegnato a un'altra riga\n"
                                                  "riga 1: ANNA\nriga 4: ANNA\nriga 9: ANNA\n"
                                                  "riga 2: LUCA\nriga 5: LUCA"}));
  EXPECT_EQ(test::ReadBytes(UsersFile()), before);
  // Renamed, the table is stored and both log in.
  grid.SetCell(kUserColUserName, 4, "");
  grid.SetCell(kUserColUserName, 5, "LUCA2");
  grid.SetCell(kUserColUserName, 9, "ANNA2");
  ASSERT_TRUE(StoreAccessDialog(grid, MakeAccessDialogValues()));
  LoadAccessUsers();
  EXPECT_TRUE(CheckLogin("ANNA", "VERDE", false));
  EXPECT_EQ(gDatPwo.Users[8].UserName, "ANNA2");
}

TEST_F(Access, WithoutALoginPromptTheLoginIsRefused) {
  SetAskLoginDialog(nullptr);
  gAccess.AccessStartPolicy = true;
  ASSERT_TRUE(SaveAccessUsers());
  EXPECT_FALSE(AccessLogin(false));
}

}  // namespace
}  // namespace talvem
