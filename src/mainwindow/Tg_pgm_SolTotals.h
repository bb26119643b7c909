#pragma once
// The totals of a solution over its cutting plans: the stock used, the usable
// offcuts, the scrap, the cuts and the pieces, in internal area units. The
// score of a run and the "Totali" tab read the same figures.
#include <cstdint>
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TSolutionTotals {
  std::int64_t UsedArea = 0;
  std::int64_t RemnantArea = 0;
  std::int64_t ScrapArea = 0;
  std::int64_t PieceArea = 0;  // in display mode only
  std::int64_t CutArea = 0;
  std::int64_t PlanCount = 0;
  double LastPlanRating = 0;   // in scoring mode only
};

struct TgSolTotalsState {
  // The stock of the material run has one material in several rows: a plan
  // left out is rated also against its whole panel.
  bool StockMaterialRepeated = false;
};
TALVEM_UNIT_STATE(TgSolTotalsState, gSolTotals);

// Sums over the used panels of UsedPanelList (only those of the result
// material filter when it is set). excludeLast leaves the newest plan of each
// material out; display counts the pieces and applies "Non considerare
// l'ultimo resto", scoring mode (display off) rates the plans left out.
TSolutionTotals ComputeSolutionTotals(bool excludeLast, bool display);

// value := part / whole x 100 rounded by format code 10 in place (0 when
// whole is 0); the text is that value and "%".
std::string ComputePercentText(double& value, std::int64_t part, std::int64_t whole);

}  // namespace talvem
