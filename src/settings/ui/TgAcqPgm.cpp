// The shell's "open" on documents, folders and the maker's pages. Programs
// are never started: a name that leads to one opens nothing.
#include "settings/TgAcqPgm.h"

#include "core/TgComuni.h"
#include "platform/qt/Shell.h"
#include "settings/SettingsServices.h"

namespace talvem {

void ShellOpenFile(const std::string& fileName) {
  const std::string path = ShellTargetPath(fileName);
  if (MayOpenLocalTarget(path)) shell::OpenDocument(path);
}

void OpenVideoCourses() { shell::OpenWebPage(kVideoCoursesPage); }

void OpenUpdatesPage() { shell::OpenWebPage(IsNotStoreEdition() ? kUpdatesInstallerPage : kDownloadPage); }

}  // namespace talvem
