#include "optimisation/TgSfridi.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"

namespace talvem {
namespace {

bool InPlay(const TPlanNode* n, std::int64_t planKey) { return n->PlanKey == planKey && n->Qty > 0; }

// Closed spans [a, a + la] and [b, b + lb] overlap or touch.
bool SpansMeet(TDim a, TDim la, TDim b, TDim lb) { return !(b > a + la || a > b + lb); }

// The nodes of one plan still in play, in list order. The joins below only
// ever take nodes out of play (quantity 0), so walking these instead of the
// whole list, with the same check at each step, visits the same pairs in the
// same order: a plan's joins no longer cost a walk of every plan's nodes.
std::vector<TPlanNode*> PlanNodesInPlay(TPlanNode* list, std::int64_t planKey) {
  std::vector<TPlanNode*> nodes;
  for (TPlanNode* n = list; n; n = n->Next)
    if (InPlay(n, planKey)) nodes.push_back(n);
  return nodes;
}

// A piece or a cut in play of the plan (the plan's own, gathered once), other
// than a and b, lies on the net rectangle from (x1, y1) to (x2, y2). Two
// pieces of one cut line hold between them, where they do not meet, the cut
// that crosses their line (or, with a blade wider than a piece, the piece);
// joined over it they would cover that cut, and its place would be counted
// twice. They stay two cuts then.
bool PartBetween(const std::vector<TPlanNode*>& pieces, const std::vector<TPlanNode*>& cuts, const TPlanNode* a,
                 const TPlanNode* b, TDim x1, TDim y1, TDim x2, TDim y2) {
  if (x1 >= x2 || y1 >= y2) return false;  // they meet: nothing between
  const auto on = [&](const TPlanNode* n) {
    return n->X < x2 && n->X + n->NetL > x1 && n->Y < y2 && n->Y + n->NetW > y1;
  };
  for (const TPlanNode* n : pieces)
    if (on(n)) return true;
  for (const TPlanNode* n : cuts)
    if (n != a && n != b && n->Qty > 0 && on(n)) return true;
  return false;
}

}  // namespace

// ---- Merging

namespace {

using PlanNodeList = std::vector<TPlanNode*>;

// The cut of the plan (among its cuts, in list order) at x that runs along
// [y, y + d] from one of its ends.
bool ConsumeVerticalCutOf(const PlanNodeList& cuts, std::int64_t planKey, TDim x, TDim y, TDim d) {
  const TDim kerf = gSysParams.Kerf;
  for (TPlanNode* c : cuts) {
    if (!InPlay(c, planKey) || c->X != x || c->NetL > kerf) continue;
    if (c->Y != y && c->Y + c->NetW != y + d) continue;
    c->W -= d + kerf;
    c->NetW = c->W - kerf;
    if (c->NetW <= 0) {
      c->Qty = 0;
    } else if (c->Y == y) {
      c->Y += d + kerf;
    }
    return true;
  }
  return false;
}

bool ConsumeHorizontalCutOf(const PlanNodeList& cuts, std::int64_t planKey, TDim x, TDim y, TDim d) {
  const TDim kerf = gSysParams.Kerf;
  for (TPlanNode* c : cuts) {
    if (!InPlay(c, planKey) || c->Y != y || c->NetW > kerf) continue;
    if (c->X != x && c->X + c->NetL != x + d) continue;
    c->L -= d + kerf;
    c->NetL = c->L - kerf;
    if (c->NetL <= 0) {
      c->Qty = 0;
    } else if (c->X == x) {
      c->X += d + kerf;
    }
    return true;
  }
  return false;
}

// The joins of MergePlanRects over the plan's nodes of the list (list order;
// nodes out of play are passed over), its placed pieces (cut list) and its
// cuts (other lists); true when any joined. Nothing is purged here.
bool JoinPlanRects(const PlanNodeList& nodes, const PlanNodeList& pieces, const PlanNodeList& cuts, bool isCutList,
                   std::int64_t planKey) {
  const TDim kerf = gSysParams.Kerf;
  bool any = false;
  // s starts where r ends, kerf included.
  for (bool joined = true; joined;) {
    joined = false;
    for (TPlanNode* r : nodes) {
      if (!InPlay(r, planKey)) continue;
      for (TPlanNode* s : nodes) {
        if (s == r || !InPlay(s, planKey)) continue;
        if (s->W != r->W || s->Qty != r->Qty || s->Y != r->Y || s->X != r->X + r->L) continue;
        if (isCutList && PartBetween(pieces, nodes, r, s, r->X + r->NetL, r->Y, s->X, r->Y + r->NetW)) continue;
        if (!isCutList && !ConsumeVerticalCutOf(cuts, planKey, s->X - kerf, s->Y, s->NetW)) continue;
        r->L += s->L;
        r->NetL += s->NetL + kerf;
        s->Qty = 0;
        joined = any = true;
      }
    }
  }

  for (bool joined = true; joined;) {
    joined = false;
    for (TPlanNode* r : nodes) {
      if (!InPlay(r, planKey)) continue;
      for (TPlanNode* s : nodes) {
        if (s == r || !InPlay(s, planKey)) continue;
        if (s->L != r->L || s->Qty != r->Qty || s->X != r->X || s->Y != r->Y + r->W) continue;
        if (isCutList && PartBetween(pieces, nodes, r, s, r->X, r->Y + r->NetW, r->X + r->NetL, s->Y)) continue;
        if (!isCutList && !ConsumeHorizontalCutOf(cuts, planKey, s->X, s->Y - kerf, s->NetL)) continue;
        r->W += s->W;
        r->NetW += s->NetW + kerf;
        s->Qty = 0;
        joined = any = true;
      }
    }
  }
  return any;
}

// The joins of MergeOverlappingCuts over the plan's cuts and placed pieces;
// true when any joined. Nothing is purged here.
bool JoinOverlappingCuts(const PlanNodeList& cuts, const PlanNodeList& pieces, std::int64_t planKey) {
  const TDim kerf = gSysParams.Kerf;
  bool any = false;
  for (bool joined = true; joined;) {
    joined = false;
    for (TPlanNode* p : cuts) {
      if (!InPlay(p, planKey)) continue;
      for (TPlanNode* q : cuts) {
        if (q == p || !InPlay(q, planKey)) continue;
        if (q->W != p->W || q->Qty != p->Qty || q->Y != p->Y || !SpansMeet(p->X, p->L, q->X, q->L)) continue;
        const TDim start = MinDim(p->X, q->X);
        const TDim end = MaxDim(p->X + p->L, q->X + q->L);
        if (PartBetween(pieces, cuts, p, q, MinDim(p->X + p->NetL, q->X + q->NetL), p->Y,
                        MaxDim(p->X, q->X), p->Y + p->NetW))
          continue;
        p->X = start;
        p->L = end - start;
        p->NetL = p->L - kerf;
        q->Qty = 0;
        joined = any = true;
      }
    }
  }

  for (bool joined = true; joined;) {
    joined = false;
    for (TPlanNode* p : cuts) {
      if (!InPlay(p, planKey)) continue;
      for (TPlanNode* q : cuts) {
        if (q == p || !InPlay(q, planKey)) continue;
        if (q->L != p->L || q->Qty != p->Qty || q->X != p->X || !SpansMeet(p->Y, p->W, q->Y, q->W)) continue;
        const TDim start = MinDim(p->Y, q->Y);
        const TDim end = MaxDim(p->Y + p->W, q->Y + q->W);
        if (PartBetween(pieces, cuts, p, q, p->X, MinDim(p->Y + p->NetW, q->Y + q->NetW), p->X + p->NetL,
                        MaxDim(p->Y, q->Y)))
          continue;
        p->Y = start;
        p->W = end - start;
        p->NetW = p->W - kerf;
        q->Qty = 0;
        joined = any = true;
      }
    }
  }
  return any;
}

// The joins of one plan, each list purged after them.
void MergeOnePlan(std::int64_t key, bool numbering) {
  MergeOverlappingCuts(key);
  // Joining leftovers shortens the cuts between them, which would spoil
  // the cuts the machine is to number.
  if (!numbering) {
    MergePlanRects(gListe.ScrapList, false, key);
    MergePlanRects(gListe.FreePanelList, false, key);
  }
  MergePlanRects(gListe.CutList, true, key);
}

// The nodes in play of each plan, in list order, from one walk of the list.
std::unordered_map<std::int64_t, PlanNodeList> NodesInPlayByPlan(TPlanNode* list) {
  std::unordered_map<std::int64_t, PlanNodeList> plans;
  for (TPlanNode* n = list; n; n = n->Next)
    if (n->Qty > 0) plans[n->PlanKey].push_back(n);
  return plans;
}

}  // namespace

// A job of thousands of plans must not walk every list for each plan: the
// first plan is merged on its own, with its purges, and the later ones on
// their own nodes gathered once, the lists purged once at the end. A plan's
// joins touch only its own nodes, so each later plan finds its nodes as the
// purges after every plan would leave them: none only a kerf wide (the first
// plan's purges took those away), and, once a join of leftovers of that list
// purged the list, none of no size.
void MergeAdjacentPlanNodes() {
  gOtzVal.PlanCount = CountNodes(gListe.UsedPanelList);
  const bool numbering = IsCutNumbering();
  std::vector<std::int64_t> keys;
  for (const TPlanNode* n = gListe.UsedPanelList; n && static_cast<std::int64_t>(keys.size()) < gOtzVal.PlanCount;
       n = n->Next)
    keys.push_back(n->PlanKey);
  if (!keys.empty()) MergeOnePlan(keys.front(), numbering);
  if (keys.size() > 1) {
    auto cuts = NodesInPlayByPlan(gListe.CutList);
    const auto pieces = NodesInPlayByPlan(gListe.PlacedPieceList);
    struct Leftovers {
      TPlanNode*& list;
      std::unordered_map<std::int64_t, PlanNodeList> plans;
      bool zeroPurged = false;
    };
    std::vector<Leftovers> leftovers;
    if (!numbering) {
      leftovers.push_back({gListe.ScrapList, NodesInPlayByPlan(gListe.ScrapList)});
      leftovers.push_back({gListe.FreePanelList, NodesInPlayByPlan(gListe.FreePanelList)});
    }
    const PlanNodeList none;
    const auto of = [](const auto& plans, std::int64_t key) -> const PlanNodeList* {
      const auto it = plans.find(key);
      return it == plans.end() ? nullptr : &it->second;
    };
    for (std::size_t i = 1; i < keys.size(); ++i) {
      const std::int64_t key = keys[i];
      const PlanNodeList* planCuts = of(cuts, key);
      const PlanNodeList* planPieces = of(pieces, key);
      const PlanNodeList& c = planCuts ? *planCuts : none;
      const PlanNodeList& p = planPieces ? *planPieces : none;
      JoinOverlappingCuts(c, p, key);
      for (Leftovers& l : leftovers) {
        const PlanNodeList* found = of(l.plans, key);
        if (!found) continue;
        PlanNodeList nodes = *found;
        if (l.zeroPurged)
          std::erase_if(nodes, [](const TPlanNode* n) { return n->NetL <= 0 || n->NetW <= 0; });
        if (JoinPlanRects(nodes, none, c, false, key)) l.zeroPurged = true;
      }
      JoinPlanRects(c, p, none, true, key);
    }
    PurgeKerfOnlyNodes(gListe.CutList);
    for (Leftovers& l : leftovers) {
      if (l.zeroPurged) PurgeZeroSizeOrQtyNodes(l.list);
      PurgeKerfOnlyNodes(l.list);
    }
  }
  if (numbering) SequencePlanCuts(false, -1);
}

void MergePlanRects(TPlanNode*& list, bool isCutList, std::int64_t planKey) {
  const PlanNodeList nodes = PlanNodesInPlay(list, planKey);
  const PlanNodeList pieces = isCutList ? PlanNodesInPlay(gListe.PlacedPieceList, planKey) : PlanNodeList();
  const PlanNodeList cuts = isCutList ? PlanNodeList() : PlanNodesInPlay(gListe.CutList, planKey);
  const bool any = JoinPlanRects(nodes, pieces, cuts, isCutList, planKey);
  if (any && !isCutList) PurgeZeroSizeOrQtyNodes(list);
  // Also when nothing joined here: the leftovers joined before may have used
  // up a cut of this list, which must not stay behind with no quantity.
  PurgeKerfOnlyNodes(list);
}

void MergeOverlappingCuts(std::int64_t planKey) {
  const PlanNodeList cuts = PlanNodesInPlay(gListe.CutList, planKey);
  const PlanNodeList pieces = PlanNodesInPlay(gListe.PlacedPieceList, planKey);
  if (JoinOverlappingCuts(cuts, pieces, planKey)) PurgeKerfOnlyNodes(gListe.CutList);
}

bool ConsumeVerticalCut(std::int64_t planKey, TDim x, TDim y, TDim d) {
  return ConsumeVerticalCutOf(PlanNodesInPlay(gListe.CutList, planKey), planKey, x, y, d);
}

bool ConsumeHorizontalCut(std::int64_t planKey, TDim x, TDim y, TDim d) {
  return ConsumeHorizontalCutOf(PlanNodesInPlay(gListe.CutList, planKey), planKey, x, y, d);
}

// ---- Remnant limits

void LoadItemLimits(const TPlanNode* panel) {
  const rProdIniz* r = panel ? FindItemRecord(gListe.PanelItemList, panel->ItemId) : nullptr;
  if (!r || r->rmLarg <= 0) {
    ResetRemnantLimits();
    return;
  }
  gOtzVal.CurRemnantMinW = r->rmLarg;
  gOtzVal.CurRemnantMinH = r->rmAltz;
  gOtzVal.CurRemnantMinArea = r->rmArea;
  gOtzVal.CurRemnantMinSide = r->rmMinD;
  gOtzVal.CurRemnantAreaRule = r->rmArea > 0;
}

bool IsBelowRemnantLimits(const TPlanNode* node) {
  if (!node) return false;
  if (gElenchi.ItemLimitsFound) LoadItemLimits(node);
  const auto& v = gOtzVal;
  if (gGlobal.LinearMode) return node->NetL < v.CurRemnantMinW;
  if (node->NetL >= v.CurRemnantMinW && node->NetW >= v.CurRemnantMinH) return false;
  // A narrow but large enough leftover is still worth keeping.
  if (v.CurRemnantAreaRule && node->NetL >= v.CurRemnantMinSide && node->NetW >= v.CurRemnantMinSide &&
      node->NetL * node->NetW >= v.CurRemnantMinArea)
    return false;
  return true;
}

void ReclassifyRemnants(bool toScrap) {
  if (toScrap) {
    // Untouched stock (plan key 0) stays whatever its size.
    for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
      if (n->PlanKey > 0 && IsBelowRemnantLimits(n)) {
        CopyNode(gListe.ScrapList, n, kSortNone);
        n->Qty = 0;
      }
    }
  } else {
    // Thousands of offcuts go back in order without a walk of the list each.
    const TSortedInsertScope index(gListe.FreePanelList);
    for (TPlanNode* n = gListe.ScrapList; n; n = n->Next) {
      if (!IsBelowRemnantLimits(n)) {
        CopyNode(gListe.FreePanelList, n, kSortPanels);
        n->Qty = 0;
      }
    }
  }
  PurgeZeroSizeOrQtyNodes(gListe.FreePanelList);
  PurgeZeroSizeOrQtyNodes(gListe.ScrapList);
}

// ---- Small helpers

bool IsNotGreater(std::int64_t a, std::int64_t b) { return a <= b; }
TDim MinDim(TDim a, TDim b) { return a < b ? a : b; }
TDim MaxDim(TDim a, TDim b) { return a > b ? a : b; }

void SwapNodeContents(TPlanNode& a, TPlanNode& b) {
  std::swap(a, b);
  std::swap(a.Next, b.Next);
  std::swap(a.Prev, b.Prev);
}

void InsertSortedCut(std::vector<TPlanNode*>& refs, TPlanNode* cut, bool horizontal) {
  const auto at = [horizontal](const TPlanNode* c) { return horizontal ? c->Y : c->X; };
  auto it = refs.begin();
  while (it != refs.end() && at(*it) < at(cut)) ++it;
  refs.insert(it, cut);
}

}  // namespace talvem
