#include "mainwindow/Tg_pgm_AutoTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgGlobal_Units.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// "Automatica".
constexpr std::int64_t kAutoTestKind = 3;
// "Avvia Ottimizzazione" among the modules of the access control.
constexpr int kRunModule = 1;
// How long a round's result stays in view before the next round.
constexpr std::int64_t kRoundPauseMs = 1000;

void Run(const std::function<void()>& step) {
  if (step) step();
}

void EnableTestControls(bool enabled) {
  if (gStartHooks.EnableTestControls)
    gStartHooks.EnableTestControls(enabled);
  else if (gStartForm.EnableTestControls)
    gStartForm.EnableTestControls(enabled);
}

// Days since 1 January 2017 with the time of day, times 100000, rounded.
std::string TestReference() {
  const DateTime now = GetClock().Now();
  const double days = static_cast<double>(DaysFromCivil(now.Year, now.Month, now.Day) - DaysFromCivil(2017, 1, 1)) +
                      now.TimeOfDay();
  return "P-" + std::to_string(static_cast<std::int64_t>(std::nearbyint(days * 100000)));
}

// The row's cells and the cursor on column 1 of the next row.
void WriteTestRow(const std::string& reference, const std::string& material, std::int64_t quantity,
                  std::int64_t first, std::int64_t second, bool rotate) {
  GridData& grid = gMainGrids.StringGrid_ord;
  const int r = grid.Row();
  if (grid.RowCount() < r + 2) grid.SetRowCount(r + 2);
  grid.SetCell(1, r, reference);
  grid.SetCell(2, r, material);
  grid.SetCell(3, r, FormatTestQuantity(quantity));
  grid.SetCell(4, r, FormatTestQuantity(first));
  if (!gGlobal.LinearMode) {
    grid.SetCell(gColumns.OrdColH, r, FormatTestQuantity(second));
    grid.SetCell(gColumns.OrdColRot, r, BoolToYesBlank(rotate));
  }
  grid.SetCurrent(1, r + 1);
}

// The three run settings the test forces, given back at its end also when
// a round fails.
class ForcedRunSettings {
 public:
  ForcedRunSettings()
      : simple_(gSysParams.SimpleParams), level_(gSysParams.CoverageLevel), needed_(gSysParams.PanelsNeededMode) {}
  ForcedRunSettings(const ForcedRunSettings&) = delete;
  ForcedRunSettings& operator=(const ForcedRunSettings&) = delete;
  ~ForcedRunSettings() {
    gSysParams.SimpleParams = simple_;
    gSysParams.CoverageLevel = level_;
    gSysParams.PanelsNeededMode = needed_;
    EnableTestControls(true);
  }
  static void Force() {
    gSysParams.SimpleParams = true;
    gSysParams.CoverageLevel = 0;
    gSysParams.PanelsNeededMode = true;
  }

 private:
  bool simple_;
  std::int32_t level_;
  bool needed_;
};

// From the first round to the end of the test: the run controls stay off and
// Stop on, also between the rounds; no stop asked before the test ends it.
class TestSeries {
 public:
  TestSeries() {
    gOtzVal.StopRequested = false;
    gOtzDriver.StopPending = false;
    gOtzDriver.AutoTestRunning = true;
    SetOtzControlsEnabled(false);
  }
  TestSeries(const TestSeries&) = delete;
  TestSeries& operator=(const TestSeries&) = delete;
  ~TestSeries() {
    gOtzDriver.AutoTestRunning = false;
    SetOtzControlsEnabled(true);
  }
};

// The pause after a round: the window's events are handled, so Stop ends the
// test here at once.
void PauseBetweenRounds() {
  Clock& clock = GetClock();
  const std::int64_t end = clock.MonotonicMs() + kRoundPauseMs;
  for (;;) {
    ui::ProcessEvents();
    const std::int64_t now = clock.MonotonicMs();
    if (OtzStopAsked() || now >= end) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(end - now, 20)));
  }
}

std::vector<std::vector<std::string>> GridRows(const GridData& grid) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.RowTexts(r));
  return rows;
}

// The job on screen before the test's first plan; a test started over
// another test's plan keeps the job that one replaced.
void KeepJobReplacedByTest() {
  if (TestPlanShown()) return;
  auto& t = gAutoTest;
  t.JobReplaced = true;
  t.LinearMode = gGlobal.LinearMode;
  t.Plan = GetCurrentCutPlanFile();
  t.StockFile = gCurrentFiles.StockFileName;
  t.OrderFile = gCurrentFiles.OrderFileName;
}

}  // namespace

bool TestPlanShown() {
  if (gOtzDriver.AutoTestRunning) return true;
  const auto& t = gAutoTest;
  const auto& f = gCurrentFiles;
  return t.JobReplaced && gGlobal.LinearMode == t.LinearMode && IsBlank(GetCurrentCutPlanFile()) &&
         IsBlank(f.StockFileName) && IsBlank(f.OrderFileName) && GridRows(gMainGrids.StringGrid_pan) == t.Stock &&
         GridRows(gMainGrids.StringGrid_ord) == t.Order;
}

