#include "platform/base/InstanceLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>

#include "platform/base/FileSystem.h"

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
class LockedFile {
 public:
  explicit LockedFile(const std::string& path) : path_(fs::OsPath(path)) {
    for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
      const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      if (fd < 0) return;
      int rc;
      do rc = ::flock(fd, LOCK_EX);
      while (rc != 0 && errno == EINTR);
      struct stat opened {};
      struct stat named {};
      if (rc == 0 && ::fstat(fd, &opened) == 0 && ::stat(path_.c_str(), &named) == 0 &&
          opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
        fd_ = fd;
        return;
      }
      ::close(fd);
      if (rc != 0) return;
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  bool Ok() const { return fd_ >= 0; }

  std::vector<std::string> Lines() const {
    std::string bytes;
    char buf[4096];
    off_t at = 0;
    for (;;) {
      const ssize_t n = ::pread(fd_, buf, sizeof buf, at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
      at += n;
    }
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
  void Delete() const { ::unlink(path_.c_str()); }

 private:
  std::string path_;
  int fd_ = -1;
};

// The lines of the file that still count, self taken out.
std::vector<InstanceHolder> OthersStillThere(const LockedFile& file, const InstanceHolder& self,
                                             const ProcessAliveFn& alive) {
  std::vector<InstanceHolder> others;
  for (const std::string& line : file.Lines()) {
    const std::optional<InstanceHolder> holder = ParseInstanceLine(line);
    if (!holder) continue;
    if (SameHost(holder->Host, self.Host) && holder->Pid == self.Pid) continue;
    if (HolderMayBeAlive(*holder, self, alive)) others.push_back(*holder);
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
  return self;
}

std::string FormatInstanceLine(const InstanceHolder& holder) {
  auto field = [](std::string text) {
    for (char& c : text)
      if (c == '|' || c == '\r' || c == '\n') c = ' ';
    return text + "|";
  };
  return field(holder.Host) + field(std::to_string(holder.Pid)) + field(holder.BootId) + field(holder.Started);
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
  return holder;
}

bool HolderMayBeAlive(const InstanceHolder& holder, const InstanceHolder& self, const ProcessAliveFn& alive) {
  if (!SameHost(holder.Host, self.Host)) return true;
  if (!holder.BootId.empty() && !self.BootId.empty() && holder.BootId != self.BootId) return false;
  return alive ? alive(holder.Pid) : IsProcessAlive(holder.Pid);
}

std::optional<std::vector<InstanceHolder>> JoinInstanceLock(const std::string& path, const InstanceHolder& self,
                                                            const ProcessAliveFn& alive) {
  const LockedFile file(path);
  if (!file.Ok()) return std::nullopt;
  const std::vector<InstanceHolder> others = OthersStillThere(file, self, alive);
  std::vector<InstanceHolder> holders = others;
  holders.push_back(self);
  if (!file.Write(holders)) return std::nullopt;
  return others;
}

void LeaveInstanceLock(const std::string& path, const InstanceHolder& self, const ProcessAliveFn& alive) {
  if (!fs::FileExists(path)) return;
  const LockedFile file(path);
  if (!file.Ok()) return;
  const std::vector<InstanceHolder> others = OthersStillThere(file, self, alive);
  if (others.empty())
    file.Delete();
  else
    file.Write(others);
}

}  // namespace talvem
