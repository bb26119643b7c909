// The result views: a plan-node list turned into the rows of a result grid.
// The lists run newest first, so the rows are reversed at the end; grouped
// rows list the plans they come from as "-3-5-".
#include "mainwindow/Tg_pgm_Risult.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe_Query.h"
#include "core/TgOrdina.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

constexpr int kMinResultRows = 30;

struct ResultTotals {
  std::int64_t qty = 0;
  std::int64_t area = 0;
  std::int64_t length = 0;
  std::int64_t banding = 0;
  double weight = 0;
  double volume = 0;
};

bool IsPieceView(std::int64_t view) { return view == kViewProducedPieces || view == kViewUnproducedPieces; }

rProdIniz* ResultItemList(std::int64_t view) {
  return IsPieceView(view) ? gListe.PieceItemList : gListe.PanelItemList;
}

// What a fill looks up for every node, indexed once: the item records of
// the two item lists and the used panel of each plan, each found as the
// walks through the lists find it (the first of its id or key). The
// current item is left as the walks' last look-up would leave it.
class ResultLookups {
 public:
  ResultLookups() : pieces_(gListe.PieceItemList), panels_(gListe.PanelItemList) {
    for (TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) plans_.emplace(n->PlanKey, n);
  }

  const rProdIniz* Record(rProdIniz* list, std::int64_t id) const {
    if (list == gListe.PieceItemList) return pieces_.Find(id);
    if (list == gListe.PanelItemList) return panels_.Find(id);
    return FindItemRecord(list, AbsItemId(id));
  }
  // The reference, as GetItemInfo gives it.
  std::string Reference(rProdIniz* list, std::int64_t id) {
    lastList_ = list;
    lastId_ = id;
    looked_ = true;
    const rProdIniz* r = Record(list, id);
    return r ? r->sRif3 : std::string();
  }
  std::string Notes(rProdIniz* list, std::int64_t id) const {
    const rProdIniz* r = Record(list, id);
    return r ? r->sNote3 : std::string();
  }
  // As IsPieceRotated.
  bool Rotated(const TPlanNode& node) const {
    if (node.L == node.W) return false;
    const rProdIniz* r = pieces_.Find(node.ItemId);
    return r && node.L == r->Altz;
  }
  // As GetPieceRefWithEdges.
  std::string ReferenceWithEdges(const TPlanNode& node) {
    std::string ref = Reference(gListe.PieceItemList, node.ItemId);
    const bool edgeBanding = gGlobal.PanelMode && gSysParams.EdgeBanding;
    if (edgeBanding && ref.find('#') != std::string::npos && Rotated(node)) ref = RotateEdgeCode(ref);
    return ref;
  }
  // As FindPlanNode on the used panels.
  const TPlanNode* Plan(std::int64_t key) const {
    const auto it = plans_.find(key);
    return it == plans_.end() ? nullptr : it->second;
  }
  // The current item that the last look-up leaves.
  void LeaveCurrentItem() const {
    if (looked_) GetItemInfo(lastList_, lastId_);
  }

 private:
  ItemRecordIndex pieces_;
  ItemRecordIndex panels_;
  std::unordered_map<std::int64_t, const TPlanNode*> plans_;
  rProdIniz* lastList_ = nullptr;
  std::int64_t lastId_ = 0;
  bool looked_ = false;
};

// The reference of the node's item; in the totals grid's remaining panels an
// offcut (a node with a plan) is marked "{R}".
std::string ResultItemName(ResultLookups& lookups, const TPlanNode& node, std::int64_t view, bool view0) {
  std::string name = lookups.Reference(ResultItemList(view), node.ItemId);
  if (view0 && node.PlanKey > 0) name = AddRemnantMark(name);
  return name;
}

std::string ResultItemNote(const ResultLookups& lookups, const TPlanNode& node, std::int64_t view) {
  // A cut the plan's numbering has not reached (numbering switched on
  // after the run, say) has no number yet.
  if (gMainLook.ResultCutNumbering) return node.Colour > 0 ? FormatInt(node.Colour) : std::string();
  return lookups.Notes(ResultItemList(view), node.ItemId);
}

// "-" in front of the plan number while rows of several plans are grouped.
std::string GroupPlanPrefix(bool group, bool perPanel) { return group && !perPanel ? "-" : ""; }

