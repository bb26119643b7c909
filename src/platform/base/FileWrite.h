#pragma once
// The one way the program writes a file: the new bytes go to a temporary
// file made new beside the file to replace, which replaces it by one rename
// only when the whole write succeeded. Text is written in Windows-1252 with
// CR LF line ends. Each write takes the form of its name (FilePath.h): a
// program's own file is never written through a link, a name a person chose
// is written through its link to the file it reaches, the link kept.
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FilePath.h"

namespace talvem {

// Writes every line followed by CR LF (the last one too). Characters are the
// program's Windows-1252 bytes and are written as they stand.
bool WriteTextLines(const FilePath& path, const std::vector<std::string>& lines);

// How a write reaches the disk. Every file of the user is durable: its bytes
// are flushed to the disk before the rename. A scratch file, which lives only
// while a run needs it (it is deleted before the run ends), skips the flush:
// it is still replaced whole or not at all.
enum class WriteDurability { kDurable, kScratch };

// LastFileErrno() of a write of a new document's file (FilePath::AsNew)
// whose name was taken, and of a new group (CommitAsNew, GroupSave.h).
inline constexpr int kNameTaken = EEXIST;

// Writes bytes as they stand, through a temporary file and a rename (a new
// document's file: put only where nothing stands, FilePath::AsNew).
bool WriteFileAtomic(const FilePath& path, std::string_view bytes,
                     WriteDurability durability = WriteDurability::kDurable);

// The one way for a file that another library writes itself and must be
// given an open file (the printer's PDF): a temporary made new beside the
// file to replace, as every write makes it, put in place by one rename onto
// the file the name reaches (as its form says) when Place() is called. Dropped
// without Place(), the temporary goes and the old file stays as it was.
class NewFileBeside {
 public:
  explicit NewFileBeside(const FilePath& path);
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
  int folder_ = -1;  // the folder of the file, open
  int fd_ = -1;
};

// Appends one line and CR LF, creating the file when missing: a file made
// here may be written by whoever can write its folder (fs::ShareLikeTheFolder),
// as a log that the copies of every user sharing the folder append to. A log
// is the program's own file, opened as itself: a link at its name (or a name
// another file shares) is not followed. A line the log does not take goes to
// the standard error instead, after why (false, LastFileError saying it).
bool AppendTextLine(std::string_view path, std::string_view line);

// The file that a write to a name a person chose replaces: its symbolic
// links followed to the file they point at (which need not exist yet), as
// the writers of this module follow them for such a name, so that a save
// through a link keeps the link. A path that is no link is given as it
// stands (its separators and letter case as the disk has them).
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

// Keeps the error of the last read or write while it lives and puts it back
// when it goes: a file read on the way (the dictionary that a message's
// translation reads the first time) does not take the place of the error
// the message is about.
class KeptFileError {
 public:
  KeptFileError();
  ~KeptFileError();
  KeptFileError(const KeptFileError&) = delete;
  KeptFileError& operator=(const KeptFileError&) = delete;

 private:
  std::string text_;
  int errno_;
  std::string link_;
};

// A program's own file whose write or read was refused at a link: at its
// name a symbolic link (LastFileErrno() ELOOP) or a file that another name
// shares (EMLINK), or a symbolic link at a folder the program makes on its
// way (ELOOP).
struct LinkRefusal {
  std::string Link;           // the file or folder that is a link
  bool SeveralNames = false;  // a file another name shares, else a symbolic link
  bool Read = false;          // refused as a read, else as a write
  bool Said = false;          // a message has named it
};
// Why, after the link's name (Italian; the program's dictionary translates it).
inline constexpr const char* kLinkRefused =
    "\xE8 un collegamento, e il programma non scrive n\xE9 legge i suoi file attraverso un collegamento";
inline constexpr const char* kSeveralNamesRefused =
    "ha pi\xF9 di un nome, come un collegamento, e il programma non scrive n\xE9 legge i suoi file attraverso un "
    "collegamento";
// The link the last failed read or write was refused at; empty when it
// failed for another reason, or succeeded.
const std::string& LastRefusedLink();
// The refusals since the last TakeLinkRefusals(), oldest first; a link
// refused again before a message has named it counts once.
std::vector<LinkRefusal>& LinkRefusals();
std::vector<LinkRefusal> TakeLinkRefusals();

// The folders on the way to the program's own files: those a person set (the
// program folder, its data folder, the work folders of the settings), which
// are followed as set even when they are links, and those the program makes
// under them (its settings, scratch, picture and history folders), where a
// link is refused as at a file. A file in neither is reached through its
// folder as named, its own name judged.
struct OwnFolders {
  std::vector<std::string> Set;
  std::vector<std::string> Made;
};
// Where the folders come from: the unit that keeps the program's folders
// installs it as the program loads, and it is asked at each write or read of
// a program's own file. It is wiring, not state: no reset clears it. Gives
// the one it replaces.
std::function<OwnFolders()> SetOwnFoldersSource(std::function<OwnFolders()> source);

// Line-by-line writer for files built piece by piece; nothing reaches the target
// until Commit() succeeds. A writer dropped without Commit() leaves the old file.
class TextFileWriter {
 public:
  explicit TextFileWriter(const FilePath& path, WriteDurability durability = WriteDurability::kDurable);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void Line(std::string_view text);  // text + CR LF
  void Raw(std::string_view bytes);
  bool Commit();
  const std::string& Path() const { return path_.Path(); }

 private:
  // The put in place of a group (GroupSave.h), over old files or new names only.
  friend int CommitGroup(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn, bool asNew);
  FilePath path_;
  std::string buffer_;
  WriteDurability durability_;
  bool committed_ = false;
};

}  // namespace talvem
