#pragma once
// Tidying of a solution after the engines: the leftovers of a plan that lie
// side by side with only a cut between them become one rectangle (and the cut
// loses that stretch), pieces of one cut line become one cut, leftovers move
// between the usable offcuts (FreePanelList) and the scrap (ScrapList) by the
// remnant limits, and the cuts of each plan are numbered in the order a
// guillotine saw makes them.
//
// A cut node is two kerfs wide across the cut: a vertical cut (running along
// Y) has L = 2 x Kerf, a horizontal one W = 2 x Kerf. Its Colour carries the
// numbering: the sequence number within its plan, or below 0 while not
// numbered; Listed holds its position among the cuts last reset.
#include <cstdint>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "core/TgListe.h"

namespace talvem {

// Cut marks during the numbering.
inline constexpr std::int64_t kCutUnnumbered = -1;
inline constexpr std::int64_t kCutCandidateH = -6;
inline constexpr std::int64_t kCutCandidateV = -3;

// ---- Merging

// For every plan: pieces of one cut line joined, then (unless the cuts are
// numbered for the machine) the scrap and the offcuts joined, then the cut
// pieces joined; with numbering the cuts of all plans are then numbered.
void MergeAdjacentPlanNodes();
// Joins the nodes of the plan that continue one another along X, then along
// Y, each until a pass joins nothing. Leftovers are joined only across a cut
// that separates them, which loses the stretch alongside them.
void MergePlanRects(TPlanNode*& list, bool isCutList, std::int64_t planKey);
// Joins the overlapping or touching pieces of one cut line of the plan.
void MergeOverlappingCuts(std::int64_t planKey);
// The cut of the plan at x that runs along the stretch [y, y + d] from one of
// its ends; that stretch and a kerf are taken off it. True when found.
bool ConsumeVerticalCut(std::int64_t planKey, TDim x, TDim y, TDim d);
bool ConsumeHorizontalCut(std::int64_t planKey, TDim x, TDim y, TDim d);

// ---- Cut numbering (panel mode)

// planIndex below 0 numbers every plan, otherwise plan planIndex in order of
// creation (1..PlanCount). With mergeFirst the cut pieces are joined first.
// Cuts left unnumbered are reported; the cut list ends up in sequence order.
void SequencePlanCuts(bool mergeFirst, std::int64_t planIndex);
// Colour -1 (0 for a cut of no quantity) and Listed the position, for every
// cut of the plan; a key below 0 treats every cut.
void ResetCutMarks(std::int64_t planKey);
// Numbers the plan's cuts over its whole panel by CutSequenceMode.
void NumberPlanCuts(std::int64_t planKey);
// Every cut still below 0 gets -1, -2, ... in list order; a warning counts them.
void ReportUnorderedCuts();
// The whole cut list in ascending Colour, equal values keeping their order.
void SortCutsBySequence();

// ---- Remnant limits

// The limits in force become the stock row's own, when it has any.
void LoadItemLimits(const TPlanNode* panel);
// Too small to keep as an offcut.
bool IsBelowRemnantLimits(const TPlanNode* node);
// toScrap: the plan offcuts below the limits go to the scrap; otherwise the
// scrap pieces that reach them become offcuts.
void ReclassifyRemnants(bool toScrap);

// ---- Small helpers

bool IsNotGreater(std::int64_t a, std::int64_t b);
TDim MinDim(TDim a, TDim b);
TDim MaxDim(TDim a, TDim b);
// Every field exchanged but the links.
void SwapNodeContents(TPlanNode& a, TPlanNode& b);
// Into refs ascending by Y (horizontal) or X, before the equal ones.
void InsertSortedCut(std::vector<TPlanNode*>& refs, TPlanNode* cut, bool horizontal);

}  // namespace talvem
