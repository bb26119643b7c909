// The box " Riepilogo " of the "Totali" tab, its text for the printed
// summary, the material filter of the results and the remaining panels
// written back into the materials table.
#include <algorithm>
#include <cstddef>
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
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"

namespace talvem {
namespace {

std::string PercentText(double value) { return FormatNum(10, false, value) + "%"; }

// The count of the stock used, with what the figures leave out of it.
std::string UsedStockCaption(const TSolutionTotals& t) {
  const std::string leftOut = LeftOutPhrase(t.PlansLeftOut, t.RemnantsLeftOut);
  return SummaryRowCaption(TSummaryRow::UsedStock) + " (" + FormatInt(t.PlanCount) +
         (leftOut.empty() ? "" : ", " + leftOut) + ")";
}

void AppendSummaryField(std::string& text, const std::string& field) { text += MakeField(field); }

void AppendSummaryLine(std::string& text, const std::string& caption, const std::string& area,
                       const std::string& percent) {
  AppendSummaryField(text, AlignLeft(caption, 24) + AlignRight(area, 12) + AlignRight(percent, 9));
}

// The sizes a remaining panel goes back to the table with. A whole sheet or
// bar is the stock row it came from: its net size and every trim. An offcut
// is its net size; with "Aggiungere il margine durante il Riporto" it also
// gets the trims of those outer edges of its sheet that it still has, so the
// table holds what can be measured on it. A plan's nodes lie on the net sheet
// (the sheet's own node): the left (head) trim is before its X, the right
// (tail) one after its end, the bottom trim below its Y and the top one above
// its far side.
void WriteBackSizes(const TPlanNode& n, TDim& first, TDim& second) {
  const auto& p = gSysParams;
  first = n.NetL;
  second = n.NetW;
  if (n.PlanKey == 0) {
    // A roll of no length stays so.
    if (first > 0) first += p.StockTrimLeft + p.StockTrimRight;
    if (second > 0) second += p.StockTrimTop + p.StockTrimBottom;
    return;
  }
  if (!p.MarginOnCarryBack) return;
  const TPlanNode* sheet = FindPlanNode(gListe.UsedPanelList, n.PlanKey);
  if (!sheet) return;
  if (n.X == sheet->X) first += p.StockTrimLeft;
  if (n.X + n.L == sheet->X + sheet->L) first += p.StockTrimRight;
  if (n.Y == sheet->Y) second += p.StockTrimBottom;
  if (n.Y + n.W == sheet->Y + sheet->W) second += p.StockTrimTop;
}

struct TWriteBackRow {
  std::string Description, Material, First, Second;
  std::int64_t Qty = 0;
};

// The remaining panels that pass the filter, grouped by description and the
// sizes they go back with, oldest first.
template <class Filter>
std::vector<TWriteBackRow> GroupedRemainingPanels(Filter passes) {
  std::vector<TWriteBackRow> rows;
  for (const TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
    if (n->Qty == 0 || !passes(*n)) continue;
    TDim first = 0, second = 0;
    WriteBackSizes(*n, first, second);
    TWriteBackRow row;
    row.Description = GetItemInfo(gListe.PanelItemList, n->ItemId);
    if (n->PlanKey > 0) row.Description = AddRemnantMark(row.Description);
    row.Material = GetMaterialName(n->MatId);
    row.First = FormatDimB(first);
    row.Second = FormatDimB(second);
    const auto same = std::find_if(rows.begin(), rows.end(), [&row](const TWriteBackRow& r) {
      return r.Description == row.Description && r.Material == row.Material && r.First == row.First &&
             r.Second == row.Second;
    });
    if (same != rows.end()) {
      same->Qty += n->Qty;
    } else {
      row.Qty = n->Qty;
      rows.push_back(row);
    }
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

// The remaining panels of the view, in the result grid's columns.
GridData RemainingPanelRows(std::int64_t materialFilter) {
  const std::vector<TWriteBackRow> rows = GroupedRemainingPanels([materialFilter](const TPlanNode& n) {
    return PassesRemainingFilter(n) && (materialFilter <= 0 || n.MatId == materialFilter);
  });
  const auto& c = gColumns;
  GridData grid(c.RisColCount, static_cast<int>(rows.size()) + 5);
  int r = 0;
  for (const TWriteBackRow& row : rows) {
    ++r;
    grid.SetCell(1, r, row.Description);
    grid.SetCell(2, r, row.Material);
    grid.SetCell(3, r, FormatInt(row.Qty));
    grid.SetCell(4, r, row.First);
    if (gGlobal.PanelMode) grid.SetCell(c.RisColH, r, row.Second);
  }
  return grid;
}

// Every stock row of a material the plans used, at the sizes of the table
// row it was taken from (as a whole sheet goes back), with what the stock
// held of it and how many of it the plans took: all but the whole ones left.
// Each row once, however many records of it a plan file brings.
std::vector<TStockRowUse> StockRowUses() {
  std::vector<std::int64_t> planned;
  for (const TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) planned.push_back(n->MatId);
  std::vector<TStockRowUse> uses;
  std::vector<std::int64_t> rows;
  for (const rProdIniz* item = gListe.PanelItemList; item; item = item->pSucc) {
    const std::int64_t material = FindMaterialId(item->sMat);
    if (material == 0 || std::find(planned.begin(), planned.end(), material) == planned.end()) continue;
    if (std::find(rows.begin(), rows.end(), item->idP) != rows.end()) continue;
    rows.push_back(item->idP);
    // The sheet or bar as the run loaded it, else as the row gave it.
    TPlanNode loaded;
    loaded.NetL = item->Larg - gSysParams.Kerf;
    loaded.NetW = item->Altz - gSysParams.Kerf;
    for (const TPlanNode* n = gListe.LoadedPanelList; n; n = n->Next)
      if (AbsItemId(n->ItemId) == item->idP) {
        loaded.NetL = n->NetL;
        loaded.NetW = n->NetW;
        break;
      }
    TDim first = 0, second = 0;
    WriteBackSizes(loaded, first, second);

    std::int64_t left = 0;
    for (const TPlanNode* n = gListe.FreePanelList; n; n = n->Next)
      if (n->PlanKey == 0 && n->Qty > 0 && AbsItemId(n->ItemId) == item->idP) left += n->Qty;
    TStockRowUse use;
    use.Material = GetMaterialName(material);
    use.Description = item->sRif3;
    use.FirstSize = FormatDimB(first);
    use.SecondSize = gGlobal.PanelMode ? FormatDimB(second) : std::string();
    // The unlimited stock counts what was typed.
    use.Stock = item->nPez3i > kUnlimitedStockOffset / 2 ? item->nPez3i - kUnlimitedStockOffset : item->nPez3i;
    use.Used = std::max<std::int64_t>(use.Stock - left, 0);
    uses.push_back(use);
  }
  std::reverse(uses.begin(), uses.end());
  return uses;
}

// The offcuts of the plans, when they go into the table as stock.
std::vector<TStockRowAdd> OffcutsToAdd() {
  std::vector<TStockRowAdd> adds;
  if (!gGlobal.RemnantsToMaterials) return adds;
  for (const TWriteBackRow& row : GroupedRemainingPanels([](const TPlanNode& n) { return n.PlanKey > 0; }))
    adds.push_back({row.Material, row.Description, row.First, gGlobal.PanelMode ? row.Second : std::string(),
                    row.Qty});
  return adds;
}

// The waste areas as the summary shows them: each rounded to the last digit
// shown so that, with the pieces, their figures add up to the figure of the
// stock used.
TSolutionTotals WasteAsShown(const TSolutionTotals& t) {
  TSolutionTotals shown = t;
  RoundAreaPartsAsShown(t.UsedArea, t.PieceArea,
                        {&shown.CutArea, &shown.RemnantArea, &shown.ScrapArea, &shown.TrimArea});
  return shown;
}

// The percentages are shown to hundredths: 10000 of them make the whole.
constexpr std::int64_t kHundredthsOfWhole = 10000;

// The shares of the parts of the stock used, or of the pieces, in hundredths
// of a per cent, as they are shown: the waste parts, the pieces and the waste
// as a whole.
struct TSharesShown {
  std::int64_t Cut = 0, Remnant = 0, Scrap = 0, Trim = 0, Pieces = 0, Waste = 0;
};

// Each share alone, halves up.
std::int64_t RoundedShare(std::int64_t part, std::int64_t base) {
  if (base <= 0) return 0;
  const __int128 twice = static_cast<__int128>(part) * kHundredthsOfWhole * 2;
  const __int128 b = base;
  const __int128 share = twice >= 0 ? (twice + b) / (2 * b) : -((-twice + b - 1) / (2 * b));
  return static_cast<std::int64_t>(share);
}

// Over the stock used, when the pieces and the waste make it up, the shares
// make 100 between them: each is its exact share rounded down, and those that
// lose most by it take the hundredths left over (the first on a tie); the
// waste as a whole is what the pieces leave. Otherwise (over the pieces, or
// parts that do not make up the whole) each share is rounded by itself, and
// the waste as a whole is the sum of the waste shares shown.
TSharesShown SharesAsShown(const TSolutionTotals& t, std::int64_t base) {
  TSharesShown s;
  std::int64_t* shares[] = {&s.Cut, &s.Remnant, &s.Scrap, &s.Trim, &s.Pieces};
  const std::int64_t areas[] = {t.CutArea, t.RemnantArea, t.ScrapArea, t.TrimArea, t.PieceArea};
  const bool wholeMadeUp = base == t.UsedArea && base > 0 &&
                           t.CutArea + t.RemnantArea + t.ScrapArea + t.TrimArea + t.PieceArea == base;
  bool negative = false;
  for (const std::int64_t a : areas) negative = negative || a < 0;
  if (!wholeMadeUp || negative) {
    for (std::size_t i = 0; i < 5; ++i) *shares[i] = RoundedShare(areas[i], base);
    s.Waste = s.Cut + s.Remnant + s.Scrap + s.Trim;
    return s;
  }
  struct Part {
    std::size_t index;
    __int128 lost;  // the remainder rounding down leaves, over the base
  };
  std::vector<Part> parts;
  std::int64_t left = kHundredthsOfWhole;
  for (std::size_t i = 0; i < 5; ++i) {
    const __int128 exact = static_cast<__int128>(areas[i]) * kHundredthsOfWhole;
    *shares[i] = static_cast<std::int64_t>(exact / base);
    left -= *shares[i];
    parts.push_back({i, exact % base});
  }
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.lost > b.lost; });
  for (const Part& p : parts) {
    if (left < 1) break;
    if (p.lost <= 0) continue;
    ++*shares[p.index];
    --left;
  }
  s.Waste = kHundredthsOfWhole - s.Pieces;
  return s;
}

double PercentOf(std::int64_t hundredths) { return static_cast<double>(hundredths) / 100; }
std::string PercentTextOf(std::int64_t hundredths) { return PercentText(PercentOf(hundredths)); }

}  // namespace

GridData RemainingPanelsToCarryBack() {
  const std::int64_t materialFilter = gOtzVal.ResultMaterialFilter;
  GridData grid = RemainingPanelRows(materialFilter);
  // As the view lists them: the stock of the materials no plan used.
  if (gResultViews.RemainingFilter != kRemainingOffcuts && materialFilter <= 0)
    AppendUnusedMaterialStockRows(gMainGrids.StringGrid_pan, grid);
  return grid;
}

void ShowOtzTotals(bool excludeLast) {
  auto& tt = gTotalsTexts;
  auto& s = gSummary;
  const bool severalPlans = gOtzVal.PlanCount >= 2;
  const TSolutionTotals t = ComputeSolutionTotals(excludeLast && severalPlans, true);
  s.NoLastVisible = severalPlans;
  s.PlansLeftOut = t.PlansLeftOut;
  s.RemnantsLeftOut = t.RemnantsLeftOut;

  // The count says what the figures leave out, on the screen and in print
  // alike; the printed summary gives the same figures.
  const std::string leftOut = LeftOutPhrase();
  tt.UsedStockCountCaption = UsedStockCaption(t);
  s.UsedStock = FormatAreaWithUnit(t.UsedArea);
  tt.PlanPrintUsedText = SummaryRowCaption(TSummaryRow::UsedStock) + ": " + FormatInt(t.PlanCount) + "   -   " +
                         s.UsedStock + (leftOut.empty() ? "" : "   (" + leftOut + ")");
  s.PiecesQty = FormatAreaWithUnit(t.PieceArea);  // Label8: the area of the pieces

  const std::int64_t base = tt.PppChecked ? t.PieceArea : t.UsedArea;
  const TSolutionTotals shown = WasteAsShown(t);
  const TSharesShown shares = SharesAsShown(t, base);
  s.RemnantsA = FormatAreaWithUnit(shown.RemnantArea);
  s.ScrapA = FormatAreaWithUnit(shown.ScrapArea);
  s.CutsA = FormatAreaWithUnit(shown.CutArea);
  s.RemnantsB = PercentTextOf(shares.Remnant);
  s.ScrapB = PercentTextOf(shares.Scrap);
  s.CutsB = PercentTextOf(shares.Cut);
  // The trims of the stock are waste too: with them the lines add up to
  // what was used.
  s.TrimsVisible = !HasNoTrims();
  s.TrimsA = s.TrimsVisible ? FormatAreaWithUnit(shown.TrimArea) : std::string();
  s.TrimsB = s.TrimsVisible ? PercentTextOf(shares.Trim) : std::string();

  tt.LastScrapPercent = PercentOf(shares.Scrap);
  tt.LastRemnantArea = t.RemnantArea;

  s.TotalA = FormatAreaWithUnit(shown.RemnantArea + shown.ScrapArea + shown.CutArea + shown.TrimArea);
  s.TotalB = PercentTextOf(shares.Waste);
  UpdatePreviousResultLabel();

  // Label9: the efficiency, the pieces' share of what was used; meaningless
  // over the pieces' own area.
  s.PiecesArea = tt.PppChecked ? std::string() : PercentTextOf(shares.Pieces);
  BuildTotalsPrintText();
  if (gResultViews.TotalsChanged) gResultViews.TotalsChanged();
}

std::string BuildResultSummaryText() {
  const TSolutionTotals t = ComputeSolutionTotals(false, true);
  const TSolutionTotals shown = WasteAsShown(t);
  const TSharesShown shares = SharesAsShown(t, t.UsedArea);
  const std::string cutText = PercentTextOf(shares.Cut);
  const std::string remnantText = PercentTextOf(shares.Remnant);
  const std::string scrapText = PercentTextOf(shares.Scrap);
  const bool trims = !HasNoTrims();
  const std::string trimText = trims ? PercentTextOf(shares.Trim) : std::string();
  const std::string pieceText = PercentTextOf(shares.Pieces);

  std::string text;
  AppendSummaryField(text, "");
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Cuts), FormatAreaWithUnit(shown.CutArea), cutText);
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Remnants), FormatAreaWithUnit(shown.RemnantArea),
                    remnantText);
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Scrap), FormatAreaWithUnit(shown.ScrapArea), scrapText);
  if (trims)
    AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Trims), FormatAreaWithUnit(shown.TrimArea), trimText);
  AppendSummaryLine(text, " ", "_______________", "_______________");
  AppendSummaryLine(text, Translate("Totale scarti"),
                    FormatAreaWithUnit(shown.RemnantArea + shown.ScrapArea + shown.CutArea + shown.TrimArea),
                    PercentTextOf(shares.Waste));
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Pieces), FormatAreaWithUnit(t.PieceArea), pieceText);
  AppendSummaryLine(text, UsedStockCaption(t), FormatAreaWithUnit(t.UsedArea), "");
  return text;
}

