#include "platform/base/TextFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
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
#include <optional>
#include <random>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"

namespace talvem {
namespace {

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

}  // namespace

const std::string& LastFileError() { return ErrorText(); }
int LastFileErrno() { return LastErrno(); }

std::optional<std::string> ReadBinaryFile(std::string_view path) {
  errno = 0;
  const std::string os = fs::OsPath(path);
  // A folder opens as a stream without error and reads as nothing, and a
  // pipe or a device may never end: only a file is read.
  struct stat st;
  if (::stat(os.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    SetError("Impossibile leggere", path);
    return std::nullopt;
  }
  std::ifstream in(os, std::ios::binary);
  if (!in) {
    SetError("Impossibile leggere", path);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  SetOk();
  return ss.str();
}

namespace {

// UTF-16 after its byte-order mark, in the program's code page ('?' for a
// character the code page lacks, and for a half of a pair left alone).
std::string Utf16ToCp1252(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    out += u >= 0xD800 && u <= 0xDFFF ? '?' : UnicodeToCp1252(u);
  }
  if (i < bytes.size()) out += '?';  // an odd byte at the end
  return out;
}

std::vector<std::string> SplitLines(const std::string& t) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < t.size()) {
    std::size_t end = t.find('\n', start);
    if (end == std::string::npos) end = t.size();
    std::size_t stop = end;
    if (stop > start && t[stop - 1] == '\r') --stop;
    lines.emplace_back(t, start, stop - start);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<std::string> ReadTextFile(std::string_view path) {
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return std::nullopt;
  // A byte-order mark is not part of the text; it says how the text is written.
  std::string_view b = *bytes;
  if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
  if (b.substr(0, 2) == "\xFF\xFE") return Utf16ToCp1252(b.substr(2), false);
  if (b.substr(0, 2) == "\xFE\xFF") return Utf16ToCp1252(b.substr(2), true);
  return DecodeExternalText(b);
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
  auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::optional<std::vector<std::string>> ReadForeignTextLines(std::string_view path) {
  auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  // No text holds a NUL: a program, a picture or an archive does, and so
  // does UTF-16 without its mark.
  if (text->find('\0') != std::string::npos) {
    errno = EILSEQ;
    SetError("Impossibile leggere", path);
    return std::nullopt;
  }
  return SplitLines(*text);
}

namespace {

// The file a path names: a symbolic link is followed to the file it points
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
constexpr std::string_view kTempSuffix = ".tmp~";

// A new temporary name of the target, different at each call.
std::string NextTempName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  static std::random_device rd;
  char unique[64];
  std::snprintf(unique, sizeof unique, "%ld.%08x%04x", static_cast<long>(::getpid()), rd(),
                counter.fetch_add(1) & 0xFFFFu);
  return TempPrefix(target) + unique + std::string(kTempSuffix);
}

// Who made a file named as NextTempName names them: the computer (as its tag)
// and the process.
struct SaveFileMaker {
  std::string host;
  long pid = 0;
  friend bool operator==(const SaveFileMaker&, const SaveFileMaker&) = default;
};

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

// Removes the temporary files of this target left on this computer by saves
// whose program no longer runs.
void RemoveStaleTemps(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = BaseOf(target);
  const std::string host = HostTag();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    const std::optional<SaveFileMaker> maker = SaveFileMakerOf(name, base, kTempSuffix);
    if (!maker || maker->host != host || maker->pid == static_cast<long>(::getpid()) ||
        IsProcessAlive(maker->pid))
      continue;
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the file is in place already
  ::close(fd);
}

}  // namespace

std::string WrittenFilePath(std::string_view path) { return fs::FromOsPath(FinalTarget(fs::OsPath(path))); }

namespace {

// Writes the bytes to a new temporary file beside the target, with the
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

}  // namespace

bool WriteFileAtomic(std::string_view path, std::string_view bytes, WriteDurability durability) {
  const std::string target = FinalTarget(fs::OsPath(path));
  std::string tmp;
  if (!WriteTemp(path, target, bytes, durability, tmp)) return false;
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

bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines) {
  std::string bytes;
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  bytes.reserve(total);
  for (const auto& l : lines) {
    bytes += l;
    bytes += "\r\n";
  }
  return WriteFileAtomic(path, bytes);
}

bool AppendTextLine(std::string_view path, std::string_view line) {
  const std::string os = fs::OsPath(path);
  int fd = ::open(os.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    // The logs are written by the copies of every user sharing the folder.
    fd = ::open(os.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
      fs::ShareLikeTheFolder(fd, os);
    else if (errno == EEXIST)
      fd = ::open(os.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);  // made by another copy meanwhile
  }
  if (fd < 0) {
    SetError("Impossibile scrivere", path);
    return false;
  }
  std::string bytes(line);
  bytes += "\r\n";
  bool ok = WriteAll(fd, bytes);
  if (!ok) SetError("Errore di scrittura", path);
  if (::close(fd) != 0 && ok) {
    SetError("Errore di scrittura", path);
    ok = false;
  }
  if (ok) SetOk();
  return ok;
}

TextFileWriter::TextFileWriter(std::string_view path, WriteDurability durability)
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

namespace {

// One file of a group being put in place.
struct GroupFile {
  std::string target;  // the file the path names, links followed
  std::string tmp;     // the new text, beside it
  std::string backup;  // a second name of the old file while the new one goes in place
  bool existed = false;
  bool placed = false;
};

// Whether a rename can put a new file where the target is. It cannot over a
// folder, over a file marked immutable or append-only, nor, in a folder with
// the sticky bit, over somebody else's file in somebody else's folder. errno
// tells why not.
bool CanReplace(const std::string& target, bool& exists) {
  struct stat st;
  exists = ::lstat(target.c_str(), &st) == 0;
  if (!exists) return true;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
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
  if (me != 0 && ::stat(FolderOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
      st.st_uid != me && folder.st_uid != me) {
    errno = EPERM;
    return false;
  }
  return true;
}

// A second name for the old file under the temporary names of the target: a
// hard link, or a copy where the disk has no links. False when neither can
// be made.
bool KeepOldFile(const std::string& target, std::string& backup) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    backup = NextTempName(target);
    if (::link(target.c_str(), backup.c_str()) == 0) return true;
    if (errno != EEXIST) break;
  }
  std::ifstream in(target, std::ios::binary);
  if (!in) return false;
  std::ostringstream old;
  old << in.rdbuf();
  return WriteTemp(target, target, old.str(), WriteDurability::kScratch, backup);
}

// ---- The journal of a group being put in place
//
// Before its first rename a group writes a journal beside its first target,
// "<target>.<host>.<process>.<random>.grp~", naming for each file its target,
// its new text and the second name of its old file, and last the line of its
// writer as Talvem.lck keeps the copies (computer, process, boot and when the
// process started); the journal goes once the last rename is done. A journal
// left by a program that no longer runs is a save cut short between its
// renames: FinishInterruptedGroupSave completes it from the new files left,
// or puts the old files back, so that the files of two saves are never taken
// as one document.
//
// A journal is acted on only as the program's own record of the document
// being opened: each target one of the document's files, each new text and
// old file a plain file beside its target under the name the journal's writer
// gives them. Any other journal (damaged, from another program, made up) is
// void: nothing it names moves.

constexpr std::string_view kJournalSuffix = ".grp~";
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
  std::vector<GroupFile> files;  // target, tmp and backup (empty: there was no old file)
};

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The error of a step of a recovery that could not be done in the folder:
// the folder and the system's reason (errno).
void SetFolderError(const std::string& folder) {
  LastErrno() = errno != 0 ? errno : EIO;
  ErrorText() = folder + ": " + Utf8ToCp1252(std::strerror(LastErrno()));
}

bool MoveFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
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
bool WriteJournal(const GroupJournal& j) {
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
  }
  text += FormatInstanceLine(ThisInstance("")) + "\r\n";
  std::string tmp;
  if (!WriteTemp(j.path, j.path, text, WriteDurability::kDurable, tmp)) return false;
  if (::rename(tmp.c_str(), j.path.c_str()) != 0) {
    const int code = errno;
    ::unlink(tmp.c_str());
    errno = code;
    return false;
  }
  SyncFolder(folder);
  return true;
}

// A journal file beside the first target of a group.
struct JournalFound {
  std::string path;
  SaveFileMaker maker;
  struct timespec written {};
};

// The journals beside the target, the newest first.
std::vector<JournalFound> LeftJournals(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = BaseOf(target);
  std::vector<JournalFound> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    const std::optional<SaveFileMaker> maker = SaveFileMakerOf(name, base, kJournalSuffix);
    if (!maker) continue;
    const std::string path = FromJournalEntry(folder, name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    found.push_back({path, *maker, st.st_mtim});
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
JournalRead ReadJournal(const JournalFound& found, const std::vector<std::string>& targets, GroupJournal& j) {
  const int fd = ::open(found.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
  const std::size_t names = 2 + 3 * count;
  if (lines.size() != names && lines.size() != names + 1) return JournalRead::kVoid;
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsControlText(l); }))
    return JournalRead::kVoid;
  j = GroupJournal{};
  j.path = found.path;
  j.maker = found.maker;
  j.back = lines[0] == kJournalBack;
  if (lines.size() > names) {
    j.writer = ParseInstanceLine(lines.back());
    if (!j.writer || j.writer->Pid != j.maker.pid || HostTagOf(j.writer->Host) != j.maker.host)
      return JournalRead::kVoid;
  }
  const std::string folder = FolderOf(found.path);
  std::vector<std::string> seen;
  for (std::size_t i = 2; i < names; i += 3) {
    GroupFile f;
    f.target = FromJournalEntry(folder, lines[i]);
    f.tmp = FromJournalEntry(folder, lines[i + 1]);
    f.backup = FromJournalEntry(folder, lines[i + 2]);
    if (std::find(targets.begin(), targets.end(), f.target) == targets.end() ||
        std::find(seen.begin(), seen.end(), f.target) != seen.end() || !IsSaveFileOf(f.tmp, f.target, j.maker) ||
        (!f.backup.empty() && (f.backup == f.tmp || !IsSaveFileOf(f.backup, f.target, j.maker))))
      return JournalRead::kVoid;
    // A new text or an old file is a file of its own: a link put in its
    // place would carry the move or the deletion elsewhere.
    for (const std::string* name : {&f.tmp, &f.backup}) {
      struct stat named;
      if (!name->empty() && ::lstat(name->c_str(), &named) == 0 && !S_ISREG(named.st_mode))
        return JournalRead::kVoid;
    }
    seen.push_back(f.target);
    f.existed = !f.backup.empty();
    j.files.push_back(std::move(f));
  }
  return JournalRead::kRead;
}

// Whether the writer of a journal may still be putting its files in place,
// judged as the copies of Talvem.lck are.
enum class JournalWriter {
  kGone,
  kAtWork,       // its process runs (a journal of another computer: written less than a minute ago)
  kNumberInUse,  // a journal without its writer's line: a process of its number runs
};

JournalWriter JudgeWriter(const GroupJournal& j, const struct timespec& written) {
  // Another computer's processes cannot be asked: a save takes moments.
  if (j.maker.host != HostTag()) return std::time(nullptr) - written.tv_sec < 60 ? JournalWriter::kAtWork : JournalWriter::kGone;
  // A save of this very program is not going on while it opens a document.
  if (j.maker.pid == static_cast<long>(::getpid())) return JournalWriter::kGone;
  const InstanceHolder self = ThisInstance("");
  InstanceHolder holder = j.writer.value_or(InstanceHolder{});
  holder.Host = self.Host;
  holder.Pid = j.maker.pid;
  if (!HolderMayBeAlive(holder, self, {}, {})) return JournalWriter::kGone;
  return holder.ProcessStart ? JournalWriter::kAtWork : JournalWriter::kNumberInUse;
}

// Whether the two names hold the same file, or files of the same bytes.
bool SameFileBytes(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode))
    return false;
  if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  if (sa.st_size != sb.st_size) return false;
  std::ifstream ia(a, std::ios::binary), ib(b, std::ios::binary);
  if (!ia || !ib) return false;
  return std::equal(std::istreambuf_iterator<char>(ia), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(ib), std::istreambuf_iterator<char>());
}

