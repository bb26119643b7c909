/*
 * Prepares and reports on an optimisation run through the shared gOtzVal and gOtzWorkClock states.
 * PrepareOtzRun sets the cut limits, the trial budget and the time limit once per run.
 * ResetSolutions and AccumulateIterations clear the counters between iterations and passes, and
 * the Format functions turn the work counters into progress text. The run clock reads measured
 * milliseconds, or in deterministic mode one second per check counted by UnitsToNextCheck. The
 * pump functions handle window events during a run, and a LastPumpMs of 0 means no look at the
 * clock has been made yet.
 */
#include "core/TgOtzVal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe_Query.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

constexpr TDim kNoCutLimit = 100000000;
constexpr double kMinMinutes = 0.01;
constexpr double kMaxMinutes = 2147483647;
constexpr double kMsPerDay = 86400000;

// The longest cut along one direction, or no limit when the setting does not
// exceed the kerf.
TDim CutLimit(TDim setting) {
  // With a kerf of 4, a setting of 3000 gives 3004, while a setting of 4 or 0 gives kNoCutLimit.
  const TDim kerf = gSysParams.Kerf;
  return setting > kerf ? setting + kerf : kNoCutLimit;
}

// Work units in hundreds with "." separators; never "0".
std::string Hundreds(std::int64_t units) {
  // 250 units give h = 2 and show "2"; 99 units give h = 0 and show "1".
  const std::int64_t h = units / 100;
  return h == 0 ? std::string("1") : FormatIntDots(h);
}

}  // namespace

void PrepareOtzRun(double panelsNeeded) {
  gOtzVal.UsableMaxY = CutLimit(gSysParams.MaxCutHeight);
  gOtzVal.UsableMaxX = CutLimit(gSysParams.MaxCutWidth);
  gOtzVal.NoResultFlag = false;
  Randomize();
  // The budget grows with the panels needed, at least one panel: MaxTrials 5 and 2.5 panels give 5
  // * 100 * 2.5 = 1250.
  gOtzVal.EngineTrialLimit = gSysParams.MaxTrials * 100 * (panelsNeeded >= 1 ? panelsNeeded : 1);
  // The clamp is written back into the settings, so the stored value stays within 0.01 ..
  // 2147483647 minutes; dividing by 1440 minutes per day turns 30 minutes into about 0.0208 days.
  gSysParams.MaxMinutes = std::clamp(gSysParams.MaxMinutes, kMinMinutes, kMaxMinutes);
  gOtzVal.MaxRunTime = gSysParams.MaxMinutes / 1440;
  gOtzVal.ResultMaterialFilter = 0;
  gOtzVal.RunRandomPieceOrder = false;
  gOtzVal.RunRandomStripCounts = false;
  gOtzVal.RunRandomBestPiece = false;
}

void ResetSolutions(bool freeAll) {
  gOtzVal.PlanKeyCounter = 0;
  gOtzVal.ShownPlanKey = 0;
  gOtzVal.PlanCount = 0;
  gOtzVal.ShownPlanIndex = 0;
  FreeSolutionLists(freeAll);
}

void AccumulateIterations() {
  // The counter joins the total before it drops to 0, so FormatTotalIterations, which adds both,
  // shows the same sum across the reset.
  gOtzVal.IterationsTotal += gOtzVal.IterationCounter;
  gOtzVal.IterationCounter = 0;
  gOtzVal.IterationsPerSecond = 100;
  gOtzVal.NextProgressAt = 100;
}

std::string FormatTotalIterations() { return Hundreds(gOtzVal.IterationsTotal + gOtzVal.IterationCounter); }

std::string FormatIterations() { return Hundreds(gOtzVal.IterationCounter); }

std::string FormatIterationLimit() {
  return gSysParams.FixMaxTrials ? "/" + Hundreds(gOtzVal.MaxIterations) : std::string();
}

void BuildOtzStatusLine() {
  std::string s = Translate("Tempo") + " " + TimeOfDayText(gOtzVal.MaxRunTime) + "   " + Translate("Cop.") + " " +
                  FormatNum(10, false, gSysParams.Coverage) + "%";
  if (gSysParams.FixMaxTrials) {
    s += "   " + Translate("Iter.") + " " +
         FormatIntDots(static_cast<std::int64_t>(std::nearbyint(gSysParams.MaxTrials)));
  }
  s += "   " + Translate("Ott.") + " " + GetOtzKindName(gOtzVal.RunOtzKind).substr(0, 11) + GetLevelTag();
  gOtzVal.OtzStatusLine = s;
}

