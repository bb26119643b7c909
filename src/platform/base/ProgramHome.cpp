#include "platform/base/ProgramHome.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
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

// Each delivered file below a folder, with the folder the program reads it
// from (to, for a file of a sub-folder).
void EachFileBelow(const std::string& from, const std::string& to,
                   const std::function<void(const std::string&, const std::string&, const std::string&)>& take) {
  for (const std::string& name : fs::ListFiles(from)) take(from + name, to, name);
  for (const std::string& folder : fs::ListFolders(from)) EachFileBelow(from + folder + "/", to + folder + "/", take);
}

// Each delivered file (its path, the folder it goes to and its name) where
// the program reads it: the archive, the import sets and the dictionary in
// the data folder, everything else in the same place below the program folder.
void EachSeededFile(const std::string& shippedFolder, const std::string& programFolder,
                    const std::function<void(const std::string&, const std::string&, const std::string&)>& take) {
  if (!fs::DirectoryExists(shippedFolder)) return;
  const std::string from = WithSlash(shippedFolder);
  const std::string to = WithSlash(programFolder);
  const std::string data = ProgramDataFolder(programFolder);
  for (const std::string& name : fs::ListFiles(from)) take(from + name, IsDataFile(name) ? data : to, name);
  for (const std::string& folder : fs::ListFolders(from))
    EachFileBelow(from + folder + "/", (folder == "Archivi" ? data : to) + folder + "/", take);
}

}  // namespace

std::string ProgramDataFolder(const std::string& programFolder) {
  const std::string data = WithSlash(programFolder) + "Dati/";
  return fs::DirectoryExists(data) ? data : WithSlash(programFolder);
}

bool SeedProgramFolder(const std::string& shippedFolder, const std::string& programFolder) {
  bool ok = true;
  EachSeededFile(shippedFolder, programFolder,
                 [&ok](const std::string& source, const std::string& folder, const std::string& name) {
                   const std::string target = folder + name;
                   // A link there is no file of the user's, nor one to write through.
                   if (fs::LinkAtName(target)) {
                     ok = false;
                     return;
                   }
                   if (fs::NameTaken(target)) return;
                   if (!fs::CreateDirectories(folder) || !fs::CopyFile(source, target)) ok = false;
                 });
  return ok;
}

std::vector<std::string> LinksAtSeededNames(const std::string& shippedFolder, const std::string& programFolder) {
  std::vector<std::string> links;
  EachSeededFile(shippedFolder, programFolder, [&links](const std::string&, const std::string& folder, const std::string& name) {
    if (fs::LinkAtName(folder + name)) links.push_back(folder + name);
  });
  return links;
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
