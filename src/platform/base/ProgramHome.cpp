#include "platform/base/ProgramHome.h"

#include <cstdlib>

#include "platform/base/FileSystem.h"

namespace talvem {
namespace {
std::string WithSlash(std::string p) {
  if (!p.empty() && !fs::IsSeparator(p.back())) p += '/';
  return p;
}
}  // namespace

std::string ResolveProgramFolder() {
  if (const char* home = std::getenv("TALVEM_HOME"); home && *home) {
    const std::string dir = fs::FromOsPath(home);
    fs::CreateDirectories(dir);
    return WithSlash(dir);
  }
  const std::string exeDir = fs::ExecutableDirectory();
  if (fs::IsWritableDirectory(exeDir)) return WithSlash(exeDir);
  const std::string user = fs::HomeDirectory() + "/.local/share/talvem";
  fs::CreateDirectories(user);
  return WithSlash(user);
}

}  // namespace talvem
