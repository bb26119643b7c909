/*
 * Numbers the cut plans from the end of the used-panel list and works out which of them are equal,
 * so a group of equal plans can be stepped over, drawn or exported once with a copy count. It also
 * keeps the shown plan and its navigation state, sizes the preview from the view and zoom, and
 * fills the plan status texts. It runs the print, PDF and DXF output of all plans through one
 * OutputRun, and builds the result helpers: the material filter, the plan's pieces grid and the
 * row of a clicked item. Plan numbers i run from 1 to gOtzVal.PlanCount; gOtzVal.ShownPlanKey is
 * changed while plans are walked and put back after a full output.
 */
#include "mainwindow/Tg_pgm_Tagli.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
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
#include "core/TgOtzVal.h"
#include "exchange/TgEspDxf.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "printing/TgGrafic.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

// std::nearbyint rounds under the current rounding mode, which by default is to nearest with ties
// to even, so 2.5 gives 2.
std::int64_t Round64(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

// The pieces come out in the order of the placed-piece list; an unknown key gives an empty vector.
std::vector<const TPlanNode*> PiecesOfPlan(std::int64_t planKey) {
  std::vector<const TPlanNode*> pieces;
  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next)
    if (n->PlanKey == planKey) pieces.push_back(n);
  return pieces;
}

// A value comparison: sizes and material always, then the item only when sameItems, the position
// only under GroupByPosition, and the reference and cut code only when their settings ask.
bool SamePiece(const TPlanNode& p, const TPlanNode& q, bool sameItems) {
  if (p.NetL != q.NetL || p.NetW != q.NetW || p.MatId != q.MatId) return false;
  if (sameItems && p.ItemId != q.ItemId) return false;
  if (gSysParams.GroupByPosition && (p.X != q.X || p.Y != q.Y)) return false;
  // Returning here skips the two item lookups when neither the reference nor the cut code is
  // compared.
  if (!gSysParams.GroupByReference && !(gGlobal.LinearMode && gSysParams.EdgeBanding)) return true;
  const std::string refP = GetItemInfo(gListe.PieceItemList, p.ItemId);
  const std::string refQ = GetItemInfo(gListe.PieceItemList, q.ItemId);
  if (gSysParams.GroupByReference && refP != refQ) return false;
  if (gGlobal.LinearMode && gSysParams.EdgeBanding && GetCutCodeBits(refP) != GetCutCodeBits(refQ)) return false;
  return true;
}

}  // namespace

// --- Plans by number

std::int64_t PlanKeyFromEnd(std::int64_t i) {
  // Position 1 is the head of the list, so plan i is the i-th node from its tail: with 5 plans, i
  // = 2 reads position 4. The index is not range-checked here.
  return GetPlanKeyAt(gListe.UsedPanelList, gOtzVal.PlanCount - i + 1);
}

// The sizes are zeroed first, so a plan number outside 1..PlanCount or a missing node leaves 0 × 0
// and returns false.
bool PlanSizeFromEnd(std::int64_t i, TDim& netL, TDim& netW) {
  netL = netW = 0;
  if (i < 1 || i > gOtzVal.PlanCount) return false;
  return GetNodeSizeAt(gListe.UsedPanelList, netL, netW, gOtzVal.PlanCount - i + 1) != nullptr;
}

bool SamePanelSize(std::int64_t i, std::int64_t j) {
  TDim li = 0, wi = 0, lj = 0, wj = 0;
  if (!PlanSizeFromEnd(i, li, wi) || !PlanSizeFromEnd(j, lj, wj)) return false;
  // Bars have no width, so in linear mode only the lengths must match.
  return li == lj && (gGlobal.LinearMode || wi == wj);
}

