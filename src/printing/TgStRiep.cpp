// The summary table of a solution and its order recount.
#include "printing/TgStRiep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <utility>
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

// A plan's tag, e.g. key 12 gives "-12-". Searching with the dashes keeps "-1-" from matching
// inside "-12-".
std::string PlanTag(std::int64_t key) { return "-" + FormatInt(key) + "-"; }

// A leading star on a row number marks the plan row as excluded from the production.
bool HasStar(const std::string& label) { return !label.empty() && label[0] == '*'; }

void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text. Replacing "--" with "-" in "---" therefore leaves
  // "--", which is why callers repeat the call until no match is left.
  for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
}

// Round to the nearest integer, halves to the even one.
std::int64_t RoundEven(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

// Indexed by the Separator option; any value outside 0..2 uses '+'.
const char kSeparatorChars[] = {'+', '|', '-'};

char SeparatorChar() {
  const int s = gStRiep.Options.Separator;
  return kSeparatorChars[(s >= 0 && s <= 2) ? s : 0];
}

void ClearListedMarks(TPlanNode* list) {
  for (TPlanNode* n = list; n; n = n->Next) n->Listed = 0;
}

// The smallest positive net length in the list, used as the band width for drawing order. A list
// without one gives 100000000, and the result is never below 1.
TDim SmallestStep(const TPlanNode* list) {
  TDim step = 100000000;
  for (const TPlanNode* n = list; n; n = n->Next)
    if (n->NetL > 0 && n->NetL < step) step = n->NetL;
  return std::max<TDim>(step, 1);
}

enum class MeasureKind { Pieces, Scraps, Remnants };

// The nodes of one list by plan, each plan's in list order: a plan's
// measures are found without walking the whole list again.
class PlanNodes {
 public:
  // The nodes are grouped by PlanKey, each vector keeping list order.
  explicit PlanNodes(TPlanNode* list) {
    for (TPlanNode* n = list; n; n = n->Next) byPlan_[n->PlanKey].push_back(n);
  }
  const std::vector<TPlanNode*>& Of(std::int64_t planKey) const {
    // A plan with no nodes gets a shared empty vector, so the returned reference stays valid.
    static const std::vector<TPlanNode*> none;
    const auto it = byPlan_.find(planKey);
    return it == byPlan_.end() ? none : it->second;
  }

 private:
  std::unordered_map<std::int64_t, std::vector<TPlanNode*>> byPlan_;
};

// The piece records by id, the first of each id as FindItemRecord finds it.
class PieceItems {
 public:
  PieceItems() {
    // emplace keeps the first record of a repeated id, as a walk from the head would find it.
    for (const rProdIniz* r = gListe.PieceItemList; r; r = r->pSucc) byId_.emplace(r->idP, r);
  }
  const rProdIniz* Find(std::int64_t id) const {
    const auto it = byId_.find(AbsItemId(id));
    return it == byId_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::int64_t, const rProdIniz*> byId_;
};

std::string NodeMeasure(const TPlanNode* n, MeasureKind kind, const PieceItems& items) {
  if (kind == MeasureKind::Pieces) {
    // As GetItemInfo and IsPieceRotated, through the index.
    const rProdIniz* item = items.Find(n->ItemId);
    const std::string reference = item ? item->sRif3 : std::string();
    // A piece counts as rotated when it is not square and its length equals the item's Altz.
    // Without the item, it is never rotated.
    const bool rotated = n->L != n->W && item && n->L == item->Altz;
    return FormatPieceSize(reference, rotated, gStRiep.Options.PieceSizes, n->NetL, n->NetW);
  }
  return FormatSize(n->NetL, n->NetW);
}

// The measure list of one plan from its nodes of one list. In drawing order
// the nodes go by bands of the x position: band k takes the nodes whose x is
// not above k steps, each band in list order.
std::string PlanMeasures(const std::vector<TPlanNode*>& nodes, MeasureKind kind, bool drawingOrder, bool merged,
                         TDim step, const PieceItems& items) {
  std::vector<const TPlanNode*> ordered;
  ordered.reserve(nodes.size());
  for (const TPlanNode* n : nodes)
    if (kind != MeasureKind::Remnants || n->PlanKey > 0) ordered.push_back(n);
  if (ordered.empty()) return {};
  if (drawingOrder && !merged && ordered.size() >= 2) {
    // Band 1 holds x up to step; beyond that, the band is x divided by step, rounded up. With step
    // 500, x 300 and x 500 go to band 1, x 501 to 2, and x 1001 to 3. The sort is stable, so list
    // order holds within a band, and merged columns are not sorted here because their counts are
    // sorted later.
    const auto band = [step](const TPlanNode* n) -> TDim { return n->X <= step ? 1 : (n->X + step - 1) / step; };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&band](const TPlanNode* a, const TPlanNode* b) { return band(a) < band(b); });
  }
  const std::string sep = std::string(" ") + SeparatorChar() + " ";
  std::string text;
  for (const TPlanNode* n : ordered) {
    const std::string measure = NodeMeasure(n, kind, items);
    // While the text is still blank, a measure replaces it instead of getting a separator in
    // front.
    if (IsBlank(text)) {
      text = measure;
    } else {
      text += sep;
      text += measure;
    }
  }
  return text;
}