void AddResultWeight(ResultTotals& t, const TPlanNode& node) {
  AddWeightOrVolume(GetMaterialName(node.MatId), t.weight, t.volume, static_cast<double>(node.NetL),
                    static_cast<double>(node.NetW), static_cast<double>(node.Qty));
}

// What makes grouped rows one: the item's digits, the sizes shown, the
// panel's measure and, per panel, the plan.
struct GroupKey {
  std::string digits, first, second, misure, plan;
  bool operator==(const GroupKey&) const = default;
};

struct GroupKeyHash {
  std::size_t operator()(const GroupKey& k) const {
    std::size_t h = 0;
    for (const std::string* s : {&k.digits, &k.first, &k.second, &k.misure, &k.plan})
      h = h * 1000003u ^ std::hash<std::string>()(*s);
    return h;
  }
};

// The rows of the grid being filled: the next one without grouping; with
// grouping the row showing the same item and sizes (and plan, per panel),
// else the next free one. 0 when the grid is full.
class TargetRows {
 public:
  TargetRows(bool group, bool perPanel) : group_(group), perPanel_(perPanel) {}

  int Find(const GridData& grid, const GroupKey& key) {
    if (group_) {
      const auto it = rows_.find(key);
      if (it != rows_.end()) return it->second;
    }
    return next_ < grid.RowCount() ? next_++ : 0;
  }
  // A new row shows the node: later ones with its key join it. A row matches
  // by what it shows, its plan cell included.
  void Made(GroupKey key, const std::string& planCell, int row) {
    if (!group_) return;
    key.plan = perPanel_ ? planCell : std::string();
    rows_.emplace(std::move(key), row);
  }

 private:
  bool group_;
  bool perPanel_;
  int next_ = 1;
  std::unordered_map<GroupKey, int, GroupKeyHash> rows_;
};

// The plans of grouped rows, "-3-5-", the newest first. Each row keeps the
// plans it has seen; the cell is written once at the end. A plan key below 0
// would make the texts ambiguous: then the cell itself is searched, as
// written so far.
class RowPlans {
 public:
  RowPlans(const TPlanNode* list, const std::string& prefix) : prefix_(prefix) {
    for (const TPlanNode* n = list; n && bySet_; n = n->Next) bySet_ = n->PlanKey >= 0;
  }
  // Whether the row's plans did not hold the node's yet; now they do.
  bool AddPlan(GridData& grid, int row, std::int64_t key, const std::string& panelText) {
    const int col = gColumns.RisColPanel;
    if (!bySet_) {
      std::string& plans = grid.CellRef(col, row);
      if (plans.find(panelText + prefix_) != std::string::npos) return false;
      plans = panelText + plans;
      return true;
    }
    if (!seen_.emplace(row, key).second) return false;
    added_[row].push_back(key);
    return true;
  }
  void WriteCells(GridData& grid) {
    const int col = gColumns.RisColPanel;
    for (auto& [row, keys] : added_) {
      std::string text;
      for (auto it = keys.rbegin(); it != keys.rend(); ++it) text += prefix_ + FormatInt(*it);
      grid.CellRef(col, row) = text + grid.Cell(col, row);
    }
  }
  void Made(int row, std::int64_t key) {
    if (bySet_) seen_.emplace(row, key);
  }

 private:
  std::string prefix_;
  bool bySet_ = true;
  std::set<std::pair<int, std::int64_t>> seen_;
  std::map<int, std::vector<std::int64_t>> added_;
};

std::string TotalsLine(const ResultTotals& t, bool cutsView, bool view1) {
  const bool panel = gGlobal.PanelMode;
  std::string text = Translate("Totale") + ": " + FormatNum(1, false, static_cast<double>(t.qty));
  text += cutsView ? " " + Translate("Tagli") + "     " : Translate(" Pz      ");
  if (panel || !cutsView) text += FormatArea(t.area) + " " + GetAreaUnitName();
  if (IsNonZeroFloat(t.weight)) text += "   " + FormatNum(gSysParams.Qty2Format, false, t.weight) + " Kg";
  if (IsNonZeroFloat(t.volume)) text += "   " + FormatNum(gSysParams.WeightFormat, false, t.volume) + " Mc";
  if (panel) {
    if (view1 && IsEdgeBandingOn())
      text += "      " + Translate("Bordatura") + " " + FormatLength(t.banding) + GetLengthUnitSuffix();
    if (cutsView) text += "      " + FormatLength(t.length) + GetLengthUnitSuffix();
  }
  return text;
}

