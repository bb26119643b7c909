#include "platform/base/TextFile.h"

#include <unistd.h>

#include <cerrno>

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/FileWriteInternal.h"

namespace talvem {

using namespace file_detail;

std::optional<std::string> ReadBinaryFile(const FilePath& path) {
  errno = 0;
  const int fd = OpenToRead(path);
  if (fd < 0) return std::nullopt;
  return ReadOpened(fd, path);
}

std::optional<std::string> file_detail::ReadOpened(int fd, const FilePath& path) {
  std::string bytes;
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError("Impossibile leggere", path.Path());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  SetOk();
  return bytes;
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

}  // namespace

namespace file_detail {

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

}  // namespace file_detail

std::string DecodeTextBytes(std::string_view b) {
  // A byte-order mark is not part of the text; it says how the text is written.
  if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
  if (b.substr(0, 2) == "\xFF\xFE") return Utf16ToCp1252(b.substr(2), false);
  if (b.substr(0, 2) == "\xFE\xFF") return Utf16ToCp1252(b.substr(2), true);
  return DecodeExternalText(b);
}

std::vector<std::string> TextLinesOf(std::string_view bytes) { return SplitLines(DecodeTextBytes(bytes)); }

std::optional<std::string> ReadTextFile(const FilePath& path) {
  auto bytes = ReadBinaryFile(path);
  if (!bytes) return std::nullopt;
  return DecodeTextBytes(*bytes);
}

std::optional<std::vector<std::string>> ReadTextLines(const FilePath& path) {
  auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

std::optional<std::vector<std::string>> ReadForeignTextLines(const FilePath& path) {
  auto text = ReadTextFile(path);
  if (!text) return std::nullopt;
  // No text holds a NUL: a program, a picture or an archive does, and so
  // does UTF-16 without its mark.
  if (text->find('\0') != std::string::npos) {
    errno = EILSEQ;
    SetError("Impossibile leggere", path.Path());
    return std::nullopt;
  }
  return SplitLines(*text);
}
}  // namespace talvem
