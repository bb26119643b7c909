// What a request runs: the kind asked for (or chosen in the kind dialog),
// the quick settings of the simple parameters, one run per material of a
// mixed order, and the combined runs that try up to six strategies and keep
// the best.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "optimisation/TgScOttz.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/FileWrite.h"

namespace talvem {
namespace {

constexpr std::array<std::int64_t, 6> kBarOrder = {1, 2, 5, 6, 3, 4};
constexpr std::array<std::int64_t, 6> kPanelOrder = {3, 5, 6, 4, 2, 1};
// Minutes of a run with the simple parameters: six days, no limit in practice.
constexpr double kSimpleParamsMinutes = 8640;

// The parameters a run may change and gives back at its end.
struct RunParams {
  bool randomPanelUse;
  bool randomPieceOrder;
  double coverage;
  double maxMinutes;
  double maxTrials;
  bool fixMaxTrials;
  bool standardIfManyPieces;

  static RunParams Save() {
    const auto& p = gSysParams;
    return {p.RandomPanelUse, p.RandomPieceOrder, p.Coverage, p.MaxMinutes, p.MaxTrials, p.FixMaxTrials,
            p.StandardIfManyPieces};
  }
  void Restore() const {
    auto& p = gSysParams;
    p.RandomPanelUse = randomPanelUse;
    p.RandomPieceOrder = randomPieceOrder;
    p.Coverage = coverage;
    p.MaxMinutes = maxMinutes;
    p.MaxTrials = maxTrials;
    p.FixMaxTrials = fixMaxTrials;
    p.StandardIfManyPieces = standardIfManyPieces;
  }
};

// Gives the run parameters back however the run ends.
class RunParamsGuard {
 public:
  RunParamsGuard() : saved_(RunParams::Save()) {}
  ~RunParamsGuard() { saved_.Restore(); }
  RunParamsGuard(const RunParamsGuard&) = delete;
  RunParamsGuard& operator=(const RunParamsGuard&) = delete;

 private:
  RunParams saved_;
};

// The results of the materials optimised so far; freed unless installed.
class MaterialResults {
 public:
  MaterialResults() = default;
  MaterialResults(const MaterialResults&) = delete;
  MaterialResults& operator=(const MaterialResults&) = delete;
  ~MaterialResults() {
    for (TPlanNode*& list : lists_) FreeNodeList(list);
  }

  // The material's six result lists move in front of the accumulated ones,
  // their plans numbered after those before them.
  void Merge() {
    const std::array<TPlanNode**, 6> lists = Lists();
    for (std::size_t i = 0; i < lists.size(); ++i) AppendMaterialList(lists_[i], *lists[i], offset_);
    for (const TPlanNode* list : lists_) offset_ = std::max(offset_, MaxPlanKeyOf(list));
  }
  // The accumulated lists replace the solution's lists.
  void Install() {
    const std::array<TPlanNode**, 6> lists = Lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
      FreeNodeList(*lists[i]);
      *lists[i] = lists_[i];
      lists_[i] = nullptr;
    }
  }