// The order rows (material and row) that a list holds unturned.
std::set<std::pair<std::int64_t, std::int64_t>> RowsListedUnturned(const TPlanNode* list) {
  std::set<std::pair<std::int64_t, std::int64_t>> rows;
  for (const TPlanNode* n = list; n; n = n->Next)
    if (n->ItemId > 0 && n->Qty != 0) rows.emplace(n->MatId, n->ItemId);
  return rows;
}

}  // namespace

namespace {

// The order rows that the run could not read, as typed, after the pieces not
// produced (of the material chosen, when one is); their pieces, and the area
// of those whose sizes read, count in the totals.
void AppendUnreadableOrderRows(GridData& grid, std::int64_t materialFilter, ResultTotals& totals) {
  const auto& c = gColumns;
  const std::string material = materialFilter > 0 ? GetMaterialName(materialFilter) : std::string();
  int row = GetGridLastFilledRow(grid, 3) + 1;
  for (const std::vector<std::string>& cells : gOtzDriver.UnreadableOrderRows) {
    const auto cell = [&cells](int col) {
      return col >= 0 && col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)] : std::string();
    };
    if (!material.empty() && UpperTrim(cell(2)) != UpperTrim(material)) continue;
    if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
    for (int col = 0; col <= 4; ++col) grid.SetCell(col, row, cell(col));
    if (gGlobal.PanelMode) grid.SetCell(c.RisColH, row, cell(c.OrdColH));
    grid.SetCell(c.RisColNote, row, cell(c.OrdColNote));
    ++row;
    bool bad = false;
    const std::int64_t q = ParseIntFlag(cell(3), bad);
    if (bad) continue;
    totals.qty += q;
    const TDim first = ParseDimFlag(cell(4), bad);
    const TDim second = ParseDimFlag(GetSecondDimText(cell(c.OrdColH)), bad);
    std::int64_t area = 0;
    if (bad || first <= 0 || second <= 0 || __builtin_mul_overflow(first, second, &area) ||
        __builtin_mul_overflow(area, q, &area))
      continue;
    totals.area += area;
  }
}

}  // namespace

TPlanNode* ResultViewList(int view) {
  auto& l = gListe;
  switch (view) {
    case kViewRemainingPanels: return l.FreePanelList;
    case kViewProducedPieces: return l.PlacedPieceList;
    case kViewUsedPanels: return l.UsedPanelList;
    case kViewUnproducedPieces: return l.OrderPieceList;
    case kViewScrap: return l.ScrapList;
    case kViewCuts: return l.CutList;
    default: return nullptr;
  }
}

std::string ResultNameHeader(std::int64_t view) {
  // Only the piece views list references; the others, the used panels among
  // them, list the stock's descriptions.
  if (!IsPieceView(view)) return Translate("Descrizione");
  if (!gSysParams.EdgeBanding) return Translate("Riferimento");
  return Translate(gGlobal.PanelMode ? "Riferimento-bordatura" : "Riferimento-Taglio a 45\xB0");
}

bool PassesRemainingFilter(const TPlanNode& node) {
  switch (gResultViews.RemainingFilter) {
    case kRemainingOffcuts: return node.PlanKey > 0;
    case kRemainingStock: return node.PlanKey == 0;
    default: return true;
  }
}

bool IsResultSortColumnNumeric(const GridData& grid, int col) {
  if (IsResultNumericColumn(col)) return true;
  return col == gColumns.RisColPanel && IsAllDigits(grid.Cell(col, 1));
}