// The counted measures of one cell: "count=measure   " for each distinct
// measure, sorted as the options say, and the pairs in that order.
std::string CountCellMeasures(const std::string& cell, std::vector<std::pair<std::int64_t, std::string>>& counts) {
  const char sep = SeparatorChar();
  counts.clear();
  std::unordered_map<std::string, std::size_t> seen;
  std::size_t start = 0;
  // The cell is split at the separator and each part trimmed. An empty part ends the split.
  while (start <= cell.size()) {
    const std::size_t end = cell.find(sep, start);
    std::string part = TrimText(cell.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (part.empty()) break;
    // seen maps each measure to its slot in counts. For "600x400 + 300x200 + 600x400" this gives
    // (2, 600x400) and (1, 300x200), in first-seen order.
    const auto [it, added] = seen.emplace(part, counts.size());
    if (added)
      counts.emplace_back(1, std::move(part));
    else
      ++counts[it->second].first;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const bool ascending = gStRiep.Options.SortPiecesAsc;
  std::vector<std::size_t> order(counts.size());
  std::vector<TSortKey> keys;
  keys.reserve(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) {
    order[i] = i;
    // A key is made once per measure; the stable sort orders an index list, so equal keys keep
    // first-seen order.
    keys.push_back(MakeSortKey(counts[i].second, true));
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return IsSortKeyBefore(true, ascending, keys[a], keys[b]); });
  std::vector<std::pair<std::int64_t, std::string>> sorted;
  sorted.reserve(counts.size());
  std::string merged;
  for (std::size_t i : order) {
    // Each pair is written as count, "=", measure and three spaces, e.g. "2=600x400   1=300x200
    // ".
    merged += FormatInt(counts[i].first) + "=" + counts[i].second + "   ";
    sorted.push_back(std::move(counts[i]));
  }
  // The caller receives the pairs in the same order as the text.
  counts = std::move(sorted);
  return merged;
}

// The measure columns of the summary: one per distinct measure after the
// fixed columns, in the order the measures first come, found by name.
class MeasureColumns {
 public:
  explicit MeasureColumns(const GridData& grid) : first_(FirstSummaryMeasureCol()) {
    // Existing headers from first_ on become known columns. The index is built from the last
    // column to the first, so a repeated name maps to its first column.
    for (int c = first_; c < grid.ColCount(); ++c) names_.push_back(grid.Cell(c, 0));
    for (std::size_t i = names_.size(); i-- > 0;) index_[names_[i]] = first_ + static_cast<int>(i);
  }
  int ColumnOf(const std::string& measure) {
    // An unknown measure gets the column after all known ones. Only the name list grows; the grid
    // is not touched until Apply or WriteHeaders.
    const auto [it, added] = index_.emplace(measure, first_ + static_cast<int>(names_.size()));
    if (added) names_.push_back(measure);
    return it->second;
  }
  int ColCount() const { return first_ + static_cast<int>(names_.size()); }
  // Grows the grid once to every column and writes the new headers.
  void Apply(GridData& grid) const {
    const int had = grid.ColCount();
    // Apply only widens the grid, never narrows it.
    if (ColCount() <= had) return;
    grid.SetColCount(ColCount());
    WriteHeaders(grid, had);
  }
  // The headers of the measure columns from column from on.
  void WriteHeaders(GridData& grid, int from) const {
    // Headers before first_ are never written, whatever from is.
    for (int c = std::max(from, first_); c < ColCount(); ++c)
      grid.CellRef(c, 0) = names_[static_cast<std::size_t>(c - first_)];
  }

 private:
  int first_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> index_;
};

// A count to add to a measure column of a row.
struct MeasureCount {
  int row, col;
  std::int64_t count;
};

void AddMeasureCount(GridData& grid, const MeasureCount& m) {
  std::string& cell = grid.CellRef(m.col, m.row);
  // The cell's number, parsed quietly, plus the count.
  cell = FormatIntOrBlank(ParseIntQuiet(cell) + m.count);
}

// The cells with a text of a table, and its size and current cell: what
// gives the table back once its cells are gone.
struct KeptCells {
  int cols = 0, rows = 0, col = 0, row = 0;
  GridRect selection;
  // Cells are keyed by position, row * cols + col, so one number gives back both coordinates.
  std::vector<std::pair<std::size_t, std::string>> cells;  // row * cols + col, text
};

// Moves the texts out of the grid (left with empty cells).
KeptCells KeepTextCells(GridData& grid) {
  // The texts are moved out, leaving the grid's cells empty but its size unchanged.
  KeptCells k{grid.ColCount(), grid.RowCount(), grid.Col(), grid.Row(), grid.Selection, {}};
  for (int r = 0; r < k.rows; ++r)
    for (int c = 0; c < k.cols; ++c)
      if (std::string& cell = grid.CellRef(c, r); !cell.empty())
        k.cells.emplace_back(static_cast<std::size_t>(r) * static_cast<std::size_t>(k.cols) + c, std::move(cell));
  return k;
}

// The grid as it was kept, its cells made only once its own are gone.
void GiveBackCells(GridData& grid, KeptCells& k) {
  // The grid's own cells are dropped before the rebuilt table is allocated, so the two never take
  // memory at once.
  GridData none;
  grid.TakeCells(none);
  GridData table(k.cols, k.rows);
  for (auto& [at, text] : k.cells)
    table.CellRef(static_cast<int>(at % static_cast<std::size_t>(k.cols)),
                  static_cast<int>(at / static_cast<std::size_t>(k.cols))) = std::move(text);
  grid.TakeCells(table);
  grid.SetCurrent(k.col, k.row);
  grid.Selection = k.selection;
}

class StageClock {
 public:
  StageClock() : start_(std::chrono::steady_clock::now()) {}
  void Show(const std::string& stage, std::int64_t current, std::int64_t total) const {
    // Elapsed time as hours, minutes and seconds, e.g. 3725 seconds gives "01:02:05".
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
  // Clears every column of the row but keeps the row.
  for (int c = 0; c < grid.ColCount(); ++c) grid.CellRef(c, row).clear();
}

// Groups the equal rows; the outcome for the user, to be shown once the wait
// window is gone. False when Stop was pressed meanwhile.
bool GroupEqualRows(GridData& grid, std::string& outcome, const StageClock& clock);

}  // namespace

// ---- Options

TSummaryOptions LoadSummaryOptions() {
  const auto& s = gGlinou;
  TSummaryOptions o;
  // Linear and panel modes keep separate stored summary options. The brace list fills
  // TSummaryOptions in the order of its members, so that order must match.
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
    // The exact mirror of LoadSummaryOptions, field for field.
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
  // A stored value of 0 or less falls back to the default.
  r.MinPlans = gSysParams.SumMinPlans > 0 ? gSysParams.SumMinPlans : gSysParams.SumMinPlansDefault;
  r.Multiple = gSysParams.SumMultiple > 0 ? gSysParams.SumMultiple : gSysParams.SumMultipleDefault;
  r.Rounding = gSysParams.SumRounding;
}

// ---- Tables

int FirstSummaryMeasureCol() { return gSysParams.TolEnabled ? 12 : 11; }

void SetupSummaryGrid(GridData& grid) {
  // 11 fixed columns, or 12 when tolerance adds the initial count column.
  grid.SetColCount(FirstSummaryMeasureCol());
  grid.SetRowCount(std::max<int>(grid.RowCount(), 6));
  const std::string headers[] = {"N.",    "Materiale", "Numero", "", "", "Pezzi",
                                 "Scarti", "Resti",    "Pr",     "Riepilogo"};
  // The list leaves headers 3 and 4 blank; the size and tag headers come from gColumns just after.
  for (int c = 0; c < 10; ++c) grid.SetCell(c, 0, c == 3 || c == 4 ? "" : Translate(headers[c]));
  grid.SetCell(kSumColSize, 0, gColumns.PanelWord);
  grid.SetCell(kSumColTags, 0, gColumns.PanelWordPlural);
  if (gSysParams.TolEnabled) grid.SetCell(kSumColInitial, 0, Translate("N.Iniz."));
}

void SetupOrderGrid(GridData& grid) {
  const bool panel = !gGlobal.LinearMode;
  // Panel mode adds a second size column and a rotation column.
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
  // Returns 0 when the column does not exist or holds no text below the header.
  if (col >= grid.ColCount()) return 0;
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    if (!IsBlank(grid.Cell(col, r))) return r;
  return 0;
}

bool BuildPlanSummary(GridData& grid, bool messages) {
  auto& st = gStRiep;
  const auto& o = st.Options;
  const std::int64_t planCount = gOtzVal.PlanCount;
  // Stop leaves the table and the state as they were: the table is built
  // apart and taken over at the end.
  const bool groupingBefore = st.Grouping;
  // Saved for a Stop: grouping may switch Grouping off, and the tolerance totals rewrite
  // PlanTotals.
  const TSummaryPlanTotals totalsBefore = st.PlanTotals;
  const auto stopped = [&] {
    if (!WaitStopRequested()) return false;
    st.Grouping = groupingBefore;
    st.PlanTotals = totalsBefore;
    CloseWaitWindow();
    return true;
  };
  StageClock clock;
  ShowStoppableWaitWindow(Translate("Creo il Riepilogo"), true);

  const bool drawingOrder = o.KeepOrderVisible() && o.KeepOrder;
  // The table is made with its fixed columns only, and one more that keeps
  // the plan row each row comes from while rows are grouped and sorted. The
  // counts of the measure columns wait apart, by plan row, and the columns
  // are made at the end, once the table on screen is gone: the two tables
  // never take memory together, and every stage moves a few columns, not
  // thousands.
  GridData table;
  // No upper bound: every plan gets its row.
  SetupSummaryGrid(table);
  // The table has only its fixed columns yet, so no measure column is known at first.
  MeasureColumns columns(table);
  // The origin column keeps each row's first row number through grouping and sorting. It is
  // dropped before the table goes on screen.
  const int originCol = table.ColCount();
  table.SetColCount(originCol + 1);
  table.SetCell(kSumColDesc, 0, o.ShowDesc ? Translate("Descrizione") : "");
  // One row per plan plus spare rows, at least 6.
  table.SetRowCount(static_cast<int>(std::max<std::int64_t>(planCount + 6, 6)));
  ClearListedMarks(gListe.PlacedPieceList);
  ClearListedMarks(gListe.ScrapList);
  ClearListedMarks(gListe.FreePanelList);

  TDim stepPieces = 1, stepScraps = 1, stepRemnants = 1;
  // Band widths matter only in drawing order; otherwise they stay at 1 unused.
  if (drawingOrder) {
    stepPieces = SmallestStep(gListe.PlacedPieceList);
    stepScraps = SmallestStep(gListe.ScrapList);
    stepRemnants = SmallestStep(gListe.FreePanelList);
  }
  const PieceItems items;
  const PlanNodes pieces(gListe.PlacedPieceList), scraps(gListe.ScrapList), remnants(gListe.FreePanelList);

  const std::int64_t filter = gOtzVal.ResultMaterialFilter;
  // Plan i is node PlanCount - i + 1 of the list (the newest comes first).
  std::vector<const TPlanNode*> used;
  // used holds the first planCount nodes. Plan i is used[planCount - i]: with 3 plans, plan 1 is
  // used[2], the last node, and plan 3 is used[0].
  for (const TPlanNode* n = gListe.UsedPanelList; n && static_cast<std::int64_t>(used.size()) < planCount; n = n->Next)
    used.push_back(n);
  // The current item is left as the item look-ups of the rows leave it.
  rProdIniz* lastInfoList = nullptr;
  std::int64_t lastInfoId = 0;
  int row = 0;
  for (std::int64_t i = 1; i <= planCount; ++i) {
    if (StageClock::IsStep(i, planCount)) {
      clock.Show("Tabella", i, planCount);
      if (stopped()) return false;
    }
    const std::int64_t index = planCount - i;  // 0-based from the head
    const TPlanNode* plan = index < static_cast<std::int64_t>(used.size()) ? used[index] : nullptr;
    // Missing plans, plans of another material when a filter is set, and plans without a key or
    // stock make no row. Rows stay numbered without gaps, so row can trail i.
    if (!plan) continue;
    if (filter > 0 && filter != plan->MatId) continue;
    TPlanNode* stock = nullptr;
    if (plan->PlanKey <= 0 || !FindStockOfPlan(stock, plan->PlanKey)) continue;
    ++row;
    const std::int64_t key = plan->PlanKey;
    table.CellRef(kSumColNum, row) = FormatInt(row);
    table.CellRef(kSumColMaterial, row) = GetMaterialName(plan->MatId);
    table.CellRef(kSumColCount, row) = "1";
    // Trim-aware sizes are used only when trims exist.
    table.CellRef(kSumColSize, row) = HasNoTrims() ? FormatSize(stock->NetL, stock->NetW)
                                                   : FormatSizeWithTrims(o.PanelSizes, stock->NetL, stock->NetW);
    if (o.ShowDesc) {
      lastInfoList = gListe.PanelItemList;
      lastInfoId = stock->ItemId;
      if (const rProdIniz* item = FindItemRecord(gListe.PanelItemList, AbsItemId(stock->ItemId)))
        table.CellRef(kSumColDesc, row) = item->sRif3;
    }
    const std::vector<TPlanNode*>& planPieces = pieces.Of(key);
    if (!planPieces.empty()) {
      lastInfoList = gListe.PieceItemList;
      lastInfoId = planPieces.back()->ItemId;
    }
    table.CellRef(kSumColPieces, row) =
        PlanMeasures(planPieces, MeasureKind::Pieces, drawingOrder, o.MergePieces, stepPieces, items);
    table.CellRef(kSumColScraps, row) =
        PlanMeasures(scraps.Of(key), MeasureKind::Scraps, drawingOrder, o.MergeScraps, stepScraps, items);
    table.CellRef(kSumColRemnants, row) =
        PlanMeasures(remnants.Of(key), MeasureKind::Remnants, drawingOrder, o.MergeRemnants, stepRemnants, items);
    // Pr is 100000000 divided by the stock's SortKey, halves rounded to even; e.g. 400000 gives
    // 250. It is left blank when SortKey is 2 or less.
    if (stock->SortKey > 2.0) table.CellRef(kSumColPr, row) = std::to_string(RoundEven(100000000.0 / stock->SortKey));
    table.CellRef(kSumColTags, row) = PlanTag(key);
    if (gSysParams.TolEnabled) table.CellRef(kSumColInitial, row) = "1";
    table.CellRef(originCol, row) = std::to_string(row);
  }
  if (lastInfoList) GetItemInfo(lastInfoList, lastInfoId);

  // The counts of each plan row, in the order they are added.
  std::vector<std::vector<MeasureCount>> added(static_cast<std::size_t>(table.RowCount()));
  if (o.AnyMerge()) {
    std::vector<std::pair<std::int64_t, std::string>> counts;
    // -1 marks a column that is not merged.
    const int mergedCols[] = {o.MergePieces ? kSumColPieces : -1, o.MergeScraps ? kSumColScraps : -1,
                              o.MergeRemnants ? kSumColRemnants : -1};
    for (int r = 1; r <= planCount && r < table.RowCount(); ++r) {
      if (StageClock::IsStep(r, planCount)) {
        clock.Show("Unisci Misure", r, planCount);
        if (stopped()) return false;
      }
      for (const int col : mergedCols) {
        if (col < 0) continue;
        std::string& cell = table.CellRef(col, r);
        // The cell becomes the counted text. Each distinct measure's count waits for its column,
        // and columns are assigned in the order measures first appear across the rows.
        cell = CountCellMeasures(cell, counts);
        for (const auto& [count, measure] : counts)
          added[static_cast<std::size_t>(r)].push_back({r, columns.ColumnOf(measure), count});
      }
    }
  }
  std::string groupingOutcome;
  if (st.Grouping && !GroupEqualRows(table, groupingOutcome, clock)) {
    // WaitStopRequested is true here, so stopped() restores the saved state and closes the wait
    // window.
    stopped();
    return false;
  }

  for (int r = 1; r <= planCount && r < table.RowCount(); ++r) {
    if (StageClock::IsStep(r, planCount)) {
      clock.Show("Dati Colonne", r, planCount);
      if (stopped()) return false;
    }
    // Rows emptied by grouping have no size, and their summary text is cleared too.
    if (IsBlank(table.Cell(kSumColSize, r))) {
      table.CellRef(kSumColText, r).clear();
      continue;
    }
    // When grouped, the count comes first, e.g. "3 x 2800x2070 ---> pieces (scraps) [remnants]".
    std::string text = st.Grouping ? table.Cell(kSumColCount, r) + " x " : "";
    text += table.Cell(kSumColSize, r) + " ---> " + table.Cell(kSumColPieces, r) + " (" +
            table.Cell(kSumColScraps, r) + ")" + " [" + table.Cell(kSumColRemnants, r) + "]";
    table.CellRef(kSumColText, r) = std::move(text);
  }
  if (st.Grouping && o.SortNum) SortGridRows(table, kSumColCount, 0, false, true, kSumColCount, 1);

  // Origins are read before the origin column is dropped. A blank origin gives 0.
  std::vector<int> origins(static_cast<std::size_t>(table.RowCount()), 0);
  for (int r = 1; r < table.RowCount(); ++r)
    origins[static_cast<std::size_t>(r)] = std::atoi(table.Cell(originCol, r).c_str());
  table.SetColCount(originCol);
  clock.Show("Dati Colonne", planCount, planCount);
  if (stopped()) return false;
  // One notice to the grid's window, once the table is whole.
  auto notice = std::exchange(grid.OnLayoutChanged, nullptr);
  // The table on screen is given up before the new one is made wide, so that
  // the two never take memory together; its cells with a text (a small part
  // of it) are kept apart meanwhile, to give it back to a Stop pressed while
  // the new one was made.
  KeptCells kept = KeepTextCells(grid);
  // The grid takes over the table, widened to every measure column.
  grid.TakeCells(table, columns.ColCount());
  columns.WriteHeaders(grid, originCol);
  for (int r = 1; r < grid.RowCount(); ++r) {
    const int origin = origins[static_cast<std::size_t>(r)];
    // Rows without an origin are skipped: empty rows, and rows emptied by grouping, whose origin
    // cell was cleared with the rest. Each group's kept row therefore gets its own counts once.
    if (origin <= 0 || origin >= static_cast<int>(added.size())) continue;
    for (MeasureCount m : added[static_cast<std::size_t>(origin)]) {
      // Each pending count goes to the grid row where its plan row ended up after grouping and
      // sorting.
      m.row = r;
      AddMeasureCount(grid, m);
    }
  }
  clock.Show("Dati Colonne", planCount, planCount);
  // A Stop pressed while the wide table was made restores the cells kept from the old table.
  if (WaitStopRequested()) GiveBackCells(grid, kept);
  // The notice is back before Changed, so the window hears of the table once, stopped or not.
  grid.OnLayoutChanged = std::move(notice);
  if (stopped()) {
    grid.Changed();
    return false;
  }
  grid.Changed();
  CloseWaitWindow();
  // The grouping outcome is shown only after the wait window is closed.
  if (messages && !groupingOutcome.empty()) ShowMsg(groupingOutcome);
  return true;
}

// The single-cell form of the merge: counts cell (col, row), grows the grid for new measures, adds
// the counts, then replaces the cell with the counted text.
void MergeSummaryMeasures(GridData& grid, int col, int row) {
  std::vector<std::pair<std::int64_t, std::string>> counts;
  std::string merged = CountCellMeasures(grid.Cell(col, row), counts);
  MeasureColumns columns(grid);
  std::vector<MeasureCount> added;
  for (const auto& [count, measure] : counts) added.push_back({row, columns.ColumnOf(measure), count});
  // Columns are made before any count is added, since AddMeasureCount writes into cells that may
  // not exist yet.
  columns.Apply(grid);
  for (const MeasureCount& m : added) AddMeasureCount(grid, m);
  grid.CellRef(col, row) = std::move(merged);
  grid.Changed();
}

namespace {

bool GroupEqualRows(GridData& grid, std::string& outcome, const StageClock& clock) {
  auto& st = gStRiep;
  // Bounded by the grid's rows below the header.
  const std::int64_t planCount = std::min<std::int64_t>(gOtzVal.PlanCount, grid.RowCount() - 1);
  const bool piecesOnly = st.Options.GroupPiecesOnly;
  bool merged = false;
  // A row counts as empty only when both its number and its material are blank.
  auto isEmpty = [&](int r) { return IsBlank(grid.Cell(kSumColNum, r)) && IsBlank(grid.Cell(kSumColMaterial, r)); };
  // Equal rows are those of the same material, stock and pieces and, unless
  // only the pieces count, the same scraps and remnants: each row goes into
  // the first row equal to it, in row order, its plans after that row's.
  std::unordered_map<std::string, int> firstEqual;
  const std::vector<int> keyCols = piecesOnly
                                       ? std::vector<int>{kSumColMaterial, kSumColSize, kSumColPieces}
                                       : std::vector<int>{kSumColMaterial, kSumColSize, kSumColPieces, kSumColScraps,
                                                          kSumColRemnants};
  int emptyRows = 0;
  std::string key;
  for (int a = 1; a <= planCount; ++a) {
    if (StageClock::IsStep(a, planCount)) {
      clock.Show("Raggruppa 1", a, planCount);
      if (WaitStopRequested()) return false;
    }
    if (isEmpty(a)) {
      ++emptyRows;
      continue;
    }
    key.clear();
    for (const int c : keyCols) {
      const std::string& text = grid.Cell(c, a);
      // Each column goes in as length, colon, text, so different splits cannot collide: "ab" and
      // "c" give "2:ab1:c", and "a" and "bc" give "1:a2:bc".
      key += std::to_string(text.size());
      key += ':';
      key += text;
    }
    const auto [first, isFirst] = firstEqual.emplace(key, a);
    if (isFirst) continue;
    const int into = first->second;
    merged = true;
    // Counts are summed and tags appended, e.g. "-3-" and "-7-" make "-3--7-"; the later row is
    // then emptied.
    grid.CellRef(kSumColCount, into) =
        FormatInt(ParseIntQuiet(grid.Cell(kSumColCount, into)) + ParseIntQuiet(grid.Cell(kSumColCount, a)));
    grid.CellRef(kSumColTags, into) += grid.Cell(kSumColTags, a);
    EmptyRow(grid, a);
  }
  // Two empty rows count as equal.
  if (emptyRows >= 2) merged = true;
  if (merged) {
    clock.Show("Raggruppa 2", planCount, planCount);
    int to = 1;
    // Rows with a number are moved up in order by swapping whole rows; every row below them is
    // then emptied.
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
    // Renumbers without stars, so the numbers run 1.. again after the compaction.
    RenumberSummaryRows(grid, false);
    for (int r = 1; r <= rows; ++r) {
      std::string& tags = grid.CellRef(kSumColTags, r);
      while (tags.find("--") != std::string::npos) ReplaceEvery(tags, "--", "-");
      tags = TrimText(tags);
    }
  } else {
    outcome = Translate("Non vi sono piani di taglio uguali");
    // With nothing grouped, Grouping goes off, and BuildPlanSummary then writes no count prefix.
    st.Grouping = false;
  }
  if (gSysParams.TolEnabled) {
    // With tolerance, the initial count column starts equal to the grouped counts, and the plan
    // totals follow from it.
    const int last = LastSummaryRowWith(grid, kSumColCount);
    for (int r = 1; r <= last; ++r) grid.CellRef(kSumColInitial, r) = grid.Cell(kSumColCount, r);
    ComputeSummaryPlanTotals(grid);
  }
  grid.Changed();
  return true;
}

}  // namespace

void GroupEqualSummaryRows(GridData& grid, bool messages) {
  std::string outcome;
  // The result of a Stop is not used here.
  GroupEqualRows(grid, outcome, StageClock());
  // The outcome comes in front of the program, never under the wait window.
  CloseWaitWindow();
  if (messages) ShowMsg(outcome);
}

void RenumberSummaryRows(GridData& grid, bool keepStars) {
  // Trailing rows without material lose their number; numbering stops at the last row with
  // material.
  int last = grid.RowCount() - 1;
  while (last >= 1 && IsBlank(grid.Cell(kSumColMaterial, last))) {
    grid.CellRef(kSumColNum, last).clear();
    --last;
  }
  for (int r = 1; r <= last; ++r) {
    const bool star = keepStars && HasStar(grid.Cell(kSumColNum, r));
    // A star survives only when keepStars is set and the row had one.
    grid.CellRef(kSumColNum, r) = (star ? "*" : "") + FormatInt(r);
  }
  grid.Changed();
}

void ComputeSummaryPlanTotals(const GridData& grid) {
  if (!gSysParams.TolEnabled) return;
  std::int64_t initIn = 0, initEx = 0, finIn = 0, finEx = 0;
  const int last = LastSummaryRowWith(grid, kSumColMaterial);
  // Rows with a star count as excluded and the rest as included, for both the initial and the
  // final counts.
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
  // Project figures compare the final plans with PlanCount. The percentage stays blank when there
  // are no plans.
  t.ProjectDiff = FormatIntOrBlank(finIn + finEx - project);
  t.ProjectPercent = project > 0 ? FormatPercentDiff(true, static_cast<double>(finIn + finEx), project) : "";
}

// ---- Order recount

void AddPlanPieces(GridData& summary, const std::string& tags, std::int64_t factor) {
  // For each piece item, every placed piece of that item whose plan tag occurs in tags adds Qty
  // times factor times CountSubstr(tag, tags), at least 1, to the produced count.
  const int lastRow = LastSummaryRowWith(summary, kSumColCount);
  for (rProdIniz* item = gListe.PieceItemList; item; item = item->pSucc) {
    for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
      if (AbsItemId(n->ItemId) != item->idP) continue;
      const std::string tag = PlanTag(n->PlanKey);
      if (tags.find(tag) == std::string::npos) continue;
      item->nPez5p += n->Qty * factor * std::max(1, CountSubstr(tag, tags));
      for (int r = 1; r <= lastRow; ++r)
        if (summary.Cell(kSumColTags, r).find(tag) != std::string::npos) {
          // The first summary row holding the plan loses its star: a plan added back is no longer
          // excluded.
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
  // Skips only when MinPlans and the extra plans and count are unchanged; Multiple and Rounding
  // are not compared.
  if (skipUnchanged && rc.MinPlans == st.LastMinPlans && rc.ExtraCount == st.LastExtraCount &&
      rc.ExtraPlans == st.LastExtraPlans)
    return;
  st.LastMinPlans = rc.MinPlans;
  gSysParams.SumMinPlans = rc.MinPlans;
  gSysParams.SumMultiple = rc.Multiple;
  gSysParams.SumRounding = rc.Rounding;

  const int n = LastSummaryRowWith(summary, kSumColCount);
  // Stars are cleared before rows are marked again, so lowering MinPlans brings rows back.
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
    // Production starts from the tolerance count each time, less the pieces of excluded plans, so
    // repeated recounts do not pile up.
    item->nPez5p = item->nPez4t;
    if (excluded.empty()) continue;
    for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next)
      if (AbsItemId(p->ItemId) == item->idP && excluded.find(PlanTag(p->PlanKey)) != std::string::npos)
        item->nPez5p -= p->Qty;
  }

  rc.ExtraPlans = TrimText(rc.ExtraPlans);
  st.LastExtraPlans = rc.ExtraPlans;
  st.LastExtraCount = rc.ExtraCount;
  // User text such as "3-7 9" becomes "3 7 9", then "3--7--9", then "-3--7--9-", so each plan
  // matches its tag.
  if (!rc.ExtraPlans.empty() && rc.ExtraCount != 0) {
    std::string tags = rc.ExtraPlans;
    std::replace(tags.begin(), tags.end(), '-', ' ');
    ReplaceEvery(tags, " ", "--");
    AddPlanPieces(summary, "-" + tags + "-", rc.ExtraCount);
  }

  if (gSysParams.TolEnabled) {
    // The multiple is at least 1 and is stored back.
    if (rc.Multiple < 1) rc.Multiple = 1;
    gSysParams.SumMultiple = rc.Multiple;
    const double m = rc.Multiple;
    // Rounding 1 rounds up, and 2 rounds down, by an offset of 0.499; any other value rounds to
    // nearest, halves to even.
    const double offset = rc.Rounding == 1 ? 0.499 : rc.Rounding == 2 ? -0.499 : 0.0;
    for (int r = 1; r <= n; ++r) {
      if (HasStar(summary.Cell(kSumColNum, r))) continue;
      const double initial = static_cast<double>(ParseIntQuiet(summary.Cell(kSumColInitial, r)));
      // With initial 7, multiple 3 and rounding 1, the multiplier gives 7 × 3 = 21. The divider
      // gives 7 / 3 + 0.499 = 2.832, rounded to 3, times 3 = 9.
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
    // The first number between dashes: "-3--7-" gives "3".
    for (std::size_t p = 0; p < tags.size() && first.empty();) {
      const std::size_t e = tags.find('-', p);
      first = tags.substr(p, e == std::string::npos ? std::string::npos : e - p);
      if (e == std::string::npos) break;
      p = e + 1;
    }
    if (first.empty()) continue;
    // The change is added as |d| copies of that plan's tag: d = 2 on plan 3 makes "--3--3", passed
    // as "--3--3-".
    for (std::int64_t k = 0; k < std::abs(d); ++k) (d > 0 ? more : less) += "--" + first;
  }
  if (!more.empty()) AddPlanPieces(summary, more + "-", 1);
  if (!less.empty()) AddPlanPieces(summary, less + "-", -1);
  ComputeSummaryPlanTotals(summary);
}

void FillSummaryOrderGrid(GridData& summary, GridData& order, bool skipUnchanged) {
  // Production is recounted first, since the order grid shows the recounted figures.
  RecountOrderProduction(summary, skipUnchanged);
  SetupOrderGrid(order);
  int items = 0;
  for (const rProdIniz* i = gListe.PieceItemList; i; i = i->pSucc) ++items;
  order.SetRowCount(items + 3);
  for (int r = 1; r < order.RowCount(); ++r)
    for (int c = 0; c < order.ColCount(); ++c) order.CellRef(c, r).clear();
  const bool panel = !gGlobal.LinearMode;
  // Rows are filled from the bottom: the first item goes on row items, the last on row 1.
  int row = items;
  for (const rProdIniz* i = gListe.PieceItemList; i; i = i->pSucc, --row) {
    order.CellRef(kOrdColCode, row) = FormatInt(i->idP);
    order.CellRef(kOrdColRef, row) = i->sRif3;
    order.CellRef(kOrdColMaterial, row) = i->sMat;
    order.CellRef(kOrdColInitial, row) = FormatInt(i->nPez3i);
    order.CellRef(kOrdColTolerance, row) = FormatInt(i->nPez4t);
    // Removed pieces never show below 0.
    order.CellRef(kOrdColRemoved, row) = FormatIntOrBlank(std::max<std::int64_t>(0, i->nPez4t - i->nPez5p));
    order.CellRef(kOrdColProduced, row) = FormatInt(i->nPez5p);
    order.CellRef(kOrdColDiff, row) = FormatInt(i->nPez5p - i->nPez3i);
    order.CellRef(kOrdColPercent, row) =
        FormatPercentDiff(true, static_cast<double>(i->nPez5p), static_cast<double>(i->nPez3i));
    order.CellRef(kOrdColNotes, row) = i->sNote3;
    // Sizes are shown without the kerf.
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
    // Unsorted, the current row is the one after the last item, kept inside the grid.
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
  // Unlike the per-row column, the removed total is not held at 0 or above.
  t.Removed = FormatIntOrBlank(total - produced);
  t.Diff = FormatIntOrBlank(produced - initial);
  t.Percent = FormatPercentDiff(true, static_cast<double>(produced), static_cast<double>(initial));
}

// Copies the order rows whose difference holds a minus sign into scratch, packed from row 1, with
// the minus removed, so "-4" gives "4". scratch has 5 columns, or 7 in panel mode.
bool CopyNegativeOrderRows(const GridData& order, GridData& scratch, int& lastRow) {
  const bool panel = !gGlobal.LinearMode;
  lastRow = LastSummaryRowWith(order, kOrdColRef);
  // At least 2 rows, cleared before use.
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
  // Deleting from the bottom keeps the rows still to be checked at their indices.
  for (int r = LastSummaryRowWith(summary, kSumColCount); r >= 1; --r)
    if (HasStar(summary.Cell(kSumColNum, r))) DeleteGridRow(summary, 0, r, true, 0);
  RenumberSummaryRows(summary, false);
  ComputeSummaryPlanTotals(summary);
}

// ---- Export

GridData CopySummaryForExport(const GridData& summary) {
  const int last = LastSummaryRowWith(summary, kSumColText);
  // At most 999 columns, and rows up to the last with summary text, header included.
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
  // An exported summary is grouped only when the AutoGroup option says so.
  st.Grouping = st.Options.AutoGroup;
  GridData grid;
  // Built without messages, so the export shows no grouping outcome.
  if (!BuildPlanSummary(grid, false)) {
    // Stopped: the end of the export names the file as not written.
    gExpTot.FilesNotWritten.push_back("Riepilogo Piano di Taglio." + ExportExtensionText(gGlobal.ExpExtension));
    return false;
  }
  TTextExportJob job = MakeSummaryExportJob(grid);
  grid = GridData();  // the job holds its own copy of the rows it writes
  return ExportSummaryText(std::move(job), false);
}

}  // namespace talvem

// ---- Printing and drawing

namespace talvem {
namespace {

// Packs red into the low byte and blue into the high byte: Rgb(0, 0, 128) is 0x800000.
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
  // bitset::set throws std::out_of_range for a column of 256 or more.
  for (int c : cols) s.set(static_cast<std::size_t>(c));
  return s;
}

std::string NotesLine(const GridData& grid, int col, int last, const char* open, const char* close) {
  // The header in brackets, then each non-empty cell, space-separated, e.g. "(Scarti) a b".
  std::string text = open + grid.Cell(col, 0) + close;
  for (int r = 1; r <= last; ++r)
    if (!grid.Cell(col, r).empty()) text += " " + grid.Cell(col, r);
  return text;
}

// The background of a row: the found cell and its row, else the row's own.
std::uint32_t RowBackground(int col, int row, int foundCol, int foundRow, std::uint32_t own, bool& found) {
  // Only a found row above 0 is highlighted, so the header never is.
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
  // Description, text and tags are left-aligned; every other column is centred.
  s.left = Cols({kSumColDesc, kSumColText, kSumColTags});
  s.centred.set();
  s.centred &= ~s.left;
  return s;
}

TSummaryPrintColumns OrderPrintColumns() {
  TSummaryPrintColumns s;
  // Numeric columns are right-aligned; code, material and percent are centred; all the others are
  // left-aligned.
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
  // A minus in the difference tints the whole row.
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
  // Linear mode keeps its own column widths under a key ending in "_L".
  return std::string("FormStRiep_StringGrid1_Riep") + (gGlobal.LinearMode ? "_L" : "");
}

}  // namespace talvem
