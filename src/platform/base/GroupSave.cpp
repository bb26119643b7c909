#include "platform/base/GroupSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <set>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/FileWriteInternal.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/OwnNames.h"
#include "platform/base/Random.h"

namespace talvem {

using namespace file_detail;

namespace {

// ---- The folders of a group, reached once
//
// A save of a group, and the opening that finishes one stopped half-way,
// reach the folder of each file once, the one way (FileWrite.h: a program's
// own file through the folders the program makes as themselves, a chosen
// name through its links), and keep it open: the files, their temporaries,
// the second names of the old files and the journal are then made, looked
// at, moved and removed in that open folder, never by a second lookup of a
// path. A folder swapped for a link meanwhile leads nowhere: the work goes on
// in the folder that was reached. The group's names stay whole paths (the
// journal keeps them so); each is taken in the open folder its folder's text
// names, and a path of no folder reached is reached by nothing (EBADF).
class GroupFolders {
 public:
  GroupFolders() = default;
  ~GroupFolders() {
    for (const Folder& f : folders_) ::close(f.fd);
  }
  GroupFolders(const GroupFolders&) = delete;
  GroupFolders& operator=(const GroupFolders&) = delete;

  // The place of a file of the group: its folder reached the one way, or,
  // when a file of the group in the same folder was reached before, that
  // folder as it was reached (no second lookup). False, with the error set
  // (what failed and the path), when the folder cannot be reached.
  bool Reach(const FilePath& path, std::string_view what, bool read, FilePlace& place) {
    if (!ReachOnce(path, what, read, place)) return false;
    if (gTextFileHooks.AfterGroupReach) gTextFileHooks.AfterGroupReach(path.Path());
    return true;
  }

  // The open folder of that text (FolderOf a path of the group); -1, errno
  // EBADF, for a folder not reached.
  int Fd(const std::string& folder) const {
    for (const Folder& f : folders_)
      if (f.path == folder) return f.fd;
    errno = EBADF;
    return -1;
  }

  // What stands at the path, no link followed (or followed, for a chosen
  // name's file); false, with errno, when nothing does.
  bool Stat(const std::string& path, struct stat& st, bool follow = false) const {
    const int fd = Fd(FolderOf(path));
    return fd >= 0 && ::fstatat(fd, BaseOf(path).c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
  }
  bool Exists(const std::string& path) const {
    struct stat st;
    return Stat(path, st);
  }
  int Open(const std::string& path, int flags, mode_t mode = 0) const {
    const int fd = Fd(FolderOf(path));
    return fd < 0 ? -1 : ::openat(fd, BaseOf(path).c_str(), flags, mode);
  }
  bool Rename(const std::string& from, const std::string& to) const {
    const int fromFd = Fd(FolderOf(from));
    const int toFd = fromFd < 0 ? -1 : Fd(FolderOf(to));
    return toFd >= 0 && ::renameat(fromFd, BaseOf(from).c_str(), toFd, BaseOf(to).c_str()) == 0;
  }
  // A second name in the same folder for the file at the path.
  bool Link(const std::string& from, const std::string& to) const {
    const int fromFd = Fd(FolderOf(from));
    const int toFd = fromFd < 0 ? -1 : Fd(FolderOf(to));
    return toFd >= 0 && ::linkat(fromFd, BaseOf(from).c_str(), toFd, BaseOf(to).c_str(), 0) == 0;
  }
  // Removes the name (a link itself, never what it leads to).
  void Unlink(const std::string& path) const {
    const int fd = Fd(FolderOf(path));
    if (fd >= 0) ::unlinkat(fd, BaseOf(path).c_str(), 0);
  }
  // The folder's entries flushed to the disk (best effort).
  void Sync(const std::string& folder) const {
    const int fd = Fd(folder);
    if (fd >= 0) SyncFolderFd(fd);
  }
  // Whether this process may make and remove files in the folder; errno
  // says why not.
  bool Writable(const std::string& folder) const {
    const int fd = Fd(folder);
    return fd >= 0 && ::faccessat(fd, ".", W_OK, AT_EACCESS) == 0;
  }
  // The folder opened to read its entries; nullptr when it cannot be.
  DIR* List(const std::string& folder) const {
    const int fd = Fd(folder);
    const int opened = fd < 0 ? -1 : ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) return nullptr;
    DIR* dir = ::fdopendir(opened);
    if (!dir) ::close(opened);
    return dir;
  }

 private:
  bool ReachOnce(const FilePath& path, std::string_view what, bool read, FilePlace& place) {
    const std::string target = ReachedTarget(path);
    int kept = Fd(FolderOf(target));
    if (kept >= 0) {
      place.target = target;
      place.name = BaseOf(target);
      place.folder = ::fcntl(kept, F_DUPFD_CLOEXEC, 0);
    } else {
      if (!ReachFile(path, what, read, place)) return false;
      kept = ::fcntl(place.folder, F_DUPFD_CLOEXEC, 0);
      if (kept >= 0) folders_.push_back({FolderOf(place.target), kept});
    }
    if (place.folder >= 0 && kept >= 0) return true;
    SetError(what, path.Path());
    return false;
  }

