// One pass of iterations over the engines: the lists built anew from the
// grids, one engine call, the clean-up, the score of a complete solution and
// the best kept in the temporary solution file, until a stop rule ends it.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "optimisation/TgOtzMax.h"
#include "optimisation/TgOtzMin.h"
#include "optimisation/TgRiepil.h"
#include "optimisation/TgScOttz.h"
#include "optimisation/TgSfridi.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

constexpr std::int64_t kTieLimit = 30;
constexpr std::int64_t kFailLimit = 1000;
constexpr std::int64_t kFailLimitAfterCheck = 30;
// Above this many pieces with more than this many panels needed, "Automatica"
// runs the Standard engine only when "Standard se sono molti pezzi" is on.
constexpr std::int64_t kManyPieces = 300;
constexpr double kManyPanels = 3.0;

// The net areas (size times quantity) of every plan's nodes in the leftover,
// scrap, cut and placed lists, gathered in one walk of each list instead of
// one walk per plan. A plan key of 0 or below stands for every node of a list,
// as SumPlanArea takes it.
class PlanAreas {
 public:
  enum Kind : std::size_t { kFree, kScrap, kCut, kPlaced, kKinds };

  explicit PlanAreas(bool withPlaced) {
    std::int64_t maxKey = 0;
    std::int64_t plans = 0;
    for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) {
      maxKey = std::max(maxKey, u->PlanKey);
      ++plans;
    }
    // Plan keys are handed out one after another: a table by key, unless a
    // solution read from elsewhere brings keys far apart.
    dense_ = maxKey <= 4 * plans + 4096;
    if (dense_) {
      table_.assign(static_cast<std::size_t>(maxKey) + 1, Sums{});
    } else {
      for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next)
        if (u->PlanKey > 0) sparse_.emplace(u->PlanKey, Sums{});
    }
    Gather(gListe.FreePanelList, kFree);
    Gather(gListe.ScrapList, kScrap);
    Gather(gListe.CutList, kCut);
    if (withPlaced) Gather(gListe.PlacedPieceList, kPlaced);
  }

  std::int64_t Of(Kind kind, std::int64_t planKey) const {
    if (planKey <= 0) return all_[kind];
    if (dense_) return planKey < static_cast<std::int64_t>(table_.size()) ? table_[planKey][kind] : 0;
    const auto it = sparse_.find(planKey);
    return it == sparse_.end() ? 0 : it->second[kind];
  }

 private:
  using Sums = std::array<std::int64_t, kKinds>;

  void Gather(const TPlanNode* list, Kind kind) {
    for (const TPlanNode* n = list; n; n = n->Next) {
      const std::int64_t a = n->NetL * n->NetW * n->Qty;
      all_[kind] += a;
      if (n->PlanKey <= 0) continue;
      if (dense_) {
        if (n->PlanKey < static_cast<std::int64_t>(table_.size())) table_[n->PlanKey][kind] += a;
      } else if (const auto it = sparse_.find(n->PlanKey); it != sparse_.end()) {
        it->second[kind] += a;
      }
    }
  }

  bool dense_ = true;
  std::vector<Sums> table_;
  std::unordered_map<std::int64_t, Sums> sparse_;
  Sums all_{};
};

std::int64_t RoundScore(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

double Ratio(double a, double b) { return b != 0 ? a / b : 0; }

// The state of one pass.
struct Pass {
  std::string material;
  bool freeAll = true;
  std::int64_t best = 0;
  std::int64_t bestSecond = 0;
  std::int64_t ties = 1;
  std::int64_t fails = 0;
  std::int64_t stage = 1;
  bool scored = false;
  bool stop = false;
  bool improved = false;
  bool first = true;
  std::int64_t target = 0;
  std::int64_t budget = 0;
  std::int64_t failLimit = kFailLimit;
  std::int64_t passKind = 0;
  std::string progressText;
  double base = 0;  // Coverage of the level, before the jitter of an iteration
  // The order rows (ItemId) whose piece no stock panel of its material can
  // hold, in either way it may lie: no iteration places them, and an
  // iteration that leaves only them out is complete.
  std::set<std::int64_t> unplaceable;
};

bool PieceFitsPanel(const TPlanNode& piece, const TPlanNode& panel) {
  if (panel.MatId != piece.MatId) return false;
  if (gGlobal.LinearMode) return piece.L <= panel.L;
  return piece.L <= panel.L && piece.W <= panel.W;
}

// Read from the lists as built, before any engine has run.
std::set<std::int64_t> UnplaceablePieces() {
  std::set<std::int64_t> fits, all;
  for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
    const std::int64_t row = n->ItemId < 0 ? -n->ItemId : n->ItemId;
    all.insert(row);
    for (const TPlanNode* s = gListe.FreePanelList; s; s = s->Next)
      if (PieceFitsPanel(*n, *s)) {
        fits.insert(row);
        break;
      }
  }
  std::set<std::int64_t> none;
  for (std::int64_t row : all)
    if (!fits.count(row)) none.insert(row);
  return none;
}

