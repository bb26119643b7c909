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

bool SwitchWorkMode() {
  const auto& h = gPgmModeHooks;
  if (!CanSwitchWorkMode()) return false;
  // The plan of the old mode is closed first, with its save question; a
  // cancelled question leaves the work in the mode it was typed in.
  if (!h.NewCutPlan()) {
    gGlobal.ModeChoice = CurrentModeChoice();
    return false;
  }
  ApplyModeChoice();
  WriteDirLavoro();
  LayOutWorkMode();
  // Now in the new mode: reads that mode's system parameters.
  h.NewCutPlan();
  ShowWorkModeViews();
  return true;
}

void LayOutWorkMode() {
  SetPanelWords();
  SetGridColumnLayout();
  LoadMaterialsTable({});
  if (gPgmModeHooks.ApplyMainFormTexts) gPgmModeHooks.ApplyMainFormTexts();
  ResetInputGrids(false);
}

void ShowWorkModeViews() {
  if (gPgmModeHooks.RefreshModeViews) gPgmModeHooks.RefreshModeViews();
  UpdateRecentPlansMenu();
}

}  // namespace talvem
