// The main window's side of a run: the commands disabled while it runs, the
// stop and close requests, the end of the run and the pause lock after it,
// and the two label commands of the results.
#include <cmath>
#include <string>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "optimisation/TgScOttz.h"
#include "platform/base/Clock.h"
#include "platform/base/FileWrite.h"
#include "platform/base/Ui.h"
#include "printing/TgGrafic.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

OtzWindowHooks& DefaultHooks() {
  static OtzWindowHooks hooks;
  return hooks;
}

// The current row of the plan table becomes row and its label is printed.
void PrintRowLabel(int row) {
  gMainGrids.StringGrid_TgRis.SetRow(row);
  PrintActiveResultRowLabel();
}

}  // namespace

bool OtzWindowHooks::CheckModuleAccess(int module, bool editing, bool showMessage) {
  return talvem::CheckModuleAccess(module, editing, showMessage);
}
bool OtzWindowHooks::AccessLogin(bool pause) { return talvem::AccessLogin(pause); }
bool OtzWindowHooks::FillStockFromMaterials() { return talvem::FillStockFromMaterials(); }
void OtzWindowHooks::RefreshGridTotals() { talvem::RefreshGridTotals(); }

void SetOtzWindowHooks(OtzWindowHooks* hooks) { gOtzDriver.Hooks = hooks; }

OtzWindowHooks& OtzHooks() { return gOtzDriver.Hooks ? *gOtzDriver.Hooks : DefaultHooks(); }

void RequestOtzStop(bool closing) {
  auto& d = gOtzDriver;
  gOtzVal.StopRequested = true;
  if (d.RequestRunning) d.StopPending = true;
  if (closing) d.ClosePending = true;
}

bool OtzStopAsked() { return gOtzVal.StopRequested || gOtzDriver.StopPending; }

void PumpEventsBetweenStages() {
  if (gOtzDriver.RequestRunning) PumpEventsIfLate();
}

void MakeSessionTag() {
  const double day = GetClock().Now().TimeOfDay();
  // With this computer and process: a run killed leaves its files behind,
  // and the next run removes them once their process is gone.
  const auto time = static_cast<std::int64_t>(std::nearbyint(day * 9999999));
  gOtzDriver.SessionTag = ProcessFileTag(kTempSolutionPrefix + std::to_string(time));
}

const std::string& GetSessionTag() {
  if (gOtzDriver.SessionTag.empty()) MakeSessionTag();
  return gOtzDriver.SessionTag;
}

void SetOtzControlsEnabled(bool enabled) {
  // Between the automatic test's rounds only Stop is there to press; the test
  // gives the commands back when it ends.
  OtzHooks().SetOtzControlsEnabled(enabled && !gOtzDriver.AutoTestRunning);
}

void EnableMainMenus(bool enabled) { OtzHooks().EnableMainMenus(enabled); }

void FinishOtzRun() {
  auto& v = gOtzVal;
  OtzWindowHooks& hooks = OtzHooks();
  if (!v.TimeLimitReached) v.RunStartTime = RunClockDays() - v.RunStartTime;
  PumpEventsBetweenStages();
  hooks.ShowOtzResults();
  PumpEventsBetweenStages();
  // Whatever the window showed, the wait window does not outlive the run.
  CloseWaitWindow();
  ui::Current().Beep();
  if (gSysParams.MinimiseWhileRunning) hooks.RestoreMainWindow();
  const std::int32_t policy = gAccess.AccessAfterOptPolicy;
  if (policy == 1 || (policy == 2 && gScOttz.PauseAfterRun)) LockProgram();
  // A run stopped by its input check before any engine ran tried nothing:
  // the pieces still in the order were never tried.
  const auto& d = gOtzDriver;
  const bool unproduced = gListe.OrderPieceList || !d.UnreadableOrderRows.empty();
  if (unproduced && !v.NoResultFlag && !(d.OtzInputRefused && !d.OtzEngineRan)) {
    hooks.SelectResultView(3);
    ShowMsgTr("Attenzione. Ci sono pezzi non prodotti");
  }
}

void LockProgram() {
  auto& d = gOtzDriver;
  if (d.Paused) return;
  OtzWindowHooks& hooks = OtzHooks();
  d.PausedTab = hooks.CurrentMainTab();
  hooks.ShowHelpTab();
  d.Paused = true;
  EnableMainMenus(false);
  hooks.LockMainWindow(true);
  // Access control turned on during this run of the program has nobody
  // logged in to name.
  AppendAccessLog("Inizio pausa: " + (gAccess.LoggedIn ? gAccess.CurrentUserName : std::string()));
  ResumeFromPause();
}

bool ResumeFromPause() {
  auto& d = gOtzDriver;
  OtzWindowHooks& hooks = OtzHooks();
  while (!hooks.AccessLogin(true)) {
    if (ConfirmFormClose()) {
      gStart.CloseConfirmed = true;
      hooks.CloseMainWindow();
      return false;
    }
  }
  d.Paused = false;
  hooks.LockMainWindow(false);
  EnableMainMenus(true);
  hooks.SetCurrentMainTab(d.PausedTab);
  return true;
}

void PrintActiveResultRowLabel() {
  const GridData& table = gMainGrids.StringGrid_TgRis;
  const int row = table.Row();
  if (row <= 0 || IsBlank(table.Cell(0, row))) {
    ShowErrorTr("Riga attiva tabella vuota");
    return;
  }
  GridData& aux = gTabMat.StringGridAus;
  aux.SetSize(table.ColCount(), 2);
  for (int c = 0; c < table.ColCount(); ++c) {
    aux.SetCell(c, 0, table.Cell(c, 0));
    aux.SetCell(c, 1, table.Cell(c, row));
  }
  OtzHooks().ShowLabelPrinting(aux, true);
}

bool LabelKindEnabled(std::int64_t kind) {
  const std::int32_t mode = gGlobal.LabelPrintMode;
  switch (kind) {
    case 1: return mode > 0;
    case 2: return mode == 2 || mode == 3;
    case 3: return mode == 3;
    default: return false;
  }
}

void LabelPlanItemAt(std::int64_t x, std::int64_t y) {
  std::int64_t kind = 0;
  std::int64_t value1 = 0;
  std::int64_t value2 = 0;
  HitTestPlanItem(kind, value1, value2, x, y);
  if (!LabelKindEnabled(kind)) return;
  OtzHooks().ShowPlanTableView(static_cast<int>(ViewOfPlanItem(kind)));
  const int row = FindPlanItemRow(gMainGrids.StringGrid_TgRis, kind, value1, value2);
  if (row > 0) PrintRowLabel(row);
}

}  // namespace talvem
