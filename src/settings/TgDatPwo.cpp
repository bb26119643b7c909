#include "settings/TgDatPwo.h"

#include <sodium.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/SaveConflict.h"
#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

constexpr const char* kScrambleKey = "9031278810359";
constexpr const char* kFlagYes = "Si Bool";
constexpr const char* kFlagNo = "No Bool";
constexpr int kRightsPadding = 78;

constexpr const char* kModuleNames[kAccessModuleCount] = {
    "Avvia Ottimizzazione",
    "Parametri del Programma",
    "Tabella dei Materiali",
    "Prezzi e Analisi Costi",
};

AskLoginDialog& Dialog() {
  static AskLoginDialog dialog;
  return dialog;
}

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The file is always in the system code page, so its bytes are taken as they
// stand: scrambled text may look like UTF-8 by chance.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(bytes.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::string FlagLine(bool flag) { return flag ? kFlagYes : kFlagNo; }

// A password line written by an older installation: the password itself.
bool IsClearPassword(const std::string& stored) { return !stored.empty() && !IsPasswordHash(stored); }

// The cost of the program's own hashes.
unsigned long long HashOpsLimit() {
  return gDatPwo.LowHashLimits ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
}
std::size_t HashMemLimit() {
  return gDatPwo.LowHashLimits ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

std::optional<std::string> HashPassword(const std::string& password) {
  if (!SodiumReady()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), HashOpsLimit(), HashMemLimit()) != 0)
    return std::nullopt;
  return std::string(out);
}

void ReportNotSaved() { ShowErrorTrDetail("Salvataggio:", " " + AccessUsersFilePath()); }

// The administrator's name in every language the dictionary gives it and in
// the interface language, trimmed and in capitals, as a user name is held.
std::vector<std::string> AdminNamesInEveryLanguage() {
  std::vector<std::string> names = TranslationsInEveryLanguage(kAdminUserName);
  names.push_back(Translate(kAdminUserName));
  for (std::string& name : names) name = UpperTrim(name);
  return names;
}

bool IsReservedUserName(const std::string& name, const std::vector<std::string>& adminNames) {
  const std::string held = UpperTrim(name);
  return !held.empty() && std::find(adminNames.begin(), adminNames.end(), held) != adminNames.end();
}

// The rows of every user name the grid holds more than once, each as
// "riga N: NAME" on a line of its own, grouped by name.
std::string RepeatedUserNames(const GridData& users) {
  std::vector<std::pair<std::string, std::vector<int>>> names;
  for (int k = 1; k <= kAccessUserCount; ++k) {
    const std::string name = UpperTrim(users.Cell(kUserColUserName, k));
    if (name.empty()) continue;
    const auto it = std::find_if(names.begin(), names.end(), [&name](const auto& n) { return n.first == name; });
    if (it == names.end())
      names.push_back({name, {k}});
    else
      it->second.push_back(k);
  }
  std::string text;
  for (const auto& [name, rows] : names) {
    if (rows.size() < 2) continue;
    for (const int k : rows) text += "\n" + Translate("riga") + " " + std::to_string(k) + ": " + name;
  }
  return text;
}

const TAccessUser* FindUser(const std::string& name) {
  for (const TAccessUser& user : gDatPwo.Users)
    if (user.UserName == name) return &user;
  return nullptr;
}

// The login of a user's slot: refusal 2 or 3, or 0 with CurrentUserIndex set.
bool CheckUserSlot(const TAccessUser& user, const std::string& password, bool& migrate) {
  if (!user.Active) {
    // Refused as inactive whatever the password, so it need not be checked.
    gDatPwo.LastLoginRefusal = 3;
  } else if (!PasswordMatches(user.Password, password)) {
    gDatPwo.LastLoginRefusal = 2;
  } else {
    gAccess.CurrentUserIndex = static_cast<int>(&user - gDatPwo.Users.data()) + 1;
    migrate = IsClearPassword(user.Password);
  }
  return gDatPwo.LastLoginRefusal == 0;
}