 private:
  static std::array<TPlanNode**, 6> Lists() {
    auto& l = gListe;
    return {&l.OrderPieceList, &l.FreePanelList, &l.PlacedPieceList, &l.UsedPanelList, &l.ScrapList, &l.CutList};
  }
  std::array<TPlanNode*, 6> lists_{};
  std::int64_t offset_ = 0;
};

// Active order rows with a quantity, each material once, in the order of its
// first row: "|" and every material closed by "|".
std::string OrderMaterialList() {
  const GridData& order = gMainGrids.StringGrid_ord;
  std::string list = "|";
  for (int r = 1; r <= gOtzRun.OtzOrderLastRow; ++r) {
    // A row of no pieces gives its material no pass.
    if (IsStarred(order.Cell(0, r)) || IsZeroOrEmptyInt(order.Cell(3, r))) continue;
    const std::string field = MakeField(order.Cell(2, r));
    if (list.find("|" + field) == std::string::npos) list += field;
  }
  return list;
}

// Combined runs keep their strategies apart.
void RunCombined(const std::string& material, std::int64_t target) {
  auto& d = gOtzDriver;
  auto& v = gOtzVal;
  d.StrategyScore.fill(0);
  d.StrategyEfficiency.fill(0);
  const std::array<std::int64_t, 6>& order = GetStrategyOrder();
  const std::int64_t count = GetStrategyCount(v.RunOtzKind);
  std::array<bool, 7> ran{};
  d.StrategyMaterial = material;
  d.StrategyFreeAll = material.empty();
  for (std::int64_t i = 1;; ++i) {
    const std::int64_t s = order[static_cast<std::size_t>(i - 1)];
    RunOtzStrategy(s, i);
    ran[static_cast<std::size_t>(s)] = true;
    if (i >= count || OtzStopAsked() || d.StrategyEfficiency[static_cast<std::size_t>(s)] >= target) break;
  }

  std::size_t w = 1;
  for (std::size_t j = 2; j <= 6; ++j) {
    const auto& e = d.StrategyEfficiency;
    if (e[j] > e[w] || (e[j] == e[w] && d.StrategyScore[j] > d.StrategyScore[w])) w = j;
  }
  // Only when every strategy that ran scored nothing can the winner be one
  // that did not run: the first that ran is kept then.
  for (std::size_t j = 1; !ran[w] && j <= 6; ++j)
    if (ran[j]) w = j;
  d.BestStrategy = static_cast<std::int64_t>(w);

  AddImprovementItem("iMax=" + std::to_string(w) + " *" + FormatIntDots(v.IterationsTotal) + " ^" +
                     FormatIntDots(d.StrategyScore[w]) + " \xB0" +
                     FormatNum(12, false, 100 - static_cast<double>(d.StrategyEfficiency[w]) / 10000) +
                     "  Scelta=" + GetOtzKindShortName(d.RunKindAtStart) + "-" + GetMinMedMax(d.RunLevelAtStart));
  PumpEventsBetweenStages();
  ReadSolutions(GetStrategyTempSolutionPath(static_cast<std::int64_t>(w)));
  PumpEventsBetweenStages();
  v.OtzKindShort = GetOtzStrategyCode(static_cast<std::int64_t>(w));
  DeleteTempSolutionFiles();
  d.OtzStrategy = 0;
}

// A material that a stop or the time limit kept the run from: its pieces go
// with those not produced, none placed, as a run that placed nothing would
// leave them, so that what was not made of the order is seen and counted.
void ListMaterialNotRun(const std::string& material) {
  const TgEngineInputState input = gEngineInput;
  BuildPieceNodes(gMainGrids.StringGrid_ord, material, true);
  PurgeZeroSizeOrQtyNodes(gListe.OrderPieceList);
  PurgeRotatedTwins(gListe.OrderPieceList);
  gEngineInput = input;
}

// A check answered No, or failed, stops the whole run: nothing of the order is
// optimised, whichever material it met. The lists hold the whole order as a
// run refused before its engines leaves them, none of it placed.
void ListOrderRefused() {
  ResetSolutions(true);
  BuildPieceNodes(gMainGrids.StringGrid_ord, "", true);
  BuildPanelNodes(gMainGrids.StringGrid_pan, "", true);
  gOtzDriver.OtzInputRefused = true;
  gOtzDriver.OtzEngineRan = false;
  gOtzVal.StopRequested = true;
  // The time the question stayed open is no time of the run.
  gOtzVal.RunStartTime = RunClockStartTime();
}

// The checks of every material's lists, before any engine runs, so that an
// answer No stops the run whatever the order of the rows; a question answered
// Yes here is not asked again by the passes. A material without stock, which
// the user chose to go on without when the grids were checked, gets no pass:
// it is put in withoutStock, and its pieces are not produced.
bool CheckEveryMaterial(std::string materials, std::vector<std::string>& withoutStock) {
  const TgEngineInputState input = gEngineInput;
  ResetSolutions(true);
  bool ok = true;
  while (ok && !materials.empty()) {
    const std::string material = TakeFieldTrim(materials);
    if (material.empty()) continue;
    ResetSolutions(false);
    BuildPieceNodes(gMainGrids.StringGrid_ord, material, true);
    BuildPanelNodes(gMainGrids.StringGrid_pan, material, true);
    if (!gListe.FreePanelList && gOtzDriver.OtzDataCheckFailed) {
      withoutStock.push_back(material);
      continue;
    }
    ok = CheckOtzInput();
  }
  ResetSolutions(true);
  gEngineInput = input;
  return ok;
}

}  // namespace

