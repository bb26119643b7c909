#include "platform/base/FileStamp.h"

#include <string>

#include "platform/base/OwnNames.h"
#include "platform/base/TextFile.h"

namespace talvem {

FileStamp TakeFileStamp(std::string_view path) {
  // A name the program holds as its own however named (the users file among
  // them) is read as itself either way: as the program's, not a person's.
  const std::string name(path);
  return StampOfBytes(ReadBinaryFile(WrittenAsItselfByName(name) ? FilePath(name) : FilePath(ChosenPath(name))));
}

FileStamp StampOfBytes(const std::optional<std::string>& bytes) {
  FileStamp stamp;
  if (!bytes) return stamp;
  stamp.Exists = true;
  stamp.Size = static_cast<std::int64_t>(bytes->size());
  // FNV-1a, 64 bits.
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : *bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  stamp.Hash = h;
  return stamp;
}

}  // namespace talvem
