#pragma once
// What a file is on disk at one moment, to tell later whether someone else
// has written it since: whether it exists, its size and a hash of its bytes.
// The content is compared, not the time of the last write, so a file written
// again with the same bytes counts as unchanged, and two writes within the
// same clock tick are still told apart.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talvem {

struct FileStamp {
  bool Exists = false;
  std::int64_t Size = 0;
  std::uint64_t Hash = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file as it is now; a file that cannot be read counts as missing. The
// stamp is taken of the file the name leads to, whoever's the name is: it
// only tells whether that file changed, and nothing of it is kept.
FileStamp TakeFileStamp(std::string_view path);
// A file of these bytes, read beforehand (none: missing).
FileStamp StampOfBytes(const std::optional<std::string>& bytes);

}  // namespace talvem