bool RunOtzPerMaterial() {
  auto& v = gOtzVal;
  auto& p = gSysParams;
  auto& d = gOtzDriver;
  gCurrentFiles.PlanModified = true;
  v.TimeLimitReached = false;
  DefaultStockQuantities(gMainGrids.StringGrid_pan);
  gOtzRun.OtzStockLastRow = GetGridLastActiveRow(gMainGrids.StringGrid_pan, 3);
  gOtzRun.OtzOrderLastRow = GetGridLastActiveRow(gMainGrids.StringGrid_ord, 3);

  v.RunOtzKind = p.SelectedOtzKind;
  if (v.RunOtzKind == 5) {
    if (!ShowScOttzForm()) return false;
    d.OtzRunLevel = p.CoverageLevel;
  }

  v.OtzStatusKind = GetOtzKindName(v.RunOtzKind) + GetLevelSuffix();
  v.OtzStatusDebug.clear();
  d.RunKindAtStart = static_cast<std::int32_t>(v.RunOtzKind);
  d.RunLevelAtStart = d.OtzRunLevel;
  v.OtzProgressTotal = 1;

  const RunParamsGuard params;
  v.IterationsTotal = 0;
  v.IterationCounter = 0;
  d.Improvements.clear();
  OtzHooks().ImprovementsChanged();
  if (p.SimpleParams) {
    p.RandomPanelUse = true;
    p.RandomPieceOrder = true;
    p.FixMaxTrials = true;
    p.StandardIfManyPieces = false;
    p.MaxMinutes = kSimpleParamsMinutes;
    ApplyQuickSettings();
  }

  const std::int64_t kind = v.RunOtzKind;
  // The clock starts with the first engine (StartRunClock): the checks and
  // their questions come before it.
  d.RunClockStarted = false;
  v.RunStartTime = RunClockDays();
  v.OtzKindText.clear();
  PrepareOtzRun(d.OtzPanelsNeeded);
  d.OtzInputRefused = false;
  d.OtzEngineRan = false;
  ForgetRunAnswers();
  d.OtzSeveralMaterials = OrderHasSeveralMaterials();

  if (!d.OtzSeveralMaterials) {
    RunOtzStrategies("");
    return true;
  }

  std::string materials = OrderMaterialList();
  std::vector<std::string> withoutStock;
  if (!CheckEveryMaterial(materials, withoutStock)) {
    ListOrderRefused();
    FinishOtzRun();
    return true;
  }

  // Each material alone, its results moved aside, all put together at the end.
  ResetSolutions(true);
  MaterialResults results;
  v.StopRequested = false;
  do {
    const std::string material = TakeFieldTrim(materials);
    if (material.empty()) continue;
    if (std::find(withoutStock.begin(), withoutStock.end(), material) != withoutStock.end()) {
      ListMaterialNotRun(material);
      results.Merge();
      continue;
    }
    v.RunStartTime = RunClockStartTime();
    v.RunOtzKind = kind;
    RunOtzStrategies(material);
    if (d.OtzInputRefused) {
      // The materials done before are given up with the rest.
      ListOrderRefused();
      FinishOtzRun();
      return true;
    }
    results.Merge();
  } while (!materials.empty() && !v.TimeLimitReached && !OtzStopAsked());
  while (!materials.empty()) {
    const std::string material = TakeFieldTrim(materials);
    if (material.empty()) continue;
    ListMaterialNotRun(material);
    results.Merge();
  }
  results.Install();
  v.OtzKindShort = "MAT";
  if (!v.TimeLimitReached) v.RunStartTime = RunClockStartTime();
  FinishOtzRun();
  return true;
}

