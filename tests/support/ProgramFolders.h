#pragma once
// A program folder laid out in a temporary folder, with or without its "Dati"
// folder: with it, the data, settings and other files lie in folders of their
// own; without it, all of them lie in the program folder.
#include <string>

#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"

namespace talvem::test {

inline void LayOutProgramFolder(const std::string& root, bool withDati) {
  gFolders.ProgramFolder = gFolders.RootFolder = root;
  if (withDati) {
    gFolders.DataFolder = root + "Dati/";
    gFolders.SysFolder = root + "Dati/Sys/";
    gFolders.AltriFolder = root + "Altri/";
    gFolders.TmpFolder = root + "Altri/Tmp/";
    fs::CreateDirectories(gFolders.SysFolder);
    fs::CreateDirectories(gFolders.TmpFolder);
  } else {
    gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = gFolders.TmpFolder = root;
  }
}

}  // namespace talvem::test
