/*
 * Backs the program's own file chooser. It lists the files of one extension in a folder as
 * title-cased names, sorted without regard to case. It maps a shown or typed name back to the name
 * on disk. It deletes an entry together with its companion files in two phases:
 * MayDeleteChooserEntry checks every file of the entry that exists, and DeleteChooserEntry deletes
 * only after all of them pass. The chooser's font size is kept in gGlinou, and the window height
 * is worked out from the entry count and the screen.
 */
#include "core/TgScFile.h"

#include <algorithm>

#include "core/TgGlinou.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"

namespace talvem {

std::string ChooserFolder(const std::string& folder) { return ResolveFolder(folder); }

std::vector<TChooserEntry> ListChooserEntries(const std::string& folder, const std::string& extension,
                                              const std::string& searchText) {
  std::vector<TChooserEntry> entries;
  const std::string mask = "*." + extension;
  for (const std::string& file : fs::ListFiles(folder)) {
    if (!fs::MatchesMask(file, mask)) continue;
    // The search runs over the whole upper-cased file name with its extension, so a search text of
    // "PNL" matches every entry of a "pnl" list.
    if (!searchText.empty() && UpperText(file).find(searchText) == std::string::npos) continue;
    entries.push_back({TitleCaseFileBase(file), file});
  }
  // The list is sorted as the user reads it; names that differ only in case
  // on disk stay apart, in the order of their names on disk.
  std::stable_sort(entries.begin(), entries.end(), [](const TChooserEntry& a, const TChooserEntry& b) {
    // Both names are upper-cased at each comparison; "Cucina" and "CUCINA" tie and fall back to
    // the disk names, where "CUCINA.pnl" comes before "Cucina.pnl" because 'U' sorts before 'u'.
    const std::string ua = UpperText(a.Name), ub = UpperText(b.Name);
    return ua != ub ? ua < ub : a.FileName < b.FileName;
  });
  return entries;
}

std::string ChooserFilePath(const std::string& folder, const std::string& name, const std::string& extension) {
  const std::string wanted = name + "." + extension;
  const std::string upper = UpperText(wanted);
  std::string onDisk;
  for (const std::string& file : fs::ListFiles(folder)) {
    // An exact match is returned at once; otherwise the first match that differs only in case, in
    // listing order, is kept, and with neither the wanted name is joined as given, for a file not
    // yet made.
    if (file == wanted) return JoinPath(folder, file);
    if (onDisk.empty() && UpperText(file) == upper) onDisk = file;
  }
  return JoinPath(folder, onDisk.empty() ? wanted : onDisk);
}

std::string ChooserSaveName(const std::string& typed, const std::string& extension) {
  std::string name = typed;
  const std::string suffix = "." + UpperText(extension);
  // The suffix is cut only when something is left before it: "SETCM.POC" in a "poc" list gives
  // "SETCM", but ".POC" alone is kept and goes on to the character filter.
  if (!extension.empty() && name.size() > suffix.size() && UpperText(name).ends_with(suffix))
    name.resize(name.size() - suffix.size());
  return TitleCaseItalian(KeepFileNameChars(name));
}

namespace {

// The entry's file and the files of its companion extensions, found or not.
std::vector<std::string> ChooserEntryFiles(const std::string& folder, const TChooserEntry& entry,
                                           const std::string& companionExts) {
  // The entry is taken by its name on disk; its companions are looked up
  // without regard to case, as the program writes them with its own case.
  std::vector<std::string> files{JoinPath(folder, entry.FileName)};
  // Companions are built from the entry's base name on disk, so "CUCINA ROSSI.pnl" with
  // "dat|.bak|" gives "CUCINA ROSSI.dat" and "CUCINA ROSSI.bak". Each turn takes one field off the
  // copy, drops a leading dot and skips an empty field.
  const std::string base = GetFileBaseName(entry.FileName);
  std::string companions = companionExts;
  while (!companions.empty()) {
    std::string ext = TakeFieldTrim(companions);
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    if (!ext.empty()) files.push_back(JoinPath(folder, base + "." + ext));
  }
  return files;
}

}  // namespace

// This is the same field walk as ChooserEntryFiles, but each companion is the given path with its
// extension replaced, so it keeps that path's folder and base name.
std::vector<std::string> CompanionFilePaths(const std::string& path, const std::string& companionExts) {
  std::vector<std::string> files;
  std::string companions = companionExts;
  while (!companions.empty()) {
    std::string ext = TakeFieldTrim(companions);
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    if (!ext.empty()) files.push_back(SetFileExt(path, ext));
  }
  return files;
}

bool MayDeleteChooserEntry(const std::string& folder, const TChooserEntry& entry, const std::string& extension,
                           const std::string& companionExts) {
  // The loop does not stop at the first refusal, so MayDeleteChosenFile is asked about every file
  // present; files not on disk are not asked about.
  bool refused = false;
  for (const std::string& file : ChooserEntryFiles(folder, entry, companionExts))
    if (fs::FileExists(file) && !MayDeleteChosenFile(file, extension)) refused = true;
  return !refused;
}

bool DeleteChooserEntry(const std::string& folder, const TChooserEntry& entry, const std::string& extension,
                        const std::string& companionExts) {
  // The entry goes whole or not at all.
  if (!MayDeleteChooserEntry(folder, entry, extension, companionExts)) return false;
  // The list is built again here; companions that were never there are passed over by
  // DeleteFileIfExists.
  for (const std::string& file : ChooserEntryFiles(folder, entry, companionExts)) DeleteFileIfExists(file);
  return true;
}

int ChooserFontSizeOrDefault(int size) { return size < 6 || size > 32 ? 9 : size; }

bool SetChooserFontSize(int size) {
  // The bound size <= 5 matches size < 6 in ChooserFontSizeOrDefault, so any size accepted here
  // reads back unchanged.
  if (size <= 5 || size > 32) return false;
  gGlinou.FileChooserFontSize = size;
  return true;
}

int ChooserWindowHeight(int entries, int itemHeight, int nameGroupHeight, int panelHeight, int currentHeight, int top,
                        int screenHeight) {
  // For example, 60 entries, item height 18, name group 50 and panel 40 give 62 * 19 + 132 = 1310.
  // On a 1080 screen this is capped at 972. At top 100, 972 + 160 > 1080, so the height becomes
  // 1080 - 200 - 60 = 820.
  int wanted = (entries + 2) * (itemHeight + 1) + nameGroupHeight + panelHeight + 42;
  wanted = std::min(wanted, screenHeight * 9 / 10);
  // The equality test comes before the shortening and the clamp, so a current height equal to the
  // capped wanted one is kept, even if it reaches past the screen's bottom or is below 270.
  if (wanted == currentHeight) return currentHeight;
  if (wanted + top + 60 > screenHeight) wanted = screenHeight - 2 * top - 60;
  // The std::max keeps the upper bound at 270 or more on a screen under 330 pixels, since
  // std::clamp needs its low bound not above its high one.
  return std::clamp(wanted, 270, std::max(270, screenHeight - 60));
}

}  // namespace talvem
