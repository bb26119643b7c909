#include "core/TgLibrer_OwnFiles.h"

#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/AccessFiles.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// The kind of the name by the registry's entries held in any folder: a
// fixed name first, then an extension.
TOwnFileKind KindOfName(const std::string& name) {
  const OwnName* own = OwnNameAnywhere(name);
  return own && own->Place == OwnNamePlace::kAnyFolder ? own->Kind : TOwnFileKind::kNone;
}

TOwnFileKind KindOfExtension(const std::string& name) {
  const OwnName* own = OwnNameAnywhere(name);
  return own && own->Place == OwnNamePlace::kExtension ? own->Kind : TOwnFileKind::kNone;
}

std::string WithoutTrailingSeparators(std::string folder) {
  while (folder.size() > 1 && fs::IsSeparator(folder.back())) folder.pop_back();
  return folder;
}

bool SameFolder(const std::string& a, const std::string& b) {
  if (IsBlank(a) || IsBlank(b)) return false;
  if (fs::SameFile(a, b)) return true;
  return UpperText(fs::CanonicalPath(WithoutTrailingSeparators(a))) ==
         UpperText(fs::CanonicalPath(WithoutTrailingSeparators(b)));
}

// "Dati/Sys": the settings folder, when it is not the program or data folder.
// A name without a folder lies in the current folder.
bool InSettingsFolder(const std::string& path) {
  const std::string& sys = gFolders.SysFolder;
  if (IsBlank(sys) || SameFolder(sys, gFolders.DataFolder) || SameFolder(sys, gFolders.ProgramFolder)) return false;
  const std::string folder = GetFileDir(path);
  return SameFolder(IsBlank(folder) ? fs::CurrentDirectory() : folder, sys);
}

// The folder the program makes for the registry's names of a place.
std::string FolderOfPlace(OwnNamePlace place) {
  switch (place) {
    case OwnNamePlace::kArchive: return GetArchiveFolder();
    case OwnNamePlace::kHistory: return gFolders.HistoryFolder;
    case OwnNamePlace::kPictures: return gFolders.ImageFolder;
    case OwnNamePlace::kScratch:
      // Without "Dati" the scratch files lie in the program folder, among
      // anybody's: there only their names count.
      if (SameFolder(gFolders.TmpFolder, gFolders.DataFolder) || SameFolder(gFolders.TmpFolder, gFolders.ProgramFolder))
        return {};
      return gFolders.TmpFolder;
    case OwnNamePlace::kData: return gFolders.DataFolder;
    default: return {};
  }
}

// The registry holds the name at the folder it lies in (the folders the
// program makes for its own files, the settings folder among them).
bool OwnNameInItsFolder(const std::string& path) {
  std::string folder = GetFileDir(path);
  if (IsBlank(folder)) folder = fs::CurrentDirectory();
  for (const OwnName& own : OwnNames()) {
    if (own.Place == OwnNamePlace::kAnyFolder || own.Place == OwnNamePlace::kExtension ||
        own.Place == OwnNamePlace::kDelivered || !OwnNameMatches(own, path))
      continue;
    if (own.Place == OwnNamePlace::kSettings ? InSettingsFolder(path) : SameFolder(folder, FolderOfPlace(own.Place)))
      return true;
  }
  return false;
}

// The kind of one name of the file, in the folder it names.
TOwnFileKind KindAt(const std::string& path) {
  const std::string name = GetFileNamePart(path);
  if (IsBlank(name)) return TOwnFileKind::kNone;
  const TOwnFileKind named = KindOfName(name);
  if (named == TOwnFileKind::kUsers || named == TOwnFileKind::kAccessLog || named == TOwnFileKind::kSettings ||
      named == TOwnFileKind::kRunControl)
    return named;
  // The settings folder before the extension: a parameter set or a table
  // put there is a setting all the same.
  if (InSettingsFolder(path)) return TOwnFileKind::kSettings;
  if (named != TOwnFileKind::kNone) return named;
  return KindOfExtension(name);
}

// The other names of the file a path names, when it has several (hard
// links): those of them that lie in the program's folders, where its own
// files are. A write to any name of a file writes them all, so each is judged
// as the path is. Empty for a file of one name, or one not there yet.
std::vector<std::string> NamesInOwnFolders(const std::string& path) {
  std::vector<std::string> names;
  const std::optional<fs::FileIdentity> file = fs::IdentityOf(path);
  if (!file || file->Names < 2) return names;
  for (const std::string& folder : {gFolders.SysFolder, gFolders.DataFolder, gFolders.ProgramFolder, GetArchiveFolder()}) {
    if (IsBlank(folder)) continue;
    for (const std::string& name : fs::ListFiles(folder)) {
      const std::string other = JoinPathPlain(folder, name);
      const std::optional<fs::FileIdentity> found = fs::IdentityOf(other);
      if (found && found->SameFileAs(*file)) names.push_back(other);
    }
  }
  return names;
}

