/*
 * Repeats a finished cutting plan on further free panels of the same material and size. Each time
 * it books the plan's pieces against the order and copies its placed pieces, scraps and cuts under
 * a new plan key. The Flag of order pieces marks what one round booked; in CopyPlanNodes the Flag
 * of plan nodes marks the originals to copy, so copies, unmarked when made, are never copied
 * again.
 */
#include "core/TgComuni.h"
#include "optimisation/TgListe.h"
#include "optimisation/TgListe_Query.h"

namespace talvem {
namespace {

bool SameKindOfPanel(const TPlanNode& n, const TPlanNode& u) {
  return n.MatId == u.MatId && n.L == u.L && n.W == u.W && !(n.SortKey < 0) && n.Qty > 0;
}

TPlanNode* FindSamePanel(const TPlanNode& u) {
  for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
    if (SameKindOfPanel(*n, u)) return n;
  }
  return nullptr;
}

// Books the pieces of the plan against the order in Work, Listed and Flag;
// false when some placed piece is no longer on order.
bool ReservePlanPieces(const TPlanNode& u) {
  for (TPlanNode* o = gListe.OrderPieceList; o; o = o->Next) {
    o->Work = o->MatId == u.MatId && o->SortKey >= 0 && o->Qty > 0 ? o->Qty : 0;
    o->Listed = 0;
    o->Flag = false;
  }
  for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) {
    if (p->PlanKey != u.PlanKey) continue;
    TPlanNode* o = gListe.OrderPieceList;
    while (o && !(o->ItemId == p->ItemId && o->L == p->L && o->W == p->W && o->Work >= p->Qty)) o = o->Next;
    if (!o) return false;
    o->Work -= p->Qty;
    o->Listed += p->Qty;
    o->Flag = true;
  }
  return true;
}

}  // namespace

void RepeatPlanOnSamePanels(TPlanNode* u) {
  if (!u || !FindPlanNode(gListe.PlacedPieceList, u->PlanKey)) return;
  TPlanNode* panel = nullptr;
  for (;;) {
    if (!panel || panel->Qty <= 0) panel = FindSamePanel(*u);
    if (!panel || !ReservePlanPieces(*u)) return;

    --panel->Qty;
    const std::int64_t key = NextPlanKey();
    TPlanNode* used = CopyNode(gListe.UsedPanelList, panel, kSortNone);
    // The copied panel stands for one sheet, so its asked and total counts are set to 1 as well.
    used->Qty = used->QtyAsked = used->QtyTotal = 1;
    used->PlanKey = key;
    for (TPlanNode* o = gListe.OrderPieceList; o; o = o->Next) {
      if (!o->Flag) continue;
      o->Qty -= o->Listed;
      if (o->TwinState > 0 && o->Twin) o->Twin->Qty -= o->Listed;
    }
    CopyPlanNodes(gListe.PlacedPieceList, key, u->PlanKey);
    CopyPlanNodes(gListe.ScrapList, key, u->PlanKey);
    CopyPlanNodes(gListe.CutList, key, u->PlanKey);
  }
}

void CopyPlanNodes(TPlanNode*& list, std::int64_t newKey, std::int64_t oldKey) {
  for (TPlanNode* n = list; n; n = n->Next) n->Flag = n->PlanKey == oldKey;
  for (TPlanNode* n = list; n; n = n->Next) {
    if (!n->Flag) continue;
    // Cleared before copying, so the copy, which takes n's fields, is unmarked and skipped
    // wherever CopyNode puts it.
    n->Flag = false;
    // Copied as they lie: the cut mode of AddNode would shift a cut again.
    TPlanNode* c = CopyNode(list, n, kSortNone);
    // SortKey, X and Y are taken back from the original after CopyNode, so the copy keeps its
    // order value and position.
    c->SortKey = n->SortKey;
    c->X = n->X;
    c->Y = n->Y;
    c->PlanKey = newKey;
  }
}

}  // namespace talvem
