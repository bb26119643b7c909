// The Elaborata engine loop: a panel for each piece, the search of the panel
// and the replay of its best pattern into placed pieces, cuts and scrap.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "optimisation/TgOtzMax.h"

namespace talvem {
namespace {

constexpr double kMinCoverage = 30;
constexpr double kMaxCoverage = 100;

// The token from pos to the next "|" (or to the end); pos moves past it.
std::string_view NextToken(const std::string& h, std::size_t& pos) {
  const std::size_t bar = h.find('|', pos);
  const std::size_t end = bar == std::string::npos ? h.size() : bar;
  const std::string_view token(h.data() + pos, end - pos);
  pos = bar == std::string::npos ? h.size() : bar + 1;
  return token;
}

std::int64_t IdOfToken(std::string_view token) {
  std::int64_t id = 0;
  const auto r = std::from_chars(token.data(), token.data() + token.size(), id);
  return r.ec == std::errc() && r.ptr == token.data() + token.size() ? id : 0;
}

bool IsCandidatePanel(const TPlanNode& n, std::int64_t matId, TDim l, TDim w) {
  return !(n.SortKey < 0) && n.Qty > 0 && n.MatId == matId && n.L >= l && (!gGlobal.PanelMode || n.W >= w);
}

// One candidate of kind 2: the panel is searched whole and kept when it
// leaves less waste than the best so far.
void TryPanelElb(TPlanNode* candidate, std::string& history, std::int64_t& bestWaste, TPlanNode*& best,
                 bool& reached) {
  InitPanelSearch(candidate);
  std::string own;
  bool report = false;
  const std::int64_t area = FillRectElb(own, "|", report, candidate->MatId, candidate->L, candidate->W, 0);
  const std::int64_t gross = candidate->L * candidate->W;
  const std::int64_t waste = gross - area;
  if (waste < bestWaste) {
    bestWaste = waste;
    best = candidate;
    reached = std::nearbyint(static_cast<double>(gross) * gOtzMax.ElbCoverageFactor) <= static_cast<double>(area);
    history = gOtzMax.ElbBestHistory;
  }
}

// A cut along a far side of the piece takes what lies between the piece and
// that side of its rectangle, at most one blade: the blade's full width where
// there is room for it; where less is left, only that sliver, since the cut
// or edge that bounds the rectangle lies just beyond it; and nothing where
// the piece reaches the side, whose cut is already there. So no cut of a plan
// covers another, and no sliver is left out of every part. net is the cut's
// net size along the piece's side; the position is where its blade begins.
void AddCut(const TPlanNode& panel, const TPlanNode& piece, TDim x, TDim y, TDim net, TDim room, bool across) {
  const TDim kerf = gSysParams.Kerf;
  if (room <= 0) return;
  const TDim width = std::min(kerf, room);
  TPlanNode* c = across ? AddNode(gListe.CutList, kSortCut, width + kerf, net + kerf, panel.ItemId, 1, panel.PlanKey,
                                  x, y, panel.MatId, piece.Aux2, piece.Aux1, piece.Colour)
                        : AddNode(gListe.CutList, kSortCut, net + kerf, width + kerf, panel.ItemId, 1, panel.PlanKey,
                                  x, y, panel.MatId, piece.Aux2, piece.Aux1, piece.Colour);
  // The blade begins one kerf before the piece's gross end, whatever the
  // cut's sizes (a cut no longer than one kerf is thin both ways).
  c->X = across ? x - kerf : x;
  c->Y = across ? y : y - kerf;
}

void DecodeRect(TPlanNode& panel, const std::string& h, std::size_t& pos, TDim l, TDim w, TDim x, TDim y) {
  TPlanNode* piece = nullptr;
  if (pos < h.size()) piece = FindNodeByItem(gListe.OrderPieceList, IdOfToken(NextToken(h, pos)));
  if (!piece) {
    AddPanelNode(true, l, w, panel.ItemId, panel.PlanKey, x, y, panel.MatId, panel.Aux2, panel.Aux1);
    return;
  }
  --piece->Qty;
  if (piece->TwinState > 0 && piece->Twin) --piece->Twin->Qty;
  const TDim pL = piece->L;
  const TDim pW = piece->W;
  AddNode(gListe.PlacedPieceList, kSortNone, pL, pW, AbsItemId(piece->ItemId), 1, panel.PlanKey, x, y, panel.MatId,
          piece->Aux2, piece->Aux1, piece->Colour);

  const std::string_view order = pos < h.size() ? NextToken(h, pos) : std::string_view();
  const TDim kerf = gSysParams.Kerf;
  if (order == "o") {
    AddCut(panel, *piece, x + pL, y, pW - kerf, l - pL, true);
    AddCut(panel, *piece, x, y + pW, l - kerf, w - pW, false);
    DecodeRect(panel, h, pos, l - pL, pW, x + pL, y);
    DecodeRect(panel, h, pos, l, w - pW, x, y + pW);
  } else if (order == "v") {
    AddCut(panel, *piece, x + pL, y, w - kerf, l - pL, true);
    AddCut(panel, *piece, x, y + pW, pL - kerf, w - pW, false);
    DecodeRect(panel, h, pos, pL, w - pW, x, y + pW);
    DecodeRect(panel, h, pos, l - pL, w, x + pL, y);
  }
}

// Pieces of no positive size never fit: they stay on order, unproduced.
void ExcludeSizelessPieces() {
  for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
    if (n->L <= 0 || n->W <= 0 || n->NetL <= 0 || n->NetW <= 0) n->SortKey = -1.0;
  }
}

// The pieces whose quantity is used up leave the order; every other piece
// stays, so that what was not produced is listed.
void PurgeUsedUpPieces() {
  TPlanNode* n = gListe.OrderPieceList;
  while (n) {
    TPlanNode* next = n->Next;
    if (n->Qty <= 0) DeleteNode(gListe.OrderPieceList, n);
    n = next;
  }
}

}  // namespace

