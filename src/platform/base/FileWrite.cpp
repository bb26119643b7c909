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

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/FileWriteInternal.h"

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

void SetOk() { LastErrno() = 0; }

void SetError(std::string_view what, std::string_view path) {
  LastErrno() = errno != 0 ? errno : EIO;
  ErrorText() = std::string(what) + " " + std::string(path) + ": " + Utf8ToCp1252(std::strerror(errno));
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

int CreateTemp(const std::string& target, std::string& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = NextTempName(target);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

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

void ForEachSaveFileOf(const std::vector<std::string>& targets,
                       const std::function<void(int folderFd, const std::string& name, const SaveFileMaker& maker)>& visit) {
  std::vector<std::string> folders;
  for (const std::string& t : targets)
    if (std::find(folders.begin(), folders.end(), FolderOf(t)) == folders.end()) folders.push_back(FolderOf(t));
  for (const std::string& folder : folders) {
    std::set<std::string, std::less<>> bases;
    for (const std::string& t : targets)
      if (FolderOf(t) == folder) bases.insert(BaseOf(t));
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) continue;
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      const std::string_view base = SaveFileBase(name, kTempSuffix);
      if (base.empty() || bases.find(base) == bases.end()) continue;
      const std::optional<SaveFileMaker> maker = SaveFileMakerOf(name, base, kTempSuffix);
      if (maker) visit(::dirfd(dir), std::string(name), *maker);
    }
    ::closedir(dir);
  }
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
void RemoveLeftFiles(const std::string& folder, std::string_view processPrefix,
                     const std::function<bool(const std::string& name, const LeftFile& file)>& wanted) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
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

}  // namespace

// Removes the temporary files of the targets, and those of the journal of
// their group, left on this computer by saves whose program no longer runs,
// each folder read once (a group of thousands of files in one folder).
void RemoveStaleTempsOf(const std::vector<std::string>& targets) {
  std::vector<std::string> folders;
  for (const std::string& t : targets)
    if (std::find(folders.begin(), folders.end(), FolderOf(t)) == folders.end()) folders.push_back(FolderOf(t));
  for (const std::string& folder : folders) {
    std::set<std::string, std::less<>> bases;
    for (const std::string& t : targets)
      if (FolderOf(t) == folder) bases.insert(BaseOf(t));
    RemoveLeftFiles(folder, {}, [&](const std::string&, const LeftFile& left) {
      if (left.kind != LeftFile::Kind::kTemp) return false;
      if (bases.count(left.base) != 0) return true;
      // The journal's own temporary, "<journal>.<host>.<process>.<random>.tmp~".
      const std::string_view journalOf = SaveFileBase(left.base, kJournalSuffix);
      return !journalOf.empty() && bases.count(journalOf) != 0 &&
             SaveFileMakerOf(left.base, journalOf, kJournalSuffix).has_value();
    });
  }
}

void RemoveStaleTemps(const std::string& target) { RemoveStaleTempsOf({target}); }

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the file is in place already
  ::close(fd);
}


// permissions of the file it is to replace; flushed to the disk when durable.
// False, with the error set and nothing left behind, when it cannot be done.
bool WriteTemp(std::string_view path, const std::string& target, std::string_view bytes,
               WriteDurability durability, std::string& tmp) {
  const int fd = CreateTemp(target, tmp);
  if (fd < 0) {
    SetError("Impossibile scrivere", path);
    return false;
  }
  // A file replaced keeps its permissions.
  struct stat old;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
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
  if (!ok) ::unlink(tmp.c_str());
  return ok;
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

namespace {

// The file a write to the path replaces, as kind says; false, with the error
// set, for a program's own file whose name is a symbolic link.
bool TargetOf(std::string_view path, NameKind kind, std::string& target) {
  target = fs::OsPath(path);
  if (kind == NameKind::kChosen) {
    target = FinalTarget(std::move(target));
    return true;
  }
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    errno = ELOOP;
    SetError("Impossibile scrivere", path);
    return false;
  }
  return true;
}

// Puts the written temporary in place by one rename; a rename never writes
// through a link at the target's name, it replaces the entry.
bool PlaceTemp(std::string_view path, const std::string& tmp, const std::string& target, WriteDurability durability) {
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    SetError("Impossibile sostituire", path);
    ::unlink(tmp.c_str());
    return false;
  }
  if (durability == WriteDurability::kDurable) SyncFolder(FolderOf(target));
  RemoveStaleTemps(target);
  SetOk();
  return true;
}

}  // namespace

bool WriteFileAtomic(std::string_view path, std::string_view bytes, WriteDurability durability, NameKind kind) {
  std::string target;
  if (!TargetOf(path, kind, target)) return false;
  std::string tmp;
  if (!WriteTemp(path, target, bytes, durability, tmp)) return false;
  return PlaceTemp(path, tmp, target, durability);
}

NewFileBeside::NewFileBeside(std::string_view path, NameKind kind) : path_(path) {
  if (!TargetOf(path, kind, target_)) return;
  fd_ = CreateTemp(target_, tmp_);
  if (fd_ < 0) {
    SetError("Impossibile scrivere", path);
    return;
  }
  // A file replaced keeps its permissions.
  struct stat old;
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
}

NewFileBeside::~NewFileBeside() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(tmp_.c_str());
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
  const int fd = fd_;
  fd_ = -1;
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
    ::unlink(tmp_.c_str());
    return false;
  }
  return PlaceTemp(path_, tmp_, target_, durability);
}

bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines, NameKind kind) {
  std::string bytes;
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  bytes.reserve(total);
  for (const auto& l : lines) {
    bytes += l;
    bytes += "\r\n";
  }
  return WriteFileAtomic(path, bytes, WriteDurability::kDurable, kind);
}

namespace {

// A log is opened as itself: never through a symbolic link at its name, and
// only as a plain file that no other name shares (a hard link would lead the
// line into the file it links); a FIFO does not hold the run up.
int OpenLog(const std::string& os, std::string_view path) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(os.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT) {
    // The logs are written by the copies of every user sharing the folder.
    fd = ::open(os.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      fs::ShareLikeTheFolder(fd, os);
      return fd;
    }
    if (errno == EEXIST) fd = ::open(os.c_str(), kFlags);  // made by another copy meanwhile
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
  const std::string os = fs::OsPath(path);
  const int fd = OpenLog(os, path);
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

TextFileWriter::TextFileWriter(std::string_view path, WriteDurability durability, NameKind kind)
    : path_(path), durability_(durability), kind_(kind) {}
TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::Line(std::string_view text) {
  buffer_ += text;
  buffer_ += "\r\n";
}

void TextFileWriter::Raw(std::string_view bytes) { buffer_ += bytes; }

bool TextFileWriter::Commit() {
  if (committed_) return true;
  committed_ = WriteFileAtomic(path_, buffer_, durability_, kind_);
  return committed_;
}

}  // namespace talvem
