// The summary table of a solution and its order recount.
#include "printing/TgStRiep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/TgComuni.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOrdina.h"
#include "core/TgOtzVal.h"
#include "exchange/ExchangeServices.h"
#include "printing/PrintingServices.h"

namespace talvem {

namespace {

std::string PlanTag(std::int64_t key) { return "-" + FormatInt(key) + "-"; }

bool HasStar(const std::string& label) { return !label.empty() && label[0] == '*'; }

void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
}

// Round to the nearest integer, halves to the even one.
std::int64_t RoundEven(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

const char kSeparatorChars[] = {'+', '|', '-'};

char SeparatorChar() {
  const int s = gStRiep.Options.Separator;
  return kSeparatorChars[(s >= 0 && s <= 2) ? s : 0];
}

void ClearListedMarks(TPlanNode* list) {
  for (TPlanNode* n = list; n; n = n->Next) n->Listed = 0;
}

TDim SmallestStep(const TPlanNode* list) {
  TDim step = 100000000;
  for (const TPlanNode* n = list; n; n = n->Next)
    if (n->NetL > 0 && n->NetL < step) step = n->NetL;
  return std::max<TDim>(step, 1);
}

enum class MeasureKind { Pieces, Scraps, Remnants };

std::string NodeMeasure(const TPlanNode* n, MeasureKind kind) {
  if (kind == MeasureKind::Pieces) {
    const std::string reference = GetItemInfo(gListe.PieceItemList, n->ItemId);
    return FormatPieceSize(reference, IsPieceRotated(n), gStRiep.Options.PieceSizes, n->NetL, n->NetW);
  }
  return FormatSize(n->NetL, n->NetW);
}

// The measure list of one plan from one list (the nodes of the plan not yet marked).
std::string PlanMeasures(TPlanNode* list, std::int64_t planKey, MeasureKind kind, bool drawingOrder, bool merged,
                         TDim step) {
  std::vector<TPlanNode*> matching;
  for (TPlanNode* n = list; n; n = n->Next)
    if (n->PlanKey == planKey && n->Listed == 0 && (kind != MeasureKind::Remnants || n->PlanKey > 0))
      matching.push_back(n);
  if (matching.empty()) return {};
  std::vector<TPlanNode*> ordered;
  if (drawingOrder && !merged && matching.size() >= 2) {
    // Bands of the x position: band k takes the nodes whose x is not above k steps.
    std::size_t left = matching.size();
    for (std::int64_t k = 1; left > 0; ++k) {
      const TDim bound = k * step;
      for (TPlanNode* n : matching)
        if (n->Listed == 0 && n->X <= bound) {
          n->Listed = 1;
          ordered.push_back(n);
          --left;
        }
    }
  } else {
    ordered = matching;
  }
  const std::string sep(1, SeparatorChar());
  std::string text;
  for (TPlanNode* n : ordered) {
    n->Listed = 1;
    const std::string measure = NodeMeasure(n, kind);
    text = IsBlank(text) ? measure : text + " " + sep + " " + measure;
  }
  ClearListedMarks(list);
  return text;
}

class StageClock {
 public:
  StageClock() : start_(std::chrono::steady_clock::now()) {}
  void Show(const std::string& stage, std::int64_t current, std::int64_t total) const {
    const auto secs =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
    const std::string elapsed = FormatIntPad2(secs / 3600) + ":" + FormatIntPad2((secs / 60) % 60) + ":" +
                                FormatIntPad2(secs % 60);
    UpdateWaitProgress(Translate("Creo il Riepilogo") + " - " + Translate(stage) + "  " + elapsed, current,
                       std::max<std::int64_t>(total, 1));
  }
  // About 300 updates over a loop of total steps.
  static bool IsStep(std::int64_t i, std::int64_t total) { return total <= 300 || i % (total / 300) == 0; }

 private:
  std::chrono::steady_clock::time_point start_;
};

void EmptyRow(GridData& grid, int row) {
  for (int c = 0; c < grid.ColCount(); ++c) grid.CellRef(c, row).clear();
}

std::string GroupEqualRows(GridData& grid);

}  // namespace

// ---- Options

TSummaryOptions LoadSummaryOptions() {
  const auto& s = gGlinou;
  TSummaryOptions o;
  if (gGlobal.LinearMode) {
    o = {s.SumPiecesL,   s.SumScrapsL,   s.SumRemnantsL, s.SumKeepOrderL, s.SumGroupPiecesL,
         s.SumShowDescL, s.SumSortPiecesL, s.SumSortDiffL, s.SumSortNumL, s.SumAutoGroupL,
         static_cast<int>(s.SumPanelSizesL), static_cast<int>(s.SumPieceSizesL), static_cast<int>(s.SumSeparatorL)};
  } else {
    o = {s.SumPiecesR,   s.SumScrapsR,   s.SumRemnantsR, s.SumKeepOrderR, s.SumGroupPiecesR,
         s.SumShowDescR, s.SumSortPiecesR, s.SumSortDiffR, s.SumSortNumR, s.SumAutoGroupR,
         static_cast<int>(s.SumPanelSizesR), static_cast<int>(s.SumPieceSizesR), static_cast<int>(s.SumSeparatorR)};
  }
  return o;
}

void StoreSummaryOptions(const TSummaryOptions& o) {
  auto& s = gGlinou;
  if (gGlobal.LinearMode) {
    s.SumPiecesL = o.MergePieces, s.SumScrapsL = o.MergeScraps, s.SumRemnantsL = o.MergeRemnants;
    s.SumKeepOrderL = o.KeepOrder, s.SumGroupPiecesL = o.GroupPiecesOnly, s.SumShowDescL = o.ShowDesc;
    s.SumSortPiecesL = o.SortPiecesAsc, s.SumSortDiffL = o.SortDiff, s.SumSortNumL = o.SortNum;
    s.SumAutoGroupL = o.AutoGroup, s.SumPanelSizesL = o.PanelSizes, s.SumPieceSizesL = o.PieceSizes;
    s.SumSeparatorL = o.Separator;
  } else {
    s.SumPiecesR = o.MergePieces, s.SumScrapsR = o.MergeScraps, s.SumRemnantsR = o.MergeRemnants;
    s.SumKeepOrderR = o.KeepOrder, s.SumGroupPiecesR = o.GroupPiecesOnly, s.SumShowDescR = o.ShowDesc;
    s.SumSortPiecesR = o.SortPiecesAsc, s.SumSortDiffR = o.SortDiff, s.SumSortNumR = o.SortNum;
    s.SumAutoGroupR = o.AutoGroup, s.SumPanelSizesR = o.PanelSizes, s.SumPieceSizesR = o.PieceSizes;
    s.SumSeparatorR = o.Separator;
  }
}

void LoadRecountSettings(TRecountOptions& r) {
  r.MinPlans = gSysParams.SumMinPlans > 0 ? gSysParams.SumMinPlans : gSysParams.SumMinPlansDefault;
  r.Multiple = gSysParams.SumMultiple > 0 ? gSysParams.SumMultiple : gSysParams.SumMultipleDefault;
  r.Rounding = gSysParams.SumRounding;
}

// ---- Tables

int FirstSummaryMeasureCol() { return gSysParams.TolEnabled ? 12 : 11; }

void SetupSummaryGrid(GridData& grid) {
  grid.SetColCount(FirstSummaryMeasureCol());
  grid.SetRowCount(std::max<int>(grid.RowCount(), 6));
  const std::string headers[] = {"N.",    "Materiale", "Numero", "", "", "Pezzi",
                                 "Scarti", "Resti",    "Pr",     "Riepilogo"};
  for (int c = 0; c < 10; ++c) grid.SetCell(c, 0, c == 3 || c == 4 ? "" : Translate(headers[c]));
  grid.SetCell(kSumColSize, 0, gColumns.PanelWord);
  grid.SetCell(kSumColTags, 0, gColumns.PanelWordPlural);
  if (gSysParams.TolEnabled) grid.SetCell(kSumColInitial, 0, Translate("N.Iniz."));
}

void SetupOrderGrid(GridData& grid) {
  const bool panel = !gGlobal.LinearMode;
  grid.SetColCount(panel ? 13 : 11);
  grid.SetRowCount(std::max<int>(grid.RowCount(), 31));
  const char* headers[] = {"Cod.",      "Riferimento", "Materiale", "Iniziali", "+Tolleranza",
                           "Eliminati", "Prodotti",    "Differenza"};
  for (int c = 0; c < 8; ++c) grid.SetCell(c, 0, Translate(headers[c]));
  grid.SetCell(kOrdColPercent, 0, "%");
  grid.SetCell(kOrdColNotes, 0, Translate("Note"));
  grid.SetCell(kOrdColFirstSize, 0, GetFirstDimCaptionTr());
  if (panel) {
    grid.SetCell(11, 0, GetSecondDimCaptionTr());
    grid.SetCell(12, 0, Translate("Rot"));
  }
}

int LastSummaryRowWith(const GridData& grid, int col) {
  if (col >= grid.ColCount()) return 0;
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    if (!IsBlank(grid.Cell(col, r))) return r;
  return 0;
}

void BuildPlanSummary(GridData& grid, bool messages) {
  auto& st = gStRiep;
  const auto& o = st.Options;
  const std::int64_t planCount = gOtzVal.PlanCount;
  StageClock clock;
  ShowWaitWindow(Translate("Creo il Riepilogo"), true);

  const bool drawingOrder = o.KeepOrderVisible() && o.KeepOrder;
  // No upper bound: every plan gets its row.
  SetupSummaryGrid(grid);
  grid.SetCell(kSumColDesc, 0, o.ShowDesc ? Translate("Descrizione") : "");
  grid.SetRowCount(static_cast<int>(std::max<std::int64_t>(planCount + 6, 6)));
  for (int r = 1; r < grid.RowCount(); ++r) EmptyRow(grid, r);
  ClearListedMarks(gListe.PlacedPieceList);
  ClearListedMarks(gListe.ScrapList);
  ClearListedMarks(gListe.FreePanelList);

  TDim stepPieces = 1, stepScraps = 1, stepRemnants = 1;
  if (drawingOrder) {
    stepPieces = SmallestStep(gListe.PlacedPieceList);
    stepScraps = SmallestStep(gListe.ScrapList);
    stepRemnants = SmallestStep(gListe.FreePanelList);
  }

  const std::int64_t filter = gOtzVal.ResultMaterialFilter;
  // Plan i is node PlanCount - i + 1 of the list (the newest comes first).
  std::vector<const TPlanNode*> used;
  for (const TPlanNode* n = gListe.UsedPanelList; n && static_cast<std::int64_t>(used.size()) < planCount; n = n->Next)
    used.push_back(n);
  int row = 0;
  for (std::int64_t i = 1; i <= planCount; ++i) {
    if (StageClock::IsStep(i, planCount)) clock.Show("Tabella", i, planCount);
    const std::int64_t index = planCount - i;  // 0-based from the head
    const TPlanNode* plan = index < static_cast<std::int64_t>(used.size()) ? used[index] : nullptr;
    if (!plan) continue;
    if (filter > 0 && filter != plan->MatId) continue;
    TPlanNode* stock = nullptr;
    if (plan->PlanKey <= 0 || !FindStockOfPlan(stock, plan->PlanKey)) continue;
    ++row;
    const std::int64_t key = plan->PlanKey;
    grid.CellRef(kSumColNum, row) = FormatInt(row);
    grid.CellRef(kSumColMaterial, row) = GetMaterialName(plan->MatId);
    grid.CellRef(kSumColCount, row) = "1";
    grid.CellRef(kSumColSize, row) = HasNoTrims() ? FormatSize(stock->NetL, stock->NetW)
                                                  : FormatSizeWithTrims(o.PanelSizes, stock->NetL, stock->NetW);
    if (o.ShowDesc) {
      GetItemInfo(gListe.PanelItemList, stock->ItemId);
      if (const rProdIniz* item = FindItemRecord(gListe.PanelItemList, AbsItemId(stock->ItemId)))
        grid.CellRef(kSumColDesc, row) = item->sRif3;
    }
    grid.CellRef(kSumColPieces, row) =
        PlanMeasures(gListe.PlacedPieceList, key, MeasureKind::Pieces, drawingOrder, o.MergePieces, stepPieces);
    grid.CellRef(kSumColScraps, row) =
        PlanMeasures(gListe.ScrapList, key, MeasureKind::Scraps, drawingOrder, o.MergeScraps, stepScraps);
    grid.CellRef(kSumColRemnants, row) =
        PlanMeasures(gListe.FreePanelList, key, MeasureKind::Remnants, drawingOrder, o.MergeRemnants, stepRemnants);
    if (stock->SortKey > 2.0) grid.CellRef(kSumColPr, row) = std::to_string(RoundEven(100000000.0 / stock->SortKey));
    grid.CellRef(kSumColTags, row) = PlanTag(key);
    if (gSysParams.TolEnabled) grid.CellRef(kSumColInitial, row) = "1";
  }
  grid.Changed();

  if (o.AnyMerge()) {
    for (int r = 1; r <= planCount && r < grid.RowCount(); ++r) {
      if (StageClock::IsStep(r, planCount)) clock.Show("Unisci Misure", r, planCount);
      if (o.MergePieces) MergeSummaryMeasures(grid, kSumColPieces, r);
      if (o.MergeScraps) MergeSummaryMeasures(grid, kSumColScraps, r);
      if (o.MergeRemnants) MergeSummaryMeasures(grid, kSumColRemnants, r);
    }
  }
  std::string groupingOutcome;
  if (st.Grouping) groupingOutcome = GroupEqualRows(grid);

  clock.Show("Dati Colonne", planCount, planCount);
  for (int r = 1; r <= planCount && r < grid.RowCount(); ++r) {
    if (IsBlank(grid.Cell(kSumColSize, r))) {
      grid.CellRef(kSumColText, r).clear();
      continue;
    }
    std::string text = st.Grouping ? grid.Cell(kSumColCount, r) + " x " : "";
    text += grid.Cell(kSumColSize, r) + " ---> " + grid.Cell(kSumColPieces, r) + " (" + grid.Cell(kSumColScraps, r) +
            ")" + " [" + grid.Cell(kSumColRemnants, r) + "]";
    grid.CellRef(kSumColText, r) = text;
  }
  grid.Changed();
  if (st.Grouping && o.SortNum) SortGridRows(grid, kSumColCount, 0, false, true, kSumColCount, 1);
  CloseWaitWindow();
  if (messages && !groupingOutcome.empty()) ShowMsg(groupingOutcome);
}

void MergeSummaryMeasures(GridData& grid, int col, int row) {
  const std::string cell = grid.Cell(col, row);
  const char sep = SeparatorChar();
  std::vector<std::pair<std::int64_t, std::string>> counts;
  std::size_t start = 0;
  while (start <= cell.size()) {
    const std::size_t end = cell.find(sep, start);
    const std::string part = TrimText(cell.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (part.empty()) break;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.second == part; });
    if (it == counts.end())
      counts.emplace_back(1, part);
    else
      ++it->first;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const bool ascending = gStRiep.Options.SortPiecesAsc;
  std::stable_sort(counts.begin(), counts.end(), [&](const auto& a, const auto& b) {
    return IsSortKeyBefore(true, ascending, MakeSortKey(a.second, true), MakeSortKey(b.second, true));
  });
  std::string merged;
  const int firstMeasure = FirstSummaryMeasureCol();
  for (const auto& [count, measure] : counts) {
    merged += FormatInt(count) + "=" + measure + "   ";
    int mc = firstMeasure;
    while (mc < grid.ColCount() && grid.Cell(mc, 0) != measure) ++mc;
    if (mc >= grid.ColCount()) {
      grid.SetColCount(mc + 1);
      for (int r = 0; r < grid.RowCount(); ++r) grid.CellRef(mc, r).clear();
      grid.CellRef(mc, 0) = measure;
    }
    grid.CellRef(mc, row) = FormatIntOrBlank(ParseIntQuiet(grid.Cell(mc, row)) + count);
  }
  grid.CellRef(col, row) = merged;
  grid.Changed();
}

namespace {

// Groups the equal rows; the outcome for the user, to be shown once the wait
// window is gone.
std::string GroupEqualRows(GridData& grid) {
  auto& st = gStRiep;
  std::string outcome;
  const std::int64_t planCount = std::min<std::int64_t>(gOtzVal.PlanCount, grid.RowCount() - 1);
  const bool piecesOnly = st.Options.GroupPiecesOnly;
  StageClock clock;
  bool merged = false;
  auto isEmpty = [&](int r) { return IsBlank(grid.Cell(kSumColNum, r)) && IsBlank(grid.Cell(kSumColMaterial, r)); };
  for (int a = 1; a <= planCount; ++a) {
    if (StageClock::IsStep(a, planCount)) clock.Show("Raggruppa 1", a, planCount);
    const bool aEmpty = isEmpty(a);
    for (int b = a + 1; b <= planCount; ++b) {
      const bool bEmpty = isEmpty(b);
      if (aEmpty != bEmpty) continue;
      bool equal = aEmpty;
      if (!aEmpty) {
        equal = grid.Cell(kSumColMaterial, a) == grid.Cell(kSumColMaterial, b) &&
                grid.Cell(kSumColSize, a) == grid.Cell(kSumColSize, b) &&
                grid.Cell(kSumColPieces, a) == grid.Cell(kSumColPieces, b) &&
                (piecesOnly || (grid.Cell(kSumColScraps, a) == grid.Cell(kSumColScraps, b) &&
                                grid.Cell(kSumColRemnants, a) == grid.Cell(kSumColRemnants, b)));
      }
      if (!equal) continue;
      merged = true;
      if (aEmpty) continue;
      grid.CellRef(kSumColCount, a) =
          FormatInt(ParseIntQuiet(grid.Cell(kSumColCount, a)) + ParseIntQuiet(grid.Cell(kSumColCount, b)));
      grid.CellRef(kSumColTags, a) += grid.Cell(kSumColTags, b);
      EmptyRow(grid, b);
    }
  }
  if (merged) {
    clock.Show("Raggruppa 2", planCount, planCount);
    int to = 1;
    for (int from = 1; from < grid.RowCount(); ++from) {
      if (IsBlank(grid.Cell(kSumColNum, from))) continue;
      if (from != to)
        for (int c = 0; c < grid.ColCount(); ++c) std::swap(grid.CellRef(c, to), grid.CellRef(c, from));
      ++to;
    }
    for (int r = to; r < grid.RowCount(); ++r) EmptyRow(grid, r);
    const int rows = to - 1;
    if (rows == 1)
      outcome = Translate("Da ") + FormatInt(gOtzVal.PlanCount) +
                Translate(" sono stati raggruppati in un solo piano di taglio");
    else
      outcome = Translate("Da ") + FormatInt(gOtzVal.PlanCount) + Translate(" sono stati raggruppati in ") +
                FormatInt(rows) + Translate(" piani di taglio distinti");
    RenumberSummaryRows(grid, false);
    for (int r = 1; r <= rows; ++r) {
      std::string& tags = grid.CellRef(kSumColTags, r);
      while (tags.find("--") != std::string::npos) ReplaceEvery(tags, "--", "-");
      tags = TrimText(tags);
    }
  } else {
    outcome = Translate("Non vi sono piani di taglio uguali");
    st.Grouping = false;
  }
  if (gSysParams.TolEnabled) {
    const int last = LastSummaryRowWith(grid, kSumColCount);
    for (int r = 1; r <= last; ++r) grid.CellRef(kSumColInitial, r) = grid.Cell(kSumColCount, r);
    ComputeSummaryPlanTotals(grid);
  }
  grid.Changed();
  return outcome;
}

}  // namespace

void GroupEqualSummaryRows(GridData& grid, bool messages) {
  const std::string outcome = GroupEqualRows(grid);
  // The outcome comes in front of the program, never under the wait window.
  CloseWaitWindow();
  if (messages) ShowMsg(outcome);
}

void RenumberSummaryRows(GridData& grid, bool keepStars) {
  int last = grid.RowCount() - 1;
  while (last >= 1 && IsBlank(grid.Cell(kSumColMaterial, last))) {
    grid.CellRef(kSumColNum, last).clear();
    --last;
  }
  for (int r = 1; r <= last; ++r) {
    const bool star = keepStars && HasStar(grid.Cell(kSumColNum, r));
    grid.CellRef(kSumColNum, r) = (star ? "*" : "") + FormatInt(r);
  }
  grid.Changed();
}

void ComputeSummaryPlanTotals(const GridData& grid) {
  if (!gSysParams.TolEnabled) return;
  std::int64_t initIn = 0, initEx = 0, finIn = 0, finEx = 0;
  const int last = LastSummaryRowWith(grid, kSumColMaterial);
  for (int r = 1; r <= last; ++r) {
    const std::int64_t init = ParseIntQuiet(grid.Cell(kSumColInitial, r));
    const std::int64_t fin = ParseIntQuiet(grid.Cell(kSumColCount, r));
    if (HasStar(grid.Cell(kSumColNum, r))) {
      initEx += init;
      finEx += fin;
    } else {
      initIn += init;
      finIn += fin;
    }
  }
  const std::int64_t project = gOtzVal.PlanCount;
  auto& t = gStRiep.PlanTotals;
  t.InitIncl = FormatIntOrBlank(initIn);
  t.InitExcl = FormatIntOrBlank(initEx);
  t.InitTot = FormatIntOrBlank(initIn + initEx);
  t.FinIncl = FormatIntOrBlank(finIn);
  t.FinExcl = FormatIntOrBlank(finEx);
  t.FinTot = FormatIntOrBlank(finIn + finEx);
  t.DiffIncl = FormatIntOrBlank(finIn - initIn);
  t.DiffExcl = FormatIntOrBlank(finEx - initEx);
  t.DiffTot = FormatIntOrBlank(finIn + finEx - initIn - initEx);
  t.Project = FormatIntOrBlank(project);
  t.ProjectDiff = FormatIntOrBlank(finIn + finEx - project);
  t.ProjectPercent = project > 0 ? FormatPercentDiff(true, static_cast<double>(finIn + finEx), project) : "";
}

// ---- Order recount

void AddPlanPieces(GridData& summary, const std::string& tags, std::int64_t factor) {
  const int lastRow = LastSummaryRowWith(summary, kSumColCount);
  for (rProdIniz* item = gListe.PieceItemList; item; item = item->pSucc) {
    for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
      if (AbsItemId(n->ItemId) != item->idP) continue;
      const std::string tag = PlanTag(n->PlanKey);
      if (tags.find(tag) == std::string::npos) continue;
      item->nPez5p += n->Qty * factor * std::max(1, CountSubstr(tag, tags));
      for (int r = 1; r <= lastRow; ++r)
        if (summary.Cell(kSumColTags, r).find(tag) != std::string::npos) {
          summary.CellRef(kSumColNum, r) = RemoveStar(summary.Cell(kSumColNum, r));
          break;
        }
    }
  }
  summary.Changed();
}