// Whether every target holds its file of before the save (and a file that
// was not there is not there): the document is whole as it was.
bool OldFilesInPlace(const GroupJournal& j) {
  return std::all_of(j.files.begin(), j.files.end(), [](const GroupFile& f) {
    return f.existed ? SameFileBytes(f.target, f.backup) : !Exists(f.target);
  });
}

// The journal goes with the new texts and old files it names: a later save,
// or the completion of a later one, made them past.
void RemovePastJournal(const GroupJournal& j) {
  for (const GroupFile& f : j.files) {
    ::unlink(f.tmp.c_str());
    if (!f.backup.empty()) ::unlink(f.backup.c_str());
  }
  ::unlink(j.path.c_str());
}

// Puts the old files of an interrupted group back. Going forward, a file
// whose new text is gone was put in place (or its new text was lost): its old
// file must be there to go back. Going back (the save itself was undoing its
// renames when it stopped), an old file no longer beside its target is in
// place already. A file that was not there before the save goes aside under
// a temporary name. Nothing moves when the old document cannot be made whole.
TGroupRecovery PutOldFilesBack(const GroupJournal& j) {
  for (const GroupFile& f : j.files)
    if (!j.back && f.existed && !Exists(f.backup) && !Exists(f.tmp)) return TGroupRecovery::kNotWhole;
  for (const GroupFile& f : j.files) {
    if (f.existed) {
      if (Exists(f.backup) && !MoveFile(f.backup, f.target)) return TGroupRecovery::kNotWhole;
    } else if (!Exists(f.tmp) && Exists(f.target)) {
      if (!MoveFile(f.target, NextTempName(f.target))) return TGroupRecovery::kNotWhole;
    }
  }
  SyncFolder(FolderOf(j.files.front().target));
  ::unlink(j.path.c_str());
  return TGroupRecovery::kOlderKept;
}