  struct Folder {
    std::string path;  // FolderOf the paths in it
    int fd;
  };
  std::vector<Folder> folders_;
};

// The bytes of a file of the group, no link followed; none when it cannot
// be read whole. The error of the step it serves stays as it was.
std::optional<std::string> ReadAllOf(const GroupFolders& at, const std::string& path) {
  const int fd = at.Open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const KeptFileError kept;
  return ReadOpened(fd, FilePath(path));
}

// What a file is at a moment: the file itself (its device and number), its
// size, its last change and a hash of its bytes.
struct FileState {
  std::uint64_t dev = 0;
  std::uint64_t ino = 0;
  std::int64_t size = 0;
  std::int64_t mtimeNs = 0;
  std::uint64_t hash = 0;
};

constexpr std::uint64_t kHashStart = 14695981039346656037ull;

std::uint64_t HashBytes(std::string_view bytes, std::uint64_t h = kHashStart) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// The plain file the path names (no link followed), without its hash;
// nullopt for anything else.
std::optional<FileState> PlaceOf(const GroupFolders& at, const std::string& path) {
  struct stat st;
  if (!at.Stat(path, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  FileState s;
  s.dev = static_cast<std::uint64_t>(st.st_dev);
  s.ino = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::int64_t>(st.st_size);
  s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return s;
}

std::optional<std::uint64_t> HashOfFile(const GroupFolders& at, const std::string& path) {
  const int fd = at.Open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::uint64_t h = kHashStart;
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    h = HashBytes(std::string_view(buffer.data(), static_cast<std::size_t>(n)), h);
  }
  ::close(fd);
  return h;
}

// The very file of the state, unchanged since (as a rename or a second name
// keeps it): a cheap look, for a save at work.
bool SamePlace(const std::optional<FileState>& now, const FileState& was) {
  return now && now->dev == was.dev && now->ino == was.ino && now->size == was.size && now->mtimeNs == was.mtimeNs;
}

// Whether the path holds the file of the state: its bytes, and its last
// change (which a rename and a second name keep; the file's number is not
// asked, as some network disks change it). A file written since, even with
// the same bytes (a copy put back over it), is another.
bool HoldsFile(const GroupFolders& at, const std::string& path, const FileState& was) {
  const std::optional<FileState> now = PlaceOf(at, path);
  if (!now || now->size != was.size || now->mtimeNs != was.mtimeNs) return false;
  const std::optional<std::uint64_t> hash = HashOfFile(at, path);
  return hash && *hash == was.hash;
}

// One file of a group being put in place.
struct GroupFile {
  std::string target;  // the file the path names, links followed
  std::string tmp;     // the new text, beside it
  std::string backup;  // a second name of the old file while the new one goes in place
  bool existed = false;
  bool placed = false;
  FileState oldFile;  // the target before the save (when it existed)
  FileState newFile;  // the new text
};

// Whether a rename can put a new file where the target is. It cannot over a
// folder, over a file marked immutable or append-only, nor, in a folder with
// the sticky bit, over somebody else's file in somebody else's folder. errno
// tells why not.
bool CanReplace(const GroupFolders& at, const std::string& target, bool& exists) {
  struct stat st;
  exists = at.Stat(target, st);
  if (!exists) return true;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    const int fd = at.Open(target, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      int flags = 0;
      const bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
      ::close(fd);
      if (fixed) {
        errno = EPERM;
        return false;
      }
    }
  }
  struct stat folder;
  const uid_t me = ::geteuid();
  const int folderFd = at.Fd(FolderOf(target));
  if (me != 0 && folderFd >= 0 && ::fstat(folderFd, &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
      st.st_uid != me && folder.st_uid != me) {
    errno = EPERM;
    return false;
  }
  return true;
}

// Writes the bytes to a new temporary file beside the target, in its open
// folder, with the permissions of the file it is to replace; flushed to the
// disk when durable. False, with the error set (the path named) and nothing
// left behind, when it cannot be done.
bool WriteTemp(const GroupFolders& at, std::string_view path, const std::string& target, std::string_view bytes,
               WriteDurability durability, std::string& tmp) {
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = NextTempName(target);
    fd = at.Open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError("Impossibile scrivere", path);
    return false;
  }
  struct stat old;
  const bool hadOld = at.Stat(target, old);
  if (FillTemp(fd, path, hadOld ? &old : nullptr, bytes, durability)) return true;
  at.Unlink(tmp);
  return false;
}

// A second name for the old file under the temporary names of the target: a
// hard link, or a copy where the disk has no links. False when neither can
// be made.
bool KeepOldFile(const GroupFolders& at, const std::string& target, std::string& backup) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    backup = NextTempName(target);
    if (at.Link(target, backup)) return true;
    if (errno != EEXIST) break;
  }
  const std::optional<std::string> old = ReadAllOf(at, target);
  if (!old) return false;
  return WriteTemp(at, target, target, *old, WriteDurability::kScratch, backup);
}

// ---- The journal of a group being put in place
//
// Before its first rename a group writes a journal beside its first target,
// "<target>.<host>.<process>.<random>.grp~", naming for each file its target,
// its new text and the second name of its old file, then what the old file
// and the new text are (FileState: once renamed, the new text has no name of
// its own left to tell it by), and last the line of its writer as Talvem.lck
// keeps the copies (computer, process, boot and when the process started);
// the journal goes once the last rename is done. A journal left by a program
// that no longer runs is a save cut short between its renames:
// FinishInterruptedGroupSave completes it from the new files left, or puts
// the old files back, so that the files of two saves are never taken as one
// document; but only while every target is still what that save left there.
// Journals of earlier versions lack the states; the writer's line too.
//
// A journal is acted on only as the program's own record of the document
// being opened: each target one of the document's files, each new text and
// old file a plain file beside its target under the name the journal's writer
// gives them. Any other journal (damaged, from another program, made up) is
// void: nothing it names moves.

constexpr std::string_view kJournalForward = "avanti";  // the renames go on
constexpr std::string_view kJournalBack = "indietro";   // the old files go back
// The most of a journal that is read: far more than the names of any group.
constexpr std::size_t kJournalMaxBytes = 64 * 1024;

struct GroupJournal {
  std::string path;
  SaveFileMaker maker;  // from the journal's name
  // The writer's line; none in the journals written before it was kept.
  std::optional<InstanceHolder> writer;
  bool back = false;
  // The states of the files are there (every journal written now has them).
  bool recorded = true;
  std::vector<GroupFile> files;  // target, tmp and backup (empty: there was no old file)
};

// "<device>:<number>:<size>:<last change in ns>:<hash, 16 hex digits>", or "-".
std::string FormatState(const FileState* s) {
  if (!s) return "-";
  char text[128];
  std::snprintf(text, sizeof text, "%llu:%llu:%lld:%lld:%016llx", static_cast<unsigned long long>(s->dev),
                static_cast<unsigned long long>(s->ino), static_cast<long long>(s->size),
                static_cast<long long>(s->mtimeNs), static_cast<unsigned long long>(s->hash));
  return text;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
  if (text.empty() || text.size() > 20 ||
      (base == 10 && text.find_first_not_of("0123456789") != std::string_view::npos))
    return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return ec == std::errc() && end == text.data() + text.size();
}

// A state as FormatState writes it; "-" is none (has false).
bool ParseState(std::string_view text, FileState& s, bool& has) {
  has = text != "-";
  if (!has) return true;
  std::string_view parts[5];
  for (int i = 0; i < 5; ++i) {
    const std::size_t colon = text.find(':');
    if ((colon == std::string_view::npos) != (i == 4)) return false;
    parts[i] = text.substr(0, colon);
    text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  }
  return ParseNumber(parts[0], s.dev) && ParseNumber(parts[1], s.ino) && ParseNumber(parts[2], s.size) &&
         ParseNumber(parts[3], s.mtimeNs) && parts[4].size() == 16 &&
         parts[4].find_first_not_of("0123456789abcdef") == std::string_view::npos && ParseNumber(parts[4], s.hash, 16);
}

// The error of a step of a recovery that could not be done in the folder:
// the folder and the system's reason (errno).
void SetFolderError(const std::string& folder) {
  LastErrno() = errno != 0 ? errno : EIO;
  ErrorText() = folder + ": " + Utf8ToCp1252(std::strerror(LastErrno()));
}

bool MoveFile(const GroupFolders& at, const std::string& from, const std::string& to) {
  if (at.Rename(from, to)) return true;
  SetFolderError(FolderOf(to));
  return false;
}

// A name as the journal keeps it: bare when it lies in the journal's folder.
std::string JournalEntry(const std::string& folder, const std::string& path) {
  return FolderOf(path) == folder ? BaseOf(path) : path;
}

std::string FromJournalEntry(const std::string& folder, const std::string& entry) {
  if (entry.empty() || entry.find('/') != std::string::npos) return entry;
  return folder == "/" ? "/" + entry : folder + "/" + entry;
}

