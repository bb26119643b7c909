#pragma once
// The folders of the program and the rules that turn folder texts and file
// names into paths.
//
// Folder variables hold full paths ending with "/". Folder texts kept in the
// settings may be relative to the data folder, written with a leading "."
// and in the Windows form (".Archivi\Pdf"), so that settings files stay
// exchangeable with Windows installations. "\" and "/" both separate; a name
// is absolute when it begins with "/" or "\" or with a drive letter and ":".
// Paths built here use "/"; files are looked up without regard to case.
#include <cstdint>
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgFoldersState {
  std::string ProgramFolder;  // folder of the program
  std::string RootFolder;     // same as ProgramFolder
  std::string DataFolder;     // data files
  std::string SysFolder;      // settings files
  std::string AltriFolder;    // help and other documents
  std::string TmpFolder;      // temporary files
  // Work folders as the user set them, usually relative (".Archivi").
  std::string ArchiveFolder;
  std::string PdfFolder;
  std::string DxfFolder;
  std::string ExportFolder;
  // The work folder with "Img" and with "Storico".
  std::string ImageFolder;
  std::string HistoryFolder;
};
TALVEM_UNIT_STATE(TgFoldersState, gFolders);

// --- Joining and resolving

// folder + name; a dot-folder is taken under DataFolder; with no folder an
// absolute name stays as it is and any other goes into DataFolder. A blank
// name is reported and replaced by "Temp".
std::string JoinPath(const std::string& folder, const std::string& name);
// As JoinPath, but a name holding a separator is returned unchanged.
std::string JoinPathKeepAbs(const std::string& folder, const std::string& name);
// folder + separator + name, the name alone when the folder is empty.
std::string JoinPathPlain(const std::string& folder, const std::string& name);
std::string GetProgramFilePath(const std::string& name);
std::string GetDataFilePath(const std::string& name);
std::string GetAltriFilePath(const std::string& name);
std::string GetSysFilePath(const std::string& name);
std::string GetTmpFilePath(const std::string& name);
// ".Archivi" becomes DataFolder + "Archivi"; any other text is unchanged.
std::string ExpandDotFolder(const std::string& folder);
// ExpandDotFolder; DataFolder for a blank text.
std::string ResolveFolder(const std::string& folder);
std::string ResolveFolderOfFile(const std::string& folder, const std::string& fileName);
std::string GetArchiveFolder();
std::string GetArchiveFilePath(const std::string& name);
std::string GetImageFilePath(const std::string& name);
std::string GetHistoryFilePath(const std::string& name);
// A bare file name goes into the archive folder; a path stays as it is.
std::string ResolveArchiveFilePath(const std::string& name);
std::string GetSubfolder(const std::string& folder, const std::string& name);
std::string GetPdfSubfolder(const std::string& folder);
std::string GetDxfSubfolder(const std::string& folder);
std::string GetExportSubfolder(const std::string& folder);
std::string BuildFileInFolder(const std::string& folder, const std::string& file, const std::string& extension);
// A path inside DataFolder as a dot-folder text in the Windows form
// (".Archivi\Pdf"); any other path unchanged.
std::string MakeDataRelativeOn(const std::string& path);
std::string MakeDataRelativeIf(const std::string& path, bool flag);
// Up to and including the last separator before the final character.
std::string GetParentFolder(const std::string& path);
// Appends a separator ("/") unless the folder is empty or already ends with one.
std::string AddTrailingBackslash(const std::string& folder);

// --- Choosing between candidates

std::string ChooseExistingFile(const std::string& file, const std::string& alternative);
std::string ChooseFileToOpen(bool forWriting, const std::string& file, const std::string& alternative);
std::string ChooseExistingFolder(const std::string& folder, const std::string& alternative);

// --- File names. The extension is at most seven characters after the last
// point of the file name.

// Position (1-based) of the extension's point; 0 when there is none.
int FindExtDot(const std::string& name);
std::string SetFileExt(const std::string& name, const std::string& extension);
std::string AddExtIfMissing(const std::string& name, const std::string& extension);
std::string StripFileExt(const std::string& name);
// The part after the last point of the file name replaced (or added).
std::string ChangeFileExtTo(const std::string& name, const std::string& extension);
std::string GetExtNoDot(const std::string& name);
std::string GetExtOrDefault(const std::string& name, const std::string& defaultExt);
std::string GetFileBaseName(const std::string& path);
std::string GetFileDir(const std::string& path);
std::string GetFileNamePart(const std::string& path);
// Keeps A-Z, a-z, 0-9, blank, "-" and "_".
std::string KeepFileNameChars(const std::string& text);

// --- Help files ("Help" for Italian, else "Help_en")

std::string GetHelpFilePath(const std::string& name);
std::string GetAltriHelpFilePath(const std::string& name);
std::string GetHelpRtfPath(const std::string& prefix, std::int64_t n);

// --- Folders and files on disk

// Creates one level, or finds it there as itself (a link at a folder the
// program makes is refused, FileSystem.h); reports a failure. False for a
// blank text.
bool EnsureFolder(const std::string& folder);
void DeleteFileIfExists(const std::string& fileName);
void ChangeToDataFolder();
void DeleteVisDebugFile();

}  // namespace talvem
