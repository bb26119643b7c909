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

// Whose name a write goes to. A name a person chose is written through a
// symbolic link at it: the file the link reaches is replaced and the link
// kept (WrittenFilePath). A file of the program's own making under a fixed
// name (a scratch file, a file seeded at the first start) is never written
// through a link at its name: the write is refused, LastFileError naming the
// link, since a program folder shared by several users must not lead one
// user's run to write where another pointed it.
enum class NameKind { kChosen, kProgramOwn };

// Writes every line followed by CR LF (the last one too). Characters are the
// program's Windows-1252 bytes and are written as they stand.
bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines,
                    NameKind kind = NameKind::kChosen);

// How a write reaches the disk. Every file of the user is durable: its bytes
// are flushed to the disk before the rename. A scratch file, which lives only
// while a run needs it (it is deleted before the run ends), skips the flush:
// it is still replaced whole or not at all.
enum class WriteDurability { kDurable, kScratch };

// Writes bytes as they stand, through a temporary file and a rename.
bool WriteFileAtomic(std::string_view path, std::string_view bytes,
                     WriteDurability durability = WriteDurability::kDurable, NameKind kind = NameKind::kChosen);

// The one way for a file that another library writes itself and must be
// given an open file (the printer's PDF): a temporary made new beside the
// file to replace, as every write makes it, put in place by one rename onto
// the file the name reaches (as kind says) when Place() is called. Dropped
// without Place(), the temporary goes and the old file stays as it was.
class NewFileBeside {
 public:
  explicit NewFileBeside(std::string_view path, NameKind kind = NameKind::kChosen);
  ~NewFileBeside();
  NewFileBeside(const NewFileBeside&) = delete;
  NewFileBeside& operator=(const NewFileBeside&) = delete;

  // False, LastFileError saying why, when no temporary could be made.
  bool Made() const { return fd_ >= 0; }
  // The temporary, open for writing (-1 when not made); Place() closes it.
  int Fd() const { return fd_; }
  // Writes the bytes at the end of the temporary; false, LastFileError
  // saying why, when they could not all be written.
  bool Write(std::string_view bytes);
  // The name by which this process reopens the very file of Fd(), whatever
  // is put at the temporary's name meanwhile.
  std::string OpenName() const;
  // Flushes (when durable) and renames the temporary onto the file; false,
  // LastFileError saying why, with the old file as it was.
  bool Place(WriteDurability durability = WriteDurability::kDurable);

 private:
  std::string path_;
  std::string target_;
  std::string tmp_;
  int fd_ = -1;
};

// Appends one line and CR LF, creating the file when missing: a file made
// here may be written by whoever can write its folder (fs::ShareLikeTheFolder),
// as a log that the copies of every user sharing the folder append to. A log
// is the program's own file, opened as itself: a link at its name (or a name
// another file shares) is not followed. A line the log does not take goes to
// the standard error instead, after why (false, LastFileError saying it).
bool AppendTextLine(std::string_view path, std::string_view line);

// The file that a write to the path replaces: its symbolic links followed to
// the file they point at (which need not exist yet), as every writer of this
// module follows them, so that a save through a link keeps the link. A path
// that is no link is given as it stands (its separators and letter case as
// the disk has them).
std::string WrittenFilePath(std::string_view path);

// The tag of the files a process makes for itself alone in a shared folder
// (the scratch solutions of a run): the stem, then this computer and this
// process, "<stem>.<host>.<process>"; such a file is named "<tag>_<rest>".
std::string ProcessFileTag(std::string_view stem);

// Removes from the folder what programs of this computer that no longer run
// left there under names that begin with the prefix: the files named with a
// ProcessFileTag of the prefix, the temporaries of the saves of any such
// file, and the journal of a save of several files that put none of them in
// place. A process is taken for gone as for the temporaries every write
// leaves behind (its number runs no longer; a file of a computer whose name
// is cut short in file names only once it is a minute old).
void RemoveStaleFilesIn(std::string_view folder, std::string_view prefix);

// The reason of the last failed read or write of this module, for messages.
const std::string& LastFileError();
// errno of the last read or write of this module; 0 when it succeeded.
int LastFileErrno();

// Line-by-line writer for files built piece by piece; nothing reaches the target
// until Commit() succeeds. A writer dropped without Commit() leaves the old file.
// Committed with others (CommitTogether), its file is written as a chosen name.
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string_view path, WriteDurability durability = WriteDurability::kDurable,
                          NameKind kind = NameKind::kChosen);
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
  NameKind kind_;
  bool committed_ = false;
};

}  // namespace talvem
