#pragma once
// The copy of the data of an installation of an earlier version (1 to 4) of
// the program into the current work folders: saved cutting plans, the
// materials table, stock lists, orders, label layouts, document templates and
// other files, each copied unchanged (only the materials table of versions 1
// and 2 changes its extension). The window is in exchange/ui/TgImpVpr.h.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/FilePath.h"

namespace talvem {

// The groups of "Altri dati da importare", in the order of the list.
enum TPrevVersionGroup { kPrevMaterials = 0, kPrevStock, kPrevOrders, kPrevLabels, kPrevOthers, kPrevGroupCount };

// The rights that protect the files the import writes (which file needs
// which: PrevVersionRightOf).
enum class TPrevVersionRight {
  kAnyUser,        // plans, lists, orders, labels, templates, tables: anybody's work
  kParameters,     // the parameter sets and the company heading
  kMaterialsTable, // the materials table with its prices: both modules
  kAccessControl,  // the users file and the access log: only with access control off
  // The settings (the work folders file, the session file with the access
  // setting, the language file, the system parameters): while access control
  // is on, only with the administrator's login.
  kAdministrator,
  kNever,          // the unattended route's files: never brought, whatever the target
};

struct TPrevVersionCopy {
  int Version = 4;                   // 1 to 4
  std::string Source;                // the earlier installation's archive folder
  std::string Target;                // where the archive files go
  std::string DataFolder;            // where the import sets and the other system files go
  // Where the system parameters ("Tg_Sys.Dat") go: the file the program reads
  // them from; empty: DataFolder + "Tg_Sys.Dat".
  std::string SystemParamsFile;
  std::vector<std::string> Plans;    // plan names (as listed) to copy
  bool Groups[kPrevGroupCount] = {};
  // The window asked the right of the parameters before it opened: it is
  // not asked again.
  bool ParametersRightAsked = false;
};

// What the window shows while the copy goes on; each member may be empty.
struct TPrevVersionView {
  std::function<void(const std::string&)> Log;
  std::function<void(int done, int total)> Step;
  // The folders the "Altri" group reads from and writes to during its second
  // half; called with empty texts when it is over.
  std::function<void(const std::string& source, const std::string& target)> ShowFolders;
};

// The folder the earlier version kept its archive in on Windows (shown for
// reference; on this system the user picks the folder).
std::string PreviousVersionWindowsFolder(int version);
// The names (without folder and extension, in title case with Roman
// numerals kept) of the "*.pdt" plans of the folder, sorted.
std::vector<std::string> ListPreviousVersionPlans(const std::string& folder);
// The folder without a last "Archivi" part (either separator, any case).
std::string StripArchiviFolder(const std::string& folder);
// The files of the folder whose extension is one of the given (any case).
std::vector<std::string> FilesWithExtensions(const std::string& folder, const std::vector<std::string>& extensions);
// The items to process: plans plus groups.
int PreviousVersionSteps(const TPrevVersionCopy& copy);
// What a copy did.
struct TPrevVersionResult {
  bool SourceMissing = false;  // the source folder is not there: nothing was read
  bool TargetMissing = false;  // the target folder is not there and cannot be made
  int Imported = 0;            // files copied
  int NotImported = 0;         // files found and not copied (each named in the log)
  std::vector<std::string> ImportedFiles;  // the paths written, as named for the copy
};

// The readers of the kinds that the print units read (label layouts and
// document templates), which this library cannot call: each says whether the
// file reads as its kind. The program's start sets them
// (InstallGlobalWindowHooks); a kind without its reader is not imported.
struct TPrevVersionReaders {
  std::function<bool(const FilePath& path)> LabelLayout;
  std::function<bool(const FilePath& path)> DocTemplate;
};
inline TPrevVersionReaders gPrevVersionReaders;

// Copies everything chosen. No file is copied that the user may not replace
// (PrevVersionRightOf; each right asked once, the first time a file needs
// it), judged both by the name its copy gets and by its source as it is (a
// link to the users file, or another name of it, needs the users file's
// right whatever it is called), nor one the program cannot read as its kind, whether or not a working
// copy is there: solutions, grid files, order data, the users file, system
// parameters and parameter sets, label layouts, document templates, import
// sets by their readers; value tables and every other file when they are
// text with something in it. Each file refused is named in the log and
// counted as not imported. A plan's files go together: all of them, or none
// when one is refused; and the working files of that plan that the import
// does not bring are taken away with the rest, so that no plan is left half
// the old one. A working file that is replaced is first kept in the folder
// "Sostituiti" + the time stamp beside it.
TPrevVersionResult CopyPreviousVersionFiles(const TPrevVersionCopy& copy, const TPrevVersionView& view);
// Who may replace the file the import writes, by the name and folder it is
// written under (and the file a link of that name leads to): the program's
// own files (ProgramOwnFileKind) by their kind, any file into the settings
// folder the administrator, any other file anybody.
TPrevVersionRight PrevVersionRightOf(const std::string& name);
// Whether the login holds the right; a "Protetto" module asks the password,
// the settings the administrator's login.
bool HoldsPrevVersionRight(TPrevVersionRight right);
// Whether the file reads as the kind its name gives (as the copy checks it).
bool IsReadablePreviousVersionFile(const std::string& name, const FilePath& path);

// The file the program reads the panel-mode system parameters from: the one
// in SysFolder when it is there, else the one in DataFolder. The import puts
// the earlier version's parameters there.
std::string PreviousVersionParamsTarget();
// What the copy replaced and the program holds in memory is read again at
// once, as the next start would read it: the system parameters of the mode in
// force and the materials table of the mode (parameter and import sets are
// read from their files whenever they are used). True when the parameters
// were read again.
bool ReadImportedSettingsAgain(const TPrevVersionResult& result);
// The grid file's head and cells are all there: the version line, whole
// counts a grid can have, and as many cells as they announce.
bool IsReadableGridFile(const FilePath& path);

}  // namespace talvem