// Writes the journal whole (a temporary file renamed into place), flushed to
// the disk with its folder before any file of the group moves.
bool WriteJournal(const GroupFolders& at, const GroupJournal& j) {
  const std::string folder = FolderOf(j.path);
  std::string text = std::string(j.back ? kJournalBack : kJournalForward) + "\r\n" +
                     std::to_string(j.files.size()) + "\r\n";
  for (const GroupFile& f : j.files) {
    for (const std::string* name : {&f.target, &f.tmp, &f.backup}) {
      const std::string entry = JournalEntry(folder, *name);
      if (entry.find_first_of("\r\n") != std::string::npos) {
        errno = EINVAL;
        return false;
      }
      text += entry + "\r\n";
    }
    text += FormatState(f.existed ? &f.oldFile : nullptr) + " " + FormatState(&f.newFile) + "\r\n";
  }
  text += FormatInstanceLine(ThisInstance("")) + "\r\n";
  std::string tmp;
  if (!WriteTemp(at, j.path, j.path, text, WriteDurability::kDurable, tmp)) return false;
  if (!at.Rename(tmp, j.path)) {
    const int code = errno;
    at.Unlink(tmp);
    errno = code;
    return false;
  }
  at.Sync(folder);
  return true;
}

// A journal file beside the first target of a group: its name, and the file
// itself (its number and change time) when it was found.
struct JournalFound {
  std::string path;
  SaveFileMaker maker;
  struct timespec written {};
  // When the system last changed the file itself (made, renamed): a date no
  // program sets, which dates when it was put in place.
  struct timespec changed {};
  std::uint64_t ino = 0;
  friend bool operator==(const JournalFound& a, const JournalFound& b) {
    return a.path == b.path && a.ino == b.ino && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec;
  }
};

// The journals beside the target, the newest first.
std::vector<JournalFound> LeftJournals(const GroupFolders& at, const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = BaseOf(target);
  std::vector<JournalFound> found;
  DIR* dir = at.List(folder);
  if (!dir) return {};
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    const std::optional<SaveFileMaker> maker = SaveFileMakerOf(name, base, kJournalSuffix);
    if (!maker) continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    found.push_back({FromJournalEntry(folder, name), *maker, st.st_mtim, st.st_ctim,
                     static_cast<std::uint64_t>(st.st_ino)});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const JournalFound& a, const JournalFound& b) {
    if (a.written.tv_sec != b.written.tv_sec) return a.written.tv_sec > b.written.tv_sec;
    if (a.written.tv_nsec != b.written.tv_nsec) return a.written.tv_nsec > b.written.tv_nsec;
    return a.path > b.path;
  });
  return found;
}

// Whether the path is a file the journal's writer made for the target: its
// name is the target's followed by the writer's computer, process and a
// random part, in the target's folder.
bool IsSaveFileOf(const std::string& path, const std::string& target, const SaveFileMaker& maker) {
  if (FolderOf(path) != FolderOf(target)) return false;
  const std::optional<SaveFileMaker> madeBy = SaveFileMakerOf(BaseOf(path), BaseOf(target), kTempSuffix);
  return madeBy && *madeBy == maker;
}

bool IsControlText(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// How reading a journal went.
enum class JournalRead {
  kRead,        // the program's own record of a save of the targets
  kVoid,        // anything else: nothing it names may be touched
  kUnreadable,  // there, but the system does not let it be read (errno)
};

// Reads the journal of a save of the targets (their files, links followed).
JournalRead ReadJournal(const GroupFolders& at, const JournalFound& found, const std::vector<std::string>& targets,
                        GroupJournal& j) {
  const int fd = at.Open(found.path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ELOOP ? JournalRead::kVoid : JournalRead::kUnreadable;
  std::string bytes(kJournalMaxBytes + 1, '\0');
  std::size_t got = 0;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  while (ok && got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      errno = code;
      return JournalRead::kUnreadable;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok || got > kJournalMaxBytes) return JournalRead::kVoid;
  bytes.resize(got);
  const std::vector<std::string> lines = SplitLines(bytes);
  if (lines.size() < 2 || (lines[0] != kJournalForward && lines[0] != kJournalBack)) return JournalRead::kVoid;
  // One entry of three names for each file of the group, at most.
  const std::string& countText = lines[1];
  if (countText.empty() || countText.size() > 3 || countText.find_first_not_of("0123456789") != std::string::npos)
    return JournalRead::kVoid;
  const std::size_t count = std::stoul(countText);
  if (count == 0 || count > targets.size()) return JournalRead::kVoid;
  // Three names for each file, then its states and the writer's line; the
  // journals of earlier versions without the states, some without the line.
  const std::size_t earlierForm = 2 + 3 * count;
  const std::size_t form = 2 + 4 * count + 1;
  if (lines.size() != earlierForm && lines.size() != earlierForm + 1 && lines.size() != form)
    return JournalRead::kVoid;
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsControlText(l); }))
    return JournalRead::kVoid;
  j = GroupJournal{};
  j.path = found.path;
  j.maker = found.maker;
  j.back = lines[0] == kJournalBack;
  j.recorded = lines.size() == form;
  const std::size_t perFile = j.recorded ? 4 : 3;
  const std::size_t names = 2 + perFile * count;
  if (lines.size() > names) {
    j.writer = ParseInstanceLine(lines.back());
    if (!j.writer || j.writer->Pid != j.maker.pid || HostTagOf(j.writer->Host) != j.maker.host)
      return JournalRead::kVoid;
  }
  const std::string folder = FolderOf(found.path);
  std::vector<std::string> seen;
  for (std::size_t i = 2; i < names; i += perFile) {
    GroupFile f;
    f.target = FromJournalEntry(folder, lines[i]);
    f.tmp = FromJournalEntry(folder, lines[i + 1]);
    f.backup = FromJournalEntry(folder, lines[i + 2]);
    if (j.recorded) {
      const std::string& states = lines[i + 3];
      const std::size_t blank = states.find(' ');
      bool hasOld = false, hasNew = false;
      if (blank == std::string::npos ||
          !ParseState(std::string_view(states).substr(0, blank), f.oldFile, hasOld) ||
          !ParseState(std::string_view(states).substr(blank + 1), f.newFile, hasNew) || !hasNew ||
          hasOld == f.backup.empty())
        return JournalRead::kVoid;
    }
    if (std::find(targets.begin(), targets.end(), f.target) == targets.end() ||
        std::find(seen.begin(), seen.end(), f.target) != seen.end() || !IsSaveFileOf(f.tmp, f.target, j.maker) ||
        (!f.backup.empty() && (f.backup == f.tmp || !IsSaveFileOf(f.backup, f.target, j.maker))))
      return JournalRead::kVoid;
    // A new text or an old file is a file of its own: a link put in its
    // place would carry the move or the deletion elsewhere.
    for (const std::string* name : {&f.tmp, &f.backup}) {
      struct stat named;
      if (!name->empty() && at.Stat(*name, named) && !S_ISREG(named.st_mode)) return JournalRead::kVoid;
    }
    seen.push_back(f.target);
    f.existed = !f.backup.empty();
    j.files.push_back(std::move(f));
  }
  return JournalRead::kRead;
}

