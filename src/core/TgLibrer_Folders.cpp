/*
 * Builds and splits file paths against the folder fields of gFolders. A folder written as "." plus
 * a name stands for a folder below DataFolder, and ExpandDotFolder resolves it for the joining
 * helpers. MakeDataRelativeOn turns a path back into that dot form. Joined paths have their
 * backslashes turned into "/". The rest covers extension handling, help-page lookup (AltriFolder
 * before ProgramFolder), folder creation and file deletion. At static initialization the unit
 * hands FoldersOnTheWay to the write layer.
 */
#include "core/TgLibrer_Folders.h"

#include <algorithm>

#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"

namespace talvem {
namespace {

bool IsSep(char c) { return fs::IsSeparator(c); }

bool EndsWithSep(const std::string& s) { return !s.empty() && IsSep(s.back()); }

bool HasSep(const std::string& s) { return std::any_of(s.begin(), s.end(), IsSep); }

// A letter and a colon, as in "C:".
bool HasDrive(const std::string& s) {
  return s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

std::size_t LastSep(const std::string& s) { return s.find_last_of("\\/"); }

// Paths built by the program use the separator of the system.
std::string Slashes(const std::string& s) { return ReplaceChar(s, '\\', '/'); }

std::string JoinFolderAndName(const std::string& folder, const std::string& name) {
  return Slashes(EndsWithSep(folder) ? folder + name : folder + "/" + name);
}

// A blank name is reported and replaced by "Temp". ExpandDotFolder passes expandFolder false so
// that DataFolder is not expanded again. Without a folder, an absolute name stays as it is and any
// other name goes under the data folder.
std::string JoinPathImpl(const std::string& folder, const std::string& name, bool expandFolder) {
  std::string n = name;
  if (IsBlank(n)) {
    ShowErrorTrDetail("Nome File Vuoto \"", folder + "\"");
    n = "Temp";
  }
  if (!folder.empty()) return JoinFolderAndName(expandFolder ? ExpandDotFolder(folder) : folder, n);
  if (fs::IsAbsolutePath(n)) return n;
  return GetDataFilePath(n);
}

// Dots after the last separator belong to the file name.
std::size_t NameStart(const std::string& s) {
  const std::size_t sep = LastSep(s);
  if (sep != std::string::npos) return sep + 1;
  return HasDrive(s) ? 2 : 0;
}

// The extension as the system sees it: from the last point of the file name.
std::string PlatformExt(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < NameStart(name)) return {};
  return name.substr(dot);
}

}  // namespace

// --- Joining and resolving

std::string JoinPath(const std::string& folder, const std::string& name) { return JoinPathImpl(folder, name, true); }

// Any separator, even in a relative "sub/a.txt", keeps the name as given.
std::string JoinPathKeepAbs(const std::string& folder, const std::string& name) {
  if (HasSep(name)) return name;
  return JoinPath(folder, name);
}

// Unlike JoinPath, there is no dot expansion and no blank-name check here. An empty folder gives
// the name alone.
std::string JoinPathPlain(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return JoinFolderAndName(folder, name);
}

std::string GetProgramFilePath(const std::string& name) { return JoinPathPlain(gFolders.ProgramFolder, name); }
std::string GetDataFilePath(const std::string& name) { return JoinPathPlain(gFolders.DataFolder, name); }
std::string GetAltriFilePath(const std::string& name) { return JoinPathPlain(gFolders.AltriFolder, name); }
std::string GetSysFilePath(const std::string& name) { return JoinPathPlain(gFolders.SysFolder, name); }
std::string GetTmpFilePath(const std::string& name) { return JoinPathPlain(gFolders.TmpFolder, name); }

std::string ExpandDotFolder(const std::string& folder) {
  if (folder.empty() || folder[0] != '.') return folder;
  // "." alone is the data folder itself: no file name is missing there, and
  // nothing is said (the error log's own folders are expanded here).
  const std::string rest = folder.substr(1);
  // With DataFolder "/home/u/Dati/", ".Archivio" becomes "/home/u/Dati/Archivio".
  if (IsBlank(rest)) return gFolders.DataFolder;
  // DataFolder itself is taken as it stands, never as a dot-folder again.
  return JoinPathImpl(gFolders.DataFolder, rest, false);
}

std::string ResolveFolder(const std::string& folder) {
  return IsBlank(folder) ? gFolders.DataFolder : ExpandDotFolder(folder);
}

// The file's own folder wins over the folder setting.
std::string ResolveFolderOfFile(const std::string& folder, const std::string& fileName) {
  return IsNotBlank(fileName) ? GetFileDir(fileName) : ResolveFolder(folder);
}

std::string GetArchiveFolder() { return ResolveFolder(gFolders.ArchiveFolder); }

// These go through JoinPath, so a dot-folder setting is expanded and a blank name is reported.
std::string GetArchiveFilePath(const std::string& name) { return JoinPath(gFolders.ArchiveFolder, name); }
std::string GetImageFilePath(const std::string& name) { return JoinPath(gFolders.ImageFolder, name); }
std::string GetHistoryFilePath(const std::string& name) { return JoinPath(gFolders.HistoryFolder, name); }

std::string ResolveArchiveFilePath(const std::string& name) {
  if (HasSep(name) || fs::IsAbsolutePath(name)) return name;
  return GetArchiveFilePath(name);
}

std::string GetSubfolder(const std::string& folder, const std::string& name) {
  const std::string f = ExpandDotFolder(folder);
  // A "/" is inserted only when neither side already has a separator. An empty folder gives "Pdf"
  // alone.
  if (f.empty() || name.empty() || EndsWithSep(f) || IsSep(name[0])) return Slashes(f + name);
  return Slashes(f + "/" + name);
}

std::string GetPdfSubfolder(const std::string& folder) { return GetSubfolder(folder, "Pdf"); }
std::string GetDxfSubfolder(const std::string& folder) { return GetSubfolder(folder, "Dxf"); }
std::string GetExportSubfolder(const std::string& folder) { return GetSubfolder(folder, "Export"); }

// "x/plan.dat" with "pdf" becomes "plan.pdf" under folder.
std::string BuildFileInFolder(const std::string& folder, const std::string& file, const std::string& extension) {
  return JoinPath(folder, SetFileExt(GetFileBaseName(file), extension));
}

// The DataFolder prefix is compared without regard to case, and any separator matches any other.
// With DataFolder "/d/Dati/", "/d/dati/Arch/a.dat" leaves "Arch/a.dat" and gives ".Arch\a.dat",
// which ExpandDotFolder reads back. The data folder itself gives an empty text.
std::string MakeDataRelativeOn(const std::string& path) {
  const std::string& data = gFolders.DataFolder;
  if (data.empty() || path.size() < data.size()) return path;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char a = path[i], b = data[i];
    if (IsSep(a) && IsSep(b)) continue;
    if (UpperChar(a) != UpperChar(b)) return path;
  }
  std::string rest = TrimText(path.substr(data.size()));
  if (rest.empty()) return rest;
  rest = ReplaceChar(rest, '/', '\\');
  if (rest[0] == '\\')
    rest[0] = '.';
  else
    rest.insert(0, ".");
  return rest;
}

