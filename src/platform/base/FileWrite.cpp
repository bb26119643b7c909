#include "platform/base/FileWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/AccessFiles.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/OwnNames.h"
#include "platform/base/FileWriteInternal.h"
#include "platform/base/OwnFolder.h"

namespace talvem {
namespace file_detail {


std::string& ErrorText() {
  static std::string e;
  return e;
}

int& LastErrno() {
  static int e = 0;
  return e;
}

std::string& RefusedLinkText() {
  static std::string link;
  return link;
}

void SetOk() {
  LastErrno() = 0;
  RefusedLinkText().clear();
}

void SetError(std::string_view what, std::string_view path) {
  LastErrno() = errno != 0 ? errno : EIO;
  ErrorText() = std::string(what) + " " + std::string(path) + ": " + Utf8ToCp1252(std::strerror(errno));
  RefusedLinkText().clear();
}

void SetLinkRefused(std::string_view what, std::string_view path, const std::string& linkOs, bool severalNames,
                    bool read) {
  const std::string link = fs::FromOsPath(linkOs);
  LastErrno() = severalNames ? EMLINK : ELOOP;
  ErrorText() = std::string(what) + " " + std::string(path) + ": " + link + " " +
                (severalNames ? kSeveralNamesRefused : kLinkRefused);
  RefusedLinkText() = link;
  // The same link refused again and not said yet counts once.
  for (const LinkRefusal& r : gLinkRefusals.Refusals)
    if (r.Link == link && r.Read == read && !r.Said) return;
  gLinkRefusals.Refusals.push_back({link, severalNames, read, false});
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a path names, its symbolic links followed to the file they point
// at (which need not exist yet), so a save through a link keeps the link.
std::string FinalTarget(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return path;
    link.resize(static_cast<std::size_t>(n));
    if (link[0] == '/') {
      path = link;
    } else {
      const std::size_t slash = path.rfind('/');
      path = slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
  }
  return path;  // a loop of links: the rename below replaces the last one
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A computer's name as it can stand in a file name.
std::string HostTagOf(const std::string& host) {
  std::string tag;
  for (const char* p = host.c_str(); *p && tag.size() < 32; ++p)
    tag += (std::isalnum(static_cast<unsigned char>(*p)) || *p == '-') ? *p : '_';
  return tag.empty() ? "host" : tag;
}

// This computer's.
std::string HostTag() { return HostTagOf(ThisHostName()); }

// Temporary files are "<name>.<host>.<process>.<random>.tmp~" beside the
// target: two programs saving the same file never share one, and a file left
// by a killed save can be told from a save still running.
std::string TempPrefix(const std::string& target) { return target + "." + HostTag() + "."; }

// A new temporary name of the target, different at each call.
std::string NextTempName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  static std::random_device rd;
  char unique[64];
  std::snprintf(unique, sizeof unique, "%ld.%08x%04x", static_cast<long>(::getpid()), rd(),
                counter.fetch_add(1) & 0xFFFFu);
  return TempPrefix(target) + unique + std::string(kTempSuffix);
}

// The maker of a file named "<base>.<host>.<process>.<12 hex digits><suffix>",
// as the save names its files; nullopt for any other name.
std::optional<SaveFileMaker> SaveFileMakerOf(std::string_view name, std::string_view base, std::string_view suffix) {
  if (name.size() <= base.size() + 1 + suffix.size() || name.substr(0, base.size()) != base ||
      name[base.size()] != '.' || name.substr(name.size() - suffix.size()) != suffix)
    return std::nullopt;
  const std::string_view rest = name.substr(base.size() + 1, name.size() - base.size() - 1 - suffix.size());
  const std::size_t dot1 = rest.find('.');
  const std::size_t dot2 = dot1 == std::string_view::npos ? dot1 : rest.find('.', dot1 + 1);
  if (dot2 == std::string_view::npos || rest.find('.', dot2 + 1) != std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, dot1);
  const std::string_view pid = rest.substr(dot1 + 1, dot2 - dot1 - 1);
  const std::string_view random = rest.substr(dot2 + 1);
  if (host.empty() || host.size() > 32 ||
      host.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
          std::string_view::npos ||
      pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string_view::npos ||
      random.size() != 12 || random.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return std::nullopt;
  SaveFileMaker maker{std::string(host), std::stol(std::string(pid))};
  if (maker.pid <= 0) return std::nullopt;
  return maker;
}

namespace {

// A new temporary of the file in its open folder; its name there in tmpName.
int CreateTempIn(const FilePlace& place, std::string& tmpName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmpName = NextTempName(place.name);
    const int fd =
        ::openat(place.folder, tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

// The name's part before ".<host>.<process>.<random><suffix>": the base of
// the target a save file was made for.
std::string_view SaveFileBase(std::string_view name, std::string_view suffix) {
  if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return {};
  std::string_view rest = name.substr(0, name.size() - suffix.size());
  for (int part = 0; part < 3; ++part) {
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return {};
    rest = rest.substr(0, dot);
  }
  return rest;
}

namespace {

// How long a temporary file of another computer's save may be at work.
constexpr std::time_t kRecentSaveSeconds = 60;

// Whether the process of this computer that made a file (by its name) no
// longer runs. When this computer's name is long enough to be cut short in a
// file name, another computer's may read the same there: its files are then
// left while they may still be at work.
class WriterCheck {
 public:
  bool Gone(const SaveFileMaker& maker, int folderFd, const std::string& name) const {
    if (maker.host != host_ || maker.pid == me_ || IsProcessAlive(maker.pid)) return false;
    struct stat st;
    return !nameCutShort_ || (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                              now_ - st.st_mtim.tv_sec >= kRecentSaveSeconds);
  }

 private:
  std::string self_ = ThisHostName();
  std::string host_ = HostTagOf(self_);
  bool nameCutShort_ = self_.size() >= 32;
  long me_ = static_cast<long>(::getpid());
  std::time_t now_ = std::time(nullptr);
};

// The maker of a file named "<prefix><tag>.<host>.<process>_<rest>", as
// ProcessFileTag names a process's own files.
std::optional<SaveFileMaker> ProcessFileMakerOf(std::string_view name, std::string_view prefix) {
  if (prefix.empty() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view rest = name.substr(prefix.size());
  const std::size_t dot1 = rest.find('.');
  const std::size_t dot2 = dot1 == std::string_view::npos ? dot1 : rest.find('.', dot1 + 1);
  const std::size_t end = dot2 == std::string_view::npos ? dot2 : rest.find('_', dot2 + 1);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(dot1 + 1, dot2 - dot1 - 1);
  const std::string_view pid = rest.substr(dot2 + 1, end - dot2 - 1);
  if (host.empty() || host.size() > 32 ||
      host.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") !=
          std::string_view::npos ||
      pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  SaveFileMaker maker{std::string(host), std::stol(std::string(pid))};
  if (maker.pid <= 0) return std::nullopt;
  return maker;
}

// A file that a save or a run makes in a folder, by its name.
struct LeftFile {
  enum class Kind { kTemp, kJournal, kProcessFile } kind;
  std::string base;  // the file a temporary or a journal was made for ("" for a process's file)
  SaveFileMaker maker;
};

std::optional<LeftFile> LeftFileOf(std::string_view name, std::string_view processPrefix) {
  for (const auto& [suffix, kind] : {std::pair{kTempSuffix, LeftFile::Kind::kTemp},
                                     std::pair{kJournalSuffix, LeftFile::Kind::kJournal}}) {
    const std::string_view base = SaveFileBase(name, suffix);
    if (base.empty()) continue;
    if (const std::optional<SaveFileMaker> maker = SaveFileMakerOf(name, base, suffix))
      return LeftFile{kind, std::string(base), *maker};
  }
  if (const std::optional<SaveFileMaker> maker = ProcessFileMakerOf(name, processPrefix))
    return LeftFile{LeftFile::Kind::kProcessFile, {}, *maker};
  return std::nullopt;
}

// The one removal of what saves and runs of this computer whose program no
// longer runs left in a folder, the folder read once: each file `wanted`
// takes, its writer gone. A journal goes only when its save put none of its
// files in place (its first file is not there; the files go in place in
// their order). The temporaries of a writer whose journal stays are kept:
// the opening of its document may still finish that save from them.
void RemoveLeftFilesIn(int folderFd, std::string_view processPrefix,
                       const std::function<bool(const std::string& name, const LeftFile& file)>& wanted) {
  const int opened = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) return;
  DIR* dir = ::fdopendir(opened);
  if (!dir) {
    ::close(opened);
    return;
  }
  const int fd = ::dirfd(dir);
  const WriterCheck check;
  std::vector<std::pair<std::string, LeftFile>> gone;
  std::vector<SaveFileMaker> journalsKept;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    const std::optional<LeftFile> left = LeftFileOf(name, processPrefix);
    if (!left) continue;
    const bool remove = wanted(name, *left) && check.Gone(left->maker, fd, name);
    if (left->kind == LeftFile::Kind::kJournal) {
      struct stat st;
      if (!remove || ::fstatat(fd, left->base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        journalsKept.push_back(left->maker);
        continue;
      }
    }
    if (remove) gone.emplace_back(name, *left);
  }
  for (const auto& [name, left] : gone) {
    if (left.kind == LeftFile::Kind::kTemp &&
        std::find(journalsKept.begin(), journalsKept.end(), left.maker) != journalsKept.end())
      continue;
    ::unlinkat(fd, name.c_str(), 0);
  }
  ::closedir(dir);
}

// The same in a folder named (the operating system's path), reached the one
// way: a folder the program makes that is a link is left alone.
void RemoveLeftFiles(const std::string& folder, std::string_view processPrefix,
                     const std::function<bool(const std::string& name, const LeftFile& file)>& wanted) {
  const KeptFileError kept;
  const OwnFolder at(fs::FromOsPath(folder));
  if (at.Ok()) RemoveLeftFilesIn(at.Fd(), processPrefix, wanted);
}

// Whether a temporary left is one of the files of `bases` or of the journal
// of their group.
bool IsTempOfTheseFiles(const LeftFile& left, const std::set<std::string, std::less<>>& bases) {
  if (left.kind != LeftFile::Kind::kTemp) return false;
  if (bases.count(left.base) != 0) return true;
  // The journal's own temporary, "<journal>.<host>.<process>.<random>.tmp~".
  const std::string_view journalOf = SaveFileBase(left.base, kJournalSuffix);
  return !journalOf.empty() && bases.count(journalOf) != 0 &&
         SaveFileMakerOf(left.base, journalOf, kJournalSuffix).has_value();
}

}  // namespace

void RemoveStaleTempsIn(int folderFd, const std::set<std::string, std::less<>>& names) {
  RemoveLeftFilesIn(folderFd, {}, [&names](const std::string&, const LeftFile& left) {
    return IsTempOfTheseFiles(left, names);
  });
}

void SyncFolderFd(int folderFd) {
  const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the file is in place already
  ::close(fd);
}

bool PlaceAsNewIn(int folderFd, const std::string& tmpName, const std::string& name) {
  if (::linkat(folderFd, tmpName.c_str(), folderFd, name.c_str(), 0) == 0) {
    ::unlinkat(folderFd, tmpName.c_str(), 0);
    return true;
  }
  if (errno == EEXIST) return false;
  const int claim = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (claim < 0) return false;
  ::close(claim);
  if (::renameat(folderFd, tmpName.c_str(), folderFd, name.c_str()) == 0) return true;
  const int code = errno;
  ::unlinkat(folderFd, name.c_str(), 0);
  errno = code;
  return false;
}

bool FillTemp(int fd, std::string_view path, const struct stat* old, std::string_view bytes,
              WriteDurability durability) {
  // A file replaced keeps its permissions.
  if (old && S_ISREG(old->st_mode)) ::fchmod(fd, old->st_mode & 07777);
  bool ok = WriteAll(fd, bytes);
  if (!ok) SetError("Errore di scrittura", path);
  if (ok && durability == WriteDurability::kDurable && ::fsync(fd) != 0 && errno != EINVAL) {
    SetError("Errore di scrittura", path);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetError("Errore di scrittura", path);
    ok = false;
  }
  return ok;
}

FilePlace::~FilePlace() {
  if (folder >= 0) ::close(folder);
}

namespace {

std::function<OwnFolders()>& OwnFoldersSource() {
  static std::function<OwnFolders()> source;
  return source;
}

// An operating system's path without empty or "." parts and without a "/"
// at its end, so that folders compare as text.
std::string Plain(const std::string& os) {
  std::string out = !os.empty() && os[0] == '/' ? "/" : "";
  std::size_t i = 0;
  while (i <= os.size()) {
    std::size_t j = os.find('/', i);
    if (j == std::string::npos) j = os.size();
    const std::string part = os.substr(i, j - i);
    if (!part.empty() && part != ".") {
      if (!out.empty() && out.back() != '/') out += '/';
      out += part;
    }
    i = j + 1;
  }
  return out;
}

// The folder is the other or lies under it.
bool Within(const std::string& folder, const std::string& other) {
  if (other.empty()) return false;
  if (folder.size() == other.size()) return folder == other;
  return folder.size() > other.size() && folder.compare(0, other.size(), other) == 0 &&
         (other.back() == '/' || folder[other.size()] == '/');
}

// The part of the folder (a plain path) that is opened as named: all of it,
// but for a folder the program makes on the way below every folder a person
// set, which with all below it is opened as itself.
std::string FollowedPart(const std::string& folder) {
  const std::function<OwnFolders()>& source = OwnFoldersSource();
  if (!source || folder.empty() || folder[0] != '/') return folder;
  const OwnFolders folders = source();
  std::string set;  // the deepest folder a person set that holds it
  for (const std::string& f : folders.Set) {
    const std::string plain = Plain(fs::OsPath(f));
    if (Within(folder, plain) && plain.size() > set.size()) set = plain;
  }
  std::string made;  // the outermost folder the program makes below it
  for (const std::string& f : folders.Made) {
    const std::string plain = Plain(fs::OsPath(f));
    if (Within(folder, plain) && plain.size() > set.size() && (made.empty() || plain.size() < made.size()))
      made = plain;
  }
  return made.empty() ? folder : FolderOf(made);
}

// Whether each other name of the file (st, at the place) is a temporary that
// a save of it made beside it (the second name its old file keeps while a
// group of files goes in place, or that a save cut short left): such a name
// is the program's own, no link.
bool OtherNamesAreItsSaveFiles(const FilePlace& place, const struct stat& st) {
  const int fd = ::openat(place.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  nlink_t names = 1;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (SaveFileBase(name, kTempSuffix) != place.name || !SaveFileMakerOf(name, place.name, kTempSuffix)) continue;
    struct stat other;
    if (::fstatat(::dirfd(dir), e->d_name, &other, AT_SYMLINK_NOFOLLOW) == 0 && other.st_dev == st.st_dev &&
        other.st_ino == st.st_ino)
      ++names;
  }
  ::closedir(dir);
  return names == st.st_nlink;
}

// A plain file that a name other than its own and its saves' shares.
bool HasForeignNames(const FilePlace& place, const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_nlink > 1 && !OtherNamesAreItsSaveFiles(place, st);
}

bool IsSymbolicLinkAt(int folder, const std::string& name) {
  struct stat st;
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// Opens the folder of a program's own file: the part a person set as named,
// each folder below it as itself. False, with the error set (a link at a
// folder refused), when it cannot be opened.
bool OpenOwnFolder(const std::string& folder, std::string_view path, std::string_view what, bool read, int& fd) {
  const std::string followed = FollowedPart(folder);
  fd = ::open(followed.empty() ? "." : followed.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetError(what, path);
    return false;
  }
  std::string at = followed;
  std::size_t i = followed.size();
  while (i < folder.size()) {
    if (folder[i] == '/') {
      ++i;
      continue;
    }
    std::size_t j = folder.find('/', i);
    if (j == std::string::npos) j = folder.size();
    const std::string part = folder.substr(i, j - i);
    i = j;
    at += (at.empty() || at.back() == '/' ? "" : "/") + part;
    const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (next >= 0 && ::fstat(next, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      fd = next;
      continue;
    }
    const int why = next >= 0 ? ENOTDIR : errno;
    if (next >= 0) ::close(next);
    const bool link = IsSymbolicLinkAt(fd, part);
    ::close(fd);
    fd = -1;
    if (link) {
      SetLinkRefused(what, path, at, false, read);
    } else {
      errno = why;
      SetError(what, path);
    }
    return false;
  }
  return true;
}

}  // namespace

}  // namespace file_detail

bool fs::CreateOwnDirectory(std::string_view path) {
  using namespace file_detail;
  constexpr std::string_view kWhat = "Impossibile creare";
  std::string os = fs::OsPath(path);
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  os = Plain(os);
  if (os.empty()) return false;
  int fd = -1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (OpenOwnFolder(os, path, kWhat, true, fd)) {
      ::close(fd);
      SetOk();
      return true;
    }
    if (LastErrno() != ENOENT || !LastRefusedLink().empty() || attempt > 0) return false;
    // Not there: made in its folder, reached the same way, then reached again.
    if (!OpenOwnFolder(FolderOf(os), path, kWhat, true, fd)) return false;
    const bool made = ::mkdirat(fd, BaseOf(os).c_str(), 0777) == 0 || errno == EEXIST;
    if (!made) SetError(kWhat, path);
    ::close(fd);
    if (!made) return false;
  }
  return false;
}

// A file deleted by the program is reached as its own files are: through
// the folders the program makes as themselves, a link at the name removed
// itself, never what it leads to.
bool fs::DeleteFile(std::string_view path) {
  using namespace file_detail;
  const FilePath own(path);
  FilePlace place;
  return ReachFile(own, "Impossibile cancellare", false, place) && DeleteReached(place, own);
}

namespace file_detail {

std::string ReachedTarget(const FilePath& path) {
  std::string os = fs::OsPath(path.Path());
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  return ThroughLinkAtName(path) ? FinalTarget(std::move(os)) : os;
}

bool ReachFile(const FilePath& path, std::string_view what, bool read, FilePlace& place) {
  const std::string os = ReachedTarget(path);
  place.target = os;
  place.name = BaseOf(os);
  if (ThroughLinkAtName(path)) {
    place.folder = ::open(FolderOf(os).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (place.folder >= 0) return true;
    SetError(what, path.Path());
    return false;
  }
  const std::string plain = Plain(os);
  const std::size_t slash = plain.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : slash == 0 ? "/" : plain.substr(0, slash);
  return OpenOwnFolder(folder, path.Path(), what, read, place.folder);
}

bool LinkAtName(const FilePlace& place, const FilePath& path, std::string_view what, bool read) {
  if (ThroughLinkAtName(path)) return false;
  struct stat st;
  if (::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const bool symbolic = S_ISLNK(st.st_mode);
  if (!symbolic && !HasForeignNames(place, st)) return false;
  SetLinkRefused(what, path.Path(), place.target, !symbolic, read);
  return true;
}

int OpenToRead(const FilePath& path) {
  FilePlace place;
  if (!ReachFile(path, "Impossibile leggere", true, place)) return -1;
  return OpenReached(place, path);
}

int OpenReached(const FilePlace& place, const FilePath& path) {
  constexpr const char* kWhat = "Impossibile leggere";
  // A pipe or a device may never end, and a folder reads as nothing: only a
  // plain file is read. A program's own file is opened as itself.
  const int fd = ::openat(place.folder, place.name.c_str(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | (ThroughLinkAtName(path) ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int why = errno;
    if (!ThroughLinkAtName(path) && why == ELOOP && IsSymbolicLinkAt(place.folder, place.name)) {
      SetLinkRefused(kWhat, path.Path(), place.target, false, true);
    } else {
      errno = why;
      SetError(kWhat, path.Path());
    }
    return -1;
  }
  struct stat st;
  const bool stated = ::fstat(fd, &st) == 0;
  // A name a person chose never reads what access control alone reads.
  if (stated && S_ISREG(st.st_mode) && path.Chosen() &&
      RefusedAsAccessFile(path, place.target, st.st_dev, st.st_ino, st.st_nlink)) {
    ::close(fd);
    return -1;
  }
  if (stated && S_ISREG(st.st_mode) && (ThroughLinkAtName(path) || !HasForeignNames(place, st))) return fd;
  const int why = !stated ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  ::close(fd);
  if (stated && S_ISREG(st.st_mode)) {
    SetLinkRefused(kWhat, path.Path(), place.target, true, true);
  } else {
    errno = why;
    SetError(kWhat, path.Path());
  }
  return -1;
}

}  // namespace file_detail

using namespace file_detail;

const std::string& LastFileError() { return ErrorText(); }
int LastFileErrno() { return LastErrno(); }

std::string WrittenFilePath(std::string_view path) { return fs::FromOsPath(FinalTarget(fs::OsPath(path))); }

std::string ProcessFileTag(std::string_view stem) {
  return std::string(stem) + "." + HostTag() + "." + std::to_string(static_cast<long>(::getpid()));
}

void RemoveStaleFilesIn(std::string_view folder, std::string_view prefix) {
  if (prefix.empty()) return;
  RemoveLeftFiles(fs::OsPath(folder), prefix, [&](const std::string& name, const LeftFile&) {
    return name.compare(0, prefix.size(), prefix) == 0;
  });
}

KeptFileError::KeptFileError() : text_(ErrorText()), errno_(LastErrno()), link_(RefusedLinkText()) {}
KeptFileError::~KeptFileError() {
  ErrorText() = std::move(text_);
  LastErrno() = errno_;
  RefusedLinkText() = std::move(link_);
}

const std::string& LastRefusedLink() { return RefusedLinkText(); }
std::vector<LinkRefusal>& LinkRefusals() { return gLinkRefusals.Refusals; }
std::vector<LinkRefusal> TakeLinkRefusals() { return std::exchange(gLinkRefusals.Refusals, {}); }

std::function<OwnFolders()> SetOwnFoldersSource(std::function<OwnFolders()> source) {
  return std::exchange(OwnFoldersSource(), std::move(source));
}

OwnFolder::OwnFolder(std::string_view path) {
  std::string os = fs::OsPath(path);
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  os_ = Plain(os);
  path_ = fs::FromOsPath(os_);
  if (OpenOwnFolder(os_, path, "Impossibile leggere", true, fd_)) SetOk();
}

OwnFolder::~OwnFolder() {
  if (fd_ >= 0) ::close(fd_);
}

OwnFolder::OwnFolder(OwnFolder&& other) noexcept
    : path_(std::move(other.path_)), os_(std::move(other.os_)), fd_(std::exchange(other.fd_, -1)) {}

OwnFolder& OwnFolder::operator=(OwnFolder&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    os_ = std::move(other.os_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

std::string OwnFolder::PathOf(std::string_view name) const {
  return path_ + (path_.empty() || path_.back() == '/' ? "" : "/") + std::string(name);
}

namespace {

// The place of a name in an open folder, for the one write, read and
// delete; false, with the error set, when the folder is not open.
bool PlaceIn(int folderFd, const std::string& os, std::string_view name, const FilePath& path, std::string_view what,
             FilePlace& place) {
  place.name = Cp1252ToUtf8(name);
  place.target = os + (os.empty() || os.back() == '/' ? "" : "/") + place.name;
  place.folder = folderFd >= 0 ? ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0) : -1;
  if (place.folder >= 0) return true;
  if (folderFd < 0) errno = EBADF;
  SetError(what, path.Path());
  return false;
}

}  // namespace

OwnFolder OwnFolder::Sub(std::string_view name, Make make, bool followedAsSet) const {
  OwnFolder sub;
  sub.path_ = PathOf(name);
  const std::string n = Cp1252ToUtf8(name);
  sub.os_ = os_ + (os_.empty() || os_.back() == '/' ? "" : "/") + n;
  const char* what = make == Make::kNo ? "Impossibile leggere" : "Impossibile creare";
  if (fd_ < 0) {
    errno = EBADF;
    SetError(what, sub.path_);
    return sub;
  }
  // Made new: nothing, a link included, may stand at the name yet.
  if (make == Make::kNew && ::mkdirat(fd_, n.c_str(), 0777) != 0) {
    if (errno == EEXIST && IsSymbolicLinkAt(fd_, n))
      SetLinkRefused(what, sub.path_, sub.os_, false, false);
    else
      SetError(what, sub.path_);
    return sub;
  }
  const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (followedAsSet ? 0 : O_NOFOLLOW);
  int fd = ::openat(fd_, n.c_str(), flags);
  if (fd < 0 && errno == ENOENT && make == Make::kWhenMissing) {
    if (::mkdirat(fd_, n.c_str(), 0777) != 0 && errno != EEXIST) {
      SetError(what, sub.path_);
      return sub;
    }
    fd = ::openat(fd_, n.c_str(), flags);
  }
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    sub.fd_ = fd;
    SetOk();
    return sub;
  }
  const int why = fd >= 0 ? ENOTDIR : errno;
  if (fd >= 0) ::close(fd);
  if (!followedAsSet && IsSymbolicLinkAt(fd_, n)) {
    SetLinkRefused(what, sub.path_, sub.os_, false, make == Make::kNo);
  } else {
    errno = why;
    SetError(what, sub.path_);
  }
  return sub;
}

bool OwnFolder::Has(std::string_view name) const {
  struct stat st;
  return fd_ >= 0 && ::fstatat(fd_, Cp1252ToUtf8(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool OwnFolder::LinkAt(std::string_view name) const {
  const FilePath path(PathOf(name));
  FilePlace place;
  if (!PlaceIn(fd_, os_, name, path, "Impossibile leggere", place)) return false;
  const KeptFileError kept;
  struct stat st;
  if (::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISLNK(st.st_mode) || HasForeignNames(place, st);
}

bool OwnFolder::Write(std::string_view name, std::string_view bytes, WriteDurability durability) const {
  const FilePath path(PathOf(name));
  FilePlace place;
  return PlaceIn(fd_, os_, name, path, "Impossibile scrivere", place) &&
         WriteReached(place, path, bytes, durability);
}

std::optional<std::string> OwnFolder::Read(std::string_view name) const {
  const FilePath path(PathOf(name));
  FilePlace place;
  if (!PlaceIn(fd_, os_, name, path, "Impossibile leggere", place)) return std::nullopt;
  const int fd = OpenReached(place, path);
  if (fd < 0) return std::nullopt;
  return ReadOpened(fd, path);
}

bool OwnFolder::Delete(std::string_view name) const {
  const FilePath path(PathOf(name));
  FilePlace place;
  return PlaceIn(fd_, os_, name, path, "Impossibile cancellare", place) && DeleteReached(place, path);
}

namespace {

constexpr std::string_view kCannotWrite = "Impossibile scrivere";

// The place of a file to write, as its form says; false, with the error set,
// when it cannot be reached or a link stands at a program's own name.
bool ReachFileToWrite(const FilePath& path, FilePlace& place) {
  return ReachFile(path, kCannotWrite, false, place) && !LinkAtName(place, path, kCannotWrite, false);
}

// A new temporary of the file, made with the permissions of the file it is
// to replace; -1, with the error set, when it cannot be made.
int CreateTempFor(const FilePlace& place, std::string_view path, std::string& tmpName) {
  const int fd = CreateTempIn(place, tmpName);
  if (fd < 0) SetError(kCannotWrite, path);
  return fd;
}

const struct stat* OldFileOf(const FilePlace& place, struct stat& old) {
  return ::fstatat(place.folder, place.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 ? &old : nullptr;
}

// Puts the written temporary in place by one rename; a rename never writes
// through a link at the target's name, it replaces the entry. A new
// document's file (FilePath::New) is put only where nothing stands by then:
// a file, a folder or a link there (one leading nowhere too) keeps the name,
// and the write fails with kNameTaken.
bool PlaceTemp(const FilePath& path, const FilePlace& place, const std::string& tmpName, WriteDurability durability) {
  const bool placed = path.New() ? PlaceAsNewIn(place.folder, tmpName, place.name)
                                 : ::renameat(place.folder, tmpName.c_str(), place.folder, place.name.c_str()) == 0;
  if (!placed) {
    SetError(path.New() ? kCannotWrite : "Impossibile sostituire", path.Path());
    ::unlinkat(place.folder, tmpName.c_str(), 0);
    return false;
  }
  if (durability == WriteDurability::kDurable) SyncFolderFd(place.folder);
  RemoveStaleTempsIn(place.folder, {place.name});
  SetOk();
  return true;
}

}  // namespace

bool file_detail::WriteReached(const FilePlace& place, const FilePath& path, std::string_view bytes, WriteDurability durability) {
  // A new document's file replaces nothing: a link at its name takes the
  // name as any file does.
  if (!path.New() && LinkAtName(place, path, kCannotWrite, false)) return false;
  std::string tmpName;
  const int fd = CreateTempFor(place, path.Path(), tmpName);
  if (fd < 0) return false;
  struct stat old;
  if (!FillTemp(fd, path.Path(), path.New() ? nullptr : OldFileOf(place, old), bytes, durability)) {
    ::unlinkat(place.folder, tmpName.c_str(), 0);
    return false;
  }
  return PlaceTemp(path, place, tmpName, durability);
}

bool file_detail::DeleteReached(const FilePlace& place, const FilePath& path) {
  constexpr const char* kWhat = "Impossibile cancellare";
  struct stat st;
  if (::fstatat(place.folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    SetError(kWhat, path.Path());
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    SetError(kWhat, path.Path());
    return false;
  }
  if (::unlinkat(place.folder, place.name.c_str(), 0) != 0) {
    SetError(kWhat, path.Path());
    return false;
  }
  SetOk();
  return true;
}

bool WriteFileAtomic(const FilePath& path, std::string_view bytes, WriteDurability durability) {
  FilePlace place;
  if (!ReachFile(path, kCannotWrite, false, place)) return false;
  return WriteReached(place, path, bytes, durability);
}

NewFileBeside::NewFileBeside(const FilePath& path) : path_(path.Path()) {
  FilePlace place;
  if (!ReachFileToWrite(path, place)) return;
  fd_ = CreateTempFor(place, path_, tmp_);
  if (fd_ < 0) return;
  // A file replaced keeps its permissions.
  struct stat old;
  if (OldFileOf(place, old) && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
  target_ = place.target;
  folder_ = std::exchange(place.folder, -1);
}

NewFileBeside::~NewFileBeside() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlinkat(folder_, tmp_.c_str(), 0);
  }
  if (folder_ >= 0) ::close(folder_);
}

bool NewFileBeside::Write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (WriteAll(fd_, bytes)) return true;
  SetError("Errore di scrittura", path_);
  return false;
}

std::string NewFileBeside::OpenName() const {
  return fd_ < 0 ? std::string() : "/proc/self/fd/" + std::to_string(fd_);
}

bool NewFileBeside::Place(WriteDurability durability) {
  if (fd_ < 0) return false;
  const int fd = std::exchange(fd_, -1);
  FilePlace place;
  place.folder = std::exchange(folder_, -1);
  place.target = target_;
  place.name = BaseOf(target_);
  bool ok = true;
  if (durability == WriteDurability::kDurable && ::fsync(fd) != 0 && errno != EINVAL) {
    SetError("Errore di scrittura", path_);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetError("Errore di scrittura", path_);
    ok = false;
  }
  if (!ok) {
    ::unlinkat(place.folder, tmp_.c_str(), 0);
    return false;
  }
  return PlaceTemp(path_, place, tmp_, durability);
}

bool WriteTextLines(const FilePath& path, const std::vector<std::string>& lines) {
  std::string bytes;
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  bytes.reserve(total);
  for (const auto& l : lines) {
    bytes += l;
    bytes += "\r\n";
  }
  return WriteFileAtomic(path, bytes, WriteDurability::kDurable);
}

namespace {

// A log is opened as itself: never through a symbolic link at its name, and
// only as a plain file that no other name shares (a hard link would lead the
// line into the file it links); a FIFO does not hold the run up. It is
// reached the one way, the folders the program makes as themselves.
int OpenLog(std::string_view path) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  FilePlace place;
  if (!ReachFile(FilePath(path), "Impossibile scrivere", false, place)) return -1;
  const char* name = place.name.c_str();
  int fd = ::openat(place.folder, name, kFlags);
  if (fd < 0 && errno == ENOENT) {
    // The logs are written by the copies of every user sharing the folder.
    fd = ::openat(place.folder, name, kFlags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      fs::ShareLikeTheFolder(fd, place.folder);
      return fd;
    }
    if (errno == EEXIST) fd = ::openat(place.folder, name, kFlags);  // made by another copy meanwhile
  }
  if (fd < 0) {
    SetError("Impossibile scrivere", path);
    return -1;
  }
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    const int why = !stated ? errno : S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? EMLINK : EINVAL;
    ::close(fd);
    errno = why;
    SetError("Impossibile scrivere", path);
    return -1;
  }
  return fd;
}

}  // namespace

bool AppendTextLine(std::string_view path, std::string_view line) {
  const int fd = OpenLog(path);
  bool ok = fd >= 0;
  if (ok) {
    std::string bytes(line);
    bytes += "\r\n";
    ok = WriteAll(fd, bytes);
    if (!ok) SetError("Errore di scrittura", path);
    if (::close(fd) != 0 && ok) {
      SetError("Errore di scrittura", path);
      ok = false;
    }
  }
  if (ok) {
    SetOk();
    return true;
  }
  // A line no log takes is not lost without a word: it goes to standard
  // error, in UTF-8, after why the log took none.
  std::fprintf(stderr, "%s\n%s\n", Cp1252ToUtf8(ErrorText()).c_str(), Cp1252ToUtf8(line).c_str());
  std::fflush(stderr);
  return false;
}

TextFileWriter::TextFileWriter(const FilePath& path, WriteDurability durability)
    : path_(path), durability_(durability) {}
TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::Line(std::string_view text) {
  buffer_ += text;
  buffer_ += "\r\n";
}

void TextFileWriter::Raw(std::string_view bytes) { buffer_ += bytes; }

bool TextFileWriter::Commit() {
  if (committed_) return true;
  committed_ = WriteFileAtomic(path_, buffer_, durability_);
  return committed_;
}

}  // namespace talvem
