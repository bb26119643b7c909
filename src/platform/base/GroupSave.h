#pragma once
// The files of one document (a cutting plan's three files, an export's
// files) put in place as one, with a journal that lets the next opening
// finish or undo a save cut short between its renames. A save, and the
// opening that finishes one, reach the folder of each file once, as the
// file's form says (FileWrite.h), and do all their work there through the
// open folder: the temporaries, the second names of the old files, the
// journal, the renames and the removals, never by a second lookup of a path.
// A folder swapped for a link meanwhile leads nowhere: nothing is made,
// moved or removed where the link leads.
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/FileWrite.h"
#include "platform/base/UnitState.h"

namespace talvem {

// Writers whose files make one document (the three files of a cutting plan)
// committed as one: each file is written to a temporary file beside its
// target, and only when every one is written are they renamed into place.
// Every target is checked before any is replaced: one that a new file cannot
// replace (a folder, a file marked immutable), or a program's own file at a
// link (FilePath.h: each writer's file as its form says), fails the whole
// group. Should a
// rename still fail, the files already replaced get their old files back and
// those that were not there go again. Returns -1 when every file is in place;
// else the index of the writer whose file failed (LastFileError() says why),
// with every target as it was and no temporary file left.
// goOn, when given, is asked after each file is written beside its target and
// its old file kept (the long part of a large group, each file made durable):
// false gives the group up there, as a failure of that file would, with no
// target touched.
// Two saves of the same files never mix: a save that finds another copy of
// the program putting the same files in place waits for it a moment, and
// when it is still at work saves nothing (LastFileErrno() EBUSY,
// kSavedByAnotherCopy). A save that finds, before a rename, that another
// save has put its own file there since gives up and puts back only the
// files that are still its own: kSavedByAnotherCopy while that save is at
// work between its renames, kSavedMeanwhile once it has ended (the document
// was saved by another since this save began).
int CommitTogether(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn = {});

// CommitTogether of a new document under names where nothing stands: each
// file is put in place only where nothing stands by then, never over another
// file. When a name is taken (already, or by another save that picked it
// too) nothing of this save is left and LastFileErrno() is kNameTaken
// (FileWrite.h): the caller picks other names.
int CommitAsNew(const std::vector<TextFileWriter*>& writers);

// LastFileErrno() of a CommitTogether that met another copy of the program
// saving the same files.
inline constexpr int kSavedByAnotherCopy = EBUSY;
// LastFileErrno() of a CommitTogether that met the files of another save of
// the document that ended while it wrote (no system call gives it here).
inline constexpr int kSavedMeanwhile = EALREADY;

// What the opening of a document written with CommitTogether found of a save
// of it that stopped between its renames (the program killed, the computer
// off), worst last.
enum class TGroupRecovery {
  kNone,       // no such save: the files are those of one save
  kCompleted,  // the save is completed from the new files it left
  // The files are whole, beside a file named as a journal that cannot be
  // read (LastFileError() names it and the system's reason).
  kJournalUnread,
  kOlderKept,   // the new files were not all left, or cannot be moved here: the old files are in place
  kNotWhole,    // neither could be done: the files may come from two saves
  kBeingSaved,  // another copy of the program is saving them now: nothing was read or moved
};

// Finishes a save of the group (the same paths, in the same order, as given to
// CommitTogether, taken as the program's own files) that stopped between its
// renames, so that the files are those of one save; called before the document
// is read. Only the journal the save left is acted on, and only when it names
// the group's files and, beside each, the files its save made: any other
// journal is left alone and nothing it names moves. It is acted on only while
// every file is still what that save left there (its old file, or the new file
// it put in place): a file written since by anyone else makes the journal past,
// and it goes with the files its save made, nothing else moving. A journal of
// an earlier version, which does not record what its save left, moves nothing
// but its own files, and only when the old files are all in place. A journal
// that cannot be read whole (damaged, cut short, unreadable) beside files its
// save made may stand beside the files of two saves: nothing moves, and the
// group is not whole (kNotWhole) until a save of it puts every file in place.
// One beside no file of its save holds nothing (an unreadable one is named:
// kJournalUnread). A save still going on in another copy of the program (its
// writer judged as the copies of Talvem.lck are; another computer's for about a
// minute from when its journal was put in place, as the disk dates that) is
// left alone, and so is every file of the group. With kNotWhole, a
// LastFileErrno() other than 0 tells that a step could not be done, or why the
// journal cannot be read: LastFileError() names the folder (or the journal) and
// the system's reason.
TGroupRecovery FinishInterruptedGroupSave(const std::vector<std::string>& paths);

// Which save a file holds, of a group whose save stopped half-way.
enum class TSavedVersion {
  kUnknown,  // its journal cannot be read: the file is one of that save's, or one before it
  kEarlier,  // the file before the stopped save
  kStopped,  // the stopped save's new file
};

// What a save stopped between its renames left of one file of the group:
// which version the file holds, and the files of that save beside it, each
// with the version it holds.
struct TStoppedSaveFile {
  std::string Target;
  bool Exists = true;
  TSavedVersion Holds = TSavedVersion::kUnknown;
  std::vector<std::pair<std::string, TSavedVersion>> Beside;
};

// One file of a group as ReadGroupAsOne read it.
struct TGroupFileRead {
  bool Exists = false;  // a file is there (a folder at its name is none)
  // Its bytes; none when it is not there, or cannot be read (Error says why).
  std::optional<std::string> Bytes;
  std::string Error;
  // When it was not read because a link stands at a program's own name: the
  // link, and whether it is a file of several names.
  std::string RefusedLink;
  bool SeveralNames = false;
};

// A group read as one save left it.
struct TGroupRead {
  TGroupRecovery Recovery = TGroupRecovery::kNone;
  // The files, in the order of the paths; empty when none was read
  // (kNotWhole, kBeingSaved).
  std::vector<TGroupFileRead> Files;
  // With kNotWhole: what the stopped save left of each file.
  std::vector<TStoppedSaveFile> Stopped;
};

// Reads the files of a group (the paths of CommitTogether) as one save left
// them, for a document read back as one: a save stopped half-way is finished
// first (FinishInterruptedGroupSave), then each file's bytes are read once.
// The files are taken only when each is still the file read (the same file,
// size and change times) from before the first read to after the last, and
// no journal of a save appeared meanwhile: a save that ran in between, even
// whole, is seen, and the group is read again, a few times, before it is
// given up as being saved (kBeingSaved). Each file is read as its form says:
// a program's own file never through a link.
TGroupRead ReadGroupAsOne(const std::vector<FilePath>& paths);

struct TgTextFileHooks {
  // Called with each path of a group (a save, an opening) once its folder is
  // reached, before anything is done there; tests swap the folder there.
  std::function<void(const std::string& path)> AfterGroupReach;
  // Called with each writer's path just before CommitTogether renames its
  // file into place; tests make a rename fail half-way through it.
  std::function<void(const std::string& path)> BeforeGroupRename;
  // Called with the first writer's path once every file of a group is
  // written beside its target and its old file kept, before the journal;
  // tests let another save go through there.
  std::function<void(const std::string& path)> BeforeGroupJournal;
  // Called with each path ReadGroupAsOne has just read, before the next
  // file; tests save the group in between.
  std::function<void(const std::string& path)> AfterGroupFileRead;
};
TALVEM_UNIT_STATE(TgTextFileHooks, gTextFileHooks);

}  // namespace talvem
