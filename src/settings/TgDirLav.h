#pragma once
// The work folders as the dialog "Cartella di Lavoro" edits them: the texts
// the user sees (".Archivi", ".Archivi\Pdf" or full paths) and what "OK"
// does with them.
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
// "OK": the four texts are taken and the work-folder settings written. True
// when the work, PDF or DXF text differs from the old one (case counts); the
// export folder alone gives false.
bool StoreWorkFolderTexts(const TWorkFolderTexts& texts);

}  // namespace talvem
