/*
 * Checks that ProgramOwnFileKind puts each name the program gives its own files into the expected
 * kind, for names given under a folder path. The materials table and parameter set names are
 * checked in linear mode and in panel mode.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "mainwindow/Tg_pgm_Instance.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "materials/TgPrezzo.h"
#include "settings/TgDatPwo.h"
#include "settings/TgDatSys.h"

namespace talvem {
namespace {

// The guard's list follows the names the program gives its files, in both
// modes: a file renamed here and not there would be left unguarded.
TEST(OwnFileNames, EveryNameTheProgramGivesItsOwnFilesIsOnTheList) {
  using K = TOwnFileKind;
  // Name is a std::string so that constant names and names built as "Rovere." plus an extension
  // fit in one table.
  const struct {
    std::string Name;
    K Kind;
  } names[] = {
      {kAccessUsersFileName, K::kUsers},
      {kAccessLogFileName, K::kAccessLog},
      {kWorkFolderSettingsName, K::kSettings},
      {kSessionStateName, K::kSettings},
      {kLanguageFileName, K::kSettings},
      {kSystemParamsName, K::kSettings},
      {kSystemParamsNameL, K::kSettings},
      {kCompanyHeaderFileName, K::kParameters},
      {kAutoImportName, K::kRunControl},
      {kAutoParamsName, K::kRunControl},
      {kStopAutoMarker, K::kRunControl},
      {kInstanceLockName, K::kRunControl},
      {kErrorLogName, K::kRunControl},
      {std::string("Rovere.") + kCostConfigExt, K::kMaterials},
      {std::string("Rovere.") + kMaterialCostParamsExt, K::kMaterials},
  };
  // The name is streamed on failure so the report says which entry broke.
  for (const auto& n : names) EXPECT_EQ(ProgramOwnFileKind("/srv/talvem/" + n.Name), n.Kind) << n.Name;
  // The two mode flags are always set opposite, and the extensions are read after the mode is set,
  // so each pass checks that mode's own extension.
  for (bool bars : {false, true}) {
    gGlobal.LinearMode = bars;
    gGlobal.PanelMode = !bars;
    EXPECT_EQ(ProgramOwnFileKind("Materiali." + GetMaterialsTableExt()), K::kMaterials) << bars;
    EXPECT_EQ(ProgramOwnFileKind("Laminati." + GetParamSetExt()), K::kParameters) << bars;
  }
}

}  // namespace
}  // namespace talvem