bool OnlyUnplaceableLeft(const Pass& ps) {
  if (ps.unplaceable.empty()) return false;
  for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next)
    if (!ps.unplaceable.count(n->ItemId < 0 ? -n->ItemId : n->ItemId)) return false;
  return true;
}

// A piece still to produce lies on no plan. The engines keep work values of
// their own in the plan key of the order's nodes; they go once the engine is
// done, so that no result view, print or export takes them for a plan.
void ClearPlanOfOrderPieces() {
  for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) n->PlanKey = 0;
}

void SetPassLimits(Pass& ps) {
  auto& p = gSysParams;
  auto& v = gOtzVal;
  const auto& t = gGrids.Totals;
  AccumulateIterations();
  ps.target = RoundScore(p.Coverage * 10000);
  if (p.FixMaxTrials) {
    const double perRow = t.OrderRowFactor != 0 ? gOtzDriver.OtzPanelsNeeded / static_cast<double>(t.OrderRowFactor)
                                                : 0;
    v.EngineTrialLimit = std::max(1.0, perRow) * p.MaxTrials * 100;
    ps.budget = v.EngineTrialLimit <= 1000 ? 1000 : RoundScore(v.EngineTrialLimit);
  } else {
    const std::int64_t pieces = t.OrderTotalPieces;
    const std::int64_t c = pieces < 300 ? 9000 : pieces < 1200 ? 4500 : pieces < 4500 ? 1500 : pieces < 9000 ? 900 : 600;
    ps.budget = std::max<std::int64_t>(10, t.OrderRowFactor != 0 ? c / t.OrderRowFactor : 0);
  }
  SetIterationBound(v.IterationCounter + ps.budget);
  if (ps.stage != 0) {
    // A kind-1 or 2 pass with cut priority and no random order keeps its
    // first improvement: the bound it sets is already passed.
    if ((v.RunOtzKind == 1 || v.RunOtzKind == 2) && p.CutPriority >= 1 && !p.RandomPieceOrder) ps.budget = -1;
  } else {
    v.RunOtzKind = DecideElaborataKind(ps.material);
  }
  BuildOtzStatusLine();
}

}  // namespace

void SetStandardFlags(std::int64_t stage) {
  auto& v = gOtzVal;
  if (stage > 4) {
    v.RunRandomPieceOrder = Random(12) > 2;
    v.RunRandomBestPiece = Random(9) > 2;
    v.RunRandomStripCounts = Random(18) > 2;
  } else {
    v.RunRandomPieceOrder = stage > 3;
    v.RunRandomBestPiece = stage > 2;
    v.RunRandomStripCounts = stage > 1;
  }
}