// Completes the renames of an interrupted group when the new texts of the
// files not yet in place are all there (the renames go in the group's order,
// so those are the last ones); else puts the old files back.
TGroupRecovery FinishGroup(const GroupJournal& j) {
  if (j.back) return PutOldFilesBack(j);
  std::size_t first = 0;
  while (first < j.files.size() && !Exists(j.files[first].tmp)) ++first;
  for (std::size_t i = first; i < j.files.size(); ++i)
    if (!Exists(j.files[i].tmp)) return PutOldFilesBack(j);
  for (std::size_t i = first; i < j.files.size(); ++i)
    if (!MoveFile(j.files[i].tmp, j.files[i].target)) return TGroupRecovery::kNotWhole;
  for (const GroupFile& f : j.files)
    if (!f.backup.empty()) ::unlink(f.backup.c_str());
  SyncFolder(FolderOf(j.files.front().target));
  ::unlink(j.path.c_str());
  return TGroupRecovery::kCompleted;
}

// Finishes the group of the journal. In a folder where the files cannot be
// moved (the user may not write it, the disk is read-only) nothing is tried:
// a save stopped before its first rename left the old document whole, and it
// stays as it is.
TGroupRecovery Recover(const GroupJournal& j) {
  std::vector<std::string> folders = {FolderOf(j.path)};
  for (const GroupFile& f : j.files)
    if (std::find(folders.begin(), folders.end(), FolderOf(f.target)) == folders.end())
      folders.push_back(FolderOf(f.target));
  for (const std::string& folder : folders) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0) continue;
    SetFolderError(folder);
    return OldFilesInPlace(j) ? TGroupRecovery::kOlderKept : TGroupRecovery::kNotWhole;
  }
  return FinishGroup(j);
}