void RecountOrderProduction(GridData& summary, bool skipUnchanged) {
  auto& st = gStRiep;
  auto& rc = st.Recount;
  if (skipUnchanged && rc.MinPlans == st.LastMinPlans && rc.ExtraCount == st.LastExtraCount &&
      rc.ExtraPlans == st.LastExtraPlans)
    return;
  st.LastMinPlans = rc.MinPlans;
  gSysParams.SumMinPlans = rc.MinPlans;
  gSysParams.SumMultiple = rc.Multiple;
  gSysParams.SumRounding = rc.Rounding;

  const int n = LastSummaryRowWith(summary, kSumColCount);
  RenumberSummaryRows(summary, false);
  std::string excluded;
  if (rc.MinPlans > 1) {
    for (int r = 1; r <= n; ++r)
      if (ParseIntQuiet(summary.Cell(kSumColCount, r)) < rc.MinPlans) {
        summary.CellRef(kSumColNum, r) = AddStar(summary.Cell(kSumColNum, r));
        excluded += summary.Cell(kSumColTags, r);
      }
  }
  for (rProdIniz* item = gListe.PieceItemList; item; item = item->pSucc) {
    item->nPez5p = item->nPez4t;
    if (excluded.empty()) continue;
    for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next)
      if (AbsItemId(p->ItemId) == item->idP && excluded.find(PlanTag(p->PlanKey)) != std::string::npos)
        item->nPez5p -= p->Qty;
  }

  rc.ExtraPlans = TrimText(rc.ExtraPlans);
  st.LastExtraPlans = rc.ExtraPlans;
  st.LastExtraCount = rc.ExtraCount;
  if (!rc.ExtraPlans.empty() && rc.ExtraCount != 0) {
    std::string tags = rc.ExtraPlans;
    std::replace(tags.begin(), tags.end(), '-', ' ');
    ReplaceEvery(tags, " ", "--");
    AddPlanPieces(summary, "-" + tags + "-", rc.ExtraCount);
  }

  if (gSysParams.TolEnabled) {
    if (rc.Multiple < 1) rc.Multiple = 1;
    gSysParams.SumMultiple = rc.Multiple;
    const double m = rc.Multiple;
    const double offset = rc.Rounding == 1 ? 0.499 : rc.Rounding == 2 ? -0.499 : 0.0;
    for (int r = 1; r <= n; ++r) {
      if (HasStar(summary.Cell(kSumColNum, r))) continue;
      const double initial = static_cast<double>(ParseIntQuiet(summary.Cell(kSumColInitial, r)));
      const std::int64_t count = rc.Multiplier ? RoundEven(initial * m + offset)
                                               : RoundEven(initial / m + offset) * rc.Multiple;
      summary.CellRef(kSumColCount, r) = FormatInt(count);
    }
  }

  // Copies that the multiple added or removed. Excluded rows are left out:
  // their pieces are already off the production.
  std::string more, less;
  const int lastMaterial = LastSummaryRowWith(summary, kSumColMaterial);
  for (int r = 1; r <= lastMaterial; ++r) {
    if (HasStar(summary.Cell(kSumColNum, r))) continue;
    if (summary.Cell(kSumColInitial, r) == summary.Cell(kSumColCount, r)) continue;
    const std::int64_t d = ParseIntQuiet(summary.Cell(kSumColCount, r)) - ParseIntQuiet(summary.Cell(kSumColInitial, r));
    std::string first;
    const std::string& tags = summary.Cell(kSumColTags, r);
    for (std::size_t p = 0; p < tags.size() && first.empty();) {
      const std::size_t e = tags.find('-', p);
      first = tags.substr(p, e == std::string::npos ? std::string::npos : e - p);
      if (e == std::string::npos) break;
      p = e + 1;
    }
    if (first.empty()) continue;
    for (std::int64_t k = 0; k < std::abs(d); ++k) (d > 0 ? more : less) += "--" + first;
  }
  if (!more.empty()) AddPlanPieces(summary, more + "-", 1);
  if (!less.empty()) AddPlanPieces(summary, less + "-", -1);
  ComputeSummaryPlanTotals(summary);
}

