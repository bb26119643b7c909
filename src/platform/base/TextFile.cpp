#include "platform/base/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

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
  std::ifstream in(fs::OsPath(path), std::ios::binary);
  if (!in) {
    SetError("Impossibile leggere", path);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  SetOk();
  return ss.str();
}

std::optional<std::string> ReadTextFile(std::string_view path) {
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return std::nullopt;
  // A UTF-8 byte-order mark is not part of the text.
  std::string_view b = *bytes;
  if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
  return DecodeExternalText(b);
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path) {
  auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::string& t = *text;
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

bool WriteFileAtomic(std::string_view path, std::string_view bytes, WriteDurability durability) {
  const std::string target = fs::OsPath(path);
  const std::string tmp = target + ".tmp~";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError("Impossibile scrivere", path);
    return false;
  }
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
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    SetError("Impossibile sostituire", path);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
  } else {
    SetOk();
  }
  return ok;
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
  const int fd = ::open(fs::OsPath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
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

}  // namespace talvem