// Pieces are paired greedily: each piece of A takes the first unused match in B. This is enough
// because SamePiece is an equality of values. Panel sizes are not looked at here.
bool PlansAreEqual(std::int64_t planKeyA, std::int64_t planKeyB, bool sameItems) {
  // A plan never counts as equal to itself.
  if (planKeyA == planKeyB) return false;
  const auto a = PiecesOfPlan(planKeyA);
  const auto b = PiecesOfPlan(planKeyB);
  if (a.size() != b.size()) return false;
  std::vector<bool> taken(b.size(), false);
  for (const TPlanNode* p : a) {
    bool found = false;
    for (std::size_t k = 0; k < b.size() && !found; ++k) {
      if (taken[k] || !SamePiece(*p, *b[k], sameItems)) continue;
      taken[k] = true;
      found = true;
    }
    if (!found) return false;
  }
  return true;
}

// This also makes plan i the shown plan, which is what the following plans are compared with. It
// moves at least one step and stops at PlanCount even when that plan is equal. Example: 5 plans,
// with 2 and 3 equal to 1: from 1 it returns 4.
std::int64_t NextDifferentPlan(std::int64_t i) {
  gOtzVal.ShownPlanKey = PlanKeyFromEnd(i);
  const std::int64_t count = gOtzVal.PlanCount;
  if (i < count) ++i;
  while (i < count && PlansAreEqual(PlanKeyFromEnd(i), gOtzVal.ShownPlanKey)) ++i;
  return i;
}

// This steps back one plan, then keeps going back past plans equal to the one at i. The walk past
// equal plans stops at 1.
std::int64_t PreviousDifferentPlan(std::int64_t i) {
  gOtzVal.ShownPlanKey = PlanKeyFromEnd(i);
  --i;
  while (i > 1 && PlansAreEqual(PlanKeyFromEnd(i), gOtzVal.ShownPlanKey)) --i;
  return i;
}

// Element i tells how many plans plan i stands for. It is 0 for a plan folded into an earlier
// equal one and 1 for a plan left alone; element 0 is unused. With grouping off, DXF grouping off,
// or fewer than two plans, every plan keeps 1.
std::vector<std::int64_t> GroupEqualPlans(bool toDxf, bool sameItems) {
  const std::int64_t n = std::max<std::int64_t>(gOtzVal.PlanCount, 0);
  std::vector<std::int64_t> count(static_cast<std::size_t>(n) + 1, 1);
  count[0] = 0;
  if (!gGlobal.GroupEqualPlansNow || (toDxf && !gSysParams.GroupEqualPlansDxf) || n < 2) return count;

  // Two plans are equal when their panels have the same size and their pieces
  // pair off one to one (SamePiece compares values, so this is the same
  // multiset of piece keys): plans are sorted into classes by that key once,
  // instead of being compared pairwise.
  std::vector<const TPlanNode*> used;
  // Copying the list once lets nodeFromEnd reach a plan without walking the list again.
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) used.push_back(u);
  const auto nodeFromEnd = [&](std::int64_t i) -> const TPlanNode* {
    const std::int64_t at = n - i + 1;  // 1 at the head of the list
    return at >= 1 && at <= static_cast<std::int64_t>(used.size()) ? used[static_cast<std::size_t>(at - 1)] : nullptr;
  };
  // Only plans in range get an entry, so pieces of any other plan are skipped in the loop below.
  std::unordered_map<std::int64_t, std::vector<std::string>> piecesByPlan;
  for (std::int64_t i = 1; i <= n; ++i)
    if (const TPlanNode* u = nodeFromEnd(i)) piecesByPlan.emplace(u->PlanKey, std::vector<std::string>());
  const bool byReference = gSysParams.GroupByReference;
  const bool byCutCode = gGlobal.LinearMode && gSysParams.EdgeBanding;
  for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) {
    const auto it = piecesByPlan.find(p->PlanKey);
    if (it == piecesByPlan.end()) continue;
    // The reference is written with its length before it (",3:a,b"), so a comma inside a reference
    // cannot make two different pieces give one key.
    std::string key = std::to_string(p->NetL) + ',' + std::to_string(p->NetW) + ',' + std::to_string(p->MatId);
    if (gSysParams.GroupByPosition) key += ',' + std::to_string(p->X) + ',' + std::to_string(p->Y);
    if (sameItems) key += ",#" + std::to_string(p->ItemId);
    if (byReference || byCutCode) {
      const std::string ref = GetItemInfo(gListe.PieceItemList, p->ItemId);
      if (byReference) key += ',' + std::to_string(ref.size()) + ':' + ref;
      if (byCutCode) key += ',' + std::to_string(GetCutCodeBits(ref));
    }
    it->second.push_back(std::move(key));
  }

  std::unordered_map<std::string, std::vector<std::int64_t>> classes;
  std::vector<const std::vector<std::int64_t>*> order;
  for (std::int64_t i = 1; i <= n; ++i) {
    const TPlanNode* u = nodeFromEnd(i);
    if (!u) continue;  // no such plan: equal to none
    std::vector<std::string>& pieces = piecesByPlan[u->PlanKey];
    // Sorting makes the key independent of the order in which the pieces were placed.
    std::sort(pieces.begin(), pieces.end());
    // The width is left out in linear mode, as SamePanelSize does. Example: a 2800 × 2070 panel
    // with two pieces keyed "600,400,3" gives "2800x2070;9:600,400,3;9:600,400,3".
    std::string key = std::to_string(u->NetL) + 'x' + (gGlobal.LinearMode ? std::string() : std::to_string(u->NetW));
    for (const std::string& piece : pieces) key += ';' + std::to_string(piece.size()) + ':' + piece;
    // order keeps the classes in the order of their first plan, which unordered_map iteration
    // would not give. Its pointers stay valid as the map grows, because rehashing moves no
    // elements.
    auto [it, fresh] = classes.try_emplace(std::move(key));
    if (fresh) order.push_back(&it->second);
    it->second.push_back(i);
  }
  // Members are in increasing plan number, so the first member of each class takes the count of
  // the others. Example: class {2, 5, 7} gives count[2] = 3 and count[5] = count[7] = 0.
  for (const std::vector<std::int64_t>* members : order) {
    for (std::size_t a = 0; a < members->size(); ++a) {
      const std::int64_t i = (*members)[a];
      // A member already folded into its class's first member has 0 and is passed over.
      if (count[i] != 1) continue;
      const std::int64_t keyI = nodeFromEnd(i)->PlanKey;
      for (std::size_t b = a + 1; b < members->size(); ++b) {
        const std::int64_t j = (*members)[b];
        // A plan is never equal to itself, even under a second entry.
        if (count[j] != 1 || nodeFromEnd(j)->PlanKey == keyI) continue;
        ++count[i];
        count[j] = 0;
      }
    }
  }
  return count;
}

