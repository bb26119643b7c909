/*
 * Hands files, folders, web pages and mail addresses to the desktop shell, turning each failure
 * into a message that names the target, and loads the RTF help texts into text boxes.
 */
#include "core/ui/TgApriDoc.h"

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/Rtf.h"
#include "platform/qt/Shell.h"
#include "printing/PrintingServices.h"

namespace talvem {

bool OpenFileWithShell(const std::string& fileName) {
  // The current directory changes as well, so a document opened this way starts from the program
  // folder.
  fs::SetCurrentDirectory(gFolders.ProgramFolder);
  const std::string path = fs::IsAbsolutePath(fileName) ? fileName : JoinPathPlain(gFolders.ProgramFolder, fileName);
  return shell::OpenDocument(path);
}

bool OpenWebPageOrSay(const std::string& url) {
  if (shell::OpenWebPage(url)) return true;
  ShowErrorTrDetail("Impossibile aprire la pagina: ", url);
  return false;
}

bool OpenDocumentOrSay(const std::string& path) {
  if (shell::OpenDocument(path)) return true;
  // Tells an existing file that no program could open apart from a path that is missing.
  if (fs::FileExists(path) || fs::DirectoryExists(path))
    ShowErrorTrDetail("Impossibile aprire il file: ", path);
  else
    ShowErrorTrDetail("File non trovato: ", path);
  return false;
}

bool OpenFolderOrSay(const std::string& folder) {
  if (shell::OpenDocument(folder)) return true;
  if (fs::DirectoryExists(folder))
    ShowErrorTrDetail("Impossibile aprire la cartella: ", folder);
  else
    ShowErrorTrDetail("Cartella non trovata: ", folder);
  return false;
}

bool OpenMailOrSay(const std::string& mailto) {
  if (shell::OpenMailAddress(mailto)) return true;
  ShowErrorTrDetail("Impossibile aprire il programma di posta: ", mailto);
  return false;
}

void OfferToOpenCreatedFile(const std::string& message) {
  const std::string& file = gPrintingServices.LastPdfFile;
  if (file.empty() || !fs::FileExists(file)) return;
  // With this option on, the file opens without asking.
  if (gGlobal.OpenPdfAfterCreate) {
    OpenDocumentOrSay(file);
    return;
  }
  const std::string text =
      message.empty() ? "File " + file + Translate(" creato") + Translate(". Lo visualizzo?") : message;
  if (ConfirmYes(text)) OpenDocumentOrSay(file);
}

bool LoadHelpRtfEx(const std::string& prefix, std::int64_t number, QTextEdit& box, std::string& path) {
  path = GetHelpRtfPath(prefix, number);
  if (fs::FileExists(path) && LoadRtfFile(path, *box.document())) return true;
  // The box is emptied so an earlier help text does not stay; path keeps the name that was looked
  // for even on failure.
  box.clear();
  return false;
}

bool LoadHelpRtf(const std::string& prefix, std::int64_t number, QTextEdit& box) {
  std::string path;
  return LoadHelpRtfEx(prefix, number, box, path);
}

}  // namespace talvem
