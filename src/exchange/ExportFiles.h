#pragma once
// The files of one export to a machine (the saws' programs), put in place
// together: a machine fed from the folder finds either every file of the new
// export or those of the earlier one, never a mix of the two.
#include <functional>
#include <string>
#include <vector>

namespace talvem {

struct TExportFile {
  std::string Path;
  std::vector<std::string> Lines;
};

// What a long export shows while it writes: Step after each file written
// (false once Stop is pressed); Done once the files are in place or given
// up, before any message, so that the message comes after the wait window.
struct TExportProgress {
  std::function<bool()> Step;
  std::function<void()> Done;
};

enum class TExportWrite { kWritten, kFailed, kStopped };

// Writes every file beside its target and only then puts them all in place.
// A file that cannot be written leaves every target as it was and is named
// in one error, with the system's reason and that no file was written; a
// Stop leaves them as they were too, and says that no file was written.
TExportWrite WriteExportFilesTogether(const std::vector<TExportFile>& files, const TExportProgress& progress = {});

}  // namespace talvem
