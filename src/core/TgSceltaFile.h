#pragma once
// The shared choice of a file to open or a name to save under: its result and
// the texts the dialogs are given. The dialogs themselves are in
// core/ui/TgSceltaFile.h.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgSceltaFileState {
  // The result of the last file choice; empty when none was made.
  std::string LastChosenFile;
  // The existing file that the person, choosing it to save under, agreed to
  // replace: the save that follows does not ask again.
  std::string ReplaceConfirmed;
};
TALVEM_UNIT_STATE(TgSceltaFileState, gSceltaFile);

// The filter of a file dialog: the given one, or "File  " (translated) for
// the extension.
std::string FileDialogFilter(const std::string& filter, const std::string& extension);
// A filter in the program's form, descriptions and patterns alternating
// between "|" ("File pnl|*.pnl|Tutti|*.*", patterns apart by ";"), in the form
// the dialogs take: "File pnl (*.pnl);;Tutti (*.*)". A description without
// a pattern stands for every file.
std::string ToDialogFilter(const std::string& filter);
// The name the user confirmed, with the extension set (save) or added when
// the name has none (open).
std::string ChosenFileName(const std::string& name, const std::string& extension, bool saveMode);

}  // namespace talvem
