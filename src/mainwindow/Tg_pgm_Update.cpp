#include "mainwindow/Tg_pgm_Update.h"

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgOtzVal.h"
#include "platform/base/FileSystem.h"

namespace talvem {

std::string GetDistributorLogoPath() { return GetProgramFilePath(kDistributorLogoFile); }

bool HasDistributorLogo() { return fs::FileExists(GetDistributorLogoPath()); }

int ApplyDistributorLogo(bool logoLoaded) {
  if (!logoLoaded) return kDataTab;
  gSysParams.SelectedOtzKind = kAutomaticOtzKind;
  gOtzVal.RunOtzKind = kAutomaticOtzKind;
  return kHelpTab;
}

std::string GetStopAutoMarkerPath() { return GetDataFilePath(kStopAutoMarker); }

bool AutoRunAllowed() { return !fs::FileExists(GetStopAutoMarkerPath()); }

std::string OnlineUpdateAddress() {
  // A store installation is updated by its store, elsewhere the updater
  // cannot run here: both go to the same page.
  return kUpdatesPageUrl;
}

}  // namespace talvem
