#pragma once
// The users of access control and the one logged in: the values the rest of
// the program reads (the session keeps the user's name, a new order names its
// operator). Access control itself, with the users file, the passwords, the
// login and the module checks, is settings/TgDatPwo.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr int kAccessUserCount = 100;

// The access-control values other subsystems read.
struct TgAccessState {
  std::string CurrentUserName;  // the logged-in user (also kept in "TgUltima.dat")
  // After a run: 0 no lock, 1 always, 2 when the kind dialog's
  // "Mettere in pausa a fine ottimizzazione" is on.
  std::int32_t AccessAfterOptPolicy = 0;
  bool AccessStartPolicy = false;  // access control at start; shows "Metti in Pausa"
  // Set by every login check: 0 when it failed, else the user's slot (1 to
  // 100) or the administrator's own number, kAdminUserIndex.
  int CurrentUserIndex = 0;
  // The administrator logged in (at start or after a pause): his rights go
  // with this login, never with a name.
  bool AdminLoggedIn = false;
  // Someone logged in during this run of the program: CurrentUserName is then
  // that login; otherwise it is only the name the next login offers (kept
  // from the last use), and nobody is named in the access log.
  bool LoggedIn = false;
  // The administrator's password until one is set in the access-control window.
  std::string AdminDefaultPassword = "TORV PEL";
};
TALVEM_UNIT_STATE(TgAccessState, gAccess);

// CurrentUserIndex of the administrator, who occupies no slot.
inline constexpr int kAdminUserIndex = 101;

struct TAccessUser {
  std::string Rights;  // one letter per module: "L", "P", "N", anything else blocked
  std::string FullName;
  std::string UserName;
  // Stored form: a hash; empty when the user has no password; the password
  // itself on a line of an older installation not yet verified.
  std::string Password;
  bool Active = true;
  friend bool operator==(const TAccessUser&, const TAccessUser&) = default;
};

// How the users file read at the last LoadAccessUsers.
enum class TUsersFileState {
  kWhole,    // read to its last line
  kMissing,  // not there
  kDamaged,  // there, but cut short or not readable: nothing of it was taken
};

struct TgDatPwoState {
  std::vector<TAccessUser> Users = std::vector<TAccessUser>(kAccessUserCount);
  // Stored form of the administrator's password; empty while the default
  // password (gAccess.AdminDefaultPassword) holds.
  std::string AdminPassword;
  // Reason of the last refused login: 1 "Nome inesistente", 2 "Password non
  // corretta", 3 "Utente non autorizzato", 4 the users file missing or
  // damaged while access control is on; 0 after a success.
  int LastLoginRefusal = 0;
  TUsersFileState UsersFile = TUsersFileState::kWhole;
  // The state the "Tutti Liberi"/"Tutti Bloccati" button applies next.
  bool AllRightsToggle = true;
  // Tests: the hash at libsodium's minimum limits instead of the interactive ones.
  bool LowHashLimits = false;
};
TALVEM_UNIT_STATE(TgDatPwoState, gDatPwo);

// The user name of slot 1 to 100; kAdminUserIndex the translated
// "Amministratore"; empty otherwise.
std::string UserNameByIndex(int index);

}  // namespace talvem