void RunOtzStrategies(const std::string& material) {
  auto& v = gOtzVal;
  auto& p = gSysParams;
  p.CoverageLevel = gOtzDriver.OtzRunLevel;
  const bool combined = v.RunOtzKind == 4 || (v.RunOtzKind == 3 && gGlobal.LinearMode);
  v.ElbSingleIterFlag = true;
  const bool freeAll = material.empty();
  v.OtzStatusExtra = material.empty() ? std::string() : "\r" + Translate("Materiale") + "=" + material;
  const auto target = static_cast<std::int64_t>(std::nearbyint(p.Coverage * 10000));
  const std::int64_t kind = v.RunOtzKind;
  const bool randomPanelUse = p.RandomPanelUse;
  const bool randomPieceOrder = p.RandomPieceOrder;

  if (combined) {
    RunCombined(material, target);
  } else {
    RunOtzIterations(material, freeAll);
  }

  v.RunOtzKind = kind;
  p.RandomPanelUse = randomPanelUse;
  p.RandomPieceOrder = randomPieceOrder;
  if (material.empty()) FinishOtzRun();
}

void RunOtzStrategy(std::int64_t strategy, std::int64_t sequence) {
  auto& v = gOtzVal;
  auto& p = gSysParams;
  auto& d = gOtzDriver;
  const bool random = strategy % 2 == 0;
  p.RandomPanelUse = random;
  p.RandomPieceOrder = random;
  d.OtzStrategy = strategy;
  v.RunOtzKind = strategy <= 2 ? 1 : strategy <= 4 ? 0 : 3;
  v.OtzKindText = " (" + std::to_string(sequence) + " " + GetStrategyTag(strategy) + ") ";

  const std::int64_t r = RunOtzIterations(d.StrategyMaterial, d.StrategyFreeAll);
  const auto s = static_cast<std::size_t>(strategy);
  if (gListe.OrderPieceList || v.NoResultFlag) {
    d.StrategyScore[s] = 1;
    d.StrategyEfficiency[s] = 1;
  } else {
    d.StrategyEfficiency[s] = static_cast<std::int64_t>(std::nearbyint((100 - ComputeWastePct()) * 10000));
    d.StrategyScore[s] = r;
  }
  PumpEventsBetweenStages();
  WriteSolutions(GetStrategyTempSolutionPath(strategy), true);
  PumpEventsBetweenStages();
}

void ApplyQuickSettings() {
  auto& p = gSysParams;
  const std::int32_t level = p.CoverageLevel == 0 || p.CoverageLevel == 1 ? p.CoverageLevel : 2;
  static constexpr double kCoverageBar[3] = {98, 99, 100};
  static constexpr double kCoveragePanel[3] = {95, 97, 99};
  // Trials by level (rows) and pieces below 300, 1200, 4500, 9000 and above.
  static constexpr double kTrials[3][5] = {
      {1203, 603, 303, 153, 103}, {4806, 2406, 906, 456, 306}, {24009, 15009, 12009, 9009, 6009}};
  p.Coverage = gGlobal.LinearMode ? kCoverageBar[level] : kCoveragePanel[level];
  const std::int64_t pieces = gGrids.Totals.OrderTotalPieces;
  const int column = pieces < 300 ? 0 : pieces < 1200 ? 1 : pieces < 4500 ? 2 : pieces < 9000 ? 3 : 4;
  const std::int64_t factor = gGrids.Totals.OrderRowFactor;
  const double perRow = factor != 0 ? kTrials[level][column] / static_cast<double>(factor) : 0;
  p.MaxTrials = std::max(10.0, perRow);
}

