/*
 * Maps the program's Windows-1252 paths onto POSIX calls: most functions pass their path through
 * OsPath, which turns "\" into "/", converts to UTF-8 and, when the name is not found as written,
 * repairs the case of each component from the folder listing. Queries about what a name leads to
 * use stat and follow links, while those about the name itself use lstat. Around this sit folder
 * listing, wildcard matching, temporary and home folders, and permission sharing for new files.
 */
#include "platform/base/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/Cp1252.h"
#include "platform/base/OwnFolder.h"
#include "platform/base/TextFile.h"

namespace talvem::fs {
namespace stdfs = std::filesystem;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolutePath(std::string_view path) {
  if (path.empty()) return false;
  // A leading "\" counts too, so "\\server\share" is absolute; "C:" needs an ASCII letter before
  // the colon.
  if (IsSeparator(path[0])) return true;
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

namespace {

// lstat, so a symbolic link that leads nowhere still counts as present.
bool OsExists(const std::string& os) {
  struct stat st;
  return ::lstat(os.c_str(), &st) == 0;
}

// Finds the entry of dir (an OS path) whose name equals name without regard to case.
std::optional<std::string> FindEntryCI(const std::string& dir, const std::string& nameOs) {
  // An empty folder means the current one; when several entries differ only in case, the first one
  // readdir returns wins.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  const std::string want = UpperText(Utf8ToCp1252(nameOs));
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    if (UpperText(Utf8ToCp1252(e->d_name)) == want) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

std::string OsPath(std::string_view path) {
  const std::string native = Cp1252ToUtf8(NativePath(path));
  // Empty or existing paths skip the component walk entirely.
  if (native.empty() || OsExists(native)) return native;
  // Walk the components, replacing each missing one by an entry that differs only in case.
  std::string result;
  std::size_t i = 0;
  if (native[0] == '/') {
    result = "/";
    i = 1;
  }
  // Once one component is not found, the later ones are kept as written, since there is no folder
  // to search.
  bool missing = false;
  // The <= lets the last component after the final "/" be handled; a trailing "/" gives an empty
  // component that adds nothing.
  while (i <= native.size()) {
    std::size_t j = native.find('/', i);
    if (j == std::string::npos) j = native.size();
    std::string comp = native.substr(i, j - i);
    if (!comp.empty()) {
      std::string candidate = result + comp;
      // Example: "/Data/plan.TXT" on a disk holding "/data/Plan.txt" becomes "/data" from the
      // listing of "/", then "/data/Plan.txt"; "." and ".." are never looked up.
      if (!missing && !OsExists(candidate) && comp != "." && comp != "..") {
        if (auto real = FindEntryCI(result, comp))
          candidate = result + *real;
        else
          missing = true;
      }
      result = candidate;
    }
    if (j < native.size()) result += '/';
    i = j + 1;
  }
  return result;
}

std::string FromOsPath(std::string_view osPath) { return Utf8ToCp1252(osPath); }

bool FileExists(std::string_view path) {
  struct stat st;
  // stat follows links, so a link to a regular file counts as a file, while a folder does not.
  return !path.empty() && ::stat(OsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
// The entry a path names, without a trailing "/" that would lead into a link.
std::string OsEntry(std::string_view path) {
  std::string os = OsPath(path);
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  return os;
}
}  // namespace

bool IsSymbolicLink(std::string_view path) {
  const std::string os = OsEntry(path);
  struct stat st;
  return !os.empty() && ::lstat(os.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool NameTaken(std::string_view path) {
  const std::string os = OsEntry(path);
  return !os.empty() && OsExists(os);
}

bool LinkAtName(std::string_view path) {
  const std::string os = OsEntry(path);
  struct stat st;
  if (os.empty() || ::lstat(os.c_str(), &st) != 0) return false;
  // A regular file with more than one name is a hard link; a link to a folder counts through
  // S_ISLNK.
  return S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink > 1);
}

bool DirectoryExists(std::string_view path) {
  struct stat st;
  return !path.empty() && ::stat(OsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectory(std::string_view path) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  std::string os = OsPath(path);
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  // A failed mkdir still succeeds when a folder stands at the name by now.
  return ::mkdir(os.c_str(), 0777) == 0 || DirectoryExists(path);
}

bool CreateDirectories(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  // The error code is not consulted; the answer comes only from whether the folder exists
  // afterwards.
  stdfs::create_directories(stdfs::path(OsPath(path)), ec);
  return DirectoryExists(path);
}

bool RemoveDirectory(std::string_view path) {
  return DirectoryExists(path) && ::rmdir(OsPath(path).c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
  return ::rename(OsPath(from).c_str(), OsPath(to).c_str()) == 0;
}

bool CopyFile(const FilePath& from, const FilePath& to) {
  // SameFile compares device and inode, so a second name of the same file is refused too; when
  // either file is missing it answers false and the read decides.
  if (SameFile(from.Path(), to.Path())) return false;
  // Through the atomic save: the old copy stays whole until the new one is.
  const std::optional<std::string> bytes = ReadBinaryFile(from);
  return bytes && WriteFileAtomic(to, *bytes, WriteDurability::kDurable);
}

std::optional<std::int64_t> FileSize(std::string_view path) {
  struct stat st;
  if (::stat(OsPath(path).c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_size);
}

std::optional<std::int64_t> FileModifiedTime(std::string_view path) {
  struct stat st;
  if (::stat(OsPath(path).c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::int64_t>(st.st_mtime);
}

std::string CanonicalPath(std::string_view path) {
  std::error_code ec;
  // On any error the path comes back only with "/" separators, not resolved.
  auto p = stdfs::weakly_canonical(stdfs::absolute(stdfs::path(OsPath(path)), ec), ec);
  if (ec) return NativePath(path);
  return FromOsPath(p.string());
}

bool SameFile(std::string_view a, std::string_view b) {
  struct stat sa, sb;
  if (::stat(OsPath(a).c_str(), &sa) != 0 || ::stat(OsPath(b).c_str(), &sb) != 0) return false;
  // Both sides are stat-ed, so a link and its target count as one file.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<FileIdentity> IdentityOf(std::string_view path) {
  struct stat st;
  if (::stat(OsPath(path).c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::uint64_t>(st.st_nlink)};
}

namespace {
std::vector<std::string> ListEntries(std::string_view folder, bool wantDirs) {
  std::vector<std::string> out;
  const std::string os = OsPath(folder);
  DIR* d = ::opendir(os.empty() ? "." : os.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    struct stat st;
    const std::string full = (os.empty() ? std::string(".") : os) + "/" + e->d_name;
    // Entries that cannot be stat-ed, such as dangling links, are left out; a link to a folder is
    // listed as a folder.
    if (::stat(full.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode) == wantDirs) out.push_back(FromOsPath(e->d_name));
  }
  ::closedir(d);
  // Sorted by the bytes of the program's text, so upper case comes before lower case.
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<std::string> ListFiles(std::string_view folder) { return ListEntries(folder, false); }
std::vector<std::string> ListFolders(std::string_view folder) { return ListEntries(folder, true); }

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Iterative wildcard match with backtracking on the last "*".
  std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // "?" takes any one character; others compare after UpperChar, so "ab.txt" matches "*.TXT".
    if (m < mask.size() && (mask[m] == '?' || UpperChar(mask[m]) == UpperChar(name[n]))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++, starN = n;
    } else if (starM != std::string_view::npos) {
      // The last "*" takes one more character and matching resumes just after it.
      m = starM + 1, n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::string CurrentDirectory() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return {};
  return FromOsPath(buf);
}

bool SetCurrentDirectory(std::string_view path) { return ::chdir(OsPath(path).c_str()) == 0; }

std::string ExecutableDirectory() {
  char buf[PATH_MAX];
  // One byte is kept spare since readlink writes no terminator; on failure the current folder
  // stands in.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return CurrentDirectory() + "/";
  std::string p(buf, static_cast<std::size_t>(n));
  return FromOsPath(p.substr(0, p.rfind('/') + 1));
}

std::string HomeDirectory() {
  const char* h = std::getenv("HOME");
  return h ? FromOsPath(h) : std::string("/tmp");
}

std::string TempDirectory() {
  const char* t = std::getenv("TMPDIR");
  // An unset or empty TMPDIR both give "/tmp".
  return t && *t ? FromOsPath(t) : std::string("/tmp");
}

std::string MakeTempDirectory(std::string_view prefix) {
  std::string tmpl = Cp1252ToUtf8(TempDirectory()) + "/" + std::string(prefix) + "XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  // mkdtemp replaces the XXXXXX in place, hence the writable, terminated copy of the template.
  if (!::mkdtemp(buf.data())) return {};
  return FromOsPath(buf.data());
}

bool IsWritableDirectory(std::string_view path) {
  // Write and search permission are both needed to create entries in the folder.
  return DirectoryExists(path) && ::access(OsPath(path).c_str(), W_OK | X_OK) == 0;
}

void ShareLikeTheFolder(int fd, int folderFd) {
  struct stat folder {};
  struct stat file {};
  if (::fstat(folderFd, &folder) != 0 || ::fstat(fd, &file) != 0) return;
  mode_t mode = file.st_mode & 07777;
  const struct {
    mode_t write, search, readWrite;
  } classes[] = {{S_IWUSR, S_IXUSR, S_IRUSR | S_IWUSR},
                 {S_IWGRP, S_IXGRP, S_IRGRP | S_IWGRP},
                 {S_IWOTH, S_IXOTH, S_IROTH | S_IWOTH}};
  // Only adds bits: for owner, group and others, each class that can write and search the folder
  // gets read and write on the file; a folder 0775 turns a file 0600 into 0660.
  for (const auto& c : classes)
    if ((folder.st_mode & c.write) && (folder.st_mode & c.search)) mode |= c.readWrite;
  // fchmod is called only when the mode actually changes.
  if (mode != (file.st_mode & 07777)) ::fchmod(fd, mode);
}

bool RemoveTree(std::string_view path) {
  // Named without its trailing separator: a link at the name goes itself,
  // and what it points at stays (a "/" at the end would lead into it).
  std::string os = OsPath(path);
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  std::error_code ec;
  stdfs::remove_all(stdfs::path(os), ec);
  return !ec;
}

bool CreateNewDirectory(std::string_view path) {
  if (path.empty()) return false;
  std::string os = OsPath(path);
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  // Unlike CreateDirectory, an existing folder here is a failure.
  return ::mkdir(os.c_str(), 0777) == 0;
}

}  // namespace talvem::fs