void InitElaborataOtz() {
  gSysParams.Coverage = std::clamp(gSysParams.Coverage, kMinCoverage, kMaxCoverage);
  gOtzMax.ElbCoverageFactor = gSysParams.Coverage / 100;
  DeleteVisDebugFile();
  gOtzMax.StopPanel = false;
  gOtzVal.StopRequested = false;
  gOtzMax.ElbLastImproveCount = 0;
  gOtzMax.ElbPanelCount = 0;
}

void RunElaborataOtz(double trialLimit) {
  TgOtzValState& ov = gOtzVal;
  const double savedTrialLimit = ov.EngineTrialLimit;
  ov.EngineTrialLimit = trialLimit;
  InitElaborataOtz();
  ExcludeSizelessPieces();

  std::string history;
  do {
    TPlanNode* piece = GetNextPieceToPlace();
    if (!piece) break;
    TPlanNode* panel = ChoosePanelElb(history, piece->MatId, piece->L, piece->W);
    if (!panel) {
      piece->SortKey = -1.0;
    } else if (!CutPanelElb(panel, history)) {
      panel->SortKey = -1.0;
    } else if (gSysParams.EqualPlansPriority) {
      RepeatPlanOnSamePanels(panel);
    }
  } while (GetNextPieceToPlace() && !ov.StopRequested);

  if (ov.TimeLimitReached) {
    ShowMsgTrDetail("Raggiunto il tempo massimo di elaborazione ", TimeOfDayText(ov.MaxRunTime));
  }
  ov.EngineTrialLimit = savedTrialLimit;
}

TPlanNode* ChoosePanelElb(std::string& history, std::int64_t matId, TDim l, TDim w) {
  history.clear();
  if (gOtzVal.RunOtzKind == 2) {
    int candidates = 0;
    for (const TPlanNode* n = gListe.FreePanelList; n && candidates < 2; n = n->Next) {
      if (IsCandidatePanel(*n, matId, l, w)) ++candidates;
    }
    if (candidates >= 2) {
      TgOtzMaxState& st = gOtzMax;
      GetMinSizesOfMaterial(gListe.OrderPieceList, st.ElbMinL, st.ElbMinW, st.ElbMinArea, matId);
      // Any waste beats the start value, so large panels in fine units are
      // chosen as well.
      std::int64_t bestWaste = std::numeric_limits<std::int64_t>::max();
      TPlanNode* best = nullptr;
      bool reached = false;
      for (TPlanNode* n = gListe.FreePanelList; n && !reached; n = n->Next) {
        if (IsCandidatePanel(*n, matId, l, w)) TryPanelElb(n, history, bestWaste, best, reached);
      }
      if (!best || best->Qty <= 1) return best;
      --best->Qty;
      gListe.NodeRemnantMark = best->RemnantMark;
      return AddNode(gListe.FreePanelList, kSortPanels, best->L, best->W, best->ItemId, 1, best->PlanKey, best->X,
                     best->Y, best->MatId, best->Aux2, best->Aux1, best->Colour);
    }
  }
  return TakeStockPanel(matId, l, w);
}

bool CutPanelElb(TPlanNode* panel, const std::string& history) {
  if (!panel) return false;
  const bool fresh = panel->PlanKey <= 0;
  if (fresh) panel->PlanKey = NextPlanKey();
  TgOtzMaxState& st = gOtzMax;
  InitPanelSearch(panel);
  GetMinSizesOfMaterial(gListe.OrderPieceList, st.ElbMinL, st.ElbMinW, st.ElbMinArea, panel->MatId);

  std::string h;
  bool result = true;
  if (history.empty()) {
    bool report = false;
    const std::int64_t area = FillRectElb(h, "|", report, panel->MatId, panel->L, panel->W, 0);
    // The history the root returns is used only when nothing was placed.
    result = area > 0;
    if (result) h = st.ElbBestHistory;
  } else {
    h = history;
  }
  if (!h.empty() && h.front() == '|') h.erase(0, 1);
  DecodeHistory(panel, h, panel->L, panel->W, panel->X, panel->Y);
  PurgeUsedUpPieces();

  if (fresh) {
    if (FindPlanNode(gListe.PlacedPieceList, panel->PlanKey)) {
      CopyNode(gListe.UsedPanelList, panel, kSortNone);
    } else {
      panel->PlanKey = 0;
    }
  }
  --panel->Qty;
  return result;
}

void DecodeHistory(TPlanNode* panel, std::string& history, TDim l, TDim w, TDim x, TDim y) {
  if (!panel) return;
  std::size_t pos = 0;
  DecodeRect(*panel, history, pos, l, w, x, y);
  history.erase(0, pos);
}

std::int64_t TakeHistoryInt(std::string& history) {
  std::size_t pos = 0;
  const std::int64_t id = IdOfToken(NextToken(history, pos));
  history.erase(0, pos);
  return id;
}

}  // namespace talvem