namespace {

// A complete iteration of a scored pass: its score, and the best kept.
void ScoreIteration(Pass& ps) {
  auto& v = gOtzVal;
  const auto& p = gSysParams;
  v.PlanCount = CountNodes(gListe.UsedPanelList);
  std::int64_t score = RoundScore(ScoreSolution(true) * 10000);
  if (p.CutPriority >= 1 && gGlobal.PanelMode && score > ps.best && !StripsConsistent())
    score = RoundScore(static_cast<double>(score) * 0.75);

  bool tieWon = false;
  if (v.PlanCount > 1 && score == ps.best && !OtzStopAsked()) {
    const std::int64_t second = RoundScore(ScoreSolution(false) * 10000);
    if (second > 0 && second > ps.bestSecond) {
      tieWon = true;
      ps.bestSecond = second;
    }
  }

  if ((tieWon || score > ps.best) && !OtzStopAsked()) {
    const std::string label = gOtzDriver.OtzStrategy > 0 ? GetStrategyLabel(gOtzDriver.OtzStrategy) : std::string();
    const std::string progressText = label + GetOtzKindShortName(v.RunOtzKind) + " *" + FormatTotalIterations();
    v.OtzKindShort = GetOtzKindCode(v.RunOtzKind);
    PumpEventsIfLate();
    const bool written = WriteSolutions(GetRunTempSolutionPath(), true);
    PumpEventsIfLate();
    if (!written) {
      // Without its file the pass cannot keep a better solution: the run
      // ends with what it stored before (the failure is reported).
      RequestOtzStop(false);
      ps.stop = true;
      return;
    }
    ps.progressText = progressText;
    ps.improved = true;
    ps.best = score;
    ps.stop = ps.best >= ps.target;
    SetIterationBound(v.IterationCounter + ps.budget);
    v.OtzImproveMsg = Translate("Migliorato il Piano di Taglio nell'iterazione n.") + " " + FormatTotalIterations();
    ps.ties = 1;
  } else {
    ps.ties = score == ps.best ? ps.ties + 1 : 1;
  }

  if (ps.stage >= 1 && ps.stage <= 4) {
    if (!gListe.PlacedPieceList) ps.stop = true;
    ++ps.stage;
  }
}

// One iteration; false when the input check failed (the pass ends at once).
bool RunIteration(Pass& ps) {
  auto& v = gOtzVal;
  auto& p = gSysParams;
  ResetSolutions(ps.freeAll);
  PumpEventsIfLate();
  BuildPieceNodes(gMainGrids.StringGrid_ord, ps.material, ps.first);
  BuildPanelNodes(gMainGrids.StringGrid_pan, ps.material, ps.first);
  PumpEventsIfLate();
  if (ps.first) {
    ps.first = false;
    if (!CheckOtzInput()) {
      gOtzDriver.OtzInputRefused = true;
      v.StopRequested = true;
      // The time the question stayed open is no time of the run.
      v.RunStartTime = RunClockStartTime();
      return false;
    }
    ps.unplaceable = UnplaceablePieces();
  }

  if (ps.scored && p.SimpleParams && gEngineInput.OrderQtyTotal > 1) {
    // A lower target now and then lets the engines settle for less and try
    // other layouts.
    const std::int64_t r = Random(90);
    p.Coverage = r > 45 ? ps.base : ps.base - 6 - static_cast<double>(Random(9));
  }

  // A stop asked while no engine ran must not be cleared by the engine's
  // start: the iteration is given up instead.
  if (!gOtzDriver.StopPending) StartRunClock();
  if (gOtzDriver.StopPending) {
    v.StopRequested = true;
  } else if (v.RunOtzKind == 0) {
    SetStandardFlags(ps.stage);
    RunOtzEngine(0, 0);
    gOtzDriver.OtzEngineRan = true;
  } else {
    const double needed = gOtzDriver.OtzPanelsNeeded;
    RunOtzEngine(v.RunOtzKind, needed != 0 ? v.EngineTrialLimit / (1.3 * needed) : 0);
    gOtzDriver.OtzEngineRan = true;
  }
  if (gOtzDriver.StopPending) v.StopRequested = true;
  PumpEventsIfLate();

  PurgeZeroSizeOrQtyNodes(gListe.OrderPieceList);
  PurgeRotatedTwins(gListe.OrderPieceList);
  ClearPlanOfOrderPieces();
  const std::int64_t minH = v.CurRemnantMinH;
  ReclassifyRemnants(v.RunOtzKind != 1 && v.RunOtzKind != 2);
  v.CurRemnantMinH = minH;
  PumpEventsIfLate();

  if (ps.scored) {
    if (gListe.OrderPieceList && !OnlyUnplaceableLeft(ps)) {
      ++ps.fails;
    } else {
      ScoreIteration(ps);
    }
  }
  return true;
}

// The end-of-iteration rules, in their order: true ends the iteration loop.
bool IterationLoopEnds(const Pass& ps) {
  const auto& v = gOtzVal;
  if (ps.stop) return true;
  if (gOtzDriver.OtzQuickRun && ps.stage > 1) return true;
  if (v.ElbSingleIterFlag && v.RunOtzKind == 1) return true;
  if (ps.fails > ps.failLimit) return true;
  if (v.IterationCounter > v.MaxIterations) return true;
  if (OtzStopAsked()) return true;
  if (ps.ties >= kTieLimit) return true;
  return ps.fails > ps.failLimit;
}

void EndPass(Pass& ps, double savedTrialLimit, bool savedRandomPieceOrder) {
  auto& v = gOtzVal;
  auto& p = gSysParams;
  p.CoverageLevel = gOtzDriver.OtzRunLevel;
  v.EngineTrialLimit = savedTrialLimit;
  if (ps.improved) {
    // The file carries the counter, the start time and the level of when it
    // was written; the run goes on with its own.
    const std::int64_t counter = v.IterationCounter;
    const double startTime = v.RunStartTime;
    const std::string path = GetRunTempSolutionPath();
    PumpEventsBetweenStages();
    ReadSolutions(path);
    PumpEventsBetweenStages();
    fs::DeleteFile(path);
    v.IterationCounter = counter;
    v.RunStartTime = startTime;
    p.CoverageLevel = gOtzDriver.OtzRunLevel;
    AddImprovementItem(ps.material + " > " + ps.progressText + " ^" + FormatIntDots(ps.best) + " \xB0" +
                       FormatNum(12, false, ComputeWastePct()));
  }
  PumpEventsBetweenStages();
  if (p.CutPriority < 1 || gGlobal.LinearMode) {
    MergeAdjacentPlanNodes();
    PumpEventsBetweenStages();
    ReclassifyRemnants(false);
    PumpEventsBetweenStages();
  }
  if (p.CutPriority >= 1 && IsCutNumbering()) {
    SequencePlanCuts(false, -1);
    PumpEventsBetweenStages();
  }
  if (p.PanelsNeededMode) RemoveUnlimitedOffset();
  if (p.CalcRollLength) {
    ReduceRollsToUsed();
    PurgeZeroSizeNodes(gListe.FreePanelList, false);
  }
  p.RandomPieceOrder = savedRandomPieceOrder;
}

}  // namespace