// The writer's line of a journal, its last line, read from its end alone: the
// journal of a large group (an export of thousands of files) is longer than
// what is read of a journal whole. None when the line is not the writer's of
// the journal's name.
std::optional<InstanceHolder> WriterLineOf(const GroupFolders& at, const JournalFound& found) {
  const int fd = at.Open(found.path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::string tail;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const off_t from = std::max<off_t>(0, st.st_size - 4096);
    tail.resize(static_cast<std::size_t>(st.st_size - from));
    const ssize_t n = ::pread(fd, tail.data(), tail.size(), from);
    tail.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  }
  ::close(fd);
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
  const std::size_t end = tail.find_last_of('\n');
  std::string line = end == std::string::npos ? tail : tail.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::optional<InstanceHolder> writer = ParseInstanceLine(line);
  if (!writer || writer->Pid != found.maker.pid || HostTagOf(writer->Host) != found.maker.host) return std::nullopt;
  return writer;
}

// Whether the writer of a journal may still be putting its files in place,
// judged as the copies of Talvem.lck are.
enum class JournalWriter {
  kGone,
  kAtWork,       // its process runs (a journal of another computer: see ForeignSaveAtWork)
  kNumberInUse,  // a journal without its writer's line: a process of its number runs
};

// How long another computer's save is taken to be at work: a save takes moments.
constexpr std::int64_t kForeignSaveSeconds = 60;

// This computer's time, from the program's clock, in seconds since 1970.
std::int64_t ClockSeconds() {
  const DateTime now = GetClock().Now();
  std::tm tm{};
  tm.tm_year = now.Year - 1900;
  tm.tm_mon = now.Month - 1;
  tm.tm_mday = now.Day;
  tm.tm_hour = now.Hour;
  tm.tm_min = now.Minute;
  tm.tm_sec = now.Second;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

// Another computer's processes cannot be asked. Its journal counts as at work
// for about a minute from when it was put in place, as the disk dates that
// (the change time, which the system sets and no program's date can), read
// against this computer's clock: less than a minute old, or less than a
// minute ahead (a disk whose clock runs a little ahead). One dated further
// ahead, or older, holds nothing: whichever copy meets it, however often, no
// file keeps the plan closed longer, nor is a live save taken for gone at once.
bool ForeignSaveAtWork(const JournalFound& found) {
  const std::int64_t age = ClockSeconds() - static_cast<std::int64_t>(found.changed.tv_sec);
  return age > -kForeignSaveSeconds && age < kForeignSaveSeconds;
}

// The writer's computer is told by its whole name, from the writer's line.
// A journal without that line has only the name as a file name can hold it,
// cut short at 32 characters: when this computer's name is that long, the
// journal may be another computer's, and is taken for one.
JournalWriter JudgeWriter(const JournalFound& found, const std::optional<InstanceHolder>& writer) {
  const InstanceHolder self = ThisInstance("");
  const bool foreign =
      writer ? writer->Host != self.Host : found.maker.host != HostTagOf(self.Host) || self.Host.size() >= 32;
  if (foreign) return ForeignSaveAtWork(found) ? JournalWriter::kAtWork : JournalWriter::kGone;
  // A save of this very program is not going on while it opens a document.
  if (found.maker.pid == static_cast<long>(::getpid())) return JournalWriter::kGone;
  InstanceHolder holder = writer.value_or(InstanceHolder{});
  holder.Host = self.Host;
  holder.Pid = found.maker.pid;
  if (!HolderMayBeAlive(holder, self, {}, {})) return JournalWriter::kGone;
  return holder.ProcessStart ? JournalWriter::kAtWork : JournalWriter::kNumberInUse;
}

// Whether the two names hold the same file, or files of the same bytes.
bool SameFileBytes(const GroupFolders& at, const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (!at.Stat(a, sa) || !at.Stat(b, sb) || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode)) return false;
  if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  if (sa.st_size != sb.st_size) return false;
  const std::optional<std::string> bytesA = ReadAllOf(at, a);
  const std::optional<std::string> bytesB = bytesA ? ReadAllOf(at, b) : std::nullopt;
  return bytesA && bytesB && *bytesA == *bytesB;
}

// What a target is, against the save of its journal.
enum class TargetIs {
  kOld,    // still its file of before the save (or still not there)
  kNew,    // the new text that save put in place
  kOther,  // anything else: written since by someone else
};

TargetIs JudgeTarget(const GroupFolders& at, const GroupFile& f) {
  if (HoldsFile(at, f.target, f.newFile)) return TargetIs::kNew;
  if (f.existed ? HoldsFile(at, f.target, f.oldFile) : !at.Exists(f.target)) return TargetIs::kOld;
  return TargetIs::kOther;
}

// The journal goes with the new texts and old files it names: a later save,
// or the completion of a later one, made them past.
void RemovePastJournal(const GroupFolders& at, const GroupJournal& j) {
  for (const GroupFile& f : j.files) {
    at.Unlink(f.tmp);
    if (!f.backup.empty()) at.Unlink(f.backup);
  }
  at.Unlink(j.path);
}

// Puts the old files of an interrupted group back: each target the save put
// in place gets its old file back, and one that was not there before the
// save goes aside under a temporary name. Nothing moves when an old file to
// put back is not there.
TGroupRecovery PutOldFilesBack(const GroupFolders& at, const GroupJournal& j, const std::vector<TargetIs>& is) {
  for (std::size_t i = 0; i < j.files.size(); ++i)
    if (is[i] == TargetIs::kNew && j.files[i].existed && !at.Exists(j.files[i].backup))
      return TGroupRecovery::kNotWhole;
  for (std::size_t i = 0; i < j.files.size(); ++i) {
    const GroupFile& f = j.files[i];
    if (is[i] != TargetIs::kNew) continue;
    if (!MoveFile(at, f.existed ? f.backup : f.target, f.existed ? f.target : NextTempName(f.target)))
      return TGroupRecovery::kNotWhole;
  }
  at.Sync(FolderOf(j.files.front().target));
  RemovePastJournal(at, j);
  return TGroupRecovery::kOlderKept;
}

// Completes the renames of an interrupted group when the new texts of the
// files not yet in place are all there; else puts the old files back.
TGroupRecovery FinishGroup(const GroupFolders& at, const GroupJournal& j, const std::vector<TargetIs>& is) {
  if (j.back) return PutOldFilesBack(at, j, is);
  for (std::size_t i = 0; i < j.files.size(); ++i)
    if (is[i] == TargetIs::kOld && !PlaceOf(at, j.files[i].tmp)) return PutOldFilesBack(at, j, is);
  for (std::size_t i = 0; i < j.files.size(); ++i)
    if (is[i] == TargetIs::kOld && !MoveFile(at, j.files[i].tmp, j.files[i].target)) return TGroupRecovery::kNotWhole;
  at.Sync(FolderOf(j.files.front().target));
  RemovePastJournal(at, j);
  return TGroupRecovery::kCompleted;
}