void FillResultGrid(GridData& grid, TPlanNode* list, bool allPlans, std::int64_t view, std::int64_t materialFilter,
                    bool totalsLabel, bool cutsView, bool group, bool view2, bool view1, bool view0,
                    bool pieceView) {
  const auto& c = gColumns;
  const auto& sp = gSysParams;
  auto& rv = gResultViews;
  const bool panelMode = gGlobal.PanelMode;

  if (grid.ColCount() < c.RisColCount) grid.SetColCount(c.RisColCount);
  ClearGridFrom(grid, 1, 0);
  gMainLook.ResultCutNumbering = view == kViewCuts && IsCutNumbering() && !group;
  ResultTotals totals;
  // Every row looks its material up; the result grid is not the materials table.
  const MaterialLookupBatch lookups;

  grid.SetCell(1, 0, ResultNameHeader(view));
  grid.SetCell(c.RisColNote, 0, Translate(gMainLook.ResultCutNumbering ? "Ordine" : "Note"));
  // A row for every node: the labels and the exports made from the grid need
  // every piece of a large job.
  grid.SetRowCount(static_cast<int>(
      std::clamp<std::int64_t>(CountNodes(list) + 1, kMinResultRows, std::numeric_limits<int>::max())));

  const bool perPanel = group && view == kViewProducedPieces && rv.GroupPerPanel;
  const std::string prefix = GroupPlanPrefix(group, perPanel);
  ResultLookups items;
  TargetRows rows(group, perPanel);
  RowPlans rowPlans(list, prefix);
  // The cells are written without a notice each: the reversal below tells
  // the grid once.
  const auto put = [&grid](int col, int row, std::string text) {
    if (col >= 0 && col < grid.ColCount()) grid.CellRef(col, row) = std::move(text);
  };
  // A piece not produced is its order row, once: the turned twin of a row
  // that may turn (a run stopped before its engines leaves both) is left out
  // when the row is there, else shown as the row was ordered.
  const bool byOrderRow = view == kViewUnproducedPieces;
  const auto unturned = byOrderRow ? RowsListedUnturned(list) : std::set<std::pair<std::int64_t, std::int64_t>>();
  TPlanNode asOrdered;

  for (const TPlanNode* node = list; node; node = node->Next) {
    const TPlanNode* n = node;
    if (byOrderRow && node->ItemId < 0) {
      if (unturned.count({node->MatId, -node->ItemId})) continue;
      asOrdered = *node;
      asOrdered.Next = asOrdered.Twin = asOrdered.Prev = nullptr;
      asOrdered.ItemId = -node->ItemId;
      std::swap(asOrdered.L, asOrdered.W);
      std::swap(asOrdered.NetL, asOrdered.NetW);
      asOrdered.TwinState = 1;
      n = &asOrdered;
    }
    if (!allPlans && n->PlanKey != gOtzVal.ShownPlanKey) continue;
    if (materialFilter > 0 && n->MatId != materialFilter) continue;
    if (n->Qty == 0) continue;
    if (view0 && !PassesRemainingFilter(*n)) continue;
    // A bar's cuts are those across it: one blade wide, or narrower where
    // the blade takes the last sliver of the bar, which is a cut all the same.
    if (gGlobal.LinearMode && cutsView && n->NetL > sp.Kerf) continue;

    const std::string code = FormatInt(n->ItemId);
    const std::int64_t q = n->Qty;
    TDim first = n->NetL;
    TDim second = n->NetW;
    const std::string reference = items.Reference(ResultItemList(view), n->ItemId);
    const std::string name = ResultItemName(items, *n, view, view0);
    if (view2) {
      first += sp.StockTrimLeft + sp.StockTrimRight;
      second += sp.StockTrimTop + sp.StockTrimBottom;
    }

    std::string firstText, secondText;
    if (pieceView) {
      const bool rotated = items.Rotated(*n);
      firstText = FormatPieceDim(reference, rotated, true, sp.PieceSizesShown, first);
      secondText = FormatPieceDim(reference, rotated, false, sp.PieceSizesShown, second);
    } else {
      firstText = FormatDimB(first);
      secondText = FormatDimB(second);
    }
    if (view1 && panelMode && sp.RotatedOriginalSizes && items.Rotated(*n)) std::swap(firstText, secondText);

    totals.area += first * second * q;
    totals.qty += q;
    totals.length += q * (n->L < n->W ? n->NetW : n->NetL);
    // The banding code turned with a rotated piece matches its sizes on the plan.
    if (view1 && IsEdgeBandingOn())
      totals.banding += static_cast<std::int64_t>(std::nearbyint(
          SumEdgeBanding(items.ReferenceWithEdges(*n), false, static_cast<double>(n->NetL),
                         static_cast<double>(n->NetW), q)));

    // A piece not produced lies on no plan, whatever its plan key holds.
    const TPlanNode* panel = byOrderRow ? nullptr : items.Plan(n->PlanKey);
    std::string misure, panelDesc, planText;
    if (panel) {
      misure = FormatSize(panel->NetL, panel->NetW);
      panelDesc = items.Reference(gListe.PanelItemList, panel->ItemId);
      planText = FormatInt(n->PlanKey);
    }
    const std::string panelText = prefix + FormatInt(n->PlanKey);

    GroupKey key;
    if (group) {
      key.digits = KeepDigits(code);
      key.first = firstText;
      if (panelMode) key.second = secondText;
      key.misure = misure;
      if (perPanel) key.plan = planText;
    }
    const int row = rows.Find(grid, key);
    if (row == 0) continue;

    // A position is that of a node on its plan: a piece never placed, or
    // a stock panel no plan cut, has none (the engines keep work values of
    // their own in those nodes).
    const std::string xText = panel ? FormatDim(n->X) : std::string();
    const std::string yText = panel ? FormatDim(n->Y) : std::string();

    if (IsNotBlank(grid.Cell(3, row))) {
      put(3, row, FormatInt(ParseIntQuiet(grid.Cell(3, row)) + q));
      const bool anotherPlan = !perPanel && rowPlans.AddPlan(grid, row, n->PlanKey, panelText);
      // A row of pieces in several places, on one plan or on several, has
      // no one position.
      if (gGlobal.ShowExtraColumns && (anotherPlan || grid.Cell(c.RisColX, row) != xText ||
                                       grid.Cell(c.RisColY, row) != yText)) {
        put(c.RisColX, row, "");
        put(c.RisColY, row, "");
      }
      if (totalsLabel) AddResultWeight(totals, *n);
      continue;
    }

    const std::string note = ResultItemNote(items, *n, view);
    put(0, row, code);
    put(1, row, name);
    put(2, row, GetMaterialName(n->MatId));
    put(3, row, FormatInt(q));
    put(4, row, firstText);
    if (panelMode) put(c.RisColH, row, secondText);
    put(c.RisColMisure, row, misure);
    put(c.RisColPanel, row, panelText + prefix);
    put(c.RisColNote, row, note);
    put(c.RisColPanelDesc, row, panelDesc);
    if (gGlobal.ShowExtraColumns) {
      put(c.RisColX, row, xText);
      put(c.RisColY, row, yText);
      if (panel) {
        put(c.RisColPlacedL, row, FormatDimB(panel->NetL));
        if (panelMode) put(c.RisColPlacedH, row, FormatDimB(panel->NetW));
      }
    }
    if (gMainLook.ResultCutNumbering) {
      std::string title = group || note.empty() ? Translate("Taglio") : Translate("Taglio") + " N." + note;
      // A cut that runs through the whole panel.
      if (panel && !(first != panel->NetL && second != panel->NetW)) title += " <<<";
      put(1, row, title);
    }
    rows.Made(std::move(key), grid.Cell(c.RisColPanel, row), row);
    rowPlans.Made(row, n->PlanKey);
    if (totalsLabel) AddResultWeight(totals, *n);
  }
  rowPlans.WriteCells(grid);
  items.LeaveCurrentItem();

  ReverseGridRows(grid);
  if (!group || perPanel)
    SortGridRows(grid, c.RisColPanel, 0, true, IsResultSortColumnNumeric(grid, c.RisColPanel), 2, 1);

  if (view == kViewUnproducedPieces && allPlans) AppendUnreadableOrderRows(grid, materialFilter, totals);

  bool appended = false;
  if (view0 && rv.RemainingFilter != kRemainingOffcuts && materialFilter <= 0)
    appended = AppendUnusedMaterialStockRows(gMainGrids.StringGrid_pan, grid);

  if (totalsLabel) {
    gSummary.TableTotals = appended ? ComputeGridTotals(grid) : TotalsLine(totals, cutsView, view1);
  }

  if (!GridWidthsFixed(grid) && rv.FitGridColumns) rv.FitGridColumns(grid);
}