const std::array<std::int64_t, 6>& GetStrategyOrder() { return gGlobal.LinearMode ? kBarOrder : kPanelOrder; }

std::int64_t GetStrategyCount(std::int64_t kind) {
  const auto& p = gSysParams;
  if (gGlobal.LinearMode) {
    if (kind == 3) return 2;
    if (p.SimpleParams && p.CoverageLevel == 0) return 3;
    if (p.SimpleParams && p.CoverageLevel == 1) return 4;
    return 6;
  }
  return p.SimpleParams && p.CoverageLevel == 1 ? 3 : 6;
}

std::string GetStrategyTag(std::int64_t strategy) {
  switch (strategy) {
    case 1: return "1-E ";
    case 2: return "2-ER";
    case 3: return "3-S ";
    case 4: return "4-SR";
    case 5: return "5-A ";
    case 6: return "6-AR";
    default: return {};
  }
}

std::string GetLevelSuffix() {
  if (!gSysParams.SimpleParams) return {};
  return " " + GetMinMedMax(gSysParams.CoverageLevel);
}

std::string GetStrategyLabel(std::int64_t strategy) {
  const std::string label = GetStrategyTag(strategy) + GetLevelSuffix();
  return label.empty() ? label : label + " ";
}

std::string GetStrategyTempSolutionPath(std::int64_t strategy) {
  return JoinPath(gFolders.DataFolder, GetSessionTag() + "_" + std::to_string(strategy) + "." + GetCutPlanExt());
}

void DeleteTempSolutionFiles() {
  for (std::int64_t s = 1; s <= 6; ++s) {
    const std::string path = GetStrategyTempSolutionPath(s);
    if (fs::FileExists(path)) fs::DeleteFile(path);
  }
  const std::string pass = GetRunTempSolutionPath();
  if (fs::FileExists(pass)) fs::DeleteFile(pass);
  RemoveStaleFilesIn(gFolders.DataFolder, kTempSolutionPrefix);
}

bool OrderHasSeveralMaterials() {
  const GridData& order = gMainGrids.StringGrid_ord;
  const auto last = static_cast<int>(gOtzRun.OtzOrderLastRow);
  for (int r = 1; r < last; ++r) {
    if (IsStarred(order.Cell(0, r))) continue;
    for (int k = r + 1; k <= last; ++k) {
      if (!IsStarred(order.Cell(0, k)) && order.Cell(2, k) != order.Cell(2, r)) return true;
    }
    return false;
  }
  return false;
}

bool StockHasRepeatedMaterial(const std::string& material) {
  const GridData& stock = gMainGrids.StringGrid_pan;
  const auto last = static_cast<int>(gOtzRun.OtzStockLastRow);
  bool repeated = false;
  for (int r = 1; r < last && !repeated; ++r) {
    if (IsStarred(stock.Cell(0, r))) continue;
    const std::string& m = stock.Cell(2, r);
    if (!material.empty() && m != material) continue;
    for (int k = r + 1; k <= last && !repeated; ++k) repeated = !IsStarred(stock.Cell(0, k)) && stock.Cell(2, k) == m;
  }
  gOtzDriver.StockMaterialRepeated = repeated;
  return repeated;
}

void AppendMaterialList(TPlanNode*& accumulated, TPlanNode*& list, std::int64_t offset) {
  if (!list) return;
  TPlanNode* last = list;
  for (TPlanNode* n = list; n; n = n->Next) {
    if (n->PlanKey > 0) n->PlanKey += offset;
    last = n;
  }
  last->Next = accumulated;
  accumulated = list;
  list = nullptr;
}

std::int64_t MaxPlanKeyOf(const TPlanNode* list) {
  std::int64_t most = 0;
  for (const TPlanNode* n = list; n; n = n->Next) most = std::max(most, n->PlanKey);
  return most;
}

}  // namespace talvem
