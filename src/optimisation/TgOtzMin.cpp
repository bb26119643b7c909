#include "optimisation/TgOtzMin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgMessag.h"
#include "optimisation/TgElenchi.h"
#include "optimisation/TgListe_Query.h"
#include "optimisation/TgOtzVal.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

constexpr std::int64_t kWorkPerStep = 3;
constexpr double kSecondsPerDay = 86400;
// With the random choice a better strip is refused when the draw from 0..99
// is 30 or below.
constexpr std::int64_t kBestPieceDraw = 100;
constexpr std::int64_t kBestPieceRefused = 30;
constexpr double kExcluded = -1.0;

// A cut limit of the run that is not above the kerf limits nothing.
bool LimitApplies(TDim limit) { return limit > gSysParams.Kerf; }
TDim CapAtLimit(TDim size, TDim limit) { return LimitApplies(limit) && size > limit ? limit : size; }

// A piece of no size would divide by zero and place nothing: it fits nowhere.
bool HasSize(const TPlanNode& piece) { return piece.L > 0 && piece.W > 0 && piece.NetL > 0 && piece.NetW > 0; }

// The work fields of a piece during a step: value of its strip along the
// length (X) and along the width (Y), 0 when not offered, and its count.
void SetStripValues(TPlanNode& piece, std::int64_t alongLength, std::int64_t alongWidth, std::int64_t count) {
  piece.X = alongLength;
  piece.Y = alongWidth;
  piece.PlanKey = count;
}

// One piece of OrderPieceList with a size, as the step scan reads it. Sizes
// and material stay fixed during a run; the quantity is read from the node.
struct PieceRow {
  TDim L = 0;
  TDim W = 0;
  std::int64_t MatId = 0;
  TPlanNode* Node = nullptr;
};

// Kept for one RunStandardOtz. The run alone changes OrderPieceList while it
// lasts, and only by deleting finished pieces, so the table stays in list
// order. After every step only the pieces offered strips in that step carry
// strip values: the next step clears just those instead of the whole list.
struct TgOtzMinState {
  bool RunActive = false;
  bool WholeListCleared = false;  // the run's first step cleared every piece
  std::vector<PieceRow> Pieces;
  std::vector<TPlanNode*> Offered;  // in list order
};
TALVEM_UNIT_STATE(TgOtzMinState, gOtzMin);

// Sets the run's table up from OrderPieceList and drops it at the end, also
// when the run ends by an exception.
class StdRunScope {
 public:
  StdRunScope() {
    auto& s = gOtzMin;
    s.RunActive = true;
    s.WholeListCleared = false;
    s.Pieces.clear();
    s.Offered.clear();
    for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
      if (HasSize(*n)) s.Pieces.push_back({n->L, n->W, n->MatId, n});
    }
  }
  ~StdRunScope() {
    auto& s = gOtzMin;
    s.RunActive = false;
    s.Pieces.clear();
    s.Offered.clear();
  }
  StdRunScope(const StdRunScope&) = delete;
  StdRunScope& operator=(const StdRunScope&) = delete;
};

// A finished piece leaves OrderPieceList: it leaves the run's table too.
void ForgetPiece(const TPlanNode* piece) {
  auto& s = gOtzMin;
  if (!s.RunActive) return;
  const auto row = std::find_if(s.Pieces.begin(), s.Pieces.end(), [piece](const PieceRow& r) { return r.Node == piece; });
  if (row != s.Pieces.end()) s.Pieces.erase(row);
  const auto off = std::find(s.Offered.begin(), s.Offered.end(), piece);
  if (off != s.Offered.end()) s.Offered.erase(off);
}

struct StripChoice {
  TPlanNode* best = nullptr;
  std::int64_t value = 0;
  void SetBestPiece(TPlanNode* piece, std::int64_t v) {
    best = piece;
    value = v;
  }
};

