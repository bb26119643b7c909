/*
 * Carries the work-folder texts between the form the settings keep and the form the dialog shows,
 * and does the work of "OK" on them. MakeMissingWorkFolders and WorkFolderChangeAllowed only read
 * the texts and the disk and change no setting, so they belong before StoreWorkFolderTexts.
 * StoreWorkFolderTexts is the one step that writes gFolders and the work-folder settings.
 * CurrentWorkFolderTexts reads gFolders back to fill the dialog.
 */
#include "settings/TgDirLav.h"

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"
#include "settings/TgDatPwo.h"

namespace talvem {

TWorkFolderTexts CurrentWorkFolderTexts() {
  return {gFolders.ArchiveFolder, gFolders.PdfFolder, gFolders.DxfFolder, gFolders.ExportFolder};
}

std::string DefaultWorkSubfolder(const std::string& archiveText, const std::string& subfolder) {
  const std::string folder = ChooseExistingFolder(GetSubfolder(archiveText, subfolder), archiveText);
  return MakeDataRelativeOn(folder);
}

std::string FolderTextShown(const std::string& stored) { return ReplaceChar(stored, '\\', '/'); }

std::string FolderTextStored(const std::string& shown, const std::string& before) {
  // A text left exactly as shown comes back byte for byte. For example, before ".Archivi\Pdf" is
  // shown as ".Archivi/Pdf", and that shown text returns ".Archivi\Pdf" unchanged, even where
  // before held separators the later rules would rewrite.
  if (shown == FolderTextShown(before)) return before;
  // "/home/x/Pdf" keeps its "/" separators, because turning them into "\" would break a path from
  // the root on this system.
  if (!shown.empty() && shown[0] == '/') return shown;
  // For example, "C:/Lavori" becomes "C:\Lavori" and ".Archivi/Pdf" becomes ".Archivi\Pdf".
  return ReplaceChar(shown, '/', '\\');
}

bool MakeMissingWorkFolders(const TWorkFolderTexts& texts) {
  // The texts are visited in the order Archive, Pdf, Dxf, Export. A refusal or failure stops the
  // loop, so folders already made for earlier texts stay on disk.
  for (const std::string* text : {&texts.Archive, &texts.Pdf, &texts.Dxf, &texts.Export}) {
    if (IsBlank(*text)) continue;
    const std::string folder = ExpandDotFolder(*text);
    if (fs::DirectoryExists(folder)) continue;
    const std::string shown = FolderTextShown(folder);
    // "No" leaves this folder unmade and returns false, so the caller goes back to the dialog
    // without storing.
    if (!ConfirmYes(Translate("Cartella non trovata") + ": " + shown + "\n" + Translate("Vuoi crearla ora?") + " " +
                    Translate("Rispondendo No si torna alla finestra senza salvare")))
      return false;
    if (!fs::CreateDirectories(folder)) {
      ShowErrorTrDetail("Nella creazione della directory: ", shown);
      return false;
    }
  }
  return true;
}

bool WorkFolderChangeAllowed(const TWorkFolderTexts& texts) {
  // With access control off, any work folder is accepted without a login.
  if (!IsAccessControlOn()) return true;
  const std::string before = GetArchiveFolder();
  const std::string after = ResolveFolder(texts.Archive);
  // The same text, or another spelling that reaches the same folder on disk, counts as no change,
  // so no login is asked for.
  if (after == before || fs::SameFile(after, before)) return true;
  // Asked of the users file in force, as it is on disk now.
  LoadAccessUsers();
  if (!AskAdministrator()) return false;
  const std::string users = JoinPath(after, kAccessUsersFileName);
  // The change goes through only when the new folder already holds a users file that reads whole.
  if (IsWholeUsersFile(users)) return true;
  ShowError(Translate(fs::FileExists(users) ? "File degli utenti danneggiato" : "File degli utenti non trovato") +
            ": " + FolderTextShown(users) + "\n" +
            Translate("Copiare il file degli utenti nella nuova cartella di lavoro, o disattivare il controllo "
                      "accessi, prima di cambiarla"));
  return false;
}

bool StoreWorkFolderTexts(const TWorkFolderTexts& texts) {
  // This is computed before the assignments below, which would otherwise make every comparison
  // equal. Export is left out, so a change of the export folder alone gives false.
  const bool changed =
      texts.Archive != gFolders.ArchiveFolder || texts.Pdf != gFolders.PdfFolder || texts.Dxf != gFolders.DxfFolder;
  gFolders.ArchiveFolder = texts.Archive;
  gFolders.PdfFolder = texts.Pdf;
  gFolders.DxfFolder = texts.Dxf;
  gFolders.ExportFolder = texts.Export;
  // The pictures and the history copies live in the archive: they follow it
  // now, not at the next start.
  SetImageAndHistoryFolders(true);
  WriteDirLavoroKeepingMode();
  return changed;
}

}  // namespace talvem
