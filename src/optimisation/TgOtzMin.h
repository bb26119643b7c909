#pragma once
// The Standard engine: fast and greedy. It cuts the pieces still open in
// OrderPieceList from the panels of FreePanelList one strip of equal pieces at
// a time; every strip is closed by two guillotine cuts whose two remnants go
// back to FreePanelList for the later steps. It works on the plan-node lists
// only: the driver builds them before the call and cleans them up after.
#include <cstdint>

#include "core/TgListe.h"

namespace talvem {

// One engine run over the prepared lists. Ends when no piece is left that a
// panel can take, on a stop request or at the time limit (which it reports).
void RunStandardOtz();

// One strip step on one panel unit taken from FreePanelList: false when no
// strip was placed (no panel, nothing fits, or a stop came first).
bool CutPanelStd(TPlanNode* panel);

// A strip count of n made random: a draw from 0 to 1.5 n - 1 clamped to 1..n
// (n itself below 2).
std::int64_t RandomizeCount(std::int64_t n);

}  // namespace talvem