std::string MakeDataRelativeIf(const std::string& path, bool flag) { return flag ? MakeDataRelativeOn(path) : path; }

std::string GetParentFolder(const std::string& path) {
  const std::string t = TrimText(path);
  if (t.size() < 2) return {};
  // The search starts before the last character, so a trailing separator is ignored: "/a/b/" and
  // "/a/b" both give "/a/".
  const std::size_t sep = t.find_last_of("\\/", t.size() - 2);
  return sep == std::string::npos ? std::string() : t.substr(0, sep + 1);
}

std::string AddTrailingBackslash(const std::string& folder) {
  return folder.empty() || EndsWithSep(folder) ? folder : folder + "/";
}

// --- Choosing between candidates

std::string ChooseExistingFile(const std::string& file, const std::string& alternative) {
  return fs::FileExists(file) ? file : alternative;
}

// A file opened for writing is taken whether it exists or not.
std::string ChooseFileToOpen(bool forWriting, const std::string& file, const std::string& alternative) {
  return forWriting || fs::FileExists(file) ? file : alternative;
}

std::string ChooseExistingFolder(const std::string& folder, const std::string& alternative) {
  // The expanded form is tested, but the folder is returned as given.
  return fs::DirectoryExists(ExpandDotFolder(folder)) ? folder : alternative;
}

// --- File names

int FindExtDot(const std::string& name) {
  const std::size_t first = name.find('.');
  if (first == std::string::npos) return 0;
  const int len = static_cast<int>(name.size());
  int lowest = std::min(std::max(static_cast<int>(first) + 1, len - 7), 1000);
  // A point in a folder name ("~/.local") is no extension.
  lowest = std::max(lowest, static_cast<int>(NameStart(name)) + 1);
  for (int pos = len; pos >= lowest; --pos)
    if (name[static_cast<std::size_t>(pos - 1)] == '.') return pos;
  return 0;
}

std::string SetFileExt(const std::string& name, const std::string& extension) {
  if (IsBlank(name)) return {};
  return StripFileExt(name) + "." + extension;
}

std::string AddExtIfMissing(const std::string& name, const std::string& extension) {
  // Any point in the file name counts as an extension.
  if (IsBlank(name) || GetFileNamePart(name).find('.') != std::string::npos) return name;
  return name + "." + extension;
}

std::string StripFileExt(const std::string& name) {
  const int dot = FindExtDot(name);
  return dot > 0 ? name.substr(0, static_cast<std::size_t>(dot - 1)) : name;
}

