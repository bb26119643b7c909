// The users file of access control: read, a login tried, written, read and
// written the same.
#include "FuzzHarness.h"
#include "platform/base/TextFile.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"

namespace talvem::fuzz {

// Returns 0 on every path; the round-trip checks run only after a first save succeeds and produces
// a file that does not read as Unicode.
int Users(const std::uint8_t* data, std::size_t size) {
  if (size > 40000) return 0;
  FreshProgram();
  gDatPwo.LowHashLimits = true;
  const std::string path = AccessUsersFilePath();
  WriteInput(path, data, size);
  LoadAccessUsers();
  // Only the first user with a non-empty name tries a login, then a fixed name does, so the login
  // code runs on whatever the file loaded.
  for (const TAccessUser& user : gDatPwo.Users)
    if (!user.UserName.empty()) {
      CheckLogin(user.UserName, "PASSWORD", false);
      break;
    }
  CheckLogin("AMMINISTRATORE", "PASSWORD", false);
  // Reloading after the logins makes the first save start from the file as read.
  LoadAccessUsers();
  if (!SaveAccessUsers()) return 0;
  const auto once = ReadBinaryFile(path);
  if (!once || ReadsAsUnicode(*once)) return 0;
  LoadAccessUsers();
  TALVEM_FUZZ_CHECK("users", SaveAccessUsers(), "a saved file cannot be saved again");
  TALVEM_FUZZ_CHECK("users", ReadBinaryFile(path) == once, "save, load, save changes the file");
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Users)