// Whether every target of a journal of an earlier version holds its old
// file (or is still not there).
bool OldFilesInPlace(const GroupFolders& at, const GroupJournal& j) {
  return std::all_of(j.files.begin(), j.files.end(), [&at](const GroupFile& f) {
    return f.existed ? SameFileBytes(at, f.target, f.backup) : !at.Exists(f.target);
  });
}

// A journal of an earlier version does not tell what its save left, so
// nothing is moved by it: when every target holds its old file (the save
// stopped before its first rename, or the plan was put back as it was) the
// journal is past; otherwise the files may be those of two saves.
TGroupRecovery RecoverEarlierForm(const GroupFolders& at, const GroupJournal& j) {
  if (!OldFilesInPlace(at, j)) return TGroupRecovery::kNotWhole;
  RemovePastJournal(at, j);
  return TGroupRecovery::kOlderKept;
}

// Finishes the group of the journal, when every target is what its save left
// there; a journal any target of which was written since by another is past.
// In a folder where the files cannot be moved (the user may not write it,
// the disk is read-only) nothing is tried: a save stopped before its first
// rename left the old document whole, and it stays as it is.
TGroupRecovery Recover(const GroupFolders& at, const GroupJournal& j) {
  std::vector<TargetIs> is;
  if (j.recorded) {
    for (const GroupFile& f : j.files) is.push_back(JudgeTarget(at, f));
    if (std::find(is.begin(), is.end(), TargetIs::kOther) != is.end()) {
      RemovePastJournal(at, j);
      return TGroupRecovery::kNone;
    }
  }
  std::vector<std::string> folders = {FolderOf(j.path)};
  for (const GroupFile& f : j.files)
    if (std::find(folders.begin(), folders.end(), FolderOf(f.target)) == folders.end())
      folders.push_back(FolderOf(f.target));
  for (const std::string& folder : folders) {
    if (at.Writable(folder)) continue;
    SetFolderError(folder);
    const bool oldInPlace = j.recorded
                                ? std::all_of(is.begin(), is.end(), [](TargetIs t) { return t == TargetIs::kOld; })
                                : OldFilesInPlace(at, j);
    return oldInPlace ? TGroupRecovery::kOlderKept : TGroupRecovery::kNotWhole;
  }
  return j.recorded ? FinishGroup(at, j, is) : RecoverEarlierForm(at, j);
}

// The folders of the files, each once.
std::vector<std::string> FoldersOf(const std::vector<std::string>& targets) {
  std::vector<std::string> folders;
  for (const std::string& t : targets)
    if (std::find(folders.begin(), folders.end(), FolderOf(t)) == folders.end()) folders.push_back(FolderOf(t));
  return folders;
}

// The names of the files in that folder.
std::set<std::string, std::less<>> NamesIn(const std::vector<std::string>& targets, const std::string& folder) {
  std::set<std::string, std::less<>> names;
  for (const std::string& t : targets)
    if (FolderOf(t) == folder) names.insert(BaseOf(t));
  return names;
}

// Calls visit with each file a save made beside the targets (by its name, a
// temporary of one of them), each folder read once.
void ForEachSaveFileOf(const GroupFolders& at, const std::vector<std::string>& targets,
                       const std::function<void(const std::string& path, const SaveFileMaker& maker)>& visit) {
  for (const std::string& folder : FoldersOf(targets)) {
    const std::set<std::string, std::less<>> bases = NamesIn(targets, folder);
    DIR* dir = at.List(folder);
    if (!dir) continue;
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name = e->d_name;
      const std::string_view base = SaveFileBase(name, kTempSuffix);
      if (base.empty() || bases.find(base) == bases.end()) continue;
      if (const std::optional<SaveFileMaker> maker = SaveFileMakerOf(name, base, kTempSuffix))
        visit(FromJournalEntry(folder, std::string(name)), *maker);
    }
    ::closedir(dir);
  }
}

// The files a save of the maker left beside the targets, by target.
std::vector<std::vector<std::string>> SaveFilesLeftBy(const GroupFolders& at, const SaveFileMaker& maker,
                                                      const std::vector<std::string>& targets) {
  std::vector<std::vector<std::string>> left(targets.size());
  ForEachSaveFileOf(at, targets, [&](const std::string& path, const SaveFileMaker& m) {
    if (!(m == maker)) return;
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (IsSaveFileOf(path, targets[i], maker)) {
        left[i].push_back(path);
        break;
      }
  });
  return left;
}

bool AnyLeft(const std::vector<std::vector<std::string>>& left) {
  return std::any_of(left.begin(), left.end(), [](const std::vector<std::string>& l) { return !l.empty(); });
}

// What a journal beside a group's first file is: one judgement for the
// opening, which finishes a stopped save, and for a save, which waits for
// another one at work and makes past ones go.
struct JournalJudged {
  enum class Is {
    kNothing,  // not the record of a save of the group, and no file of its save beside it: it holds nothing
    kRecord,   // the record of a save of the group (journal)
    // Cannot be read whole (damaged, cut short, unreadable) beside files its
    // save made: the files may be those of two saves.
    kDamaged,
  } is = Is::kNothing;
  JournalWriter writer = JournalWriter::kGone;
  GroupJournal journal;                        // kRecord
  std::vector<std::vector<std::string>> left;  // kDamaged: its save's files, by target
  int unreadErrno = 0;                         // the system did not let it be read
};

JournalJudged JudgeJournal(const GroupFolders& at, const JournalFound& found, const std::vector<std::string>& targets) {
  JournalJudged judged;
  errno = 0;
  const JournalRead read = ReadJournal(at, found, targets, judged.journal);
  if (read == JournalRead::kRead) {
    judged.is = JournalJudged::Is::kRecord;
    judged.writer = JudgeWriter(found, judged.journal.writer);
    return judged;
  }
  if (read == JournalRead::kUnreadable) judged.unreadErrno = errno != 0 ? errno : EIO;
  judged.left = SaveFilesLeftBy(at, found.maker, targets);
  if (AnyLeft(judged.left)) judged.is = JournalJudged::Is::kDamaged;
  // A damaged journal may still end with its writer's line.
  judged.writer = JudgeWriter(found, WriterLineOf(at, found));
  return judged;
}

// Once a group is in place whole, the journals of its files left by earlier
// saves are past: each goes with the files it names, unless its writer may
// still be at work on them. One that cannot be read goes with the files its
// save left beside the group's; one that holds nothing goes alone, once its
// writer is gone. One without its writer's line whose process number runs
// goes alone too (that process may be a save of an earlier version still
// renaming them; without the journal they are plain left-overs).
void RemovePastJournals(const GroupFolders& at, const std::vector<std::string>& targets) {
  for (const JournalFound& found : LeftJournals(at, targets.front())) {
    const JournalJudged judged = JudgeJournal(at, found, targets);
    switch (judged.writer) {
      case JournalWriter::kAtWork: break;
      case JournalWriter::kNumberInUse: at.Unlink(found.path); break;
      case JournalWriter::kGone:
        if (judged.is == JournalJudged::Is::kRecord) {
          RemovePastJournal(at, judged.journal);
          break;
        }
        for (const std::vector<std::string>& files : judged.left)
          for (const std::string& file : files) at.Unlink(file);
        at.Unlink(found.path);
        break;
    }
  }
}