void FillSummaryOrderGrid(GridData& summary, GridData& order, bool skipUnchanged) {
  RecountOrderProduction(summary, skipUnchanged);
  SetupOrderGrid(order);
  int items = 0;
  for (const rProdIniz* i = gListe.PieceItemList; i; i = i->pSucc) ++items;
  order.SetRowCount(items + 3);
  for (int r = 1; r < order.RowCount(); ++r)
    for (int c = 0; c < order.ColCount(); ++c) order.CellRef(c, r).clear();
  const bool panel = !gGlobal.LinearMode;
  int row = items;
  for (const rProdIniz* i = gListe.PieceItemList; i; i = i->pSucc, --row) {
    order.CellRef(kOrdColCode, row) = FormatInt(i->idP);
    order.CellRef(kOrdColRef, row) = i->sRif3;
    order.CellRef(kOrdColMaterial, row) = i->sMat;
    order.CellRef(kOrdColInitial, row) = FormatInt(i->nPez3i);
    order.CellRef(kOrdColTolerance, row) = FormatInt(i->nPez4t);
    order.CellRef(kOrdColRemoved, row) = FormatIntOrBlank(std::max<std::int64_t>(0, i->nPez4t - i->nPez5p));
    order.CellRef(kOrdColProduced, row) = FormatInt(i->nPez5p);
    order.CellRef(kOrdColDiff, row) = FormatInt(i->nPez5p - i->nPez3i);
    order.CellRef(kOrdColPercent, row) =
        FormatPercentDiff(true, static_cast<double>(i->nPez5p), static_cast<double>(i->nPez3i));
    order.CellRef(kOrdColNotes, row) = i->sNote3;
    order.CellRef(kOrdColFirstSize, row) = FormatDim(i->Larg - gSysParams.Kerf);
    if (panel) {
      order.CellRef(11, row) = FormatDim(i->Altz - gSysParams.Kerf);
      order.CellRef(12, row) = i->sRotPr;
    }
  }
  order.Changed();
  if (gStRiep.Options.SortDiff) {
    SortGridRows(order, kOrdColDiff, 0, true, true, kOrdColMaterial, 1);
    order.SetRow(1);
  } else {
    order.SetRow(std::min(items + 1, order.RowCount() - 1));
  }
  ComputeSummaryOrderTotals(order);
}

