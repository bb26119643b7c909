#pragma once
// The automatic test: random pieces of random materials of the materials
// table in the order grid, the stock from the table, and an "Automatica"
// run with the quick settings; in its repeating form it starts again until
// the user stops it. It exercises the whole road of a run without any input
// and serves as a demonstration.
//
// It works through the plan and run hooks of gStartHooks (Tg_pgm_Start.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/UnitState.h"

namespace talvem {

// The rounds of the test. Before the first one the user is asked once
// whether to save the current plan; the rounds then replace it without
// asking. Between two rounds the window's events are handled for a moment;
// Stop ends the test there or during a round, and only Stop is there to press
// until the test ends. A round's notice goes to the error log. "Utilizza
// parametri Semplici", the coverage level and the unlimited-stock mode are
// given back at the end.
void RunAutoTest(bool once);
// One row at the current row of the order grid; the cursor then goes to
// column 1 of the next row. The first row, and a fresh one, take a new material.
void AddRandomOrderRow(bool fresh);
// A row of the material of the row above, with sizes drawn around row 1's.
void AddContinuationTestRow(const std::string& material);
std::string FormatTestQuantity(std::int64_t n);

// The job whose place the test's plans took: a random plan is no job to keep
// for the next start.
struct TgAutoTestState {
  // Set by the first test of a job: the job's mode, its plan and its lists.
  bool JobReplaced = false;
  bool LinearMode = false;
  std::string Plan, StockFile, OrderFile;
  // The input grids as the last test left them, row by row.
  std::vector<std::vector<std::string>> Stock, Order;
};
TALVEM_UNIT_STATE(TgAutoTestState, gAutoTest);

// The plan on screen is the test's: the test is running, or the grids, the
// mode and the (blank) names are still those it left.
bool TestPlanShown();
// The names of the job the test replaced become the current ones again, for
// the state of the last use that the close writes.
void GiveBackJobReplacedByTest();

}  // namespace talvem
