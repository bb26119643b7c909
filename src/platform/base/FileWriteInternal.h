#pragma once
// Shared by the file readers and writers of this folder (TextFile.cpp,
// FileWrite.cpp, GroupSave.cpp); no other code includes it.
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileWrite.h"
#include "platform/base/UnitState.h"

namespace talvem::file_detail {

// The reason and errno of the last failed read or write (LastFileError).
std::string& ErrorText();
int& LastErrno();
// The link the last failed read or write was refused at (LastRefusedLink).
std::string& RefusedLinkText();
void SetOk();
// Sets the error from errno: what failed, the path and the system's reason.
void SetError(std::string_view what, std::string_view path);

struct TgLinkRefusalsState {
  std::vector<LinkRefusal> Refusals;
};
TALVEM_UNIT_STATE(TgLinkRefusalsState, gLinkRefusals);

// Sets the error of a write or read of a program's own file refused at a
// link: the link (the operating system's path of the file, or of a folder on
// its way), a symbolic one or a file of several names; and keeps it among
// the refusals.
void SetLinkRefused(std::string_view what, std::string_view path, const std::string& linkOs, bool severalNames,
                    bool read);

// The folder a write or read of a file reaches, open (O_PATH), and the
// file's name in it.
struct FilePlace {
  int folder = -1;
  std::string name;    // in the folder
  std::string target;  // the file's path (the operating system's)
  FilePlace() = default;
  FilePlace(const FilePlace&) = delete;
  FilePlace& operator=(const FilePlace&) = delete;
  ~FilePlace();
};
// The file a write or read of the path reaches (the operating system's
// path): a chosen name's symbolic links followed to the file they lead to, a
// program's own name as it stands; no separator at its end.
std::string ReachedTarget(const FilePath& path);
// Reaches the folder of a file as its form says: a chosen name through its
// symbolic links, to the file they lead to; a program's own file through the
// folders a person set as named, and each folder the program makes below
// them as itself (a link there refused). False, with the error set (what
// failed and the path), when the folder cannot be reached.
bool ReachFile(const FilePath& path, std::string_view what, bool read, FilePlace& place);
// True, with the error set, when a link stands at a program's own name (a
// symbolic link, or a file that another name shares).
bool LinkAtName(const FilePlace& place, const FilePath& path, std::string_view what, bool read);
// The file opened to read as its form says (a program's own as itself, of
// one name); -1, with the error set, when it cannot be, or is no plain file.
int OpenToRead(const FilePath& path);
// The file of a place reached opened to read, as OpenToRead opens it.
int OpenReached(const FilePlace& place, const FilePath& path);
// The bytes of a file opened to read, the fd closed; none, with the error
// set, when it cannot be read.
std::optional<std::string> ReadOpened(int fd, const FilePath& path);
// The one write of WriteFileAtomic, at a place reached: a link at a
// program's own name refused, the bytes in a temporary made new beside the
// file and renamed onto it.
bool WriteReached(const FilePlace& place, const FilePath& path, std::string_view bytes, WriteDurability durability);
// Removes what stands at the name of a place reached (a link itself, never
// what it leads to; never a folder).
bool DeleteReached(const FilePlace& place, const FilePath& path);
bool WriteAll(int fd, std::string_view bytes);

// The lines of a text, CR LF or LF, without their line ends.
std::vector<std::string> SplitLines(const std::string& t);

// The file a path names, its symbolic links followed.
std::string FinalTarget(std::string path);
std::string FolderOf(const std::string& path);
std::string BaseOf(const std::string& path);

// A computer's name as it stands in a temporary file's name; this computer's.
std::string HostTagOf(const std::string& host);
std::string HostTag();

// Temporary files are "<name>.<host>.<process>.<random>.tmp~" beside the target.
inline constexpr std::string_view kTempSuffix = ".tmp~";
// The journal of a group save is "<first file>.<host>.<process>.<random>.grp~"
// beside the group's first file (GroupSave.cpp).
inline constexpr std::string_view kJournalSuffix = ".grp~";
std::string TempPrefix(const std::string& target);
std::string NextTempName(const std::string& target);

// Who made a file named as NextTempName names them.
struct SaveFileMaker {
  std::string host;
  long pid = 0;
  friend bool operator==(const SaveFileMaker&, const SaveFileMaker&) = default;
};
std::optional<SaveFileMaker> SaveFileMakerOf(std::string_view name, std::string_view base, std::string_view suffix);

// The base of the target a save file was made for ("" for any other name).
std::string_view SaveFileBase(std::string_view name, std::string_view suffix);
// Fills the new temporary fd with the bytes, with the permissions of the
// file it is to replace (old, when that is a plain file), flushed to the
// disk when durable, and closes it. False, with the error set, when it
// cannot be done.
bool FillTemp(int fd, std::string_view path, const struct stat* old, std::string_view bytes,
              WriteDurability durability);
// Puts the written temporary of the open folder at a name where nothing
// stands, in one step that fails (EEXIST) when something stands there by
// then: a second name for the temporary, which then goes, or on a disk
// without them the name claimed by making it new, the temporary renamed
// over that claim. Whatever fails, the temporary is left to the caller.
bool PlaceAsNewIn(int folderFd, const std::string& tmpName, const std::string& name);
// Flushes the entries of the open folder to the disk (best effort).
void SyncFolderFd(int folderFd);
// Removes the temporaries of the files of those names, and those of the
// journal of their group, that saves of this computer whose program no
// longer runs left in the open folder; the folder read once.
void RemoveStaleTempsIn(int folderFd, const std::set<std::string, std::less<>>& names);

}  // namespace talvem::file_detail
