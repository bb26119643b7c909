// The shell's "open" on documents, folders and the maker's pages. Programs
// are never started: a name that leads to one opens nothing.
#include "settings/TgAcqPgm.h"

#include "core/TgComuni.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/TgApriDoc.h"
#include "platform/base/FileSystem.h"
#include "settings/SettingsServices.h"

namespace talvem {

void ShellOpenFile(const std::string& fileName) {
  const std::string path = ShellTargetPath(fileName);
  // A program is never started: it is a file that cannot be opened.
  if (MayOpenLocalTarget(path) || !fs::FileExists(path))
    OpenDocumentOrSay(path);
  else
    ShowErrorTrDetail("Impossibile aprire il file: ", path);
}

void OpenVideoCourses() { OpenWebPageOrSay(kVideoCoursesPage); }

void OpenUpdatesPage() { OpenWebPageOrSay(IsNotStoreEdition() ? kUpdatesInstallerPage : kDownloadPage); }

}  // namespace talvem