void GiveBackJobReplacedByTest() {
  const auto& t = gAutoTest;
  (t.LinearMode ? gUnits.LastPlanFileL : gUnits.LastPlanFileR) = t.Plan;
  gCurrentFiles.StockFileName = t.StockFile;
  gCurrentFiles.OrderFileName = t.OrderFile;
}

std::string FormatTestQuantity(std::int64_t n) { return std::to_string(n); }

void AddContinuationTestRow(const std::string& material) {
  const GridData& grid = gMainGrids.StringGrid_ord;
  const int r = grid.Row();
  const std::int64_t matL = gTabMat.RandomMatL;
  const std::int64_t matH = gTabMat.RandomMatH;
  const std::int64_t quantity = Random(ParseIntQuiet(grid.Cell(3, 1))) + 3;
  const std::int64_t first = std::max(matL / 30, std::min(Random(ParseIntQuiet(grid.Cell(4, 1))) + 100, matL));
  std::int64_t second = 0;
  bool rotate = false;
  if (!gGlobal.LinearMode) {
    second = std::max(matH / 15, std::min(Random(ParseIntQuiet(grid.Cell(gColumns.OrdColH, 1))) + 100, matH));
    rotate = Random(10) > 5;
  }
  WriteTestRow("Rf-" + std::to_string(r), material, quantity, first, second, rotate);
}

void AddRandomOrderRow(bool fresh) {
  const GridData& grid = gMainGrids.StringGrid_ord;
  const int r = grid.Row();
  if (r > 1 && !fresh) {
    // A copy: writing the row may grow the grid under the cell.
    const std::string material = grid.Cell(2, r - 1);
    AddContinuationTestRow(material);
    return;
  }
  const std::string reference = TestReference();
  const std::string material = PickRandomMaterial();
  const std::int64_t matL = gTabMat.RandomMatL;
  const std::int64_t matH = gTabMat.RandomMatH;
  const std::int64_t quantity = Random(60) + 15;
  const std::int64_t first = std::max(matL / 15, std::min(Random(matL / 3), matL));
  std::int64_t second = 0;
  bool rotate = false;
  if (!gGlobal.LinearMode) {
    second = std::max(matH / 9, std::min(Random(matH / 2), matH));
    rotate = Random(10) > 3;
  }
  WriteTestRow(reference, material, quantity, first, second, rotate);
}

void RunAutoTest(bool once) {
  // The about box, which can start the test, may open during a pause of it.
  if (gOtzDriver.AutoTestRunning) return;
  // The rounds are runs: a user who may not run is refused before the test
  // asks about the plan or replaces the order with its rows.
  if (!OtzHooks().CheckModuleAccess(kRunModule, true, true)) return;
  bool refused = false;
  {
    EnableTestControls(false);
    ForcedRunSettings restore;
    Run(gStartHooks.ClearPreviousResult);
    // The rounds replace the plan: the user may keep it first, once, or keep
    // it by cancelling the test.
    if (gStartHooks.AskSavePlan && !gStartHooks.AskSavePlan()) return;
    KeepJobReplacedByTest();
    TestSeries series;
    for (;;) {
      ForcedRunSettings::Force();
      gCurrentFiles.StockModified = false;
      gCurrentFiles.OrderModified = false;
      Run(gStartHooks.ClearPlanModified);
      Run(gStartHooks.NewPlan);
      // The new plan reads the saved parameters of the mode: the test's own
      // settings go over them again.
      ForcedRunSettings::Force();
      GridData& grid = gMainGrids.StringGrid_ord;
      const std::int64_t n = Random(30) + 6;
      for (int r = 1; r < n; ++r) {
        if (grid.RowCount() < r + 1) grid.SetRowCount(r + 1);
        grid.SetCurrent(grid.Col(), r);
        AddRandomOrderRow(Random(100) > 96);
        // Also the totals line under the grid: the new plan left it empty.
        RefreshOrderTotals();
      }
      FillStockFromMaterials();
      // Without the run there is nothing to repeat.
      if (!gStartHooks.RunOptimise) break;
      {
        // Nobody answers a round: what it would show (a shortage notice, a
        // row the checks refuse) goes to the error log and the test goes on.
        const bool logged = gMessages.ToErrorLog;
        gMessages.ToErrorLog = true;
        // Set by a round that reached the engines.
        gOtzDriver.OtzEngineRan = false;
        gStartHooks.RunOptimise(false, kAutoTestKind);
        gMessages.ToErrorLog = logged;
      }
      // The run may have changed the grids (rows compacted, the panels needed
      // in the stock): both totals lines follow them.
      RefreshGridTotals();
      if (gOtzVal.TimeLimitReached || OtzStopAsked()) break;
      // A round that ran nothing (the checks refused its rows, an empty
      // materials table) would be refused again at every round.
      if (!gOtzDriver.OtzEngineRan) {
        refused = true;
        break;
      }
      if (once) break;
      PauseBetweenRounds();
      if (OtzStopAsked()) break;
    }
    gAutoTest.Stock = GridRows(gMainGrids.StringGrid_pan);
    gAutoTest.Order = GridRows(gMainGrids.StringGrid_ord);
  }
  // Once the controls are back: the reasons are in the error log.
  if (refused)
    ShowMsgTr(
        "Test Automatico interrotto: l'ottimizzazione non \xE8 stata eseguita, i motivi sono nella Lista Errori");
}

}  // namespace talvem
