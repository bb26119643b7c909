#pragma once
// The program's own file chooser "Gestione configurazioni": the files of one
// extension in one folder listed as title-cased names, the name to save
// under, the deletion of an entry with its companion files, and the font
// size and height of its window. The window is in core/ui/TgScFile.h.
//
// The list shows "Cucina Rossi" for "CUCINA ROSSI.pnl", but every path given
// out or deleted is the name as it stands on disk.
#include <string>
#include <vector>

namespace talvem {

// One entry of the list.
struct TChooserEntry {
  std::string Name;      // title-cased base name, as shown
  std::string FileName;  // the file's name on disk, without folder
};

// The folder of a choice: the given one (a dot-folder under the data
// folder), or the data folder when it is blank.
std::string ChooserFolder(const std::string& folder);

// The files of the folder matching "*." + extension whose upper-cased name
// holds searchText (given upper-cased; empty takes all), sorted by their
// shown names. A missing folder gives an empty list.
std::vector<TChooserEntry> ListChooserEntries(const std::string& folder, const std::string& extension,
                                              const std::string& searchText);

// The path of name + "." + extension in the folder; a file there whose name
// differs only in case is given with its name on disk.
std::string ChooserFilePath(const std::string& folder, const std::string& name, const std::string& extension);

// The name typed in save mode: only letters, digits, blanks, "-" and "_",
// title-cased. A name typed with the list's extension, in any letter case
// ("SETCM.POC" in a list of "poc" files), is the name without it.
std::string ChooserSaveName(const std::string& typed, const std::string& extension = {});

// Whether the entry's files (as DeleteChooserEntry takes them) may go: each
// one there passes the guard of deletes (MayDeleteChosenFile, the list's
// extension as the asking window's own); false after an error naming each
// one that is the program's own.
bool MayDeleteChooserEntry(const std::string& folder, const TChooserEntry& entry, const std::string& extension,
                           const std::string& companionExts);
// Deletes the entry's file and, for every extension of the "|"-closed
// companion list, the file of the same base name with that extension; files
// that are not there are passed over. When one of them is the program's own
// (MayDeleteChooserEntry), none is deleted and false is returned.
bool DeleteChooserEntry(const std::string& folder, const TChooserEntry& entry, const std::string& extension,
                        const std::string& companionExts);

// The companions of a file: for every extension of the "|"-closed list, the
// file of the same base name with that extension, beside it.
std::vector<std::string> CompanionFilePaths(const std::string& path, const std::string& companionExts);

// The kept font size when it lies in 6 .. 32, else 9.
int ChooserFontSizeOrDefault(int size);
// A size of 5 or less or above 32 is refused; any other becomes the kept one.
bool SetChooserFontSize(int size);

// The window height that shows the list: two rows more than the entries,
// the name group, the bottom panel and 42 pixels, at most 90 % of the
// screen; a window that would then reach within 60 pixels of the screen's
// bottom is shortened, and the height is kept within 270 .. screen - 60.
// The current height when the wanted one equals it.
int ChooserWindowHeight(int entries, int itemHeight, int nameGroupHeight, int panelHeight, int currentHeight, int top,
                        int screenHeight);

}  // namespace talvem