// The strips a piece that fits the usable area offers on this panel.
void OfferStrips(TPlanNode& p, TDim usableL, TDim usableW) {
  const std::int64_t a = p.L * p.W;
  const std::int64_t q = p.Qty;
  if (q == 1) {
    SetStripValues(p, a, a, 1);
    return;
  }
  std::int64_t nL = usableL / p.L;
  std::int64_t nW = usableW / p.W;
  if (gOtzVal.RunRandomStripCounts) {
    nL = RandomizeCount(nL);
    nW = RandomizeCount(nW);
  }
  const bool priority = gGlobal.PanelMode && gSysParams.CutPriority >= 1;
  const bool alongLength = priority ? gSysParams.CutPriority == 1 : nL >= nW;
  if (alongLength) {
    if (q >= nL) {
      SetStripValues(p, nL * a, 0, nL);
    } else if (q > nW) {
      SetStripValues(p, q * a, 0, q);
    } else {
      SetStripValues(p, q * a, q * a, q);
    }
  } else {
    if (q >= nW) {
      SetStripValues(p, 0, nW * a, nW);
    } else if (q > nL) {
      SetStripValues(p, 0, q * a, q);
    } else {
      SetStripValues(p, q * a, q * a, q);
    }
  }
}

// The piece whose strip places the most area; ties go to the shorter strip
// along the length and to the shorter piece along the width. With the random
// choice a better value is taken only 69 times in 100 (always the first one)
// and ties are never taken.
// Only the pieces offered strips can win: every other piece has no value.
TPlanNode* ChooseBestPiece(const std::vector<TPlanNode*>& offered) {
  StripChoice c;
  if (gOtzVal.StopRequested) return nullptr;
  const bool random = gOtzVal.RunRandomBestPiece;
  for (TPlanNode* n : offered) {
    if (!IsPieceStillNeeded(n)) continue;
    if (random) {
      if (n->X > c.value) {
        const std::int64_t draw = Random(kBestPieceDraw);
        if (draw > kBestPieceRefused || c.value == 0) c.SetBestPiece(n, n->X);
      }
      if (n->Y > c.value) {
        const std::int64_t draw = Random(kBestPieceDraw);
        if (draw > kBestPieceRefused || c.value == 0) c.SetBestPiece(n, n->Y);
      }
    } else {
      if (n->X > c.value) {
        c.SetBestPiece(n, n->X);
      } else if (n->X == c.value && c.best && n->PlanKey < c.best->PlanKey) {
        c.SetBestPiece(n, n->X);
      }
      if (n->Y > c.value) {
        c.SetBestPiece(n, n->Y);
      } else if (n->Y == c.value && c.best && n->L < c.best->L) {
        c.SetBestPiece(n, n->Y);
      }
    }
  }
  return c.best;
}

std::string ProgressText(double elapsed) {
  const auto& v = gOtzVal;
  return "Std: " + v.OtzKindText + Translate("Iterazione") + "=" + FormatIterations() + FormatIterationLimit() + "   " +
         Translate("Tempo") + "=" + TimeOfDayText(elapsed) + "\r" + v.OtzImproveMsg + "\r" + v.OtzStatusLine +
         v.OtzStatusExtra + "\r" + v.OtzStatusKind + v.OtzStatusDebug;
}

// About once a second of work (the rate is measured each time): keeps the
// window alive, shows the progress and applies the time limit.
void ReportProgress() {
  auto& v = gOtzVal;
  PumpEventsNow();
  const double elapsed = RunClockDays() - v.RunStartTime;
  const double seconds = elapsed * kSecondsPerDay;
  v.IterationsPerSecond =
      UnitsToNextCheck(seconds != 0 ? std::nearbyint(std::fabs(v.IterationCounter / seconds)) : 0);
  v.NextProgressAt = v.IterationCounter + v.IterationsPerSecond;
  if (!gSysParams.MinimiseWhileRunning)
    UpdateWaitProgress(ProgressText(elapsed), v.IterationCounter, v.OtzProgressTotal);
  NoteEventsHandled();
  if (elapsed >= v.MaxRunTime) {
    v.StopRequested = true;
    v.TimeLimitReached = true;
    v.RunStartTime = elapsed;  // from here on the elapsed time, which the driver keeps
  }
}