void ComputeSummaryOrderTotals(const GridData& order) {
  if (!gSysParams.TolEnabled) return;
  std::int64_t initial = 0, total = 0, produced = 0;
  const int last = LastSummaryRowWith(order, kOrdColRef);
  for (int r = 1; r <= last; ++r) {
    initial += ParseIntQuiet(order.Cell(kOrdColInitial, r));
    total += ParseIntQuiet(order.Cell(kOrdColTolerance, r));
    produced += ParseIntQuiet(order.Cell(kOrdColProduced, r));
  }
  auto& t = gStRiep.OrderTotals;
  t.Initial = FormatIntOrBlank(initial);
  t.Total = FormatIntOrBlank(total);
  t.Produced = FormatIntOrBlank(produced);
  t.Removed = FormatIntOrBlank(total - produced);
  t.Diff = FormatIntOrBlank(produced - initial);
  t.Percent = FormatPercentDiff(true, static_cast<double>(produced), static_cast<double>(initial));
}

bool CopyNegativeOrderRows(const GridData& order, GridData& scratch, int& lastRow) {
  const bool panel = !gGlobal.LinearMode;
  lastRow = LastSummaryRowWith(order, kOrdColRef);
  scratch.SetSize(panel ? 7 : 5, std::max(lastRow + 1, 2));
  scratch.ClearAll();
  int found = 0;
  for (int r = 1; r <= lastRow; ++r) {
    if (order.Cell(kOrdColDiff, r).find('-') == std::string::npos) continue;
    ++found;
    std::string missing = order.Cell(kOrdColDiff, r);
    missing.erase(std::remove(missing.begin(), missing.end(), '-'), missing.end());
    std::vector<std::string> cells = {order.Cell(kOrdColRef, r), order.Cell(kOrdColMaterial, r), missing,
                                      order.Cell(kOrdColFirstSize, r)};
    if (panel) {
      cells.push_back(order.Cell(11, r));
      cells.push_back(order.Cell(12, r));
    }
    cells.push_back(order.Cell(kOrdColNotes, r));
    scratch.SetRowTexts(found, cells);
  }
  if (found == 0) {
    ShowErrorTr("Non sono state trovate differenze negative");
    return false;
  }
  return true;
}