int ResultGridLastRow(const GridData& grid) {
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    for (int c = 0; c <= 4 && c < grid.ColCount(); ++c)
      if (IsNotBlank(grid.Cell(c, r))) return r;
  return 0;
}

GridData PrintedPieceView(std::int64_t view, std::string& totalsLine) {
  auto& summary = gSummary.TableTotals;
  const std::string shownTotals = summary;
  const bool numbering = gMainLook.ResultCutNumbering;
  GridData grid(1, 1);
  FillResultGrid(grid, ResultViewList(static_cast<int>(view)), true, view, gOtzVal.ResultMaterialFilter, true, false,
                 true, false, view == kViewProducedPieces, false, true);
  totalsLine = summary;
  summary = shownTotals;
  gMainLook.ResultCutNumbering = numbering;
  return grid;
}

void FillPlanTableGrid(std::int64_t view, bool allPlans, bool group) {
  // A large job's table takes a moment: a key or click given meanwhile is
  // dropped, not run once it is shown.
  ui::BeginWork();
  const std::int64_t item = ((view % kResultViewCount) + kResultViewCount) % kResultViewCount;
  FillResultGrid(gMainGrids.StringGrid_TgRis, ResultViewList(static_cast<int>(item)), allPlans, item, -1, false,
                 item == kViewCuts, group, item == kViewUsedPanels, false, false, IsPieceView(item));
}