// The busy cursor while passwords are hashed; off again before any message.
class TBusyCursor {
 public:
  TBusyCursor() { ui::Current().SetBusyCursor(true); }
  ~TBusyCursor() { Release(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
  void Release() {
    if (on_) ui::Current().SetBusyCursor(false);
    on_ = false;
  }

 private:
  bool on_ = true;
};

}  // namespace

// --- The users file

std::string ScrambleText(const std::string& text) {
  // Byte by byte in the code page, so that the users files of older
  // installations read the same, and always reversible.
  std::string out = text;
  std::size_t p = 0;
  for (char& c : out) {
    if (p >= 13) p = 0;
    const unsigned x = static_cast<unsigned char>(kScrambleKey[p]) ^ static_cast<unsigned char>(c);
    if (x >= 32) c = static_cast<char>(x);
    ++p;
  }
  return out;
}

std::string AccessUsersFilePath() { return GetArchiveFilePath(kAccessUsersFileName); }
std::string AccessLogFilePath() { return GetArchiveFilePath(kAccessLogFileName); }

namespace {

// The lines of a users file that reads whole: every line there, the start
// setting a flag and the setting after a run a number. A file cut short
// loses its last lines, these among them. nullopt otherwise.
std::optional<std::vector<std::string>> WholeUsersLines(const FilePath& path) {
  const std::optional<std::string> bytes = ReadBinaryFile(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines = SplitLines(*bytes);
  if (static_cast<int>(lines.size()) < kAccessFileLineCount) return std::nullopt;
  for (std::string& l : lines) l = ScrambleText(l);
  const std::string& start = lines[kAccessFileLineCount - 2];
  bool bad = false;
  ParseIntFlag(lines[kAccessFileLineCount - 1], bad);
  if ((start != kFlagYes && start != kFlagNo) || bad) return std::nullopt;
  return lines;
}

}  // namespace

bool IsWholeUsersFile(const FilePath& path) { return WholeUsersLines(path).has_value(); }

void LoadAccessUsers() {
  gDatPwo.Users.assign(kAccessUserCount, TAccessUser{});
  gDatPwo.AdminPassword.clear();
  gAccess.AccessStartPolicy = false;
  gAccess.AccessAfterOptPolicy = 0;
  const std::string path = AccessUsersFilePath();
  const std::optional<std::vector<std::string>> lines = WholeUsersLines(path);
  if (!lines) {
    // Nothing of a file cut short is taken, not even as a default: it may
    // have held access control on, and an administrator's password of his
    // own. It counts as on, and opens nothing until it is put back whole.
    gDatPwo.UsersFile = fs::FileExists(path) ? TUsersFileState::kDamaged : TUsersFileState::kMissing;
    if (gDatPwo.UsersFile == TUsersFileState::kDamaged) gAccess.AccessStartPolicy = true;
    RememberFiles({path});
    return;
  }
  RememberFiles({path});
  gDatPwo.UsersFile = TUsersFileState::kWhole;
  // Lines are numbered from 1.
  const auto line = [&lines](int n) { return (*lines)[static_cast<std::size_t>(n - 1)]; };
  for (int k = 1; k <= kAccessUserCount; ++k) {
    TAccessUser& user = gDatPwo.Users[static_cast<std::size_t>(k - 1)];
    user.Rights = line(5 * k - 4);
    user.FullName = line(5 * k - 3);
    user.UserName = line(5 * k - 2);
    user.Password = line(5 * k - 1);
    user.Active = line(5 * k) == kFlagYes;
  }
  // An empty line keeps the default password, never an empty one.
  gDatPwo.AdminPassword = line(501);
  gAccess.AccessStartPolicy = line(502) == kFlagYes;
  gAccess.AccessAfterOptPolicy = static_cast<std::int32_t>(ParseIntQuiet(line(503)));
}

bool UsersFileOpensLogins() { return !IsAccessControlOn() || gDatPwo.UsersFile == TUsersFileState::kWhole; }

namespace {

// What is wrong with the users file, as the log keeps it (untranslated) or
// as a message says it.
std::string UsersFileProblemText(bool translated) {
  if (UsersFileOpensLogins()) return {};
  const char* what = gDatPwo.UsersFile == TUsersFileState::kMissing ? "File degli utenti non trovato"
                                                                    : "File degli utenti danneggiato";
  return (translated ? Translate(what) : std::string(what)) + ": " + AccessUsersFilePath();
}

// The refusal of every login while the users file cannot vouch for anyone:
// the file named, and what opens the program again.
void ShowUsersFileProblem() {
  ShowError(UsersFileProblemText(true) + "\n" +
            Translate("Nessuno pu\xF2 accedere finch\xE9 il file degli utenti non \xE8 rimesso al suo posto"));
}

}  // namespace

std::string UsersFileProblem() { return UsersFileProblemText(true); }

namespace {

// SaveAccessUsers without its message.
bool WriteAccessUsers() {
  // A file that did not read whole is never written from what was read of
  // it. (A missing one is written only after a login, which access control
  // on refuses.)
  if (gDatPwo.UsersFile == TUsersFileState::kDamaged) return false;
  // Passwords of an older installation still in the clear are hashed first.
  for (TAccessUser& user : gDatPwo.Users) {
    if (!IsClearPassword(user.Password)) continue;
    const std::optional<std::string> hash = HashPassword(user.Password);
    if (!hash) return false;
    user.Password = *hash;
  }
  if (IsClearPassword(gDatPwo.AdminPassword)) {
    const std::optional<std::string> hash = HashPassword(gDatPwo.AdminPassword);
    if (!hash) return false;
    gDatPwo.AdminPassword = *hash;
  }
  std::vector<std::string> lines;
  lines.reserve(kAccessFileLineCount);
  for (const TAccessUser& user : gDatPwo.Users) {
    lines.push_back(user.Rights);
    lines.push_back(user.FullName);
    lines.push_back(user.UserName);
    lines.push_back(user.Password);
    lines.push_back(FlagLine(user.Active));
  }
  lines.push_back(gDatPwo.AdminPassword);
  lines.push_back(FlagLine(gAccess.AccessStartPolicy));
  lines.push_back(FormatNum(0, false, gAccess.AccessAfterOptPolicy));
  for (std::string& l : lines) l = ScrambleText(l);
  if (!WriteTextLines(AccessUsersFilePath(), lines)) return false;
  RememberFiles({AccessUsersFilePath()});
  return true;
}

// The passwords still in an older installation's form replaced by their
// hashes in the users file as it is on disk now (each user's line 5k-1 and
// the administrator's line 501): those lines alone, so that nothing another
// copy saved meanwhile is lost, and each keeps its password. A file that no
// longer reads whole is not written.
void HashClearPasswordsOnDisk() {
  const std::string path = AccessUsersFilePath();
  std::optional<std::vector<std::string>> lines = WholeUsersLines(path);
  if (!lines) return;
  std::vector<int> passwordLines;
  for (int k = 1; k <= kAccessUserCount; ++k) passwordLines.push_back(5 * k - 1);
  passwordLines.push_back(501);
  bool changed = false;
  for (const int n : passwordLines) {
    std::string& line = (*lines)[static_cast<std::size_t>(n - 1)];
    if (!IsClearPassword(line)) continue;
    const std::optional<std::string> hash = HashPassword(line);
    if (!hash) return;
    line = *hash;
    changed = true;
  }
  if (!changed) return;
  // The file as this copy knows it stays known after its own change.
  const bool asKnown = FilesChangedByOthers({path}).empty();
  for (std::string& l : *lines) l = ScrambleText(l);
  if (!WriteTextLines(path, *lines)) {
    ReportNotSaved();
    return;
  }
  if (asKnown) RememberFiles({path});
}

}  // namespace

bool SaveAccessUsers() {
  if (WriteAccessUsers()) return true;
  ReportNotSaved();
  return false;
}

// --- Passwords

std::string NormalisePassword(const std::string& text) { return UpperTrim(text); }

std::optional<std::string> MakeStoredPassword(const std::string& normalised) {
  if (normalised.empty()) return std::string();
  return HashPassword(normalised);
}

bool IsPasswordHash(const std::string& stored) {
  return stored.rfind("$argon2id$", 0) == 0 || stored.rfind("$argon2i$", 0) == 0;
}

bool PasswordMatches(const std::string& stored, const std::string& typed) {
  if (!IsPasswordHash(stored)) return stored == typed;
  if (!SodiumReady()) return false;
  // A hash carries its own cost: one made with other limits than the
  // program's (an edited users file) could hold a login for minutes. It
  // matches no password.
  if (crypto_pwhash_str_needs_rehash(stored.c_str(), HashOpsLimit(), HashMemLimit()) != 0) return false;
  return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

// --- Users, rights and checks

bool IsAccessControlOn() { return gAccess.AccessStartPolicy || gGlinou.AccessPolicyCopy; }

// The prompt gives the name in capitals, the translation is written as a name.
bool IsAdminName(const std::string& name) {
  return name == kAdminUserName || UpperText(name) == UpperText(Translate(kAdminUserName));
}

bool IsAdminPassword(const std::string& password) {
  if (gDatPwo.AdminPassword.empty()) return password == gAccess.AdminDefaultPassword;
  return PasswordMatches(gDatPwo.AdminPassword, password);
}

std::string RightStateName(const std::string& text) {
  switch (text.empty() ? ' ' : UpperChar(text[0])) {
    case 'L': return "Libero";
    case 'P': return "Protetto";
    case 'N': return "No modifica";
    default: return "Bloccato";
  }
}

std::string AccessModuleName(int module) {
  if (module < 1 || module > kAccessModuleCount) return {};
  return Translate(kModuleNames[module - 1]);
}

std::string UserRights(const std::string& name) {
  const std::string padding(kRightsPadding, ' ');
  if (IsBlank(name)) return padding;
  const TAccessUser* user = FindUser(name);
  return user ? user->Rights + padding : padding;
}

bool CheckLogin(const std::string& name, const std::string& password, bool showMessage) {
  gAccess.CurrentUserIndex = 0;
  gDatPwo.LastLoginRefusal = 0;
  bool migrate = false;
  if (!UsersFileOpensLogins()) {
    // Nothing vouches for a password, the administrator's default included.
    gDatPwo.LastLoginRefusal = 4;
    if (showMessage) ShowUsersFileProblem();
    return false;
  }
  if (IsBlank(name)) {
    gDatPwo.LastLoginRefusal = 1;
  } else if (IsAdminName(name)) {
    if (IsAdminPassword(password)) {
      gAccess.CurrentUserIndex = kAdminUserIndex;
      migrate = IsClearPassword(gDatPwo.AdminPassword);
    } else if (const TAccessUser* user = FindUser(name)) {
      // A user stored under the administrator's name by an earlier version
      // still gets in with his own password and rights, until renamed.
      CheckUserSlot(*user, password, migrate);
    } else {
      gDatPwo.LastLoginRefusal = 2;
    }
  } else if (const TAccessUser* user = FindUser(name); !user) {
    gDatPwo.LastLoginRefusal = 1;
  } else {
    CheckUserSlot(*user, password, migrate);
  }
  if (migrate) HashClearPasswordsOnDisk();

  static constexpr const char* kRefusals[] = {"", "Nome inesistente", "Password non corretta",
                                              "Utente non autorizzato"};
  if (showMessage && gDatPwo.LastLoginRefusal != 0) ShowErrorTr(kRefusals[gDatPwo.LastLoginRefusal]);
  return gDatPwo.LastLoginRefusal == 0;
}

namespace {

// The letter of the module in the logged-in user's rights; a blank when none.
char ModuleRightLetter(int module) {
  const std::string rights = UserRights(gAccess.CurrentUserName);
  return module >= 1 && module <= static_cast<int>(rights.size()) ? UpperChar(rights[static_cast<std::size_t>(module - 1)])
                                                                  : ' ';
}

}  // namespace

bool ModuleFree(int module) {
  return !IsAccessControlOn() || gAccess.AdminLoggedIn || ModuleRightLetter(module) == 'L';
}

bool CheckModuleAccess(int module, bool editing, bool showMessage) {
  if (!IsAccessControlOn() || gAccess.AdminLoggedIn) return true;
  const char letter = ModuleRightLetter(module);
  bool granted = false;
  switch (letter) {
    case 'P': granted = ConfirmUserPassword(); break;
    case 'N': granted = !editing; break;
    case 'L': granted = true; break;
    default: break;
  }
  if (!granted && showMessage)
    ShowMsg(Translate("Utente non autorizzato all'utilizzo del modulo \"") + AccessModuleName(module) + "\"");
  return granted;
}

bool ConfirmUserPassword() {
  if (!IsAccessControlOn()) return true;
  if (!UsersFileOpensLogins()) {
    ShowUsersFileProblem();
    return false;
  }
  std::string name = gAccess.CurrentUserName;
  for (;;) {
    std::string password;
    if (!AskLogin(name, password)) return false;
    if (name != gAccess.CurrentUserName && !IsAdminName(name)) continue;
    if (!CheckLogin(name, password, true)) continue;
    // The administrator's name vouches for another user only with his password.
    if (name == gAccess.CurrentUserName || gAccess.CurrentUserIndex == kAdminUserIndex) return true;
    ShowErrorTr("Password non corretta");
  }
}

bool AccessLogin(bool pause) {
  LoadAccessUsers();
  if (!IsAccessControlOn() && !pause) return true;
  CloseWaitWindow();
  // Without its users file whole nobody logs in, the administrator's default
  // password included: a file deleted or cut short, or a work folder moved
  // away from it, is told and kept in the log.
  if (!UsersFileOpensLogins()) {
    AppendAccessLog("ERRORE: " + UsersFileProblemText(false));
    ShowUsersFileProblem();
    return false;
  }
  std::string name = gAccess.CurrentUserName;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::string password;
    if (!AskLogin(name, password)) return false;
    if (CheckLogin(name, password, true)) {
      gAccess.CurrentUserName = name;
      gAccess.LoggedIn = true;
      gAccess.AdminLoggedIn = gAccess.CurrentUserIndex == kAdminUserIndex;
      AppendAccessLog((pause ? "Pausa: " : "Inizio: ") + name);
      // A user whose name an earlier version let him share with the
      // administrator learns why it must change.
      if (!gAccess.AdminLoggedIn && IsReservedUserName(name, AdminNamesInEveryLanguage()))
        ShowMsg(Translate("Nome Utente riservato all'Amministratore") + ": " + name + "\n" +
                Translate("Chiedere all'Amministratore di assegnare un altro Nome Utente"));
      return true;
    }
    AppendAccessLog("ERRORE: " + name);
  }
  return false;
}

bool AskAdministrator() {
  if (!UsersFileOpensLogins()) {
    ShowUsersFileProblem();
    return false;
  }
  const int keep = gAccess.CurrentUserIndex;
  std::string name = kAdminUserName;
  std::string password;
  // A user slot under his name (an earlier version's table) is not him.
  const bool admin = AskLogin(name, password) && IsAdminName(name);
  const bool ok = admin && CheckLogin(kAdminUserName, password, false) && gAccess.CurrentUserIndex == kAdminUserIndex;
  if (!ok) ShowErrorTr(admin ? "Password non corretta" : "Accesso consentito al solo Amministratore");
  gAccess.CurrentUserIndex = keep;
  return ok;
}

void AppendAccessLog(const std::string& text) { AppendLogLine(text, AccessLogFilePath(), true); }

// --- The login prompt

bool AskLogin(std::string& name, std::string& password) {
  if (!Dialog()) return false;
  std::string typedName = name;
  std::string typedPassword;
  if (!Dialog()(typedName, typedPassword)) return false;
  name = UpperTrim(typedName);
  password = NormalisePassword(typedPassword);
  return true;
}

void SetAskLoginDialog(AskLoginDialog dialog) { Dialog() = std::move(dialog); }

// --- The administrator's window, as data

void FillAccessUsersGrid(GridData& grid) {
  grid.SetSize(kAccessUserColCount, kAccessUserCount + 1);
  grid.SetCell(kUserColNumber, 0, "N.");
  grid.SetCell(kUserColFullName, 0, Translate("Cognome e Nome"));
  grid.SetCell(kUserColUserName, 0, Translate("Nome Utente"));
  grid.SetCell(kUserColPassword, 0, Translate("Password"));
  grid.SetCell(kUserColActive, 0, Translate("Attivo S/N"));
  grid.SetCell(kUserColRights, 0, Translate("Tipo Accesso"));
  for (int k = 1; k <= kAccessUserCount; ++k) {
    const TAccessUser& user = gDatPwo.Users[static_cast<std::size_t>(k - 1)];
    grid.SetCell(kUserColNumber, k, (k < 10 ? "0" : "") + std::to_string(k));
    grid.SetCell(kUserColFullName, k, user.FullName);
    grid.SetCell(kUserColUserName, k, user.UserName);
    grid.SetCell(kUserColPassword, k, user.Password.empty() ? "" : kPasswordSetMark);
    grid.SetCell(kUserColActive, k, BoolToYesBlank(user.Active));
    grid.SetCell(kUserColRights, k, user.Rights);
  }
}

TAccessDialogValues MakeAccessDialogValues() {
  TAccessDialogValues values;
  for (int k = 1; k <= kAccessUserCount; ++k)
    values.StoredPasswords[static_cast<std::size_t>(k)] = gDatPwo.Users[static_cast<std::size_t>(k - 1)].Password;
  // As the program has it: the setting kept with the program's state counts
  // too (a users file deleted, or another copy's older setting).
  values.StartControlled = IsAccessControlOn();
  values.AfterOptItem = gAccess.AccessAfterOptPolicy;
  return values;
}

bool StoreAccessDialog(const GridData& users, const TAccessDialogValues& values, bool* reread) {
  if (reread) *reread = false;
  // The administrator is nobody's user name: a user holding it would be
  // taken for him once the language gives his name. A row an earlier
  // version stored under it is kept, so that nothing else waits for it, and
  // named for renaming.
  const std::vector<std::string> adminNames = AdminNamesInEveryLanguage();
  std::string reserved, kept;
  for (int k = 1; k <= kAccessUserCount; ++k) {
    const std::string name = UpperTrim(users.Cell(kUserColUserName, k));
    if (!IsReservedUserName(name, adminNames)) continue;
    const bool stored = UpperTrim(gDatPwo.Users[static_cast<std::size_t>(k - 1)].UserName) == name;
    (stored ? kept : reserved) += "\n" + Translate("riga") + " " + std::to_string(k) + ": " + name;
  }
  if (!reserved.empty()) {
    ShowError(Translate("Nome Utente riservato all'Amministratore") + reserved);
    return false;
  }
  // Only the first row of a name could ever log in: a name is given once.
  if (const std::string repeated = RepeatedUserNames(users); !repeated.empty()) {
    ShowError(Translate("Nome Utente gi\xE0 assegnato a un'altra riga") + repeated);
    return false;
  }
  // A password change that cannot be made keeps the window open, named.
  if (values.ChangeAdminPassword) {
    if (!IsAdminPassword(NormalisePassword(values.OldAdminPassword))) {
      ShowErrorTr("Password non riconosciuta");
      return false;
    }
    if (NormalisePassword(values.NewAdminPassword1) != NormalisePassword(values.NewAdminPassword2)) {
      ShowErrorTr("Le nuove password non coincidono");
      return false;
    }
    // An empty one would open the program to anyone who types the name.
    if (NormalisePassword(values.NewAdminPassword1).empty()) {
      ShowErrorTr("La nuova password non pu\xF2 essere vuota");
      return false;
    }
  }
  // Another copy's save since this window read the file is not replaced
  // unasked: "No" reads it again (the window shows it), "Annulla" saves nothing.
  switch (AskSaveConflict({AccessUsersFilePath()})) {
    case TSaveConflict::kKeepTheirs:
      LoadAccessUsers();
      if (reread) *reread = true;
      return false;
    case TSaveConflict::kCancel:
      return false;
    default:
      break;
  }
  TBusyCursor busy;
  // Everything is made first, so that a password that cannot be hashed
  // changes nothing.
  std::vector<TAccessUser> table(kAccessUserCount);
  for (int k = 1; k <= kAccessUserCount; ++k) {
    const auto row = static_cast<std::size_t>(k);
    TAccessUser& user = table[row - 1];
    user.FullName = TrimText(users.Cell(kUserColFullName, k));
    user.UserName = UpperTrim(users.Cell(kUserColUserName, k));
    user.Active = IsYes(users.Cell(kUserColActive, k));
    user.Rights = TrimText(users.Cell(kUserColRights, k));
    if (row < values.NewPasswords.size() && values.NewPasswords[row]) {
      const std::optional<std::string> stored = MakeStoredPassword(NormalisePassword(*values.NewPasswords[row]));
      if (!stored) {
        busy.Release();
        ReportNotSaved();
        return false;
      }
      user.Password = *stored;
    } else if (row < values.StoredPasswords.size()) {
      user.Password = values.StoredPasswords[row];
    }
  }
  std::string admin = gDatPwo.AdminPassword;
  if (values.ChangeAdminPassword) {
    const std::optional<std::string> hash = HashPassword(NormalisePassword(values.NewAdminPassword1));
    if (!hash) {
      busy.Release();
      ReportNotSaved();
      return false;
    }
    admin = *hash;
  }
  gDatPwo.Users = std::move(table);
  gDatPwo.AdminPassword = admin;
  gAccess.AccessStartPolicy = values.StartControlled;
  if (values.AfterOptItem >= 0) gAccess.AccessAfterOptPolicy = values.AfterOptItem;
  const bool written = WriteAccessUsers();
  busy.Release();
  if (!written) {
    ReportNotSaved();
    return false;
  }
  StoreAccessPolicy(gAccess.AccessStartPolicy);
  if (!kept.empty())
    ShowMsg(Translate("Nome Utente riservato all'Amministratore") + kept + "\n" +
            Translate("Assegnare un altro Nome Utente"));
  return true;
}

std::string RightsFromStates(const std::vector<std::string>& states) {
  std::string rights;
  for (const std::string& state : states) rights += state.empty() ? 'L' : state[0];
  return rights;
}

}  // namespace talvem