void DeleteExcludedPlans(GridData& summary) {
  for (int r = LastSummaryRowWith(summary, kSumColCount); r >= 1; --r)
    if (HasStar(summary.Cell(kSumColNum, r))) DeleteGridRow(summary, 0, r, true, 0);
  RenumberSummaryRows(summary, false);
  ComputeSummaryPlanTotals(summary);
}

// ---- Export

GridData CopySummaryForExport(const GridData& summary) {
  const int last = LastSummaryRowWith(summary, kSumColText);
  const int cols = std::min(summary.ColCount(), 999);
  GridData copy(cols, last + 1);
  for (int r = 0; r <= last; ++r)
    for (int c = 0; c < cols; ++c) copy.CellRef(c, r) = summary.Cell(c, r);
  return copy;
}

TTextExportJob MakeSummaryExportJob(const GridData& summary) {
  TTextExportJob job;
  job.Data = CopySummaryForExport(summary);
  ApplyExportLayout(job, LoadExportLayout(kSummaryExportSlot), job.Data.ColCount());
  job.Options = StoredExportOptions();
  job.Summary = true;
  job.FileName = "Riepilogo Piano di Taglio." + ExportExtensionText(gGlobal.ExpExtension);
  job.Folder = ResolveFolder(gFolders.ExportFolder);
  return job;
}