// Whether another copy of the program is putting the files of the group in
// place: a journal beside its first file, other than this save's, that holds
// a save whose writer is at work. The folder is read once.
bool AnotherSaveAtWork(const GroupFolders& at, const std::vector<std::string>& targets,
                       const std::string& ownJournal) {
  for (const JournalFound& found : LeftJournals(at, targets.front())) {
    if (found.path == ownJournal) continue;
    const JournalJudged judged = JudgeJournal(at, found, targets);
    if (judged.is != JournalJudged::Is::kNothing && judged.writer == JournalWriter::kAtWork) return true;
  }
  return false;
}

// What a stopped save left, as its journal tells and the files are now.
std::vector<TStoppedSaveFile> StoppedFilesOf(const GroupFolders& at, const GroupJournal& j) {
  std::vector<TStoppedSaveFile> stopped;
  for (const GroupFile& f : j.files) {
    TStoppedSaveFile s;
    s.Target = f.target;
    s.Exists = at.Exists(f.target);
    if (j.recorded) {
      const TargetIs is = JudgeTarget(at, f);
      s.Holds = is == TargetIs::kNew ? TSavedVersion::kStopped
                : is == TargetIs::kOld ? TSavedVersion::kEarlier
                                       : TSavedVersion::kUnknown;
    } else if (f.existed ? SameFileBytes(at, f.target, f.backup) : !s.Exists) {
      s.Holds = TSavedVersion::kEarlier;
    }
    if (PlaceOf(at, f.tmp)) s.Beside.emplace_back(f.tmp, TSavedVersion::kStopped);
    if (f.existed && PlaceOf(at, f.backup)) s.Beside.emplace_back(f.backup, TSavedVersion::kEarlier);
    stopped.push_back(std::move(s));
  }
  return stopped;
}

// The files of a save whose journal cannot be read, as they are now.
std::vector<TStoppedSaveFile> StoppedFilesOf(const GroupFolders& at, const std::vector<std::string>& targets,
                                             const std::vector<std::vector<std::string>>& left) {
  std::vector<TStoppedSaveFile> stopped;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    TStoppedSaveFile s;
    s.Target = targets[i];
    s.Exists = at.Exists(targets[i]);
    for (const std::string& file : left[i]) s.Beside.emplace_back(file, TSavedVersion::kUnknown);
    stopped.push_back(std::move(s));
  }
  return stopped;
}

// The journals of the group judged, and a stopped save finished or its old
// files put back: what the opening found, the journals it judged (those
// still there then hold nothing, or a save it could not undo in a folder
// where nothing moves), and with kNotWhole what the stopped save left.
struct GroupFinished {
  TGroupRecovery outcome = TGroupRecovery::kNone;
  std::vector<JournalFound> judged;
  std::vector<TStoppedSaveFile> stopped;
};

GroupFinished FinishGroupOf(const GroupFolders& at, const std::vector<std::string>& targets) {
  SetOk();
  ErrorText().clear();
  GroupFinished done;
  // Every journal is read, and its writer judged, before anything moves.
  std::vector<GroupJournal> journals;  // the newest first
  std::string unread;                  // a journal that cannot be read, beside whole files
  int unreadErrno = 0;
  for (const JournalFound& found : LeftJournals(at, targets.front())) {
    done.judged.push_back(found);
    JournalJudged judged = JudgeJournal(at, found, targets);
    switch (judged.is) {
      case JournalJudged::Is::kNothing:
        if (judged.unreadErrno != 0 && unread.empty()) {
          unread = found.path;
          unreadErrno = judged.unreadErrno;
        }
        continue;
      case JournalJudged::Is::kDamaged:
        if (judged.writer != JournalWriter::kGone) {
          done.outcome = TGroupRecovery::kBeingSaved;
          return done;
        }
        // Its save may have stopped between its renames: what it left is
        // named, and nothing moves.
        errno = judged.unreadErrno != 0 ? judged.unreadErrno : EBADMSG;
        SetFolderError(found.path);
        done.outcome = TGroupRecovery::kNotWhole;
        done.stopped = StoppedFilesOf(at, targets, judged.left);
        return done;
      case JournalJudged::Is::kRecord:
        if (judged.writer != JournalWriter::kGone) {
          done.outcome = TGroupRecovery::kBeingSaved;
          return done;
        }
        journals.push_back(std::move(judged.journal));
        break;
    }
  }
  // The newest save first: once one is complete, the older ones are past.
  for (std::size_t i = 0; i < journals.size(); ++i) {
    const TGroupRecovery recovered = Recover(at, journals[i]);
    done.outcome = std::max(done.outcome, recovered);
    // A save that cannot be finished stays as it is, with those before it.
    if (recovered == TGroupRecovery::kNotWhole) {
      const std::string error = ErrorText();
      const int code = LastErrno();
      done.stopped = StoppedFilesOf(at, journals[i]);
      ErrorText() = error;
      LastErrno() = code;
      return done;
    }
    if (recovered != TGroupRecovery::kCompleted) continue;
    for (std::size_t k = i + 1; k < journals.size(); ++k) RemovePastJournal(at, journals[k]);
    break;
  }
  if (!unread.empty() && done.outcome <= TGroupRecovery::kCompleted) {
    errno = unreadErrno;
    SetFolderError(unread);
    done.outcome = TGroupRecovery::kJournalUnread;
  }
  return done;
}

std::vector<std::string> TargetsOf(const std::vector<GroupFile>& files) {
  std::vector<std::string> targets;
  for (const GroupFile& f : files) targets.push_back(f.target);
  return targets;
}

// A second name of the old file of the target (when there is one), and what
// that file is; false, with errno, when it cannot be kept.
bool KeepOldFileOf(const GroupFolders& at, GroupFile& f) {
  f.backup.clear();
  if (!CanReplace(at, f.target, f.existed)) return false;
  if (!f.existed) return true;
  if (!KeepOldFile(at, f.target, f.backup)) {
    f.backup.clear();
    return false;
  }
  const std::optional<FileState> place = PlaceOf(at, f.target);
  const std::optional<std::uint64_t> hash = HashOfFile(at, f.target);
  if (!place || !hash) {
    if (errno == 0) errno = EIO;
    return false;
  }
  f.oldFile = *place;
  f.oldFile.hash = *hash;
  return true;
}

// How often, and how long each time, a save waits for another copy's save of
// the same files: about a second in all, each wait of its own length, so
// that two saves started at the same moment do not meet again and again.
constexpr int kSaveWaits = 20;
std::int64_t SaveWaitMs() { return 25 + Random(50); }

// Puts the new file at a name where nothing stands, in one step that fails
// (EEXIST) when something stands there by then, so that of two saves that
// picked the same new name only one has it (PlaceAsNewIn, in the folder
// reached).
bool PlaceAsNew(const GroupFolders& at, const std::string& tmp, const std::string& target) {
  const int fd = at.Fd(FolderOf(target));
  return fd >= 0 && FolderOf(tmp) == FolderOf(target) && PlaceAsNewIn(fd, BaseOf(tmp), BaseOf(target));
}

}  // namespace