void StartRunClock() {
  auto& d = gOtzDriver;
  if (d.RunClockStarted) return;
  d.RunClockStarted = true;
  d.RunClockStart = RunClockDays();
  gOtzVal.RunStartTime = d.RunClockStart;
}

double RunClockStartTime() { return gOtzDriver.RunClockStarted ? gOtzDriver.RunClockStart : RunClockDays(); }

void RunOtzEngine(std::int64_t kind, double trialLimit) {
  if (gOtzDriver.Engine) {
    gOtzDriver.Engine(kind, trialLimit);
  } else if (kind == 0) {
    RunStandardOtz();
  } else {
    RunElaborataOtz(trialLimit);
  }
}

std::int64_t RunOtzIterations(const std::string& material, bool freeAll) {
  auto& v = gOtzVal;
  auto& p = gSysParams;
  auto& d = gOtzDriver;
  Pass ps;
  ps.material = material;
  ps.freeAll = freeAll;

  p.CoverageLevel = d.OtzRunLevel;
  if (!d.OtzQuickRun && (v.RunOtzKind == 1 || v.RunOtzKind == 2)) v.RunOtzKind = DecideElaborataKind(material);
  if (v.RunOtzKind == 3 && p.StandardIfManyPieces && gGlobal.PanelMode &&
      gGrids.Totals.OrderTotalPieces > kManyPieces && d.OtzPanelsNeeded > kManyPanels)
    v.RunOtzKind = 0;

  OtzHooks().ShowCutParamsStatus();
  const bool savedRandomPieceOrder = p.RandomPieceOrder;
  if (p.MinimiseWhileRunning) {
    OtzHooks().MinimiseMainWindow();
  } else {
    ShowWaitWindow(Translate("Elaboro") + " ... " + material, true);
  }
  if (!material.empty()) d.OtzPanelsNeeded = CalcPanelsNeeded(material);

  const std::int64_t kind = v.RunOtzKind;
  ps.scored = kind == 0 || kind == 3 || ((kind == 1 || kind == 2) && (gGlobal.LinearMode || p.CutPriority < 1));
  ps.stage = kind == 3 ? 0 : 1;
  ps.stop = !ps.scored;
  const double savedTrialLimit = v.EngineTrialLimit;
  SetPassLimits(ps);

  if (ps.scored) {
    fs::DeleteFile(GetRunTempSolutionPath());
    v.OtzImproveMsg.clear();
  }
  OtzHooks().EnableResultCommands(false);
  ps.failLimit = d.OtzDataCheckFailed ? kFailLimitAfterCheck : kFailLimit;

  p.CoverageLevel = d.OtzRunLevel;
  std::int32_t level = p.CoverageLevel;
  const std::int32_t lowLevel = p.SimpleParams ? 0 : level;
  ps.passKind = v.RunOtzKind;

  do {
    p.CoverageLevel = level;
    v.RunOtzKind = ps.passKind;
    if (p.SimpleParams) {
      ApplyQuickSettings();
      SetPassLimits(ps);
    }
    ps.base = p.Coverage;
    for (;;) {
      ps.fails = 0;
      do {
        if (!RunIteration(ps)) return 0;
      } while (!IterationLoopEnds(ps));
      if (ps.stage != 0) {
        ps.stop = true;
        break;
      }
      // The Elaborata phase of "Automatica" is over: the Standard engine
      // goes on from the same best.
      v.RunOtzKind = 0;
      BuildOtzStatusLine();
      ps.stage = 1;
      SetIterationBound(v.IterationCounter + ps.budget);
      ps.stop = false;
      if (OtzStopAsked()) break;
    }
    --level;
  } while (level >= lowLevel && !OtzStopAsked());

  EndPass(ps, savedTrialLimit, savedRandomPieceOrder);
  return ps.best;
}

