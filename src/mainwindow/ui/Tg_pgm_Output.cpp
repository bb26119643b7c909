/*
 * Gives the plans' PDF output its file-name dialog and its offer to open the file.
 */
#include "mainwindow/ui/Tg_pgm_Output.h"

#include "core/ui/TgApriDoc.h"
#include "core/ui/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Output.h"

namespace talvem {

void InstallPlanPdfDialogs() { SetPlanPdfDialogs(&ChoosePdfFileName, &OfferToOpenCreatedFile); }

}  // namespace talvem
