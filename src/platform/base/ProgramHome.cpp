#include "platform/base/ProgramHome.h"

#include <cstdlib>

#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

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

std::string ShippedFilesFolder() { return WithSlash(fs::ExecutableDirectory()) + "share/"; }

bool SeedProgramFolder(const std::string& shippedFolder, const std::string& programFolder) {
  if (!fs::DirectoryExists(shippedFolder)) return true;
  bool ok = true;
  const std::string from = WithSlash(shippedFolder);
  const std::string to = WithSlash(programFolder);
  for (const std::string& name : fs::ListFiles(from)) {
    if (fs::FileExists(to + name)) continue;
    if (!fs::CreateDirectories(to) || !fs::CopyFile(from + name, to + name)) ok = false;
  }
  for (const std::string& folder : fs::ListFolders(from))
    if (!SeedProgramFolder(from + folder, to + folder)) ok = false;
  return ok;
}

bool SeedArchiveLanguage(const std::string& shippedFolder, const std::string& programFolder, bool english) {
  const std::string italian = WithSlash(shippedFolder) + "Archivi/";
  const std::string englishTwins = WithSlash(shippedFolder) + "Archivi_en/";
  const std::string to = WithSlash(programFolder) + "Archivi/";
  if (!fs::DirectoryExists(englishTwins)) return true;
  bool ok = true;
  for (const std::string& name : fs::ListFiles(englishTwins)) {
    const auto wanted = ReadBinaryFile((english ? englishTwins : italian) + name);
    const auto other = ReadBinaryFile((english ? italian : englishTwins) + name);
    const auto current = ReadBinaryFile(to + name);
    if (!wanted || !other || !current || *current != *other || *current == *wanted) continue;
    if (!WriteFileAtomic(to + name, *wanted)) ok = false;
  }
  return ok;
}

}  // namespace talvem
