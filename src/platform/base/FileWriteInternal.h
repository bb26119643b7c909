#pragma once
// Shared by the file readers and writers of this folder (TextFile.cpp,
// FileWrite.cpp, GroupSave.cpp); no other code includes it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileWrite.h"
#include "platform/base/UnitState.h"

namespace talvem::file_detail {

// The reason and errno of the last failed read or write (LastFileError).
std::string& ErrorText();
int& LastErrno();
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
// Removes the temporaries that saves of this computer whose program no
// longer runs left beside the file of that name in the open folder.
void RemoveStaleTempsIn(int folderFd, const std::string& name);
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

// Makes a new temporary file of the target (never through a link); its fd.
int CreateTemp(const std::string& target, std::string& tmp);
// The base of the target a save file was made for ("" for any other name).
std::string_view SaveFileBase(std::string_view name, std::string_view suffix);
// Calls visit with each temporary file of the targets, each folder read once.
void ForEachSaveFileOf(const std::vector<std::string>& targets,
                       const std::function<void(int folderFd, const std::string& name, const SaveFileMaker& maker)>& visit);
// Removes the temporary files of the targets that saves of this computer
// whose program no longer runs left, each folder read once.
void RemoveStaleTempsOf(const std::vector<std::string>& targets);
void SyncFolder(const std::string& folder);
// Writes the bytes to a new temporary beside the target; see FileWrite.cpp.
bool WriteTemp(std::string_view path, const std::string& target, std::string_view bytes,
               WriteDurability durability, std::string& tmp);

}  // namespace talvem::file_detail