bool ExportPlanSummaryFile() {
  auto& st = gStRiep;
  st.Options = LoadSummaryOptions();
  st.Grouping = st.Options.AutoGroup;
  GridData grid;
  BuildPlanSummary(grid, false);
  return ExportSummaryText(MakeSummaryExportJob(grid), false);
}

}  // namespace talvem

// ---- Printing and drawing

namespace talvem {
namespace {

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
}
constexpr std::uint32_t kFoundCell = Rgb(0, 242, 0);
constexpr std::uint32_t kFoundRow = Rgb(166, 255, 166);
constexpr std::uint32_t kSummaryEven = Rgb(242, 240, 227);
constexpr std::uint32_t kOrderEven = Rgb(235, 235, 241);
constexpr std::uint32_t kOrderMissing = Rgb(255, 225, 225);
constexpr std::uint32_t kNavy = Rgb(0, 0, 128), kMaroon = Rgb(128, 0, 0), kRed = Rgb(255, 0, 0),
                        kGreen = Rgb(0, 128, 0), kWhite = Rgb(255, 255, 255);

std::bitset<256> Cols(std::initializer_list<int> cols) {
  std::bitset<256> s;
  for (int c : cols) s.set(static_cast<std::size_t>(c));
  return s;
}

std::string NotesLine(const GridData& grid, int col, int last, const char* open, const char* close) {
  std::string text = open + grid.Cell(col, 0) + close;
  for (int r = 1; r <= last; ++r)
    if (!grid.Cell(col, r).empty()) text += " " + grid.Cell(col, r);
  return text;
}

// The background of a row: the found cell and its row, else the row's own.
std::uint32_t RowBackground(int col, int row, int foundCol, int foundRow, std::uint32_t own, bool& found) {
  found = row == foundRow && foundRow > 0;
  if (found) return col == foundCol ? kFoundCell : kFoundRow;
  return own;
}

}  // namespace

