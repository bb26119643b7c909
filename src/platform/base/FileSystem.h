#pragma once
// Files and folders on disk. Paths are the program's texts (Windows-1252); "\" and
// "/" both separate, and a name that is not found as written is looked up without
// regard to case, since folders may come from a Windows disk.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileWrite.h"

namespace talvem::fs {

bool IsSeparator(char c);
// Absolute: begins with "/" or "\" or with a drive letter and ":".
bool IsAbsolutePath(std::string_view path);
// The path with "/" separators, each existing component found case-insensitively.
std::string NativePath(std::string_view path);
// The native path as a UTF-8 byte string for the operating system.
std::string OsPath(std::string_view path);
// Program text of a path the operating system gave (UTF-8 file names).
std::string FromOsPath(std::string_view osPath);

bool FileExists(std::string_view path);
// A symbolic link stands at the path (whether or not it leads anywhere).
bool IsSymbolicLink(std::string_view path);
// Anything stands at the name: a file, a folder, or a symbolic link, one that
// leads nowhere too. A name is free for a new file only when nothing does.
bool NameTaken(std::string_view path);
// A link stands at the name: a symbolic link (leading anywhere or nowhere),
// or a file that has other names too (a hard link), as the logs judge one.
bool LinkAtName(std::string_view path);
bool DirectoryExists(std::string_view path);
// Creates one folder (its parent must exist). True when it exists afterwards.
bool CreateDirectory(std::string_view path);
bool CreateDirectories(std::string_view path);
bool DeleteFile(std::string_view path);
bool RemoveDirectory(std::string_view path);  // empty folder only
bool RenameFile(std::string_view from, std::string_view to);  // replaces the target
// Copies through a temporary file in the target folder; refuses to copy a file onto itself.
// Each file is read or written as its form says (FilePath.h): a program's own
// copy is not made through a link, nor from a source that is one.
bool CopyFile(const FilePath& from, const FilePath& to);
std::optional<std::int64_t> FileSize(std::string_view path);
// Modification time, seconds since the epoch.
std::optional<std::int64_t> FileModifiedTime(std::string_view path);
// Canonical absolute form (symbolic links and "." / ".." resolved) of an existing path.
std::string CanonicalPath(std::string_view path);
bool SameFile(std::string_view a, std::string_view b);
// The file a path names on disk (its symbolic links followed): its device,
// its inode and how many names (hard links) it has; nullopt when it is not
// there. Two paths with the same device and inode are one file.
struct FileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Names = 0;
  bool SameFileAs(const FileIdentity& other) const { return Device == other.Device && Inode == other.Inode; }
};
std::optional<FileIdentity> IdentityOf(std::string_view path);

// Names (not paths) of the entries of a folder, sorted; files or folders.
std::vector<std::string> ListFiles(std::string_view folder);
std::vector<std::string> ListFolders(std::string_view folder);
// Simple wildcard match ("*" and "?"), case-insensitive.
bool MatchesMask(std::string_view name, std::string_view mask);

std::string CurrentDirectory();
bool SetCurrentDirectory(std::string_view path);
// Folder of the running program file, with a trailing "/".
std::string ExecutableDirectory();
std::string HomeDirectory();
std::string TempDirectory();
// Unique new empty folder under the system's temporary folder.
std::string MakeTempDirectory(std::string_view prefix);
bool IsWritableDirectory(std::string_view path);
// Deletes a folder with all it holds (test clean-up and temporary folders
// only), as itself: a symbolic link at the path (with or without a "/" at
// its end) is removed, never followed into what it points at.
bool RemoveTree(std::string_view path);
// Makes a folder that was not there (its parent must exist): false when
// anything, a link included, already stands at the name. A scratch folder
// the program fills and empties is made so, never reached through a link.
bool CreateNewDirectory(std::string_view path);
// A folder of the program's, made when it is not there (its parent must
// exist), and reached as the program's own files are (FilePath.h): a folder
// the program makes (its settings, scratch, picture or history folder) is
// refused when it, or one on its way, is a link (LastRefusedLink() names
// it). True when the folder is there as itself.
bool CreateOwnDirectory(std::string_view path);

}  // namespace talvem::fs