double ScoreSolution(bool excludeLast) {
  const auto& p = gSysParams;
  if (IsTolProduceMin()) excludeLast = false;
  const TSolutionTotals t = ComputeSolutionTotals(excludeLast, false);
  if (gOtzVal.PlanCount <= 1) return (p.Coverage < 100 ? p.Coverage - 1 : 99) + t.LastPlanRating / 100;

  const auto f = static_cast<double>(CountNodes(gListe.FreePanelList));
  const double u = static_cast<double>(t.UsedArea);
  const double r = std::nearbyint((1 - p.RemnantWeightPct / 100) * static_cast<double>(t.RemnantArea));
  const double s = static_cast<double>(t.ScrapArea);
  const double c = static_cast<double>(t.CutArea);
  const double a = Ratio(u - (p.RemnantPriority ? r / 2 : r) - s - 3 * c, u) * 100;
  return a + 0.005 * t.LastPlanRating + 0.0005 * Ratio(r, r + s) + 0.004 * Ratio(f + 1, f);
}

TSolutionTotals ComputeSolutionTotals(bool excludeLast, bool display) {
  const auto& p = gSysParams;
  TSolutionTotals t;
  const bool noLastRemnant = display && !excludeLast && gTotalsTexts.NoRstVisible && gTotalsTexts.NoRstChecked;

  // Marks: -1 undecided, then 0 for the newest plan of each material (the
  // list holds plans newest first), 1 for every other.
  const bool leaveOut = excludeLast || noLastRemnant;
  for (TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) n->Listed = leaveOut ? -1 : 1;
  if (leaveOut) {
    for (TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) {
      if (n->Listed != -1) continue;
      n->Listed = 0;
      for (TPlanNode* m = n->Next; m; m = m->Next)
        if (m->MatId == n->MatId && m->Listed == -1) m->Listed = 1;
    }
  }

  const std::int64_t filter = gOtzVal.ResultMaterialFilter;
  const PlanAreas areas(display);
  for (TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) {
    if (filter > 0 && u->MatId != filter) continue;
    const std::int64_t key = u->PlanKey;
    if (u->Listed > 0 || noLastRemnant) {
      const std::int64_t net = u->NetL * u->NetW;
      const std::int64_t gross = HasNoTrims() ? net
                                              : (u->NetL + p.StockTrimLeft + p.StockTrimRight) *
                                                    (u->NetW + p.StockTrimTop + p.StockTrimBottom);
      t.UsedArea += gross;
      t.TrimArea += gross - net;
      ++t.PlanCount;
      t.RemnantArea += areas.Of(PlanAreas::kFree, key);
      t.ScrapArea += areas.Of(PlanAreas::kScrap, key);
      t.CutArea += areas.Of(PlanAreas::kCut, key);
      if (display) t.PieceArea += areas.Of(PlanAreas::kPlaced, key);
    } else if (display) {
      ++t.PlansLeftOut;
    } else {
      // The plan left out is rated by how much of its leftover is one piece.
      const double a = static_cast<double>(areas.Of(PlanAreas::kScrap, key) + areas.Of(PlanAreas::kFree, key));
      TDim gW = 0;
      TDim gL = 0;
      const auto g = static_cast<double>(FindLargestFree(gListe.FreePanelList, gW, gL, key, u->W));
      double rating = Ratio(g, a) * 100;
      if (gGlobal.LinearMode || gOtzDriver.StockMaterialRepeated)
        rating = (Ratio(g, static_cast<double>(u->NetL * u->NetW)) * 100 + rating) / 2;
      if (u->NetW > gW) rating *= 0.6;
      t.LastPlanRating = rating;
    }
    if (noLastRemnant && (u->Listed == 0 || gOtzVal.PlanCount == 1)) {
      // The last usable offcut counts as stock that was not used.
      TDim gW = 0;
      TDim gL = 0;
      const std::int64_t g = FindLargestFree(gListe.FreePanelList, gW, gL, key, u->W);
      if (p.LastRemnantMinW <= gL && p.LastRemnantMinH <= gW && t.RemnantArea > g) {
        t.RemnantArea -= g;
        t.UsedArea -= g;
        ++t.RemnantsLeftOut;
      }
    }
  }
  return t;
}

