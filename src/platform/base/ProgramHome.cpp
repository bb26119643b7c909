#include "platform/base/ProgramHome.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/base/FileSystem.h"
#include "platform/base/OwnFolder.h"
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

// What a walk over the delivered files is given: each file (its path in the
// shipped folder, the folder it goes to, open, that folder's path and the
// file's name), and each delivered folder that could not be reached.
struct SeedWalk {
  bool make = false;  // the folders are made when missing
  std::function<void(const std::string&, const OwnFolder&, const std::string&, const std::string&)> file;
  std::function<void(const std::string&)> folderNotReached;
};

// Each delivered file below a folder, with the folder the program reads it
// from (to, for a file of a sub-folder), each sub-folder reached in the one
// before it as itself.
void EachFileBelow(const std::string& from, const OwnFolder& to, const std::string& toPath, const SeedWalk& walk) {
  for (const std::string& name : fs::ListFiles(from)) walk.file(from + name, to, toPath, name);
  for (const std::string& folder : fs::ListFolders(from)) {
    const OwnFolder sub = to.Sub(folder, walk.make ? OwnFolder::Make::kWhenMissing : OwnFolder::Make::kNo);
    if (sub.Ok())
      EachFileBelow(from + folder + "/", sub, toPath + folder + "/", walk);
    else
      walk.folderNotReached(toPath + folder);
  }
}

// Each delivered file where the program reads it: the archive, the import
// sets and the dictionary in the data folder, everything else in the same
// place below the program folder. The program folder, its data folder and
// the work folder "Archivi" are followed as set (a person may put them on
// another disk); every other delivered folder is the program's own, made and
// reached as itself, a link there refused (named by folderNotReached).
void EachSeededFile(const std::string& shippedFolder, const std::string& programFolder, const SeedWalk& walk) {
  if (!fs::DirectoryExists(shippedFolder)) return;
  const std::string from = WithSlash(shippedFolder);
  const std::string to = WithSlash(programFolder);
  const std::string dataPath = ProgramDataFolder(programFolder);
  const OwnFolder home(to);
  const OwnFolder data(dataPath);
  if (!home.Ok() || !data.Ok()) {
    walk.folderNotReached(home.Ok() ? dataPath : to);
    return;
  }
  for (const std::string& name : fs::ListFiles(from)) {
    const bool inData = IsDataFile(name);
    walk.file(from + name, inData ? data : home, inData ? dataPath : to, name);
  }
  const OwnFolder::Make make = walk.make ? OwnFolder::Make::kWhenMissing : OwnFolder::Make::kNo;
  for (const std::string& folder : fs::ListFolders(from)) {
    const bool archive = folder == "Archivi";
    const OwnFolder sub = archive ? data.Sub(folder, make, true) : home.Sub(folder, make);
    const std::string subPath = (archive ? dataPath : to) + folder;
    if (sub.Ok())
      EachFileBelow(from + folder + "/", sub, subPath + "/", walk);
    else
      walk.folderNotReached(subPath);
  }
}

}  // namespace

std::string ProgramDataFolder(const std::string& programFolder) {
  const std::string data = WithSlash(programFolder) + "Dati/";
  return fs::DirectoryExists(data) ? data : WithSlash(programFolder);
}

const std::vector<std::string>& DeliveredFolders() {
  static const std::vector<std::string> folders = {"Help",       "Help_en",      "Manuale",   "Manuale_L",
                                                   "Manuale_en", "Manuale_L_en", "Archivi_en"};
  return folders;
}

bool SeedProgramFolder(const std::string& shippedFolder, const std::string& programFolder) {
  bool ok = true;
  SeedWalk walk;
  walk.make = true;
  walk.file = [&ok](const std::string& source, const OwnFolder& folder, const std::string&, const std::string& name) {
    // A link there is no file of the user's, nor one to write through.
    if (folder.LinkAt(name)) {
      ok = false;
      return;
    }
    if (folder.Has(name)) return;
    const std::optional<std::string> bytes = ReadBinaryFile(source);
    if (!bytes || !folder.Write(name, *bytes)) ok = false;
  };
  // Nothing is made or written through a delivered folder that is a link.
  walk.folderNotReached = [&ok](const std::string&) { ok = false; };
  EachSeededFile(shippedFolder, programFolder, walk);
  return ok;
}

std::vector<std::string> LinksAtSeededNames(const std::string& shippedFolder, const std::string& programFolder) {
  std::vector<std::string> links;
  SeedWalk walk;
  walk.file = [&links](const std::string&, const OwnFolder& folder, const std::string& path, const std::string& name) {
    if (folder.LinkAt(name)) links.push_back(path + name);
  };
  walk.folderNotReached = [&links](const std::string& path) {
    if (!LastRefusedLink().empty()) links.push_back(path);
  };
  EachSeededFile(shippedFolder, programFolder, walk);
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
