#pragma once
// Panel mode and bar mode: the mode the dialog picks and the switch of the
// main window from one mode to the other. The switch stores the mode in the
// work-folder settings, so the next start opens in it.
#include <functional>

#include "platform/base/UnitState.h"

namespace talvem {

// The steps of the switch that belong to other units and to the main form.
struct TgPgmModeHooks {
  // The plan command "Nuovo" of the plan-files unit: offers to save the plan,
  // clears it and reads the system parameters of the mode. The switch needs
  // it; the main form sets it at start-up. False: the save question was
  // cancelled (or the save failed), and the plan stays.
  std::function<bool()> NewCutPlan;
  // The main form's captions and hints in the mode (unset: skipped).
  std::function<void()> ApplyMainFormTexts;
  // The mode indicator and the menus shown by the settings (unset: skipped).
  std::function<void()> RefreshModeViews;
};
TALVEM_UNIT_STATE(TgPgmModeHooks, gPgmModeHooks);

// The current mode as the dialog names it: 1 panels, 0 bars.
int CurrentModeChoice();
// LinearMode from ModeChoice (0 bars); PanelMode its negation.
void ApplyModeChoice();
// The dialog's answer: confirmed with OK and a mode other than the current one.
bool IsModeChangeConfirmed(bool okPressed);
// True when the switch can run (the new-plan step is there).
bool CanSwitchWorkMode();
// Switches to the mode in ModeChoice: the plan closed, the mode stored,
// words, columns, materials table, texts and grids of the new mode, a new
// plan in it (with its system parameters), the mode views and the recent
// plans of the mode. Does nothing when it cannot run, and stops before
// anything changes when the plan's save question is cancelled; false then.
bool SwitchWorkMode();
// The two halves of the switch around its new plan, for a mode taken without
// it (the parameters of a job): the words, columns, materials table, texts
// and empty grids of the mode in LinearMode; then the mode views and the
// recent plans of the mode.
void LayOutWorkMode();
void ShowWorkModeViews();

}  // namespace talvem