// --- The plan shown

bool SelectShownPlan(bool force, std::int64_t index) {
  // The run options are reset even when the plan stays. The index is clamped to 1..PlanCount, or
  // is 1 when there is no plan: with 4 plans, 9 becomes 4.
  ResetRunOptions();
  auto& v = gOtzVal;
  const std::int64_t i = v.PlanCount > 0 ? ClampInt64(index, 1, v.PlanCount) : 1;
  // Reselecting the shown plan without force changes nothing and returns false, so the caller need
  // not redraw.
  if (i == v.ShownPlanIndex && !force) return false;
  // A different plan starts its page layout from the top.
  gGlobal.PlanPageOffsetY = 0;
  gGlobal.PlanPageTopMargin = 0;
  gGlobal.PlansOnPage = 0;
  v.ShownPlanIndex = i;
  v.ShownPlanKey = PlanKeyFromEnd(i);
  return true;
}

TPlanNavigation PlanNavigationState() {
  const auto& v = gOtzVal;
  TPlanNavigation nav;
  // first and last tell whether there is a plan before or after the shown one; counter reads like
  // "3/7".
  nav.first = v.ShownPlanIndex > 1;
  nav.last = v.ShownPlanIndex < v.PlanCount;
  nav.allOutputs = v.PlanCount > 1;
  nav.counter = std::to_string(v.ShownPlanIndex) + "/" + std::to_string(v.PlanCount);
  return nav;
}

// --- Drawing

