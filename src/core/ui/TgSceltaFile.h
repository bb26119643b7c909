#pragma once
// The file choice shared by every open and save command, the choice of a PDF
// name and the colour choice.
#include <string>

namespace talvem {

// Asks for a file to open (saveMode false) or a name to save under; true when
// one was chosen, which is then in LastChosenFile with the extension set
// (save) or added when missing (open). The filter is in the program's form
// ("File pnl|*.pnl"); an empty one offers the extension. A folder text
// starting with "." lies under the data folder, a blank one is the data
// folder. A name to save under passes ConfirmChosenFileReplaced, with the
// extension as the window's own. Unless UseWindowsFileDialogs
// is set the program's own chooser asks, with the button caption, the
// companion extensions (deleted with a file) and a button that hands over to
// the standard dialog.
bool ChooseFileDialog(const std::string& title, const std::string& buttonCaption, const std::string& defaultName,
                      bool saveMode, const std::string& companionExts, const std::string& filter,
                      const std::string& extension, const std::string& folder);

// The standard open or save dialog starting in the folder (a full path);
// the name chosen, empty when cancelled. The filter is in the program's form.
// A save asks nothing about an existing file: the caller asks once the name
// has its final extension (ConfirmOverwrite).
std::string AskStandardFileName(const std::string& title, const std::string& defaultName, bool saveMode,
                                const std::string& filter, const std::string& folder);

// A name chosen to save under: one of the program's own files is refused
// (MayWriteChosenFile; ownedExtension is that of the files the asking window
// owns), and so is the name when one of its companions (the files of the
// same base name with the extensions of the "|"-closed list, written with
// it) is; for an existing file the person is asked once whether to
// replace it (ConfirmOverwrite, which then does not ask again for it). False
// when refused or when the answer is no.
bool ConfirmChosenFileReplaced(const std::string& path, const std::string& ownedExtension = {},
                               const std::string& companionExts = {});

// A name for a PDF document in the PDF folder, with the extension "pdf"; empty
// when cancelled or when the person would not replace the file of that name. The default name keeps only letters, digits, blanks, "-"
// and "_".
std::string ChoosePdfFileName(const std::string& defaultName);

// The colour the user chose (Windows colour value), or the one given when the
// dialog was cancelled; a negative colour starts at black.
int ChooseColour(int colour);

}  // namespace talvem