void SetResultTableHints(const std::string& viewCaption) {
  auto& rv = gResultViews;
  auto& cmd = rv.Commands;
  rv.TableTitle = viewCaption;
  const std::string q = " \"" + viewCaption + "\"";
  cmd.SaveTableHint = Translate("Salva la tabella") + q;
  cmd.PrintTableHint = Translate("Stampa la tabella") + q;
  cmd.PrintTableSummaryHint = cmd.PrintTableHint + " " + Translate("con il riepilogo");
  cmd.ExportCaption = Translate("Esporta:") + q;
}

void SwitchResultView(std::int64_t view, std::int64_t materialItem) {
  // As the plan table's: input given while a large view is made is dropped.
  ui::BeginWork();
  auto& rv = gResultViews;
  const auto& w = gColumns;
  SetResultMaterialFilter(materialItem);
  if (view >= 0) rv.RadioGroup2Index = static_cast<int>(view % kResultViewCount);
  const int item = rv.RadioGroup2Index;
  TPlanNode* list = ResultViewList(item);

  rv.RemainingFilterVisible = item == kViewRemainingPanels;
  rv.GroupPerPanelVisible = item == kViewProducedPieces && rv.GroupRows;
  gGlinou.LastResultView = item;

  auto& cmd = rv.Commands;
  cmd.SaveTableEnabled = item <= kViewScrap;
  cmd.LoadRemainingVisible = item == kViewRemainingPanels && list;
  const bool listed = list || (item == kViewUnproducedPieces && !gOtzDriver.UnreadableOrderRows.empty());
  cmd.LoadUnproducedVisible = item == kViewUnproducedPieces && listed;
  cmd.ReturnToInputVisible = (item == kViewRemainingPanels || item == kViewUnproducedPieces) && listed;
  if (item == kViewRemainingPanels) {
    cmd.ReturnToInputHint = Translate("Riporta " + w.PanelWordPlArt + " rimanenti nella tabella " + w.PanelWordPlOf);
    cmd.ReturnToInputCaption = Translate("Riporta nella tabella " + w.PanelWordPlOf);
  } else {
    cmd.ReturnToInputHint = Translate("Riporta i pezzi non prodotti nella commessa");
    cmd.ReturnToInputCaption = Translate("Riporta i pezzi nella commessa");
  }

  SetResultTableHints(rv.ViewCaptions[static_cast<std::size_t>(item)]);
  FillResultGrid(gMainGrids.StringGrid_RisTot, list, true, item, gOtzVal.ResultMaterialFilter, true,
                 item == kViewCuts, rv.GroupRows, item == kViewUsedPanels, item == kViewProducedPieces,
                 item == kViewRemainingPanels, IsPieceView(item));
  ShowOtzTotals(gSummary.NoLastChecked);
  UpdatePreviousResultLabel();
  if (rv.ViewChanged) rv.ViewChanged();
}

}  // namespace talvem