void ClampPreviewScales() {
  // Both image sizes clamp before use, so a zoom set out of range elsewhere never reaches the
  // drawing.
  gGlobal.PreviewZoom = std::clamp(gGlobal.PreviewZoom, 0.5, 10.0);
  gGlobal.PreviewFontScale = std::clamp(gGlobal.PreviewFontScale, 0.05, 6.0);
}

std::int64_t PlanImageWidth() {
  ClampPreviewScales();
  // Six pixels of the view are kept as a border: a view 806 wide at zoom 1.5 gives 1200.
  return Round64(static_cast<double>(gTagli.ViewWidth - 6) * gGlobal.PreviewZoom);
}

std::int64_t PlanImageHeight() {
  ClampPreviewScales();
  return Round64(static_cast<double>(gTagli.ViewHeight - 6) * gGlobal.PreviewZoom);
}

std::string PlanPartText(const TPlanNode* list, const TPlanNode& stock, std::int64_t planKey, double& total) {
  const std::int64_t area = SumPlanArea(list, planKey);
  // Net area / 100, computed in doubles so the product cannot overflow: a 2800 × 2070 panel gives
  // 57960, and an area of 579600 is then 10 %. A zero-size stock gives 0 %.
  const double divisor = static_cast<double>(stock.NetL) * static_cast<double>(stock.NetW) / 100;
  double percent = divisor != 0 ? static_cast<double>(area) / divisor : 0;
  const std::string text = RoundAndFormatNum(percent, false, 10);
  total += percent;
  return FormatArea(area) + " " + GetAreaUnitName() + "   " + text + "%";
}

namespace {

void SetPlanStatusTexts(const TPlanNode& stock, std::int64_t planKey, const std::string& material) {
  const auto& s = gSysParams;
  std::string size = FormatSize(stock.NetL + s.StockTrimLeft + s.StockTrimRight,
                                stock.NetW + s.StockTrimTop + s.StockTrimBottom);
  // With trims, the gross size is followed by the net one in brackets.
  if (!HasNoTrims()) size += " (" + FormatSize(stock.NetL, stock.NetW) + ") ";
  gTagli.PlanStatusText = gColumns.PanelWord + " " + GetItemRefShort(gListe.PanelItemList, stock.ItemId) + " - " +
                          size + " - " + material;
  double total = 0;
  // The cuts in both modes, as the printed plan gives them: the total is
  // every part of the plan but its pieces.
  std::string parts = Translate("Tagli") + " " + PlanPartText(gListe.CutList, stock, planKey, total) + "   ";
  parts += Translate("Resti") + " " + PlanPartText(gListe.FreePanelList, stock, planKey, total) + "   ";
  parts += Translate("Sfridi") + " " + PlanPartText(gListe.ScrapList, stock, planKey, total) + "   ";
  parts += Translate("Totale") + " " + FormatNum(10, false, total) + "%";
  gTagli.PlanPartsText = parts;
}

}  // namespace

// The first and last flags are set before anything else, so they are in place for the DXF path as
// well. A plan with no stock draws nothing.
void DrawCutPlan(const std::string& title, bool onScreen, bool toPdf, std::int64_t planKey, std::int64_t copies,
                 bool firstOfDocument, bool lastOfDocument, bool toDxf) {
  gGrafic.PlanDocFirst = firstOfDocument;
  gGrafic.PlanDocLast = lastOfDocument;
  TPlanNode* stock = nullptr;
  if (!FindStockOfPlan(stock, planKey) || !stock) return;
  const std::string material = GetMaterialName(stock->MatId);
  if (toDxf) {
    ExportPlanDxf(title, *stock);
    return;
  }
  const auto& t = gTagli;
  RenderCutPlan(title, stock, onScreen, PlanImageWidth(), PlanImageHeight(), toPdf, t.DrawRemnants, t.DrawPieces,
                t.DrawCuts, t.DrawTexts, t.DrawColours, t.DrawPhoto, copies);
  // The status texts describe only the plan drawn on screen.
  if (onScreen) SetPlanStatusTexts(*stock, planKey, material);
}

void OutputAllPlans(bool toPdf, bool toDxf, bool materialFilter) {
  OutputAllPlansWith(&DrawCutPlan, toPdf, toDxf, materialFilter);
}