// This uses PlatformExt instead of FindExtDot, so a long extension is replaced here, where
// SetFileExt would keep it and append.
std::string ChangeFileExtTo(const std::string& name, const std::string& extension) {
  const std::string ext = PlatformExt(name);
  return name.substr(0, name.size() - ext.size()) + "." + extension;
}

std::string GetExtNoDot(const std::string& name) {
  const int dot = FindExtDot(name);
  return dot > 0 ? name.substr(static_cast<std::size_t>(dot)) : std::string();
}

std::string GetExtOrDefault(const std::string& name, const std::string& defaultExt) {
  const std::string ext = RemoveDots(PlatformExt(name));
  return ext.empty() ? defaultExt : ext;
}

std::string GetFileBaseName(const std::string& path) { return GetFileNamePart(StripFileExt(path)); }

// "/a/b.txt" gives "/a", "/b.txt" gives "/", "C:\b.txt" gives "C:\", "C:b" gives "C:" and "//srv"
// gives "//".
std::string GetFileDir(const std::string& path) {
  const std::size_t sep = LastSep(path);
  if (sep == std::string::npos) return HasDrive(path) ? path.substr(0, 2) : std::string();
  // The root keeps its separator ("/", "C:\").
  if (sep == 0 || IsSep(path[sep - 1]) || (sep == 2 && HasDrive(path))) return path.substr(0, sep + 1);
  return path.substr(0, sep);
}

std::string GetFileNamePart(const std::string& path) { return path.substr(NameStart(path)); }

// Only ASCII letters, digits, blank, "-" and "_" are kept, and accented letters are dropped.
std::string KeepFileNameChars(const std::string& text) {
  std::string s;
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
        c == '_')
      s += c;
  }
  return s;
}

// --- Help files

namespace {
std::string HelpFolderName() { return gInterp.LanguageIndex == 1 ? "Help" : "Help_en"; }
}  // namespace

// The folders are prefixed as they stand, with no separator added in between.
std::string GetHelpFilePath(const std::string& name) {
  const std::string relative = HelpFolderName() + "/" + name;
  const std::string inAltri = Slashes(gFolders.AltriFolder + relative);
  if (fs::FileExists(inAltri)) return inAltri;
  return Slashes(gFolders.ProgramFolder + relative);
}

std::string GetAltriHelpFilePath(const std::string& name) { return Slashes(gFolders.AltriFolder + "Help/" + name); }

std::string GetHelpRtfPath(const std::string& prefix, std::int64_t n) {
  // Plain digits: the bar-mode pages are numbered from 1000 on.
  return GetHelpFilePath(prefix + (n >= 0 && n <= 9 ? "0" : "") + std::to_string(n) + ".rtf");
}

// --- Folders and files on disk

bool EnsureFolder(const std::string& folder) {
  // A blank folder is refused without any message, and a failure to create is reported with the
  // note on links.
  if (IsBlank(folder)) return false;
  if (fs::CreateOwnDirectory(folder)) return true;
  ShowErrorTrDetail("Nella creazione della directory: ", folder + LinkRefusalNote());
  return false;
}

void DeleteFileIfExists(const std::string& fileName) {
  // Reached once, the one way: nothing there is no failure.
  fs::DeleteFile(fileName);
}

void ChangeToDataFolder() { fs::SetCurrentDirectory(gFolders.DataFolder); }

void DeleteVisDebugFile() { DeleteFileIfExists(GetDataFilePath("VisDebug.dat")); }

namespace {

// The folders on the way to the program's own files, for the write layer: a
// folder a person set (the program folder, its data folder, the work folders
// of the settings) is followed as set, even when it is a link to another
// disk; a folder the program makes below them is judged as its files are.
OwnFolders FoldersOnTheWay() {
  const TgFoldersState& f = gFolders;
  OwnFolders folders;
  for (const std::string* set :
       {&f.ProgramFolder, &f.DataFolder, &f.ArchiveFolder, &f.PdfFolder, &f.DxfFolder, &f.ExportFolder})
    if (IsNotBlank(*set)) folders.Set.push_back(ExpandDotFolder(*set));
  for (const std::string* made : {&f.SysFolder, &f.AltriFolder, &f.TmpFolder, &f.ImageFolder, &f.HistoryFolder})
    if (IsNotBlank(*made)) folders.Made.push_back(ExpandDotFolder(*made));
  // The delivered folders the first start makes: the help pages, the manuals.
  if (IsNotBlank(f.ProgramFolder))
    for (const std::string& delivered : DeliveredFolders())
      folders.Made.push_back(ExpandDotFolder(AddTrailingBackslash(f.ProgramFolder) + delivered));
  return folders;
}

// The comma expression makes a constant whose initialization registers FoldersOnTheWay once, when
// this unit's statics are set up.
const bool kFoldersOnTheWaySet = (SetOwnFoldersSource(FoldersOnTheWay), true);

}  // namespace

}  // namespace talvem