// Once a group is in place whole, the journals of its files left by earlier
// saves are past: each goes with the files it names, unless its writer may
// still be at work on them. One without its writer's line whose process
// number runs goes alone (that process may be a save of an earlier version
// still renaming them; without the journal they are plain left-overs).
void RemovePastJournals(const std::vector<std::string>& targets) {
  for (const JournalFound& found : LeftJournals(targets.front())) {
    GroupJournal j;
    if (ReadJournal(found, targets, j) != JournalRead::kRead) {
      ::unlink(found.path.c_str());
      continue;
    }
    switch (JudgeWriter(j, found.written)) {
      case JournalWriter::kAtWork: break;
      case JournalWriter::kNumberInUse: ::unlink(found.path.c_str()); break;
      case JournalWriter::kGone: RemovePastJournal(j); break;
    }
  }
}

}  // namespace

int CommitTogether(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn) {
  std::vector<GroupFile> files(writers.size());
  GroupJournal journal;
  // Gives up at file i (whose error is set, or is set here from errno): every
  // target back as it was and no file of the save left behind.
  const auto fail = [&](std::size_t i, const char* what) {
    if (what) SetError(what, writers[i]->Path());
    const std::string error = ErrorText();
    const int code = LastErrno();
    // Stopped while the old files go back, the journal says so: the next
    // opening finishes putting them back rather than the new ones in place.
    if (!journal.path.empty() && std::any_of(files.begin(), files.end(), [](const GroupFile& f) { return f.placed; })) {
      journal.back = true;
      WriteJournal(journal);
    }
    for (GroupFile& f : files) {
      if (f.placed) {
        // A backup that cannot be put back stays beside its target: the old
        // file is not lost.
        if (f.existed)
          ::rename(f.backup.c_str(), f.target.c_str());
        else
          ::unlink(f.target.c_str());
      } else {
        if (!f.tmp.empty()) ::unlink(f.tmp.c_str());
        if (!f.backup.empty()) ::unlink(f.backup.c_str());
      }
    }
    if (!journal.path.empty()) ::unlink(journal.path.c_str());
    ErrorText() = error;
    LastErrno() = code;
    return static_cast<int>(i);
  };

  for (std::size_t i = 0; i < writers.size(); ++i) {
    const TextFileWriter& w = *writers[i];
    files[i].target = FinalTarget(fs::OsPath(w.path_));
    if (!WriteTemp(w.path_, files[i].target, w.buffer_, w.durability_, files[i].tmp)) {
      files[i].tmp.clear();
      return fail(i, nullptr);
    }
    if (goOn && !goOn()) {
      errno = ECANCELED;
      return fail(i, "Interrotto");
    }
  }
  // Every target is checked, and its old file kept, before any is replaced.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!CanReplace(files[i].target, files[i].existed)) return fail(i, "Impossibile sostituire");
    if (files[i].existed && !KeepOldFile(files[i].target, files[i].backup)) {
      files[i].backup.clear();
      return fail(i, "Impossibile sostituire");
    }
  }
  // The journal names every file before the first one moves.
  std::string anchor = NextTempName(files.front().target);
  journal.path = anchor.substr(0, anchor.size() - kTempSuffix.size()) + std::string(kJournalSuffix);
  journal.files = files;
  if (!WriteJournal(journal)) {
    journal.path.clear();
    return fail(0, "Impossibile sostituire");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (gTextFileHooks.BeforeGroupRename) gTextFileHooks.BeforeGroupRename(writers[i]->Path());
    if (::rename(files[i].tmp.c_str(), files[i].target.c_str()) != 0) return fail(i, "Impossibile sostituire");
    files[i].placed = true;
  }

  std::vector<std::string> synced;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].backup.empty()) ::unlink(files[i].backup.c_str());
    writers[i]->committed_ = true;
    const std::string folder = FolderOf(files[i].target);
    if (writers[i]->durability_ != WriteDurability::kDurable ||
        std::find(synced.begin(), synced.end(), folder) != synced.end())
      continue;
    SyncFolder(folder);
    synced.push_back(folder);
  }
  ::unlink(journal.path.c_str());
  std::vector<std::string> targets;
  for (const GroupFile& f : files) targets.push_back(f.target);
  RemovePastJournals(targets);
  for (const GroupFile& f : files) RemoveStaleTemps(f.target);
  SetOk();
  return -1;
}