// Each kept plan is drawn once with its group's count as copies. Its title is its place in the run
// of all copies: counts 3, 0, 0, 1, 1 give "1/5", "4/5", "5/5".
void OutputAllPlansWith(const DrawCutPlanFn& draw, bool toPdf, bool toDxf, bool materialFilter) {
  auto& v = gOtzVal;
  const std::int64_t shownKey = v.ShownPlanKey;
  // Item 0 of the filter is all materials, so it filters nothing.
  const bool filter = materialFilter && gResultViews.MaterialItemIndex > 0;
  gGlobal.PlanPrintSeq = 0;
  // A page lists the pieces of the plan it draws, once for every plan it
  // stands for, and so does a DXF drawing that writes their references: its
  // plans must hold the same order rows, whatever the settings compare.
  const std::vector<std::int64_t> count = GroupEqualPlans(toDxf, !toDxf || gSysParams.DxfReferences);
  std::vector<std::int64_t> drawn;  // the plans drawn, each for its group
  for (std::int64_t i = 1; i <= v.PlanCount; ++i)
    if (count[i] > 0 && PlanPassesMaterialFilter(i, filter)) drawn.push_back(i);
  const bool toPrinter = !toPdf && !toDxf;
  if (toDxf) {
    // Every drawing's file is judged before the first is written.
    std::vector<std::pair<std::string, std::int64_t>> files;
    std::int64_t sequence = 1;
    for (const std::int64_t i : drawn) {
      files.emplace_back(std::to_string(sequence) + "/" + std::to_string(v.PlanCount), PlanKeyFromEnd(i));
      sequence += count[i];
    }
    if (!JudgeDxfPlanFiles(files)) return;
  }
  // Each plan takes its nodes from lists walked once for all.
  const PlanNodeIndex index;
  OutputRun run(toDxf ? "Esporta in DXF" : toPdf ? "Crea PDF" : "Stampa Piano di Taglio", "Piano di taglio",
                static_cast<std::int64_t>(drawn.size()));
  std::int64_t sequence = 1;
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    const std::int64_t i = drawn[k];
    // The shown key follows the plan being drawn and is put back after the loop, so the screen
    // keeps its plan.
    v.ShownPlanKey = PlanKeyFromEnd(i);
    draw(std::to_string(sequence) + "/" + std::to_string(v.PlanCount), false, toPdf, v.ShownPlanKey, count[i], k == 0,
         k + 1 == drawn.size(), toDxf);
    sequence += count[i];
    // The first DXF file that cannot be written ends the export.
    if (toDxf && !gEspDxf.DxfFailure.empty()) break;
    // Step returns false once the run is stopped; the plans not drawn yet are then left out.
    if (!run.Step()) break;
  }
  v.ShownPlanKey = shownKey;
  // A stopped print job is abandoned; a stopped PDF is not saved (WritePlansPdf);
  // the DXF files written so far are whole, and ExportPlansDxf says how many
  // once the window is closed.
  if (run.Stopped() && toPrinter && PlanPrinter().Printing()) PlanPrinter().Abort();
  run.Close();
  if (run.Stopped() && !toDxf) ReportOutputStopped(toPdf ? TOutputKind::Pdf : TOutputKind::Print);
}

// Registers this unit's drawing and full output as the ones the plan commands use.
void InstallTagliPlanOutput() { SetPlanOutput(&OutputAllPlans, &DrawCutPlan); }

// --- Results

void FillResultMaterialFilter(const std::string& allMaterials, int resultsAreaHeight) {
  auto& rv = gResultViews;
  auto& items = rv.MaterialItems;
  items.assign(1, allMaterials);
  std::vector<std::string> materials;
  for (const TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) {
    const std::string text = GetItemMaterialRef(gListe.PanelItemList, n->ItemId);
    if (text.empty()) continue;
    if (std::find(items.begin() + 1, items.end(), text) != items.end()) continue;
    const std::string material = StripArrowSuffix(text);
    if (std::find(materials.begin(), materials.end(), material) != materials.end()) continue;
    items.push_back(text);
    materials.push_back(material);
  }
  rv.MaterialItemsVisible = items.size() >= 3 && resultsAreaHeight >= 30;
  rv.MaterialItemIndex = 0;
}

