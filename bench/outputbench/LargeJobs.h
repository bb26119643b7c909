#pragma once
// Large jobs for the output benchmarks: the stock and order grids of the main
// form, the item and material lists and a finished solution (plan nodes with
// pieces, scraps, remnants and cuts), as the program holds them after a run.
//
// The solution is laid out here, not optimised: panels are filled strip by
// strip (a cut across the panel, then a cut after every piece of the strip;
// the rest of a strip is scrap, the rest of the panel a remnant when it is at
// least RemnantMin high), bars first-fit with the longest pieces first (the
// rest of a bar a remnant when at least RemnantMin long). The layouts are
// plain but valid, and the counts are those of the users' jobs: the outputs
// (summary, plan prints, labels) do the same work whatever engine made them.
// Everything comes from a fixed seed, so two runs give the same job.
#include <cstdint>
#include <string>
#include <vector>

#include "core/TgGlobal_Types.h"

namespace talvem::bench {

struct LargeJobSpec {
  bool Bars = false;
  int Rows = 1500;                 // order rows, one item each
  std::int64_t Pieces = 8500;      // pieces over all rows (every row at least one)
  std::vector<std::string> Materials = {"ROVERE", "NOCE", "BIANCO LACCATO"};
  TDim StockL = 2800, StockW = 2070;  // net stock size (bars: the length; W ignored)
  TDim MinL = 200, MaxL = 1430;    // piece sizes, net, multiples of Step
  TDim MinW = 150, MaxW = 900;     // panel only
  TDim Step = 5;
  TDim RemnantMin = 300;
  TDim Kerf = 5;
  std::uint64_t Seed = 1;
};

// The sizes of the users' jobs: panels, 1 500 rows, 8 500 pieces, 3 materials,
// about 950 sheets; bars, 5 000 rows, 16 584 pieces, about 3 600 bars.
LargeJobSpec LargePanelSpec();
LargeJobSpec LargeBarSpec();

struct LargeJobInfo {
  int Rows = 0;
  std::int64_t Pieces = 0;
  std::int64_t Plans = 0;
  std::int64_t Scraps = 0;
  std::int64_t Remnants = 0;
  std::int64_t Cuts = 0;
};

// Frees the solution and item lists, sets the mode (LinearMode, PanelMode,
// kerf, grid layout, stock words), fills StringGrid_pan and StringGrid_ord,
// the item lists, the loaded stock and the solution lists, and sets
// gOtzVal.PlanCount. The caller resets the units before if it wants a fresh
// program.
LargeJobInfo BuildLargeJob(const LargeJobSpec& spec);
inline LargeJobInfo BuildLargePanelJob() { return BuildLargeJob(LargePanelSpec()); }
inline LargeJobInfo BuildLargeBarJob() { return BuildLargeJob(LargeBarSpec()); }

}  // namespace talvem::bench