// How far a kind keeps its files: the unattended route's never come, the
// users file and the access log only without access control, the settings
// only with the administrator.
int Strictness(TOwnFileKind kind) {
  switch (kind) {
    case TOwnFileKind::kRunControl: return 4;
    case TOwnFileKind::kUsers:
    case TOwnFileKind::kAccessLog: return 3;
    case TOwnFileKind::kSettings: return 2;
    case TOwnFileKind::kNone: return 0;
    default: return 1;
  }
}

// The materials tables in force: the materials window reads and writes them,
// and nothing deletes them.
constexpr const char* kTablesInForce[] = {"Materiali.TdM", "Materiali.TdB"};

// The name is anybody's, or one of the asking window's kind: of its
// extension, without a name of the program, outside the settings folder.
bool FreeFor(const std::string& path, const std::string& ownedExtension, bool deleting) {
  if (KindAt(path) == TOwnFileKind::kNone) return true;
  const std::string name = GetFileNamePart(path);
  if (ownedExtension.empty() || UpperText(GetExtNoDot(name)) != UpperText(ownedExtension) ||
      KindOfName(name) != TOwnFileKind::kNone || InSettingsFolder(path))
    return false;
  if (deleting)
    for (const char* table : kTablesInForce)
      if (fs::MatchesMask(name, table)) return false;
  return true;
}

// The path is judged as named, as the file its links lead to and by every
// other name of that file in the program's folders.
bool Free(const std::string& path, const std::string& ownedExtension, bool deleting) {
  if (!FreeFor(path, ownedExtension, deleting) || !FreeFor(WrittenFilePath(path), ownedExtension, deleting))
    return false;
  for (const std::string& other : NamesInOwnFolders(path))
    if (!FreeFor(other, ownedExtension, deleting)) return false;
  return true;
}

bool Refused(const std::string& path, const std::string& ownedExtension, bool deleting) {
  if (Free(path, ownedExtension, deleting)) return false;
  ShowErrorTrDetail(deleting ? "File riservato al programma, non cancellato: "
                             : "File riservato al programma, non scritto: ",
                    path);
  return true;
}

// The folders the access files are looked for in: the work folder, where
// access control keeps them, and the program's other folders.
std::vector<std::string> AccessFilesFolders() {
  return {GetArchiveFolder(), gFolders.SysFolder, gFolders.DataFolder, gFolders.ProgramFolder};
}

// The one read of a name a person chose says why it read nothing.
void SayAccessFileRefused(const std::string& path) {
  ShowErrorTrDetail("File riservato al programma, non aperto: ", path);
}

const bool kAccessFilesWired =
    (SetAccessFilesFolders(AccessFilesFolders), SetAccessFileReadNotice(SayAccessFileRefused), true);

}  // namespace

FilePath KeptDocumentPath(const std::string& name) {
  const std::string path = ResolveArchiveFilePath(name);
  if (OwnNameInItsFolder(path)) return name;
  return ChosenPath(name);
}

TOwnFileKind ProgramOwnFileKind(const std::string& path) {
  TOwnFileKind kind = KindAt(path);
  const auto take = [&kind](TOwnFileKind other) {
    if (Strictness(other) > Strictness(kind)) kind = other;
  };
  take(KindAt(WrittenFilePath(path)));
  for (const std::string& other : NamesInOwnFolders(path)) take(KindAt(other));
  if (const OwnName* access = AccessFileOf(path)) take(access->Kind);
  return kind;
}

bool RefusedAsProgramFile(const std::string& path, const std::string& ownedExtension) {
  return Refused(path, ownedExtension, false);
}

bool MayWriteChosenFile(const std::string& path, bool askReplace, const std::string& ownedExtension) {
  if (RefusedAsProgramFile(path, ownedExtension)) return false;
  return !askReplace || ConfirmOverwrite(path);
}

bool MayDeleteChosenFile(const std::string& path, const std::string& ownedExtension) {
  return !Refused(path, ownedExtension, true);
}

bool RefusedToRead(const std::string& path) {
  if (!AccessFileOf(path)) return false;
  SayAccessFileRefused(path);
  return true;
}

}  // namespace talvem
