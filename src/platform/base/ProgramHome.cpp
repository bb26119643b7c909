#include "platform/base/ProgramHome.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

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

namespace {

bool CopyMissingFiles(const std::string& fromFolder, const std::string& toFolder) {
  bool ok = true;
  const std::string from = WithSlash(fromFolder);
  const std::string to = WithSlash(toFolder);
  for (const std::string& name : fs::ListFiles(from)) {
    if (fs::FileExists(to + name)) continue;
    if (!fs::CreateDirectories(to) || !fs::CopyFile(from + name, to + name)) ok = false;
  }
  for (const std::string& folder : fs::ListFolders(from))
    if (!CopyMissingFiles(from + folder, to + folder)) ok = false;
  return ok;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// The shipped files that the program reads from its data folder.
bool IsDataFile(const std::string& name) {
  return EqualsNoCase(name, "Dizionario.dat") || EndsWithNoCase(name, ".fpi") || EndsWithNoCase(name, ".fpL");
}

}  // namespace

std::string ProgramDataFolder(const std::string& programFolder) {
  const std::string data = WithSlash(programFolder) + "Dati/";
  return fs::DirectoryExists(data) ? data : WithSlash(programFolder);
}

bool SeedProgramFolder(const std::string& shippedFolder, const std::string& programFolder) {
  if (!fs::DirectoryExists(shippedFolder)) return true;
  bool ok = true;
  const std::string from = WithSlash(shippedFolder);
  const std::string to = WithSlash(programFolder);
  const std::string data = ProgramDataFolder(programFolder);
  for (const std::string& name : fs::ListFiles(from)) {
    const std::string target = (IsDataFile(name) ? data : to) + name;
    if (fs::FileExists(target)) continue;
    if (!fs::CreateDirectories(IsDataFile(name) ? data : to) || !fs::CopyFile(from + name, target))
      ok = false;
  }
  for (const std::string& folder : fs::ListFolders(from))
    if (!CopyMissingFiles(from + folder, (folder == "Archivi" ? data : to) + folder)) ok = false;
  return ok;
}

bool SeedArchiveLanguage(const std::string& shippedFolder, const std::string& programFolder, bool english) {
  const std::string italian = WithSlash(shippedFolder) + "Archivi/";
  const std::string englishTwins = WithSlash(shippedFolder) + "Archivi_en/";
  const std::string to = ProgramDataFolder(programFolder) + "Archivi/";
  if (!fs::DirectoryExists(englishTwins)) return true;
  bool ok = true;
  for (const std::string& name : fs::ListFiles(englishTwins)) {
    const auto wanted = ReadBinaryFile((english ? englishTwins : italian) + name);
    const auto other = ReadBinaryFile((english ? italian : englishTwins) + name);
    const auto current = ReadBinaryFile(to + name);
    if (!current && !LastRefusedLink().empty()) ok = false;
    if (!wanted || !other || !current || *current != *other || *current == *wanted) continue;
    if (!WriteFileAtomic(to + name, *wanted, WriteDurability::kDurable)) ok = false;
  }
  return ok;
}

}  // namespace talvem
