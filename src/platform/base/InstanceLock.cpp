#include "platform/base/InstanceLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fstream>
#include <thread>

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/OwnFolder.h"

namespace talvem {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool SameHost(const std::string& a, const std::string& b) { return LowerAscii(a) == LowerAscii(b); }

std::string ReadBootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(in, id);
  return Trimmed(id);
}

// The lock file opened and locked for the caller alone. A file deleted or
// replaced by another copy while this one waited for the lock is opened again.
// Another copy holds the lock only while it reads and rewrites a few lines:
// a lock kept for the whole of the wait belongs to something else (a copy
// stopped while it held it, a backup tool), and the file is not entered.
// The file is reached the one way of the program's own files, and opened,
// checked and deleted in the folder so reached, never by its path again: a
// system folder swapped for a link meanwhile leads nowhere.
class LockedFile {
 public:
  // make: a missing file is made (a copy joining), else left missing.
  LockedFile(const std::string& path, std::int64_t waitMs, bool make)
      : folder_(FolderOf(path)), name_(NameOf(path)) {
    if (!folder_.Ok()) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs > 0 ? waitMs : 0);
    const int at = folder_.Fd();
    for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
      // Opened as itself: a link at the name, whoever planted it, is a lock
      // file that cannot be written, and so is a name another file shares.
      int fd = ::openat(at, name_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0 && errno == ENOENT) {
        if (!make) return;
        fd = ::openat(at, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;  // made by another copy meanwhile
        if (fd >= 0) fs::ShareLikeTheFolder(fd, at);
      }
      if (fd < 0) return;
      const int rc = LockBefore(fd, deadline);
      struct stat opened {};
      struct stat named {};
      if (rc == 0 && ::fstat(fd, &opened) == 0 && ::fstatat(at, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
          opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
        if (S_ISREG(opened.st_mode) && opened.st_nlink == 1)
          fd_ = fd;
        else
          ::close(fd);
        return;
      }
      ::close(fd);
      if (rc != 0) {
        keptLocked_ = rc == EWOULDBLOCK;
        return;
      }
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  bool Ok() const { return fd_ >= 0; }
  // Not entered: another process kept the file locked for the whole wait.
  bool KeptLocked() const { return keptLocked_; }

  // The lines of the file's first kInstanceLockMaxBytes; a line cut there
  // is left out.
  std::vector<std::string> Lines() const {
    std::string bytes(kInstanceLockMaxBytes, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == bytes.size()) {
      const auto lastEnd = bytes.rfind('\n');
      got = lastEnd == std::string::npos ? 0 : lastEnd + 1;
    }
    bytes.resize(got);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  bool Write(const std::vector<InstanceHolder>& holders) const {
    std::string bytes;
    for (const InstanceHolder& h : holders) bytes += FormatInstanceLine(h) + "\r\n";
    if (::ftruncate(fd_, 0) != 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd_) == 0;
  }

  // Deleted while still locked: a copy waiting for the lock finds the name
  // gone and makes a new file.
  void Delete() const { ::unlinkat(folder_.Fd(), name_.c_str(), 0); }

 private:
  // 0 once the lock is taken; EWOULDBLOCK when it was still held at the
  // deadline; another errno when it cannot be taken at all.
  static int LockBefore(int fd, std::chrono::steady_clock::time_point deadline) {
    constexpr auto kRetry = std::chrono::milliseconds(20);
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) return errno;
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return EWOULDBLOCK;
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kRetry, deadline - now));
    }
  }

  static std::string FolderOf(const std::string& path) {
    const std::string os = fs::NativePath(path);
    const auto slash = os.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  }
  static std::string NameOf(const std::string& path) {
    const std::string os = fs::NativePath(path);
    const auto slash = os.find_last_of('/');
    return Cp1252ToUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
  }

  OwnFolder folder_;
  std::string name_;  // in the folder, the operating system's
  int fd_ = -1;
  bool keptLocked_ = false;
};

// The lines of the file that still count, self taken out.
std::vector<InstanceHolder> OthersStillThere(const LockedFile& file, const InstanceHolder& self,
                                             const ProcessAliveFn& alive, const ProcessStartFn& startOf) {
  std::vector<InstanceHolder> others;
  for (const std::string& line : file.Lines()) {
    const std::optional<InstanceHolder> holder = ParseInstanceLine(line);
    if (!holder) continue;
    if (SameHost(holder->Host, self.Host) && holder->Pid == self.Pid) continue;
    if (HolderMayBeAlive(*holder, self, alive, startOf)) others.push_back(*holder);
  }
  return others;
}

}  // namespace

bool IsProcessAlive(std::int64_t pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
  // It runs, under another user.
  return errno == EPERM;
}

