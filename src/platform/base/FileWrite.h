#pragma once
// The one way the program writes a file: the new bytes go to a temporary
// file made new beside the file to replace, which replaces it by one rename
// only when the whole write succeeded. Text is written in Windows-1252 with
// CR LF line ends.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace talvem {

// Writes every line followed by CR LF (the last one too). Characters are the
// program's Windows-1252 bytes and are written as they stand.
bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines);

// How a write reaches the disk. Every file of the user is durable: its bytes
// are flushed to the disk before the rename. A scratch file, which lives only
// while a run needs it (it is deleted before the run ends), skips the flush:
// it is still replaced whole or not at all.
enum class WriteDurability { kDurable, kScratch };

// Writes bytes as they stand, through a temporary file and a rename.
bool WriteFileAtomic(std::string_view path, std::string_view bytes,
                     WriteDurability durability = WriteDurability::kDurable);

// Appends one line and CR LF, creating the file when missing: a file made
// here may be written by whoever can write its folder (fs::ShareLikeTheFolder),
// as a log that the copies of every user sharing the folder append to.
bool AppendTextLine(std::string_view path, std::string_view line);

// The file that a write to the path replaces: its symbolic links followed to
// the file they point at (which need not exist yet), as every writer of this
// module follows them, so that a save through a link keeps the link. A path
// that is no link is given as it stands (its separators and letter case as
// the disk has them).
std::string WrittenFilePath(std::string_view path);

// The reason of the last failed read or write of this module, for messages.
const std::string& LastFileError();
// errno of the last read or write of this module; 0 when it succeeded.
int LastFileErrno();

// Line-by-line writer for files built piece by piece; nothing reaches the target
// until Commit() succeeds. A writer dropped without Commit() leaves the old file.
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string_view path, WriteDurability durability = WriteDurability::kDurable);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void Line(std::string_view text);  // text + CR LF
  void Raw(std::string_view bytes);
  bool Commit();
  const std::string& Path() const { return path_; }

 private:
  friend int CommitTogether(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn);
  std::string path_;
  std::string buffer_;
  WriteDurability durability_;
  bool committed_ = false;
};

}  // namespace talvem
