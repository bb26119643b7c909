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

// This computer's name as it can stand in a file name.
std::string HostTag() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::string tag;
  for (const char* p = host; *p && tag.size() < 32; ++p)
    tag += (std::isalnum(static_cast<unsigned char>(*p)) || *p == '-') ? *p : '_';
  return tag.empty() ? "host" : tag;
}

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
  const std::string prefix = BaseOf(TempPrefix(target));
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.size() <= prefix.size() + kTempSuffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
      continue;
    const std::string rest(name.substr(prefix.size()));
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (pid <= 0 || end == rest.c_str() || *end != '.') continue;
    if (pid == static_cast<long>(::getpid())) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(dir), std::string(name).c_str(), 0);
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
// its new text and the second name of its old file; the journal goes once the
// last rename is done. A journal left by a program that no longer runs is a
// save cut short between its renames: FinishInterruptedGroupSave completes it
// from the new files left, or puts the old files back, so that the files of
// two saves are never taken as one document.

constexpr std::string_view kJournalSuffix = ".grp~";
constexpr std::string_view kJournalForward = "avanti";  // the renames go on
constexpr std::string_view kJournalBack = "indietro";   // the old files go back

struct GroupJournal {
  std::string path;
  bool back = false;
  std::vector<GroupFile> files;  // target, tmp and backup (empty: there was no old file)
};

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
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

std::optional<GroupJournal> ReadJournal(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.size() < 2 || (lines[0] != kJournalForward && lines[0] != kJournalBack)) return std::nullopt;
  char* end = nullptr;
  const long count = std::strtol(lines[1].c_str(), &end, 10);
  if (count <= 0 || *end != '\0' || lines.size() != 2 + 3 * static_cast<std::size_t>(count)) return std::nullopt;
  GroupJournal j;
  j.path = path;
  j.back = lines[0] == kJournalBack;
  const std::string folder = FolderOf(path);
  for (std::size_t i = 2; i < lines.size(); i += 3) {
    GroupFile f;
    f.target = FromJournalEntry(folder, lines[i]);
    f.tmp = FromJournalEntry(folder, lines[i + 1]);
    f.backup = FromJournalEntry(folder, lines[i + 2]);
    if (f.target.empty() || f.tmp.empty()) return std::nullopt;
    f.existed = !f.backup.empty();
    j.files.push_back(std::move(f));
  }
  return j;
}

// Whether the program that wrote the journal may still be putting its files
// in place: a process of this computer that still runs, or, for a journal
// written by another computer (whose processes cannot be asked), one written
// less than a minute ago.
bool JournalInUse(const std::string& path, const std::string& writer) {
  const std::size_t dot = writer.find('.');
  if (dot == std::string::npos) return false;
  if (writer.substr(0, dot) == HostTag()) {
    char* end = nullptr;
    const long pid = std::strtol(writer.c_str() + dot + 1, &end, 10);
    if (pid <= 0 || *end != '.' || pid == static_cast<long>(::getpid())) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime < 60;
}

// The journals beside the target that no running save holds, the newest first.
std::vector<std::string> LeftJournals(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = BaseOf(target) + ".";
  std::vector<std::pair<struct timespec, std::string>> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= prefix.size() + kJournalSuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kJournalSuffix.size(), kJournalSuffix.size(), kJournalSuffix) != 0)
      continue;
    const std::string path = FromJournalEntry(folder, name);
    const std::string writer = name.substr(prefix.size(), name.size() - prefix.size() - kJournalSuffix.size());
    struct stat st;
    if (JournalInUse(path, writer) || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    found.push_back({st.st_mtim, path});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec > b.first.tv_sec;
    if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec > b.first.tv_nsec;
    return a.second > b.second;
  });
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(std::move(f.second));
  return paths;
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
      if (Exists(f.backup) && ::rename(f.backup.c_str(), f.target.c_str()) != 0) return TGroupRecovery::kNotWhole;
    } else if (!Exists(f.tmp) && Exists(f.target)) {
      if (::rename(f.target.c_str(), NextTempName(f.target).c_str()) != 0) return TGroupRecovery::kNotWhole;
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
    if (::rename(j.files[i].tmp.c_str(), j.files[i].target.c_str()) != 0) return TGroupRecovery::kNotWhole;
  for (const GroupFile& f : j.files)
    if (!f.backup.empty()) ::unlink(f.backup.c_str());
  SyncFolder(FolderOf(j.files.front().target));
  ::unlink(j.path.c_str());
  return TGroupRecovery::kCompleted;
}

// Removes the journals beside the target that no running save holds: a group
// just put in place whole makes them stale.
void RemoveLeftJournals(const std::string& target) {
  for (const std::string& path : LeftJournals(target)) ::unlink(path.c_str());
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
  RemoveLeftJournals(files.front().target);
  for (const GroupFile& f : files) RemoveStaleTemps(f.target);
  SetOk();
  return -1;
}

TGroupRecovery FinishInterruptedGroupSave(const std::vector<std::string>& paths) {
  if (paths.empty()) return TGroupRecovery::kNone;
  TGroupRecovery outcome = TGroupRecovery::kNone;
  bool finished = false;
  // The newest save first: once one is complete, the older ones are past.
  for (const std::string& path : LeftJournals(FinalTarget(fs::OsPath(paths.front())))) {
    if (finished) {
      ::unlink(path.c_str());
      continue;
    }
    const std::optional<GroupJournal> journal = ReadJournal(path);
    const TGroupRecovery done = journal ? FinishGroup(*journal) : TGroupRecovery::kNotWhole;
    outcome = std::max(outcome, done);
    // A save that cannot be finished stays as it is, with those before it.
    if (done == TGroupRecovery::kNotWhole) break;
    finished = done == TGroupRecovery::kCompleted;
  }
  return outcome;
}

}  // namespace talvem