std::optional<std::int64_t> ProcessStartTicks(std::int64_t pid) {
  if (pid <= 0 || pid > INT_MAX) return std::nullopt;
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buf[4096];
  ssize_t n;
  do n = ::read(fd, buf, sizeof buf - 1);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n <= 0) return std::nullopt;
  // "pid (name) state ppid ...": the name may hold blanks and brackets, so
  // the fields are counted from its last ")"; the state is field 3, the
  // start time field 22.
  const std::string text(buf, static_cast<std::size_t>(n));
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::size_t at = close + 1;
  std::string field;
  for (int number = 3; number <= 22; ++number) {
    const auto first = text.find_first_not_of(' ', at);
    if (first == std::string::npos) return std::nullopt;
    const auto end = text.find(' ', first);
    field = text.substr(first, end == std::string::npos ? std::string::npos : end - first);
    at = end == std::string::npos ? text.size() : end;
  }
  field = Trimmed(field);
  if (field.empty() || field.size() > 18 || field.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(field);
}

std::string ThisHostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

InstanceHolder ThisInstance(const std::string& started) {
  InstanceHolder self;
  self.Host = ThisHostName();
  self.Pid = static_cast<std::int64_t>(::getpid());
  self.BootId = ReadBootId();
  self.Started = started;
  // The start time counts from the boot: it says nothing without it.
  if (!self.BootId.empty()) self.ProcessStart = ProcessStartTicks(self.Pid);
  return self;
}

std::string FormatInstanceLine(const InstanceHolder& holder) {
  auto field = [](std::string text) {
    for (char& c : text)
      if (c == '|' || c == '\r' || c == '\n') c = ' ';
    return text + "|";
  };
  std::string line =
      field(holder.Host) + field(std::to_string(holder.Pid)) + field(holder.BootId) + field(holder.Started);
  if (holder.ProcessStart) line += field(std::to_string(*holder.ProcessStart));
  return line;
}

std::optional<InstanceHolder> ParseInstanceLine(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', start)) {
    fields.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  if (fields.size() < 4 || Trimmed(fields[0]).empty()) return std::nullopt;
  const std::string pid = Trimmed(fields[1]);
  if (pid.empty() || pid.size() > 18 || pid.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  InstanceHolder holder;
  holder.Host = Trimmed(fields[0]);
  holder.Pid = std::stoll(pid);
  holder.BootId = Trimmed(fields[2]);
  holder.Started = fields[3];
  // The start of the process, in the lines that have it.
  if (fields.size() >= 5) {
    const std::string ticks = Trimmed(fields[4]);
    if (!ticks.empty() && ticks.size() <= 18 && ticks.find_first_not_of("0123456789") == std::string::npos)
      holder.ProcessStart = std::stoll(ticks);
  }
  return holder;
}

bool HolderMayBeAlive(const InstanceHolder& holder, const InstanceHolder& self, const ProcessAliveFn& alive,
                      const ProcessStartFn& startOf) {
  if (!SameHost(holder.Host, self.Host)) return true;
  if (!holder.BootId.empty() && !self.BootId.empty() && holder.BootId != self.BootId) return false;
  if (!(alive ? alive(holder.Pid) : IsProcessAlive(holder.Pid))) return false;
  // A process of that number runs: it is the copy only if it started when
  // the copy did; another one got the number after the copy was gone. With
  // no start to compare (a line of an earlier version, a process the system
  // does not show to this user) the number decides.
  if (holder.ProcessStart && !holder.BootId.empty() && holder.BootId == self.BootId) {
    const std::optional<std::int64_t> now = startOf ? startOf(holder.Pid) : ProcessStartTicks(holder.Pid);
    if (now) return *now == *holder.ProcessStart;
  }
  return true;
}

std::optional<std::vector<InstanceHolder>> JoinInstanceLock(const std::string& path, const InstanceHolder& self,
                                                            const ProcessAliveFn& alive, const ProcessStartFn& startOf,
                                                            std::int64_t waitMs, bool* keptLocked) {
  const LockedFile file(path, waitMs, true);
  if (keptLocked) *keptLocked = file.KeptLocked();
  if (!file.Ok()) return std::nullopt;
  const std::vector<InstanceHolder> others = OthersStillThere(file, self, alive, startOf);
  std::vector<InstanceHolder> holders = others;
  holders.push_back(self);
  if (!file.Write(holders)) return std::nullopt;
  return others;
}

void LeaveInstanceLock(const std::string& path, const InstanceHolder& self, const ProcessAliveFn& alive,
                       const ProcessStartFn& startOf, std::int64_t waitMs) {
  const LockedFile file(path, waitMs, false);
  if (!file.Ok()) return;
  const std::vector<InstanceHolder> others = OthersStillThere(file, self, alive, startOf);
  if (others.empty())
    file.Delete();
  else
    file.Write(others);
}

}  // namespace talvem