// A cut of the plan, carrying the values of the piece it frees.
void AddCut(const TPlanNode& panel, const TPlanNode& piece, TDim x, TDim y, TDim l, TDim w) {
  AddNode(gListe.CutList, kSortCut, l, w, panel.ItemId, 1, panel.PlanKey, x, y, panel.MatId, piece.Aux2, piece.Aux1,
          piece.Colour);
}

void AddRemnant(const TPlanNode& panel, TDim x, TDim y, TDim l, TDim w) {
  AddPanelNode(false, l, w, panel.ItemId, panel.PlanKey, x, y, panel.MatId, panel.Aux2, panel.Aux1);
}

// Lays the chosen strip in the panel's corner, closes it with the two
// guillotine cuts and gives the two remnants back to FreePanelList.
void PlaceStrip(TPlanNode& panel, TPlanNode& best, bool freshPlan) {
  const std::int64_t count = best.PlanKey;
  TPlanNode* twin = best.TwinState > 0 ? best.Twin : nullptr;
  best.Qty -= count;
  if (twin) twin->Qty -= count;

  const TDim kerf = gSysParams.Kerf;
  const TDim kerf2 = GetDoubleKerf();
  const TDim pL = best.L;
  const TDim pW = best.W;
  const bool alongWidth = best.X < best.Y;
  const TDim sL = alongWidth ? pL : count * pL;
  const TDim sW = alongWidth ? count * pW : pW;
  const TDim x0 = panel.X;
  const TDim y0 = panel.Y;

  const std::int64_t itemId = AbsItemId(best.ItemId);
  for (std::int64_t i = 0; i < count; ++i) {
    const TDim x = alongWidth ? x0 : x0 + i * pL;
    const TDim y = alongWidth ? y0 + i * pW : y0;
    AddNode(gListe.PlacedPieceList, kSortNone, pL, pW, itemId, 1, panel.PlanKey, x, y, panel.MatId, best.Aux2,
            best.Aux1, best.Colour);
  }
  for (std::int64_t i = 1; i < count; ++i) {
    if (alongWidth) {
      AddCut(panel, best, x0, y0 + i * pW, pL, kerf2);
    } else {
      AddCut(panel, best, x0 + i * pL, y0, kerf2, pW);
    }
  }

  bool crossFirst;
  if (gGlobal.PanelMode && gSysParams.CutPriority >= 1) {
    crossFirst = gSysParams.CutPriority == 2;
  } else {
    crossFirst = panel.W - sW <= panel.L - sL || (LimitApplies(gOtzVal.UsableMaxX) && panel.L > gOtzVal.UsableMaxX);
  }

  // A closing cut inside the panel is a whole cut wide; near the far edge it
  // is only what is left of the panel. A strip that reaches the far end needs
  // no cross cut, while one that fills the width exactly still gets a long
  // cut one kerf thick at the edge.
  TDim crossThick = 0;
  bool crossCut = false;
  if (panel.NetL >= sL) {
    crossThick = kerf2;
    crossCut = true;
  } else if (panel.L > sL) {
    crossThick = panel.L + kerf - sL;
    crossCut = crossThick > 0;
  }
  TDim longThick = 0;
  bool longCut = false;
  if (panel.NetW >= sW) {
    longThick = kerf2;
    longCut = true;
  } else if (panel.W >= sW) {
    longThick = panel.W + kerf - sW;
    longCut = longThick > 0;
  }

  if (crossFirst) {
    if (crossCut) AddCut(panel, best, x0 + sL, y0, crossThick, panel.W);
    if (longCut) AddCut(panel, best, x0, y0 + sW, sL, longThick);
    AddRemnant(panel, x0 + sL, y0, panel.L - sL, panel.W);
    AddRemnant(panel, x0, y0 + sW, sL, panel.W - sW);
  } else {
    if (longCut) AddCut(panel, best, x0, y0 + sW, panel.L, longThick);
    if (crossCut) AddCut(panel, best, x0 + sL, y0, crossThick, sW);
    AddRemnant(panel, x0 + sL, y0, panel.L - sL, sW);
    AddRemnant(panel, x0, y0 + sW, panel.L, panel.W - sW);
  }

  if (freshPlan) CopyNode(gListe.UsedPanelList, &panel, kSortNone);
  --panel.Qty;
  if (best.Qty <= 0) {
    TPlanNode* done = &best;
    if (twin) {
      ForgetPiece(twin);
      DeleteNode(gListe.OrderPieceList, twin);
    }
    ForgetPiece(done);
    DeleteNode(gListe.OrderPieceList, done);
  }
}

}  // namespace

