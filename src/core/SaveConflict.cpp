/*
 * Detects saves that would overwrite another copy's changes. A map from canonical path to the file
 * stamp seen at the last read or write is compared with the file on disk before a save. Only files
 * first remembered through RememberFiles or RememberFileAs can ever be reported as changed. A
 * "yes" answer stamps the files again, so the save that follows does not ask twice.
 */
#include "core/SaveConflict.h"

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// Keys are canonical, so two spellings of one file share a single entry instead of one stamp going
// stale.
std::string KeyOf(const std::string& path) { return fs::CanonicalPath(path); }

}  // namespace

void RememberFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) RememberFileAs(path, TakeFileStamp(path));
}

void RememberFileAs(const std::string& path, const FileStamp& stamp) { gSaveConflict.Known[KeyOf(path)] = stamp; }

std::vector<std::string> FilesChangedByOthers(const std::vector<std::string>& paths) {
  std::vector<std::string> changed;
  for (const std::string& path : paths) {
    const auto known = gSaveConflict.Known.find(KeyOf(path));
    if (known == gSaveConflict.Known.end()) continue;
    const FileStamp now = TakeFileStamp(path);
    // Unknown files are skipped by the continue above. Files deleted since the last stamp are
    // skipped here, so neither is reported.
    if (now.Exists && now != known->second) changed.push_back(path);
  }
  return changed;
}

TSaveConflict AskSaveConflict(const std::vector<std::string>& paths) {
  return AskReplaceChangedFiles(FilesChangedByOthers(paths));
}

TSaveConflict AskReplaceChangedFiles(const std::vector<std::string>& changed) {
  if (changed.empty()) return TSaveConflict::kNone;
  std::string text = Translate("Il file \xE8 stato modificato da un'altra copia del programma dopo l'ultima lettura") + ":";
  for (const std::string& path : changed) text += "\n" + path;
  text += "\n\n" + Translate("Vuoi sostituirlo con i dati di questa copia?") + "\n" + Translate("Si: sostituisci il file") +
          "\n" + Translate("No: tieni il file e rileggi i suoi dati, le modifiche fatte qui si perdono") + "\n" +
          Translate("Annulla: non salvare");
  // Any answer other than yes or no, such as a closed dialog, counts as cancel.
  switch (AskQuestion("", text, false, true)) {
    case ui::kYes:
      RememberFiles(changed);
      return TSaveConflict::kReplace;
    case ui::kNo:
      return TSaveConflict::kKeepTheirs;
    default:
      return TSaveConflict::kCancel;
  }
}

}  // namespace talvem
