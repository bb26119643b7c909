#pragma once
// The totals of a solution over its cutting plans: the stock used, the usable
// offcuts, the scrap, the cuts and the pieces, in internal area units. The
// score of a run and the "Totali" tab read the same figures.
#include <cstdint>
#include <string>

namespace talvem {

// Sums over the used panels of UsedPanelList (only those of the result
// material filter when it is set). excludeLast leaves the newest plan of each
// material out; display counts the pieces and applies "Non considerare
// l'ultimo resto", scoring mode (display off) rates the plans left out.
void ComputeSolutionTotals(std::int64_t& usedArea, std::int64_t& remnantArea, std::int64_t& scrapArea,
                           std::int64_t& pieceArea, std::int64_t& cutArea, std::int64_t& planCount, bool excludeLast,
                           bool display, double& lastPlanRating);

// part / whole x 100 rounded by format code 10 (0 when whole is 0), and that
// value as text with "%".
void ComputePercentText(double& value, std::string& text, std::int64_t part, std::int64_t whole);

}  // namespace talvem