std::int64_t RandomizeCount(std::int64_t n) {
  if (n < 2) return n;
  const auto r = static_cast<std::int64_t>(std::nearbyint(1.5 * static_cast<double>(n)));
  const std::int64_t draw = Random(r);
  if (draw < 1) return 1;
  return draw > n ? n : draw;
}

bool CutPanelStd(TPlanNode* panel) {
  gOtzVal.IterationCounter += kWorkPerStep;
  if (!panel) return false;

  const bool freshPlan = panel->PlanKey <= 0;
  if (freshPlan) panel->PlanKey = NextPlanKey();

  const TDim usableL = CapAtLimit(panel->L, gOtzVal.UsableMaxX);
  const TDim usableW = CapAtLimit(panel->W, gOtzVal.UsableMaxY);
  const std::int64_t matId = panel->MatId;

  // The values of the last step go, then every piece of the material that
  // still has pieces and fits offers its strips, in list order.
  auto& s = gOtzMin;
  std::vector<TPlanNode*> ownOffered;
  std::vector<TPlanNode*>& offered = s.RunActive ? s.Offered : ownOffered;
  if (s.RunActive && s.WholeListCleared) {
    for (TPlanNode* n : offered) SetStripValues(*n, 0, 0, 0);
    offered.clear();
    for (const PieceRow& r : s.Pieces) {
      if (r.MatId == matId && r.L <= usableL && r.W <= usableW && r.Node->Qty > 0) {
        OfferStrips(*r.Node, usableL, usableW);
        offered.push_back(r.Node);
      }
    }
  } else {
    offered.clear();
    for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
      SetStripValues(*n, 0, 0, 0);
      if (n->MatId == matId && n->Qty > 0 && n->L <= usableL && n->W <= usableW && HasSize(*n)) {
        OfferStrips(*n, usableL, usableW);
        offered.push_back(n);
      }
    }
    s.WholeListCleared = s.RunActive;
  }

  TPlanNode* best = ChooseBestPiece(offered);

  if (gOtzVal.IterationCounter >= gOtzVal.NextProgressAt && !gOtzVal.StopRequested) {
    ReportProgress();
  } else {
    PumpEventsIfDue(kWorkPerStep);
  }

  if (!best || best->PlanKey <= 0) return false;
  PlaceStrip(*panel, *best, freshPlan);
  return true;
}

void RunStandardOtz() {
  gOtzVal.StopRequested = false;
  const StdRunScope scope;
  const TSortedInsertScope panelIndex(gListe.FreePanelList);
  TPlanNode* piece = GetNextPieceToPlace();
  while (piece) {
    TPlanNode* panel = HasSize(*piece) ? TakeStockPanel(piece->MatId, piece->L, piece->W) : nullptr;
    if (!panel) {
      piece->SortKey = kExcluded;
    } else if (!CutPanelStd(panel)) {
      ExcludeNode(gListe.FreePanelList, panel);
    }
    if (gOtzVal.StopRequested) break;
    piece = GetNextPieceToPlace();
  }
  if (gOtzVal.TimeLimitReached) {
    ShowMsgTrDetail("Raggiunto il tempo massimo di elaborazione ", TimeOfDayText(gOtzVal.MaxRunTime));
  }
}

}  // namespace talvem
