#pragma once
// Text files of the program: Windows-1252 with CR LF line ends when written;
// when read, CR LF or LF, and UTF-8 (holding a non-ASCII byte) converted to
// Windows-1252. Every write goes to a temporary file in the same folder that
// replaces the target only when the whole write succeeded.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/UnitState.h"

namespace talvem {

// The lines of a file (without line ends); nullopt when it cannot be read.
// A final line end does not make an extra empty line.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path);

// ReadTextLines for a text written by another program (a file to import):
// nullopt, with LastFileError saying why, also when what the file holds is
// no text (it holds a NUL byte, as programs, pictures and archives do).
std::optional<std::vector<std::string>> ReadForeignTextLines(std::string_view path);

// The whole file decoded as above, line ends kept as they are. A file that
// starts with the byte-order mark of UTF-16 is read as UTF-16.
std::optional<std::string> ReadTextFile(std::string_view path);

// Raw bytes of a file.
std::optional<std::string> ReadBinaryFile(std::string_view path);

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

// Writers whose files make one document (the three files of a cutting plan)
// committed as one: each file is written to a temporary file beside its
// target, and only when every one is written are they renamed into place.
// Every target is checked before any is replaced: one that a new file cannot
// replace (a folder, a file marked immutable) fails the whole group. Should a
// rename still fail, the files already replaced get their old files back and
// those that were not there go again. Returns -1 when every file is in place;
// else the index of the writer whose file failed (LastFileError() says why),
// with every target as it was and no temporary file left.
// goOn, when given, is asked after each file is written beside its target
// (the long part of a large group, each file made durable): false gives the
// group up there, as a failure of that file would, with no target touched.
int CommitTogether(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn = {});

// What the opening of a document written with CommitTogether found of a save
// of it that stopped between its renames (the program killed, the computer
// off), worst last.
enum class TGroupRecovery {
  kNone,       // no such save: the files are those of one save
  kCompleted,  // the save is completed from the new files it left
  kOlderKept,  // the new files were not all left, or cannot be moved here: the old files are in place
  kNotWhole,   // neither could be done: the files may come from two saves
  kBeingSaved, // another copy of the program is saving them now: nothing was read or moved
};

// Finishes a save of the group (the same paths, in the same order, as given
// to CommitTogether) that stopped between its renames, so that the files are
// those of one save; called before the document is read. Only the journal
// the save left is acted on, and only when it names the group's files and,
// beside each, the files its save made: any other journal is left alone and
// nothing it names moves. A save still going on in another copy of the
// program (its writer judged as the copies of Talvem.lck are) is left alone,
// and so is every file of the group. With kNotWhole, a LastFileErrno() other
// than 0 tells that a step could not be done: LastFileError() names the
// folder (or the journal) and the system's reason.
TGroupRecovery FinishInterruptedGroupSave(const std::vector<std::string>& paths);

struct TgTextFileHooks {
  // Called with each writer's path just before CommitTogether renames its
  // file into place; tests make a rename fail half-way through it.
  std::function<void(const std::string& path)> BeforeGroupRename;
};
TALVEM_UNIT_STATE(TgTextFileHooks, gTextFileHooks);

}  // namespace talvem
