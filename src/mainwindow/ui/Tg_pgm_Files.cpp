/*
 * Points the ChooseFile hook of gPgmFilesHooks at ChooseFileDialog; the file commands reach that
 * dialog through the hook once this has run.
 */
#include "mainwindow/ui/Tg_pgm_Files.h"

#include "core/ui/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Files.h"

namespace talvem {

void InstallFileChoiceDialog() { gPgmFilesHooks.ChooseFile = &ChooseFileDialog; }

}  // namespace talvem