int CommitGroup(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn, bool asNew) {
  std::vector<GroupFile> files(writers.size());
  GroupJournal journal;
  // Every step of the save in the folders reached for it.
  GroupFolders at;
  // Gives up at file i (whose error is set, or is set here from errno): every
  // target back as it was and no file of the save left behind. A target
  // another save has put its own file in since stays as that save left it.
  const auto fail = [&](std::size_t i, const char* what) {
    if (what) SetError(what, writers[i]->Path());
    const std::string error = ErrorText();
    const int code = LastErrno();
    // Stopped while the old files go back, the journal says so: the next
    // opening finishes putting them back rather than the new ones in place.
    if (!journal.path.empty() && std::any_of(files.begin(), files.end(), [](const GroupFile& f) { return f.placed; })) {
      journal.back = true;
      journal.files = files;
      WriteJournal(at, journal);
    }
    for (GroupFile& f : files) {
      if (f.placed && SamePlace(PlaceOf(at, f.target), f.newFile)) {
        // A backup that cannot be put back stays beside its target: the old
        // file is not lost.
        if (f.existed)
          at.Rename(f.backup, f.target);
        else
          at.Unlink(f.target);
        continue;
      }
      if (!f.tmp.empty() && !f.placed) at.Unlink(f.tmp);
      if (!f.backup.empty()) at.Unlink(f.backup);
    }
    if (!journal.path.empty()) at.Unlink(journal.path);
    ErrorText() = error;
    LastErrno() = code;
    return static_cast<int>(i);
  };

  // Each file is written beside its target, the target checked and its old
  // file kept, before any is replaced; a Stop is taken all along.
  for (std::size_t i = 0; i < writers.size(); ++i) {
    const TextFileWriter& w = *writers[i];
    GroupFile& f = files[i];
    {
      // Each file as its form says: a program's own is not written at a link.
      FilePlace place;
      if (!at.Reach(w.path_, "Impossibile scrivere", false, place)) return fail(i, nullptr);
      f.target = place.target;
      // A new name is taken by whatever stands there, also a file another
      // save is putting in place (its second name not yet gone); a new file
      // is made where nothing stands, never through a link.
      if (asNew && at.Exists(f.target)) {
        errno = kNameTaken;
        return fail(i, "Impossibile scrivere");
      }
      if (!asNew && LinkAtName(place, w.path_, "Impossibile scrivere", false)) return fail(i, nullptr);
    }
    if (!WriteTemp(at, w.Path(), f.target, w.buffer_, w.durability_, f.tmp)) {
      f.tmp.clear();
      return fail(i, nullptr);
    }
    const std::optional<FileState> written = PlaceOf(at, f.tmp);
    if (!written) return fail(i, "Errore di scrittura");
    f.newFile = *written;
    f.newFile.hash = HashBytes(w.buffer_);
    if (!KeepOldFileOf(at, f)) return fail(i, "Impossibile sostituire");
    if (goOn && !goOn()) {
      errno = ECANCELED;
      return fail(i, "Interrotto");
    }
  }
  if (gTextFileHooks.BeforeGroupJournal) gTextFileHooks.BeforeGroupJournal(writers.front()->Path());
  // The journal names every file before the first one moves. Another copy's
  // save of the same files, at work, is waited for (this journal withdrawn
  // meanwhile, so that two saves that meet give way to each other and one
  // goes first); one that does not end saves nothing here.
  const std::string anchor = NextTempName(files.front().target);
  journal.path = anchor.substr(0, anchor.size() - kTempSuffix.size()) + std::string(kJournalSuffix);
  bool waited = false;
  for (int wait = 0;; ++wait) {
    journal.files = files;
    if (!WriteJournal(at, journal)) {
      journal.path.clear();
      return fail(0, "Impossibile sostituire");
    }
    // New names are had by the first file put there, whatever other save
    // picked them too: nothing to wait for.
    if (asNew || !AnotherSaveAtWork(at, TargetsOf(files), journal.path)) break;
    at.Unlink(journal.path);
    if (wait == kSaveWaits) {
      journal.path.clear();
      errno = kSavedByAnotherCopy;
      return fail(0, "Impossibile sostituire");
    }
    ::usleep(static_cast<useconds_t>(SaveWaitMs() * 1000));
    waited = true;
  }
  if (waited) {
    // The other save may have put its files in place meanwhile: this one
    // replaces those, and keeps them until its own are in place.
    bool kept = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
      GroupFile& f = files[i];
      if (f.existed ? SamePlace(PlaceOf(at, f.target), f.oldFile) : !at.Exists(f.target)) continue;
      if (!f.backup.empty()) at.Unlink(f.backup);
      if (!KeepOldFileOf(at, f)) return fail(i, "Impossibile sostituire");
      kept = true;
    }
    journal.files = files;
    if (kept && !WriteJournal(at, journal)) return fail(0, "Impossibile sostituire");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    GroupFile& f = files[i];
    if (gTextFileHooks.BeforeGroupRename) gTextFileHooks.BeforeGroupRename(writers[i]->Path());
    if (asNew) {
      if (!PlaceAsNew(at, f.tmp, f.target)) {
        if (errno == EEXIST) errno = kNameTaken;
        return fail(i, "Impossibile sostituire");
      }
      f.placed = true;
      continue;
    }
    // Another save put a file of its own here since this one kept the old
    // file: this save gives way, and puts back only what is still its own.
    // One at work between its renames is being saved; one that has ended
    // saved the document meanwhile, which its caller may ask about.
    const std::optional<FileState> now = PlaceOf(at, f.target);
    if (now && !(f.existed && SamePlace(now, f.oldFile))) {
      errno = AnotherSaveAtWork(at, TargetsOf(files), journal.path) ? kSavedByAnotherCopy : kSavedMeanwhile;
      return fail(i, "Impossibile sostituire");
    }
    if (!at.Rename(f.tmp, f.target)) return fail(i, "Impossibile sostituire");
    f.placed = true;
  }

  std::vector<std::string> synced;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].backup.empty()) at.Unlink(files[i].backup);
    writers[i]->committed_ = true;
    const std::string folder = FolderOf(files[i].target);
    if (writers[i]->durability_ != WriteDurability::kDurable ||
        std::find(synced.begin(), synced.end(), folder) != synced.end())
      continue;
    at.Sync(folder);
    synced.push_back(folder);
  }
  at.Unlink(journal.path);
  const std::vector<std::string> targets = TargetsOf(files);
  RemovePastJournals(at, targets);
  // What saves of these files killed long ago left beside them goes.
  for (const std::string& folder : FoldersOf(targets)) RemoveStaleTempsIn(at.Fd(folder), NamesIn(targets, folder));
  SetOk();
  return -1;
}

int CommitTogether(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn) {
  return CommitGroup(writers, goOn, false);
}

