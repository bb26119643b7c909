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
  fs::SetCurrentDirectory(gFolders.ProgramFolder);
  const std::string path = fs::IsAbsolutePath(fileName) ? fileName : JoinPathPlain(gFolders.ProgramFolder, fileName);
  return shell::OpenDocument(path);
}

void OfferToOpenCreatedFile(const std::string& message) {
  const std::string& file = gPrintingServices.LastPdfFile;
  if (file.empty() || !fs::FileExists(file)) return;
  if (gGlobal.OpenPdfAfterCreate) {
    shell::OpenDocument(file);
    return;
  }
  const std::string text =
      message.empty() ? "File " + file + Translate(" creato") + Translate(". Lo visualizzo?") : message;
  if (ConfirmYes(text)) shell::OpenDocument(file);
}

bool LoadHelpRtfEx(const std::string& prefix, std::int64_t number, QTextEdit& box, std::string& path) {
  path = GetHelpRtfPath(prefix, number);
  if (fs::FileExists(path) && LoadRtfFile(path, *box.document())) return true;
  box.clear();
  return false;
}

bool LoadHelpRtf(const std::string& prefix, std::int64_t number, QTextEdit& box) {
  std::string path;
  return LoadHelpRtfEx(prefix, number, box, path);
}

}  // namespace talvem