std::string BuildSummaryPrintNotes(const GridData& summary, const std::string& title) {
  const int last = LastSummaryRowWith(summary, kSumColText);
  return MakeField(NotesLine(summary, kSumColScraps, last, "(", ")")) +
         MakeField(NotesLine(summary, kSumColRemnants, last, "[", "]")) + MakeField(title);
}

TSummaryPrintColumns SummaryPrintColumns() {
  TSummaryPrintColumns s;
  s.left = Cols({kSumColDesc, kSumColText, kSumColTags});
  s.centred.set();
  s.centred &= ~s.left;
  return s;
}

TSummaryPrintColumns OrderPrintColumns() {
  TSummaryPrintColumns s;
  s.right = Cols({3, 4, 5, 6, 7, 10, 11});
  s.centred = Cols({kOrdColCode, kOrdColMaterial, kOrdColPercent});
  s.left.set();
  s.left &= ~(s.right | s.centred);
  return s;
}

TSummaryCellLook SummaryCellLook(const GridData& grid, int col, int row, int foundCol, int foundRow) {
  TSummaryCellLook look;
  look.Centre = row == 0 || (col != kSumColDesc && col != kSumColText && col != kSumColTags);
  bool found = false;
  look.Background = RowBackground(col, row, foundCol, foundRow, row % 2 == 1 ? kWhite : kSummaryEven, found);
  if (!found && (col == kSumColMaterial || col == kSumColCount))
    look.Background = static_cast<std::uint32_t>(AdjustColour(static_cast<int>(look.Background), -15));
  if (row == 0) return look;  // the headers in the grid's own colours
  if (col == kSumColSize || col == kSumColDesc)
    look.Text = kNavy;
  else if (col == kSumColPieces)
    look.Text = kMaroon;
  else if (col == kSumColPr || col == kSumColText)
    look.Text = kRed;
  return look;
}

