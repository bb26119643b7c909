#pragma once
// Saves that would replace somebody else's work. Another copy of the program
// on the same folder (another person, another machine) may write the
// materials table or a plan between the moment this copy read it and the
// moment it saves: each file this copy reads or writes is remembered as it
// was then, and before a save replaces such a file that has since changed on
// disk the user chooses: replace it, keep it (and read its data again,
// dropping the changes made here), or save nothing.
#include <map>
#include <string>
#include <vector>

#include "platform/base/FileStamp.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgSaveConflictState {
  // Each file as this copy last read or wrote it, by its full path.
  std::map<std::string, FileStamp> Known;
};
TALVEM_UNIT_STATE(TgSaveConflictState, gSaveConflict);

enum class TSaveConflict {
  kNone,        // nobody else changed the files: save
  kReplace,     // the user chose to replace them: save
  kKeepTheirs,  // keep the files on disk and read them again
  kCancel,      // save nothing, keep the changes made here
};

// The files as they are on disk now: this copy has just read or written them.
void RememberFiles(const std::vector<std::string>& paths);
// A file as this copy has just read it: the stamp of the bytes read.
void RememberFileAs(const std::string& path, const FileStamp& stamp);
// The files among them that exist and differ from what this copy last read
// or wrote. A file this copy never read is nobody's work it could lose; a
// file deleted meanwhile holds none either.
std::vector<std::string> FilesChangedByOthers(const std::vector<std::string>& paths);
// Asks when some of the files changed meanwhile; kNone at once otherwise.
// On kReplace the files count as read now, so the save that follows does not
// ask again.
TSaveConflict AskSaveConflict(const std::vector<std::string>& paths);
// The question of AskSaveConflict over files the caller found changed.
TSaveConflict AskReplaceChangedFiles(const std::vector<std::string>& changed);

}  // namespace talvem