void SetPreviousResultText(const std::string& text) {
  gTotalsTexts.PrevResultText = text;
  UpdatePreviousResultLabel();
}

void UpdatePreviousResultLabel() {
  auto& tt = gTotalsTexts;
  const auto& rv = gResultViews;
  const bool allMaterials = rv.MaterialItemIndex == 0;
  tt.Label12_Prec = tt.Label12Visible && rv.MaterialItemsVisible && allMaterials && IsNotBlank(tt.PrevResultText)
                        ? "(" + tt.PrevResultText + ")"
                        : std::string();
}

void SetResultMaterialFilter(std::int64_t itemIndex) {
  const auto& rv = gResultViews;
  const auto& items = rv.MaterialItems;
  std::int64_t id = 0;
  if (rv.MaterialItemsVisible && items.size() > 2 && itemIndex >= 0 &&
      itemIndex < static_cast<std::int64_t>(items.size())) {
    const std::string& item = items[static_cast<std::size_t>(itemIndex)];
    if (item != kAllMaterialsItem) id = FindMaterialId(StripArrowSuffix(item));
  }
  gOtzVal.ResultMaterialFilter = id;
}

bool ResultsShownAndIdle() {
  const auto& rv = gResultViews;
  return rv.OtzButtonEnabled && rv.TotaliTabVisible && rv.ResultsShown;
}

bool UpdateRemnantsInMaterialsTable() {
  if (gGlinou.StockTableUpdate == 2 &&
      !ConfirmOkTr("Confermi il riporto delle rimanenze nella Tabella dei Materiali?"))
    return true;
  return ReturnRemnantsToMaterials(StockRowUses(), OffcutsToAdd());
}

}  // namespace talvem