std::string GetLevelTag() {
  if (!gSysParams.SimpleParams) return {};
  const std::int32_t level = gSysParams.CoverageLevel;
  return std::string("  (") + (level == 0 ? "Min" : level == 1 ? "Med" : "Max") + ")";
}

TPlanNode* AddPanelNode(bool toScrap, TDim l, TDim w, std::int64_t itemId, std::int64_t planKey, TDim x, TDim y,
                        std::int64_t matId, std::int64_t aux2, std::int64_t aux1) {
  if (toScrap) {
    return AddNodeNewestFirst(gListe.ScrapList, kSortNone, gSysParams.Kerf, l, w, itemId, 1, planKey, x, y, matId,
                              aux2, aux1, 0);
  }
  return AddNode(gListe.FreePanelList, kSortPanels, l, w, itemId, 1, planKey, x, y, matId, aux2, aux1, 0);
}

double RunClockDays() {
  // Each check counts as 1000 ms, so 90 checks give 90000 / 86400000, about 0.00104 days.
  if (gOtzWorkClock.Deterministic) return static_cast<double>(gOtzWorkClock.Checks) * 1000 / kMsPerDay;
  return static_cast<double>(GetClock().MonotonicMs()) / kMsPerDay;
}

void SetDeterministicRun(bool on, std::int64_t unitsPerCheck) {
  gOtzWorkClock.Deterministic = on;
  // At least 1, so a zero or negative count still makes every unit a check.
  gOtzWorkClock.CheckUnits = std::max<std::int64_t>(1, unitsPerCheck);
  gOtzWorkClock.Checks = 0;
}

std::int64_t UnitsToNextCheck(double measuredRate) {
  auto& c = gOtzWorkClock;
  if (!c.Deterministic) return static_cast<std::int64_t>(measuredRate);
  ++c.Checks;
  return c.CheckUnits;
}

void PumpEventsNow() {
  auto& c = gOtzWorkClock;
  const std::int64_t now = GetClock().MonotonicMs();
  // A gap is measured only once an earlier pass has set LastPumpMs.
  if (c.LastPumpMs > 0) c.LongestPumpGapMs = std::max(c.LongestPumpGapMs, now - c.LastPumpMs);
  c.UnitsSincePump = 0;
  ui::ProcessEvents();
  // The time spent on the events is no wait of the window.
  c.LastPumpMs = GetClock().MonotonicMs();
}

void PumpEventsIfDue(std::int64_t units) {
  // Reading the clock costs little, but the engines count units in tight
  // loops: the clock is looked at every kUnitsPerLook units.
  constexpr std::int64_t kUnitsPerLook = 16;
  auto& c = gOtzWorkClock;
  c.UnitsSincePump += units;
  // With calls of 5 units each, the fourth call brings the sum to 20 and looks at the clock; the
  // sum then restarts at 0.
  if (c.UnitsSincePump < kUnitsPerLook) return;
  PumpEventsIfLate();
}

void PumpEventsIfLate() {
  auto& c = gOtzWorkClock;
  c.UnitsSincePump = 0;
  const std::int64_t now = GetClock().MonotonicMs();
  // The first look only starts the interval and handles no events.
  if (c.LastPumpMs == 0) {
    c.LastPumpMs = now;  // the first look starts the count
  } else if (now - c.LastPumpMs >= kPumpIntervalMs) {
    PumpEventsNow();
  }
}

void NoteEventsHandled() { gOtzWorkClock.LastPumpMs = GetClock().MonotonicMs(); }

std::int64_t LongestPumpGapMs() { return gOtzWorkClock.LongestPumpGapMs; }

void ResetPumpGap() {
  gOtzWorkClock.LongestPumpGapMs = 0;
  gOtzWorkClock.LastPumpMs = 0;
  gOtzWorkClock.UnitsSincePump = 0;
}

std::string TimeOfDayText(double days) {
  const double fraction = days - std::floor(days);
  // 1.5 days leave a fraction of 0.5, which gives 43200000 ms and "12:00:00"; a fraction that
  // rounds up to a full day becomes 0 through the modulo below.
  auto ms = static_cast<std::int64_t>(std::nearbyint(fraction * kMsPerDay));
  ms %= static_cast<std::int64_t>(kMsPerDay);
  const std::int64_t s = ms / 1000;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                static_cast<int>(s % 60));
  return buf;
}

}  // namespace talvem
