/*
 * Swaps the x and y roles of every node in the six plan lists, for vertical drawing.
 */
#include <utility>

#include "core/TgGlobal_Params.h"
#include "optimisation/TgListe.h"

namespace talvem {
namespace {

void TransposeList(TPlanNode* list) {
  for (TPlanNode* n = list; n; n = n->Next) {
    std::swap(n->X, n->Y);
    std::swap(n->L, n->W);
    std::swap(n->NetL, n->NetW);
    std::swap(n->Aux1, n->Aux2);
  }
}

}  // namespace

void TransposePlans() {
  // Only for vertical drawing in panel mode; each swap is its own inverse, so a second call
  // restores the plans.
  if (!gSysParams.DrawVertical || !gGlobal.PanelMode) return;
  TransposeList(gListe.FreePanelList);
  TransposeList(gListe.LoadedPanelList);
  TransposeList(gListe.PlacedPieceList);
  TransposeList(gListe.UsedPanelList);
  TransposeList(gListe.ScrapList);
  TransposeList(gListe.CutList);
}

}  // namespace talvem
