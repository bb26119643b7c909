/*
 * Asks the person for a file to open or save, a PDF name or a colour, through Qt's standard
 * dialogs or the program's own list chooser. ChooseFileDialog clears the shared gSceltaFile
 * results and gives up at once when messages go to the error log. It then either hands over to
 * ChooseFileInList, or asks through AskStandardFileName, sets the extension with ChosenFileName
 * and, for a save, passes the name through ConfirmChosenFileReplaced before storing it in
 * LastChosenFile. ReplaceConfirmed holds the path the person agreed to overwrite, so callers read
 * both fields after the call.
 */
#include "core/ui/TgSceltaFile.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "core/TgScFile.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgScFile.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"

namespace talvem {
namespace {

// Turns a program path into the operating system's form before Qt sees it, decoding the bytes as
// UTF-8.
QString OsQ(const std::string& path) { return QString::fromUtf8(fs::OsPath(path).c_str()); }

// Nobody is in front to name a file (the messages go to the error log):
// nothing is chosen, so nothing that needs the name is done, and the log
// says which choice it was.
bool NobodyToChoose(const std::string& title) {
  // When messages are not sent to the error log, someone can answer a dialog, so the choice goes
  // ahead.
  if (!gMessages.ToErrorLog) return false;
  AppendErrorLog(title + " - " + Translate("Annulla"));
  return true;
}

}  // namespace

std::string AskStandardFileName(const std::string& title, const std::string& defaultName, bool saveMode,
                                const std::string& filter, const std::string& folder) {
  // The dialog is parented to the active window, and the filter is converted from the program's
  // form before Qt gets it.
  const auto dialog = ui::NewFileDialog(QApplication::activeWindow(), ToQ(title), OsQ(folder),
                                        ToQ(ToDialogFilter(filter)),
                                        saveMode ? ui::FileDialogMode::kSaveFile : ui::FileDialogMode::kOpenFile);
  // An absolute default is converted to the system's form; a bare name is passed as it stands.
  if (!defaultName.empty()) dialog->selectFile(fs::IsAbsolutePath(defaultName) ? OsQ(defaultName) : ToQ(defaultName));
  // Any result other than Accepted gives an empty name, which every caller takes as nothing
  // chosen.
  if (ui::ExecModal(*dialog) != QDialog::Accepted) return {};
  const QStringList files = dialog->selectedFiles();
  // Only the first selected file is used; an empty list or an empty first entry counts as
  // cancelled.
  if (files.isEmpty() || files.front().isEmpty()) return {};
  return fs::FromOsPath(files.front().toUtf8().toStdString());
}

bool ConfirmChosenFileReplaced(const std::string& path, const std::string& ownedExtension,
                               const std::string& companionExts) {
  // Cleared first, so a refusal, a "no" or a new file leaves no path from an earlier call.
  gSceltaFile.ReplaceConfirmed.clear();
  // The name and then each companion built from companionExts must pass before anyone is asked
  // about overwriting; one refused companion refuses the whole name.
  if (RefusedAsProgramFile(path, ownedExtension)) return false;
  for (const std::string& companion : CompanionFilePaths(path, companionExts))
    if (RefusedAsProgramFile(companion, ownedExtension)) return false;
  // A file that does not exist yet needs no question and leaves ReplaceConfirmed empty.
  if (!fs::FileExists(path)) return true;
  if (!ConfirmOverwrite(path)) return false;
  // Set only after a yes, so callers can tell an agreed overwrite from a new file.
  gSceltaFile.ReplaceConfirmed = path;
  return true;
}

bool ChooseFileDialog(const std::string& title, const std::string& buttonCaption, const std::string& defaultName,
                      bool saveMode, const std::string& companionExts, const std::string& filter,
                      const std::string& extension, const std::string& folder) {
  // Both results are cleared up front, so every early false return leaves no earlier choice
  // behind.
  gSceltaFile.LastChosenFile.clear();
  gSceltaFile.ReplaceConfirmed.clear();
  const std::string translated = Translate(title);
  if (NobodyToChoose(translated)) return false;
  if (!gGlobal.UseWindowsFileDialogs)
    return ChooseFileInList(translated, buttonCaption, defaultName, true, saveMode, companionExts, filter, extension,
                            folder);
  const std::string name = AskStandardFileName(translated, defaultName, saveMode, FileDialogFilter(filter, extension),
                                               ResolveFolder(folder));
  // An empty name means the dialog was cancelled.
  if (name.empty()) return false;
  // The extension is applied before the overwrite check, so the question concerns the name that is
  // actually kept.
  const std::string chosen = ChosenFileName(name, extension, saveMode);
  if (saveMode && !ConfirmChosenFileReplaced(chosen, extension, companionExts)) return false;
  gSceltaFile.LastChosenFile = chosen;
  return true;
}

std::string ChoosePdfFileName(const std::string& defaultName) {
  // A title with nothing after its colon ("Commessa di lavorazione: " of an
  // unnamed order) leaves a blank at the end once the colon is dropped: the
  // name proposed and the name taken carry no blank before ".pdf".
  gSceltaFile.ReplaceConfirmed.clear();
  if (NobodyToChoose(Translate("Nome da dare al documento in Pdf"))) return {};
  std::string name =
      AskStandardFileName(Translate("Nome da dare al documento in Pdf"), TrimText(KeepFileNameChars(defaultName)),
                          true, Translate("File pdf") + " |*.pdf", ResolveFolder(gFolders.PdfFolder));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // A name made only of blanks ends up empty here and counts as cancelled.
  if (name.empty()) return {};
  name = SetFileExt(name, "pdf");
  // Checked with no owned extension and no companions; a refused or declined name gives an empty
  // result.
  return ConfirmChosenFileReplaced(name) ? name : std::string();
}

int ChooseColour(int colour) {
  // Bytes are read from low to high as red, green, blue: 0x00FF8000 starts with red 0x00, green
  // 0x80 and blue 0xFF.
  const int start = colour < 0 ? 0 : colour;
  QColorDialog dialog(QColor(start & 0xFF, (start >> 8) & 0xFF, (start >> 16) & 0xFF), QApplication::activeWindow());
  // Cancel returns the colour as given, even a negative one, not the black the dialog started at.
  if (ui::ExecModal(dialog) != QDialog::Accepted) return colour;
  const QColor c = dialog.currentColor();
  // Packed back in the same byte order; alpha is dropped, so the bits above the third byte are
  // always zero.
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace talvem
