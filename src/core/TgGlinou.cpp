#include "core/TgGlinou.h"

#include "core/TgLibrer_Folders.h"

namespace talvem {

void SetImageAndHistoryFolders(bool create) {
  auto& f = gFolders;
  f.ImageFolder = GetSubfolder(f.ArchiveFolder, "Img");
  f.HistoryFolder = GetSubfolder(f.ArchiveFolder, "Storico");
  if (create) {
    EnsureFolder(f.ImageFolder);
    EnsureFolder(f.HistoryFolder);
  }
}

// --- Optional integers

int EncodeOptionalInt(int n) { return n == 0 ? 999 : n; }

int DecodeOptionalInt(int stored, int defaultValue) {
  if (stored == 999) return 0;
  return stored == 0 ? defaultValue : stored;
}

}  // namespace talvem
