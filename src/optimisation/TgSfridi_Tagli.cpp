// Numbering of the cuts of a plan in the order a guillotine saw makes them:
// in a region, the cuts that cross it from edge to edge are the candidates;
// the direction with more of them (horizontal on a tie) is cut first, and the
// parts between the cuts are regions of their own.
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "optimisation/TgSfridi.h"

namespace talvem {
namespace {

struct TPlanNumbering {
  const TPlanNode* Panel = nullptr;  // the plan's used panel
  int Mode = 0;                      // CutSequenceMode
  std::int64_t Counter = 0;
};

// Another cut of the plan lies on the net rectangle from (x1, y1) to (x2, y2).
bool OtherCutOn(const TPlanNode* c, TDim x1, TDim y1, TDim x2, TDim y2) {
  for (const TPlanNode* n = gListe.CutList; n; n = n->Next) {
    if (n == c || n->PlanKey != c->PlanKey || n->Qty <= 0) continue;
    if (n->X < x2 && n->X + n->NetL > x1 && n->Y < y2 && n->Y + n->NetW > y1) return true;
  }
  return false;
}

// The part of a cut beyond the region becomes a cut of its own when it is
// longer than two kerfs; a shorter rest stays on the cut. Between the two
// lies the blade's width of the cut that bounds the region; where no cut lies
// there (the bounding cut ends short of this one, at a sliver along the
// panel's edge) that width stays on the cut, so that no part of the plan is
// lost. The part split off keeps the cut's own width: a cut narrower than the
// blade stays as narrow.
void CutToRegion(const TPlanNumbering& nb, TPlanNode* c, bool horizontal, TDim wr, TDim hr) {
  const TDim kerf = gSysParams.Kerf;
  const TPlanNode& p = *nb.Panel;
  if (horizontal) {
    if (c->NetL <= wr) return;
    const TDim excess = c->L - wr - kerf;
    if (excess <= 2 * kerf) return;
    AddNode(gListe.CutList, kSortCut, excess, c->W, p.ItemId, 1, p.PlanKey, c->X + wr + kerf, c->Y,
            p.MatId, c->Aux2, c->Aux1, kCutUnnumbered);
    const bool bounded = OtherCutOn(c, c->X + wr, c->Y, c->X + wr + kerf, c->Y + c->NetW);
    c->NetL = bounded ? wr : wr + kerf;
    c->L = c->NetL + kerf;
  } else {
    if (c->NetW <= hr) return;
    const TDim excess = c->W - hr - kerf;
    if (excess <= 2 * kerf) return;
    AddNode(gListe.CutList, kSortCut, c->L, excess, p.ItemId, 1, p.PlanKey, c->X, c->Y + hr + kerf,
            p.MatId, c->Aux2, c->Aux1, kCutUnnumbered);
    const bool bounded = OtherCutOn(c, c->X, c->Y + hr, c->X + c->NetL, c->Y + hr + kerf);
    c->NetW = bounded ? hr : hr + kerf;
    c->W = c->NetW + kerf;
  }
}

void NumberRegion(TPlanNumbering& nb, TDim x0, TDim y0, TDim wr, TDim hr) {
  const TDim kerf = gSysParams.Kerf;
  if (wr <= kerf || hr <= kerf) return;

  // Candidates in list order: cuts not numbered yet that span the region from
  // within one kerf of its left (horizontal) or top (vertical) edge.
  std::vector<TPlanNode*> hs, vs;
  const std::int64_t key = nb.Panel->PlanKey;
  for (TPlanNode* c = gListe.CutList; c; c = c->Next) {
    if (c->PlanKey != key || c->Colour >= 0) continue;
    c->Colour = kCutUnnumbered;
    if (c->X < x0 || c->X > x0 + wr || c->Y < y0 || c->Y > y0 + hr) continue;
    if (c->L >= wr && c->X <= x0 + kerf) {
      c->Colour = kCutCandidateH;
      hs.push_back(c);
    } else if (c->W >= hr && c->Y <= y0 + kerf) {
      c->Colour = kCutCandidateV;
      vs.push_back(c);
    }
  }
  if (hs.empty() && vs.empty()) return;
  const bool horizontal = hs.size() >= vs.size();
  const std::vector<TPlanNode*>& cands = horizontal ? hs : vs;

  if (nb.Mode == 1) {
    TPlanNode* c = cands.front();
    for (TPlanNode* d : cands) {
      if (horizontal ? d->Y < c->Y : d->X < c->X) c = d;
    }
    c->Colour = ++nb.Counter;
    CutToRegion(nb, c, horizontal, wr, hr);
    if (horizontal) {
      NumberRegion(nb, x0, y0, wr, c->Y - y0);
      NumberRegion(nb, x0, c->Y + c->NetW, wr, hr - (c->Y - y0) - c->NetW);
    } else {
      NumberRegion(nb, x0, y0, c->X - x0, hr);
      NumberRegion(nb, c->X + c->NetL, y0, wr - (c->X - x0) - c->NetL, hr);
    }
    return;
  }

  std::vector<TPlanNode*> order;
  for (TPlanNode* c : cands) InsertSortedCut(order, c, horizontal);
  for (TPlanNode* c : order) c->Colour = ++nb.Counter;
  TDim start = horizontal ? y0 : x0;
  for (TPlanNode* c : order) {
    CutToRegion(nb, c, horizontal, wr, hr);
    if (horizontal) {
      NumberRegion(nb, x0, start, wr, c->Y - start);
      start = c->Y + c->NetW;
    } else {
      NumberRegion(nb, start, y0, c->X - start, hr);
      start = c->X + c->NetL;
    }
  }
  if (horizontal) {
    NumberRegion(nb, x0, start, wr, y0 + hr - start);
  } else {
    NumberRegion(nb, start, y0, x0 + wr - start, hr);
  }
}

}  // namespace

void SequencePlanCuts(bool mergeFirst, std::int64_t planIndex) {
  if (gGlobal.LinearMode) return;
  PurgeKerfOnlyNodes(gListe.CutList);
  gOtzVal.PlanCount = CountNodes(gListe.UsedPanelList);
  // UsedPanelList holds the plans newest first.
  if (planIndex < 0) {
    ResetCutMarks(-1);
    for (std::int64_t n = 1; n <= gOtzVal.PlanCount; ++n) {
      const std::int64_t key = GetPlanKeyAt(gListe.UsedPanelList, n);
      if (mergeFirst) MergePlanRects(gListe.CutList, true, key);
      MergeOverlappingCuts(key);
      NumberPlanCuts(key);
    }
  } else {
    const std::int64_t key = GetPlanKeyAt(gListe.UsedPanelList, gOtzVal.PlanCount - planIndex + 1);
    if (mergeFirst) MergePlanRects(gListe.CutList, true, key);
    MergeOverlappingCuts(key);
    ResetCutMarks(key);
    NumberPlanCuts(key);
  }
  ReportUnorderedCuts();
  SortCutsBySequence();
}

void ResetCutMarks(std::int64_t planKey) {
  std::int64_t position = 0;
  for (TPlanNode* c = gListe.CutList; c; c = c->Next) {
    if (planKey >= 0 && c->PlanKey != planKey) continue;
    c->Colour = c->Qty != 0 ? kCutUnnumbered : 0;
    c->Listed = ++position;
  }
}

void NumberPlanCuts(std::int64_t planKey) {
  const int mode = gGlobal.CutSequenceMode;
  if (mode != 1 && mode != 2) return;
  const TPlanNode* used = FindPlanNode(gListe.UsedPanelList, planKey);
  if (!used) return;
  TPlanNumbering nb;
  nb.Panel = used;
  nb.Mode = mode;
  NumberRegion(nb, 0, 0, used->NetL, used->NetW);
}

void ReportUnorderedCuts() {
  std::int64_t count = 0;
  for (TPlanNode* c = gListe.CutList; c; c = c->Next) {
    if (c->Colour < 0) c->Colour = -++count;
  }
  if (count > 0) ShowWarningTrDetail("Vi sono dei tagli non ordinati", " (" + std::to_string(count) + ")");
}

void SortCutsBySequence() {
  // Bubble sort over the node contents, so the nodes keep their places and
  // equal numbers their order; a pass stops where the last one exchanged.
  std::int64_t limit = CountNodes(gListe.CutList) - 1;
  while (limit > 0) {
    std::int64_t last = -1;
    std::int64_t i = 0;
    for (TPlanNode* p = gListe.CutList; i < limit; p = p->Next, ++i) {
      if (p->Colour > p->Next->Colour) {
        SwapNodeContents(*p, *p->Next);
        last = i;
      }
    }
    if (last < 0) break;
    limit = last;
  }
}

}  // namespace talvem
