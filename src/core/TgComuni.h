#pragma once
// Shared routines of the settings unit.
#include <cstdint>

namespace talvem {

struct TPlanNode;

// Repeats the plan of the used panel u (just made by the Elaborata engine)
// on further identical stock units, as long as the order still holds every
// piece of the plan; each repetition is a new plan with the same pieces,
// positions, scrap and cuts.
void RepeatPlanOnSamePanels(TPlanNode* u);
// Copies every node of the list that carries oldKey under newKey (placed
// pieces, scrap and cuts of a plan).
void CopyPlanNodes(TPlanNode*& list, std::int64_t newKey, std::int64_t oldKey);

}  // namespace talvem
