#pragma once
// The work folders as the dialog "Cartella di Lavoro" edits them: the texts
// of the settings (".Archivi", ".Archivi\Pdf" or full paths), the form in
// which the user sees and types them, and what "OK" does with them.
#include <string>

namespace talvem {

struct TWorkFolderTexts {
  std::string Archive;
  std::string Pdf;
  std::string Dxf;
  std::string Export;
};

// The texts in force (gFolders).
TWorkFolderTexts CurrentWorkFolderTexts();
// The default of the PDF, DXF or export row ("Pdf", "Dxf", "Export") for the
// archive text: its sub-folder, relative to the data folder when inside it;
// the archive text itself when the sub-folder does not exist.
std::string DefaultWorkSubfolder(const std::string& archiveText, const std::string& subfolder);
// A folder text as the dialog shows it: "/" separates, as everywhere on this
// system (".Archivi\Pdf" reads ".Archivi/Pdf").
std::string FolderTextShown(const std::string& stored);
// The stored form of a folder text typed in the dialog: the text it was
// filled from when left as shown; a full path from the root ("/home/...") as
// typed; any other text (".Archivi/Pdf", "C:/Lavori") with "\" separators, the
// form the settings files keep on every system.
std::string FolderTextStored(const std::string& shown, const std::string& before);
// Before "OK" stores anything: each folder of the texts that is not on disk
// is named, with the offer to make it ("Si", with the folders above it) or
// to go back to the dialog ("No"). True when every folder is there now;
// false when the user went back or a folder could not be made (reported).
// A blank text (the current folder) needs nothing.
bool MakeMissingWorkFolders(const TWorkFolderTexts& texts);
// The users file of access control lives in the work folder: while access
// control is on, a text naming another work folder is taken only when the
// administrator logs in (against the users file in force) and the new
// folder holds a users file that reads whole, or nobody could log in at the
// next start (named). True when the texts may be stored.
bool WorkFolderChangeAllowed(const TWorkFolderTexts& texts);
// "OK": the four texts are taken and the work-folder settings written (the
// lines this copy changed; every other line, the mode among them, as the file
// holds it: a folder another copy or the administrator set stays). True
// when the work, PDF or DXF text differs from the old one (case counts); the
// export folder alone gives false. The pictures' and history copies'
// folders follow the work folder at once (made when missing).
bool StoreWorkFolderTexts(const TWorkFolderTexts& texts);

}  // namespace talvem
