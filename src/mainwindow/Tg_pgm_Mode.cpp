#include "mainwindow/Tg_pgm_Mode.h"

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"

namespace talvem {

int CurrentModeChoice() { return gGlobal.PanelMode ? 1 : 0; }

void ApplyModeChoice() {
  gGlobal.LinearMode = gGlobal.ModeChoice == 0;
  gGlobal.PanelMode = !gGlobal.LinearMode;
}

bool IsModeChangeConfirmed(bool okPressed) { return okPressed && gGlobal.ModeChoice != CurrentModeChoice(); }

bool CanSwitchWorkMode() { return static_cast<bool>(gPgmModeHooks.NewCutPlan); }

void SwitchWorkMode() {
  const auto& h = gPgmModeHooks;
  if (!CanSwitchWorkMode()) return;
  // The plan of the old mode is closed first, with its save question.
  h.NewCutPlan();
  ApplyModeChoice();
  WriteDirLavoro();
  SetPanelWords();
  SetGridColumnLayout();
  LoadMaterialsTable({});
  if (h.ApplyMainFormTexts) h.ApplyMainFormTexts();
  ResetInputGrids(false);
  // Now in the new mode: reads that mode's system parameters.
  h.NewCutPlan();
  if (h.RefreshModeViews) h.RefreshModeViews();
  UpdateRecentPlansMenu();
}

}  // namespace talvem