int CommitAsNew(const std::vector<TextFileWriter*>& writers) { return CommitGroup(writers, {}, true); }

namespace {

// Where the files of a group are, each folder reached once for an opening:
// the files' targets, and for each file whose folder could not be reached
// why (the error its read gives).
struct ReachedGroup {
  GroupFolders at;
  std::vector<std::string> targets;
  struct Unreached {
    std::string error;
    int code = 0;
    std::string link;
  };
  std::vector<std::optional<Unreached>> unreached;

  explicit ReachedGroup(const std::vector<FilePath>& paths) {
    for (const FilePath& path : paths) {
      FilePlace place;
      if (at.Reach(path, "Impossibile leggere", true, place)) {
        targets.push_back(place.target);
        unreached.emplace_back();
      } else {
        targets.push_back(ReachedTarget(path));
        unreached.push_back(Unreached{ErrorText(), LastErrno(), RefusedLinkText()});
      }
    }
  }
};

}  // namespace

TGroupRecovery FinishInterruptedGroupSave(const std::vector<std::string>& paths) {
  if (paths.empty()) {
    SetOk();
    ErrorText().clear();
    return TGroupRecovery::kNone;
  }
  const ReachedGroup group(std::vector<FilePath>(paths.begin(), paths.end()));
  return FinishGroupOf(group.at, group.targets).outcome;
}

namespace {

// A file as the reading of a group sees it: there or not, and then the very
// file (its device and number), its size and its change times.
struct FileSeen {
  bool exists = false;
  std::uint64_t dev = 0, ino = 0;
  std::int64_t size = 0, mtimeNs = 0, ctimeNs = 0;
  friend bool operator==(const FileSeen&, const FileSeen&) = default;
};

FileSeen SeenOf(const struct stat& st) {
  const auto ns = [](const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

// What stands at the name of a file of the group: for a program's own file
// the name itself (a link there is what is seen, and refused when read), for
// a person's choice the file its links lead to.
FileSeen Seen(const GroupFolders& at, const std::string& target, bool chosen) {
  struct stat st;
  return at.Stat(target, st, chosen) ? SeenOf(st) : FileSeen{};
}

// Reads one file of a group whole, as its form says (a program's own file as
// itself, never through a link), in the folder reached for the group: `same`
// turns false when the file read is not the one seen before the reads began.
TGroupFileRead ReadGroupFile(const ReachedGroup& group, std::size_t i, const FilePath& path, const FileSeen& before,
                             bool& same) {
  TGroupFileRead read;
  const auto failed = [&]() {
    read.Error = ErrorText();
    read.RefusedLink = LastRefusedLink();
    read.SeveralNames = !read.RefusedLink.empty() && LastErrno() == EMLINK;
    return read;
  };
  const auto fail = [&](int code) {
    errno = code;
    SetError("Impossibile leggere", path.Path());
    return failed();
  };
  // Only a plain file is read, and a pipe does not hold the reading up. A
  // file whose folder could not be reached fails as its read would.
  int fd = -1;
  if (const std::optional<ReachedGroup::Unreached>& why = group.unreached[i]) {
    ErrorText() = why->error;
    LastErrno() = why->code;
    RefusedLinkText() = why->link;
  } else {
    FilePlace place;
    place.target = group.targets[i];
    place.name = BaseOf(place.target);
    place.folder = ::fcntl(group.at.Fd(FolderOf(place.target)), F_DUPFD_CLOEXEC, 0);
    if (place.folder >= 0)
      fd = OpenReached(place, path);
    else
      SetError("Impossibile leggere", path.Path());
  }
  if (fd < 0) {
    const int code = LastErrno();
    if (code == ENOENT && LastRefusedLink().empty()) {
      if (before.exists) same = false;
      return read;
    }
    // A link refused is there, and named, whatever stands where it leads; a
    // folder or a device at the name is no file of the group.
    if (!LastRefusedLink().empty()) {
      read.Exists = true;
      return failed();
    }
    read.Exists = code != EISDIR && code != EINVAL;
    if (read.Exists && !before.exists) same = false;
    return failed();
  }
  read.Exists = true;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int code = errno;
    ::close(fd);
    return fail(code);
  }
  if (!(SeenOf(st) == before)) same = false;
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() + 64 * 1024);
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      return fail(code);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  if (static_cast<std::int64_t>(got) != before.size) same = false;
  read.Bytes = std::move(bytes);
  return read;
}

// How often a group is read again when a save went on while it was read, and
// how long between: about half a second in all, as a save takes moments.
constexpr int kGroupReads = 10;
std::int64_t ReadWaitMs() { return 25 + Random(50); }

}  // namespace

TGroupRead ReadGroupAsOne(const std::vector<FilePath>& paths) {
  TGroupRead result;
  SetOk();
  ErrorText().clear();
  if (paths.empty()) return result;
  // A program's own file is known by its name, a person's choice by the file
  // its links lead to; each folder reached once for all the reads.
  const ReachedGroup group(paths);
  const std::vector<std::string>& targets = group.targets;
  // What the openings found of a stopped save, the worst kept for the message.
  TGroupRecovery found = TGroupRecovery::kNone;
  std::string foundError;
  int foundErrno = 0;
  for (int attempt = 0; attempt < kGroupReads; ++attempt) {
    if (attempt > 0) ::usleep(static_cast<useconds_t>(ReadWaitMs() * 1000));
    GroupFinished finished = FinishGroupOf(group.at, targets);
    if (finished.outcome == TGroupRecovery::kBeingSaved) continue;
    if (finished.outcome == TGroupRecovery::kNotWhole) {
      result.Recovery = TGroupRecovery::kNotWhole;
      result.Stopped = std::move(finished.stopped);
      return result;
    }
    if (finished.outcome > found) {
      found = finished.outcome;
      foundError = ErrorText();
      foundErrno = LastErrno();
    }
    // Each file seen before the first read and after the last: a save that
    // ran in between put new files in place, and a file written in place
    // changed. A save whose renames fall on both sides of the reads has its
    // journal there all along, and is seen by it.
    std::vector<FileSeen> before;
    for (std::size_t i = 0; i < targets.size(); ++i)
      before.push_back(Seen(group.at, targets[i], ThroughLinkAtName(paths[i])));
    bool same = true;
    std::vector<TGroupFileRead> files;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      files.push_back(ReadGroupFile(group, i, paths[i], before[i], same));
      if (gTextFileHooks.AfterGroupFileRead) gTextFileHooks.AfterGroupFileRead(paths[i].Path());
    }
    for (const JournalFound& journal : LeftJournals(group.at, targets.front()))
      if (std::find(finished.judged.begin(), finished.judged.end(), journal) == finished.judged.end())
        same = false;
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (!(Seen(group.at, targets[i], ThroughLinkAtName(paths[i])) == before[i])) same = false;
    if (!same) continue;
    result.Recovery = found;
    result.Files = std::move(files);
    ErrorText() = foundError;
    LastErrno() = foundErrno;
    return result;
  }
  result.Recovery = TGroupRecovery::kBeingSaved;
  return result;
}

}  // namespace talvem