TGroupRecovery FinishInterruptedGroupSave(const std::vector<std::string>& paths) {
  SetOk();
  ErrorText().clear();
  if (paths.empty()) return TGroupRecovery::kNone;
  std::vector<std::string> targets;
  for (const std::string& path : paths) targets.push_back(FinalTarget(fs::OsPath(path)));
  // Every journal is read, and its writer judged, before anything moves.
  std::vector<GroupJournal> journals;  // the newest first
  for (const JournalFound& found : LeftJournals(targets.front())) {
    GroupJournal j;
    switch (ReadJournal(found, targets, j)) {
      case JournalRead::kVoid: continue;
      case JournalRead::kUnreadable: SetFolderError(found.path); return TGroupRecovery::kNotWhole;
      case JournalRead::kRead: break;
    }
    if (JudgeWriter(j, found.written) != JournalWriter::kGone) return TGroupRecovery::kBeingSaved;
    journals.push_back(std::move(j));
  }
  TGroupRecovery outcome = TGroupRecovery::kNone;
  // The newest save first: once one is complete, the older ones are past.
  for (std::size_t i = 0; i < journals.size(); ++i) {
    const TGroupRecovery done = Recover(journals[i]);
    outcome = std::max(outcome, done);
    // A save that cannot be finished stays as it is, with those before it.
    if (done == TGroupRecovery::kNotWhole) break;
    if (done != TGroupRecovery::kCompleted) continue;
    for (std::size_t k = i + 1; k < journals.size(); ++k) RemovePastJournal(journals[k]);
    break;
  }
  return outcome;
}

}  // namespace talvem