TSummaryCellLook OrderCellLook(const GridData& grid, int col, int row, int foundCol, int foundRow) {
  TSummaryCellLook look;
  look.Centre = row == 0 || col == kOrdColCode || col == kOrdColMaterial || col == kOrdColPercent;
  look.Right = row > 0 && ((col >= kOrdColInitial && col <= kOrdColDiff) || col == 10 || col == 11);
  const bool missing = row > 0 && grid.Cell(kOrdColDiff, row).find('-') != std::string::npos;
  bool found = false;
  look.Background =
      RowBackground(col, row, foundCol, foundRow, missing ? kOrderMissing : (row % 2 == 1 ? kWhite : kOrderEven), found);
  if (!found && (col == kOrdColDiff || col == kOrdColPercent))
    look.Background = static_cast<std::uint32_t>(AdjustColour(static_cast<int>(look.Background), -15));
  if (row == 0) return look;
  if (col == kOrdColInitial || col == 10)
    look.Text = kNavy;
  else if (col == kOrdColTolerance)
    look.Text = kMaroon;
  else if (col == kOrdColRemoved)
    look.Text = kRed;
  else if (col == kOrdColDiff || col == kOrdColPercent)
    look.Text = missing ? kRed : kGreen;
  return look;
}

std::string SummaryWidthsKey() {
  return std::string("FormStRiep_StringGrid1_Riep") + (gGlobal.LinearMode ? "_L" : "");
}

}  // namespace talvem