std::string ComputePercentText(double& value, std::int64_t part, std::int64_t whole) {
  value = Ratio(static_cast<double>(part), static_cast<double>(whole)) * 100;
  return RoundAndFormatNum(value, false, 10) + "%";
}

double ComputeWastePct() {
  // The solution in the lists, whatever plan count the last score left.
  const TSolutionTotals t = ComputeSolutionTotals(CountNodes(gListe.UsedPanelList) > 1, false);
  double remnants = 0;
  double scrap = 0;
  double cuts = 0;
  ComputePercentText(remnants, t.RemnantArea, t.UsedArea);
  ComputePercentText(scrap, t.ScrapArea, t.UsedArea);
  ComputePercentText(cuts, t.CutArea, t.UsedArea);
  return remnants + scrap + cuts;
}

bool StripsConsistent() {
  const std::int32_t priority = gSysParams.CutPriority;
  if (gGlobal.LinearMode || priority < 1) return true;
  for (const TPlanNode* a = gListe.PlacedPieceList; a; a = a->Next) {
    if (a->TwinState >= 2) continue;
    for (const TPlanNode* b = a->Next; b; b = b->Next) {
      if (b->TwinState >= 2 || b->PlanKey != a->PlanKey) continue;
      if (priority == 1 ? a->Y == b->Y && a->NetW != b->NetW : a->X == b->X && a->NetL != b->NetL) return false;
    }
  }
  return true;
}

void SetIterationBound(std::int64_t bound) {
  auto& v = gOtzVal;
  v.MaxIterations = bound;
  if (bound > v.OtzProgressTotal) v.OtzProgressTotal = RoundScore(static_cast<double>(bound) * 1.2);
}

std::int64_t DecideElaborataKind(const std::string& material) { return StockHasRepeatedMaterial(material) ? 2 : 1; }

std::string GetRunTempSolutionPath() {
  return JoinPath(gFolders.DataFolder, GetSessionTag() + "_Tmp." + GetCutPlanExt());
}

void AddImprovementItem(const std::string& text) {
  gOtzDriver.Improvements.push_back(text);
  OtzHooks().ImprovementsChanged();
}

}  // namespace talvem