bool PlanPassesMaterialFilter(std::int64_t i, bool filter) {
  if (!filter) return true;
  // Sets gOtzVal.ResultMaterialFilter from the current choice before it is read. A plan without a
  // node never passes, and a filter of 0 passes every plan.
  SetResultMaterialFilter(gResultViews.MaterialItemIndex);
  const TPlanNode* node = FindPlanNode(gListe.UsedPanelList, PlanKeyFromEnd(i));
  if (!node) return false;
  return gOtzVal.ResultMaterialFilter == 0 || node->MatId == gOtzVal.ResultMaterialFilter;
}

std::string GetShownPieceRotation(std::int64_t row) {
  const GridData& order = gMainGrids.StringGrid_ord;
  // A rotation is given only in plan view 1, and only for a data row of the order grid; row 0 and
  // rows past the grid give an empty text.
  if (gGlinou.LastPlanView != 1 || row <= 0 || row >= order.RowCount()) return {};
  return order.Cell(gColumns.OrdColRot, static_cast<int>(row));
}

// Rows with column 3 blank are dropped and the rest are packed from row 1. Panel mode adds the
// height and the rotation, found through the order row in column 0, giving 7 columns against 5 for
// bars. The return is the table's last filled row, not the number copied, or 0 when none was
// copied.
int BuildPlanPiecesGrid(const GridData& table, GridData& aux) {
  const int n = GetGridLastFilledRow(table, 2);
  const bool panel = gGlobal.PanelMode;
  aux.SetSize(panel ? 7 : 5, std::max(n, 0) + 1);
  aux.ClearAll();
  const auto& c = gColumns;
  int row = 0;
  for (int r = 1; r <= n; ++r) {
    if (IsBlank(table.Cell(3, r))) continue;
    ++row;
    std::vector<std::string> fields = {table.Cell(1, r), table.Cell(2, r), table.Cell(3, r), table.Cell(4, r)};
    if (panel) {
      fields.push_back(table.Cell(c.RisColH, r));
      fields.push_back(GetShownPieceRotation(ParseIntQuiet(table.Cell(0, r))));
    }
    fields.push_back(table.Cell(c.RisColNote, r));
    for (int col = 0; col < static_cast<int>(fields.size()); ++col) aux.SetCell(col, row, fields[col]);
  }
  return row == 0 ? 0 : n;
}

int FindPlanItemRow(const GridData& table, std::int64_t kind, std::int64_t value1, std::int64_t value2) {
  const int rows = table.RowCount();
  // A piece is found by its code in column 0. The search ends at the first blank code, so rows
  // below a gap are not reached.
  if (kind == kHitPiece && value1 > 0) {
    const std::string code = std::to_string(value1);
    for (int r = 1; r < rows; ++r) {
      const std::string cell = table.Cell(0, r);
      if (IsBlank(cell)) return 0;
      if (TrimText(cell) == code) return r;
    }
    return 0;
  }
  // Other kinds, and a piece with no code, are matched by the size in column 4, plus the height in
  // panel mode. Row 0 is the header, so 0 means not found.
  if (kind <= 0) return 0;
  const std::string first = FormatDimB(value1);
  const std::string second = FormatDimB(value2);
  for (int r = 1; r < rows; ++r) {
    const std::string size = table.Cell(4, r);
    if (IsBlank(size)) return 0;
    if (TrimText(size) == TrimText(first) && (!gGlobal.PanelMode || TrimText(table.Cell(gColumns.RisColH, r)) == TrimText(second)))
      return r;
  }
  return 0;
}

// An item kind with no view of its own gives -1.
std::int64_t ViewOfPlanItem(std::int64_t kind) {
  switch (kind) {
    case kHitPiece: return 1;
    case kHitRemnant: return 0;
    case kHitScrap: return 4;
    default: return -1;
  }
}

}  // namespace talvem
