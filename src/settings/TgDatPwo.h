#pragma once
// Access control: up to 100 users with their rights on four modules, and the
// administrator, kept in "QelPkey.dat" in the archive folder; the login at
// start and after a pause, the module checks, and the access log "QelLog.dat".
//
// Passwords are kept as salted slow hashes (argon2id through libsodium) of
// the trimmed, upper-cased password, never as the password. A line of an older
// installation that still holds the password itself is compared as it stands
// and replaced by a hash as soon as it has been verified once.
//
// The login prompt is installed by the windows library (SetAskLoginDialog);
// without it the prompt answers as if the user had cancelled it. The
// administrator's window is settings/ui/TgDatPwo.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/FilePath.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"
#include "settings/SettingsServices.h"

namespace talvem {

inline constexpr const char* kAccessUsersFileName = "QelPkey.dat";
inline constexpr const char* kAccessLogFileName = "QelLog.dat";
inline constexpr int kAccessModuleCount = 4;
inline constexpr int kAccessFileLineCount = 503;
inline constexpr const char* kAdminUserName = "AMMINISTRATORE";
// What the users grid shows for a user who has a password.
inline constexpr const char* kPasswordSetMark = "********";

// The users and gDatPwo are in core/TgDatPwo_Users.h.

// --- The users file

// XOR of each character with the digits of "9031278810359" in turn, a result
// below 32 leaving the character as it was; its own inverse.
std::string ScrambleText(const std::string& text);
std::string AccessUsersFilePath();
std::string AccessLogFilePath();
// The defaults (no users, the default administrator password, free start),
// then the file when it reads whole (gDatPwo.UsersFile tells). Of a file cut
// short or unreadable nothing is taken, and access control counts as on.
// The file as read is what the next save of the table compares with.
void LoadAccessUsers();
// Whether the file reads whole as a users file: all its lines, the start
// setting a flag and the setting after a run a number.
bool IsWholeUsersFile(const FilePath& path);
// Logins can be checked: access control is off, or the users file read
// whole. While access control is on, a users file missing or damaged opens
// nothing to anyone, the administrator's default password included.
bool UsersFileOpensLogins();
// Empty when logins can be checked; else the file named with what is wrong
// ("File degli utenti non trovato: <path>" or "... danneggiato: <path>").
std::string UsersFileProblem();
// Writes the whole file from the tables; a password still in an older
// installation's form is hashed first. A failure is reported and gives
// false; so does a file that was read damaged (nothing is written).
bool SaveAccessUsers();

// --- Passwords

// Trimmed and upper-cased, as the login prompt gives it.
std::string NormalisePassword(const std::string& text);
// The stored form of a new password: its hash, or empty when the text is
// empty (no password). nullopt when the hash could not be made.
std::optional<std::string> MakeStoredPassword(const std::string& normalised);
bool IsPasswordHash(const std::string& stored);
// True when the typed (normalised) password is the one stored.
bool PasswordMatches(const std::string& stored, const std::string& typed);

// --- Users, rights and checks

// Access control asks for a login: at start, or after the users file was
// deleted while the program kept the setting.
bool IsAccessControlOn();
// "AMMINISTRATORE" or its translation.
bool IsAdminName(const std::string& name);
bool IsAdminPassword(const std::string& password);
// "Libero", "Protetto", "No modifica" for a first letter L, P, N (any case),
// else "Bloccato".
std::string RightStateName(const std::string& text);
// The translated module name; empty for a number outside 1..4.
std::string AccessModuleName(int module);
// The rights text of the first slot holding the name, followed by 78 blanks.
std::string UserRights(const std::string& name);
// Sets CurrentUserIndex and LastLoginRefusal; with showMessage a refusal is
// shown as an error. A password verified in an older installation's form
// makes the users file, as it is on disk, keep every such password as its
// hash, its other lines as they are. The administrator's name with another
// password than his is the user a slot holds under that name, if any (an
// earlier version's table).
bool CheckLogin(const std::string& name, const std::string& password, bool showMessage);
// The current user's password asked again; true at once with access control off.
bool ConfirmUserPassword();
// The administrator's login; a wrong password shows "Password non corretta",
// any other refusal "Accesso consentito al solo Amministratore"; a users
// file that opens no login is named before anything is asked.
// CurrentUserIndex is kept.
bool AskAdministrator();

// --- The login prompt

// After "OK" true, with the name and the password trimmed and upper-cased;
// otherwise false with both unchanged.
bool AskLogin(std::string& name, std::string& password);
using AskLoginDialog = std::function<bool(std::string& name, std::string& password)>;
void SetAskLoginDialog(AskLoginDialog dialog);

// --- The administrator's window, as data

// The columns of the users grid.
enum TAccessUserCol { kUserColNumber, kUserColFullName, kUserColUserName, kUserColPassword, kUserColActive, kUserColRights };
inline constexpr int kAccessUserColCount = 6;

// Headings and rows 1..100 of the users grid from the tables: the password
// column shows kPasswordSetMark or nothing, never a password.
void FillAccessUsersGrid(GridData& grid);

struct TAccessDialogValues {
  // By row of the users grid (1..100): the stored form of the row's password,
  // and a new password typed in the grid, which replaces it (an empty text
  // removes it).
  std::vector<std::string> StoredPasswords = std::vector<std::string>(kAccessUserCount + 1);
  std::vector<std::optional<std::string>> NewPasswords = std::vector<std::optional<std::string>>(kAccessUserCount + 1);
  bool StartControlled = false;  // " Accesso iniziale al programma " not on its first item
  int AfterOptItem = 0;          // item of " A fine ottimizzazione chiedere l'accesso con password "
  bool ChangeAdminPassword = false;
  std::string OldAdminPassword;
  std::string NewAdminPassword1;
  std::string NewAdminPassword2;
};

// The values of the window as the tables and settings give them.
TAccessDialogValues MakeAccessDialogValues();
// "Ok" of the window: the tables from the grid and the values, then the file
// and AccessPolicyCopy, under the busy cursor. False (nothing stored) when a
// row is given the administrator's name or a name another row holds (the
// rows are named), when the administrator's password is to change and the
// old one is wrong or the new ones differ (named), when a password could not
// be hashed or the file not written. A row the table already held
// under his name (stored by an earlier version) is stored as it is and named
// for renaming. A users file another copy saved since this copy last read
// or wrote it asks first: "Si" replaces it, "No" stores nothing and reads it
// again (reread then set: the window shows the file), "Annulla" stores
// nothing. The access setting goes into the state file at once
// (StoreAccessPolicy).
bool StoreAccessDialog(const GridData& users, const TAccessDialogValues& values, bool* reread = nullptr);
// The rights text from the module grid's states: the first letter of each,
// "L" for an empty one.
std::string RightsFromStates(const std::vector<std::string>& states);

}  // namespace talvem
