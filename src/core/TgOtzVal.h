#pragma once
// Values shared by the optimisation driver and the engines around a run: the
// limits set before the first pass, the engines' work counter and progress
// marks, the plan counters of the solution, the status line of the progress
// display and the stop flags.
#include <cstdint>
#include <string>

#include "core/TgGlobal_Types.h"
#include "core/TgListe.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgOtzValState {
  // Longest cut along X and Y, one kerf included; 100000000 for no limit
  // (0 until a run is prepared, which limits nothing either).
  TDim UsableMaxX = 0;
  TDim UsableMaxY = 0;
  // Search nodes an Elaborata panel may spend without improving.
  double EngineTrialLimit = 0;
  // The time limit in days (MaxMinutes / 1440).
  double MaxRunTime = 0;
  // Material shown by the result views and plan outputs; 0 = all.
  std::int64_t ResultMaterialFilter = 0;

  // Per-iteration random choices of the engines, drawn by the driver.
  bool RunRandomPieceOrder = false;
  bool RunRandomStripCounts = false;
  bool RunRandomBestPiece = false;
  // A run produced no usable result.
  bool NoResultFlag = false;

  // The kind that runs (0 Standard, 1 Elaborata, 2 Elaborata over every
  // panel, 3 Automatica, 4 Combinata), as the driver sets it.
  std::int64_t RunOtzKind = 0;
  // Bound of the work counter that the driver grants each pass.
  std::int64_t MaxIterations = 0;

  // The engines' work counter of the current pass, and the earlier passes'.
  std::int64_t IterationCounter = 0;
  std::int64_t IterationsTotal = 0;
  // The engines report progress when the counter reaches NextProgressAt, set
  // about one measured second ahead.
  std::int64_t IterationsPerSecond = 100;
  std::int64_t NextProgressAt = 100;

  std::int64_t PlanKeyCounter = 0;  // key of the newest cutting plan
  std::int64_t ShownPlanKey = 0;
  std::int64_t PlanCount = 0;       // cutting plans of the solution shown
  std::int64_t ShownPlanIndex = 0;

  std::string OtzStatusLine;  // the run parameters in the progress text
  // The other lines of the engines' progress text, kept by the driver: the
  // strategy of a combined run, the last improvement, the material running,
  // the kind and level, and a debug tail.
  std::string OtzKindText;
  std::string OtzImproveMsg;
  std::string OtzStatusExtra;
  std::string OtzStatusKind;
  std::string OtzStatusDebug;
  // Kept with a solution: the short code of what produced it ("STD", "ELB",
  // "E-P", a strategy code or "MAT") and the run's list of improvements.
  std::string OtzKindShort;
  std::string OtzKindList;
  // Scale of the progress bar (the driver raises it with the work bound).
  std::int64_t OtzProgressTotal = 1;
  // The driver sets it before a kind-1 pass; the Elaborata search clears it
  // when it draws a cut order at random, so the pass is worth repeating.
  bool ElbSingleIterFlag = false;

  // Start of the run in days on RunClockDays(); after a time-out the engine
  // stores the elapsed time here.
  double RunStartTime = 0;
  bool StopRequested = false;
  bool TimeLimitReached = false;

  // Remnant limits in force: the saved limits, or a stock row's own.
  std::int64_t CurRemnantMinW = 200;
  std::int64_t CurRemnantMinH = 200;
  std::int64_t CurRemnantMinArea = 0;
  std::int64_t CurRemnantMinSide = 0;
  bool CurRemnantAreaRule = false;
};
TALVEM_UNIT_STATE(TgOtzValState, gOtzVal);

// Deterministic runs, for tests and benchmarks only (off in the program): the
// engines' checks that otherwise come about once a measured second (progress,
// time limit, the Elaborata trial limit) come every CheckUnits work units, and
// the run's clock (RunClockDays) counts one second per check instead of
// measured time. A seeded run then gives the same plans on every run and
// machine. Events are still handled on the measured clock, which changes
// nothing the engines compute.
struct TgOtzWorkClockState {
  bool Deterministic = false;
  std::int64_t CheckUnits = 0;
  std::int64_t Checks = 0;  // seconds of the run's clock so far
  // Event handling during a run: the measured time of the last pass of the
  // window's events, and the longest wait between two passes seen so far.
  std::int64_t LastPumpMs = 0;
  std::int64_t LongestPumpGapMs = 0;
  std::int64_t UnitsSincePump = 0;
};
TALVEM_UNIT_STATE(TgOtzWorkClockState, gOtzWorkClock);

// Switches the deterministic mode on (checks every unitsPerCheck work units)
// or off.
void SetDeterministicRun(bool on, std::int64_t unitsPerCheck);
// At one of the engines' checks: the work units until the next check (the
// measured rate in the program, the fixed count in a deterministic run, where
// the run's clock also moves on by one second).
std::int64_t UnitsToNextCheck(double measuredRate);

// The window's events are handled at least every kPumpIntervalMs of measured
// time during a run. The engines call PumpEventsIfDue with the work they did
// since the last call; the clock is read only every so many units. Nothing
// the engines compute depends on it.
inline constexpr std::int64_t kPumpIntervalMs = 50;
void PumpEventsIfDue(std::int64_t units);
// Between the engines' calls: looks at the clock now.
void PumpEventsIfLate();
// Handles the events now (the engines' own checks do).
void PumpEventsNow();
// The events were just handled elsewhere (the progress display handles them
// too): the next pass is due from now.
void NoteEventsHandled();
// The longest wait between two passes of events since the last reset.
std::int64_t LongestPumpGapMs();
void ResetPumpGap();

// Once per run: cut and time limits, trial budget, random seed, flags.
void PrepareOtzRun(double panelsNeeded);
// Before every iteration: plan counters to 0 and the solution lists freed
// (with freeAll also the loaded stock, materials and item lists).
void ResetSolutions(bool freeAll);
// At the start of every pass: the counter of the engines starts again.
void AccumulateIterations();

// The counts shown in hundreds of work units, "1" instead of "0".
std::string FormatTotalIterations();
std::string FormatIterations();
// "/" and the bound with a fixed number of trials, else empty.
std::string FormatIterationLimit();

void BuildOtzStatusLine();
std::string GetLevelTag();

// A leftover rectangle of one unit to ScrapList (in front) or to
// FreePanelList (sorted by size).
TPlanNode* AddPanelNode(bool toScrap, TDim l, TDim w, std::int64_t itemId, std::int64_t planKey, TDim x, TDim y,
                        std::int64_t matId, std::int64_t aux2, std::int64_t aux1);

// The run's clock in days (monotonic), the scale of RunStartTime and
// MaxRunTime.
double RunClockDays();
// A span in days as the time of day "HH:mm:ss" (whole days dropped).
std::string TimeOfDayText(double days);

}  // namespace talvem
