// The box " Riepilogo " of the "Totali" tab, its text for the printed
// summary, the material filter of the results and the remaining panels
// written back into the materials table.
#include <cstddef>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"

namespace talvem {
namespace {

std::string PercentText(double value) { return FormatNum(10, false, value) + "%"; }

std::string UsedStockCaption(std::int64_t plans) {
  return SummaryRowCaption(TSummaryRow::UsedStock) + " (" + FormatInt(plans) + ")";
}

void AppendSummaryField(std::string& text, const std::string& field) { text += MakeField(field); }

void AppendSummaryLine(std::string& text, const std::string& caption, const std::string& area,
                       const std::string& percent) {
  AppendSummaryField(text, AlignLeft(caption, 24) + AlignRight(area, 12) + AlignRight(percent, 9));
}

}  // namespace

void ShowOtzTotals(bool excludeLast) {
  auto& tt = gTotalsTexts;
  auto& s = gSummary;
  const bool severalPlans = gOtzVal.PlanCount >= 2;
  const TSolutionTotals t = ComputeSolutionTotals(excludeLast && severalPlans, true);
  s.NoLastVisible = severalPlans;

  tt.UsedStockCountCaption = UsedStockCaption(t.PlanCount);
  s.UsedStock = FormatAreaWithUnit(t.UsedArea);
  s.PiecesQty = FormatAreaWithUnit(t.PieceArea);  // Label8: the area of the pieces

  const std::int64_t base = tt.PppChecked ? t.PieceArea : t.UsedArea;
  double remnantPct = 0, scrapPct = 0, cutPct = 0;
  s.RemnantsA = FormatAreaWithUnit(t.RemnantArea);
  s.ScrapA = FormatAreaWithUnit(t.ScrapArea);
  s.CutsA = FormatAreaWithUnit(t.CutArea);
  s.RemnantsB = ComputePercentText(remnantPct, t.RemnantArea, base);
  s.ScrapB = ComputePercentText(scrapPct, t.ScrapArea, base);
  s.CutsB = ComputePercentText(cutPct, t.CutArea, base);

  tt.LastScrapPercent = scrapPct;
  tt.LastRemnantArea = t.RemnantArea;

  const double total = RoundByFormat(10, remnantPct + scrapPct + cutPct);
  s.TotalA = FormatAreaWithUnit(t.RemnantArea + t.ScrapArea + t.CutArea);
  s.TotalB = PercentText(total);
  UpdatePreviousResultLabel();

  // Label9: the efficiency, meaningless over the pieces' own area.
  s.PiecesArea = tt.PppChecked ? std::string() : PercentText(RoundByFormat(10, 100 - total));
  BuildTotalsPrintText();
  if (gResultViews.TotalsChanged) gResultViews.TotalsChanged();
}

std::string BuildResultSummaryText() {
  const TSolutionTotals t = ComputeSolutionTotals(false, true);
  double remnantPct = 0, scrapPct = 0, cutPct = 0;
  const std::string cutText = ComputePercentText(cutPct, t.CutArea, t.UsedArea);
  const std::string remnantText = ComputePercentText(remnantPct, t.RemnantArea, t.UsedArea);
  const std::string scrapText = ComputePercentText(scrapPct, t.ScrapArea, t.UsedArea);
  const double total = RoundByFormat(10, remnantPct + scrapPct + cutPct);

  std::string text;
  AppendSummaryField(text, "");
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Cuts), FormatAreaWithUnit(t.CutArea), cutText);
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Remnants), FormatAreaWithUnit(t.RemnantArea),
                    remnantText);
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Scrap), FormatAreaWithUnit(t.ScrapArea), scrapText);
  AppendSummaryLine(text, " ", "_______________", "_______________");
  AppendSummaryLine(text, Translate("Totale scarti"), FormatAreaWithUnit(t.RemnantArea + t.ScrapArea + t.CutArea),
                    PercentText(total));
  AppendSummaryLine(text, SummaryRowCaption(TSummaryRow::Pieces), FormatAreaWithUnit(t.PieceArea),
                    PercentText(RoundByFormat(10, 100 - total)));
  AppendSummaryLine(text, UsedStockCaption(t.PlanCount), FormatAreaWithUnit(t.UsedArea), "");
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

void UpdateRemnantsInMaterialsTable() {
  if (gGlinou.StockTableUpdate == 2 &&
      !ConfirmOkTr("Confermi il riporto delle rimanenze nella Tabella dei Materiali"))
    return;
  auto& rv = gResultViews;
  GridData& results = gMainGrids.StringGrid_RisTot;
  GridData& used = rv.StringGrid_Riep;

  rv.ResultViewsIdle = false;
  const int savedView = rv.RadioGroup2Index;
  const int savedMaterialItem = rv.MaterialItemIndex;
  const bool savedGroup = rv.GroupRows;
  const int savedFilter = rv.RemainingFilter;
  const bool forceRefresh = !(savedView == kViewRemainingPanels && savedMaterialItem <= 0 && savedGroup);

  rv.MaterialItemIndex = 0;
  rv.GroupRows = true;
  rv.RemainingFilter = kRemainingStock;
  SwitchResultView(kViewUsedPanels, -1);
  CopyGridCells(results, used);

  rv.RemainingFilter = gGlobal.RemnantsToMaterials ? kRemainingAll : kRemainingStock;
  const int filterUsed = rv.RemainingFilter;
  SwitchResultView(kViewRemainingPanels, -1);

  NormalizeGridColumn(results, 2);
  NormalizeGridColumn(used, 2);

  // A stock item used up is written back with quantity 0.
  int last = GetGridLastFilledRow(results, 2);
  const int lastUsed = GetGridLastFilledRow(used, 2);
  for (int r = 1; r <= lastUsed; ++r) {
    const std::string& material = used.Cell(2, r);
    if (IsBlank(material)) continue;
    bool remains = false;
    for (int k = 1; k <= last && !remains; ++k) remains = results.Cell(2, k) == material;
    if (remains) continue;
    ++last;
    if (last >= results.RowCount()) results.SetRowCount(last + 4);
    for (int col = 0; col < results.ColCount(); ++col) results.SetCell(col, last, used.Cell(col, r));
    results.SetCell(3, last, "0");
  }

  const auto& sp = gSysParams;
  ReturnRemnantsToMaterials(results, sp.StockTrimBottom, sp.StockTrimRight, sp.StockTrimTop, sp.StockTrimLeft);

  rv.RadioGroup2Index = savedView;
  rv.MaterialItemIndex = savedMaterialItem;
  rv.GroupRows = savedGroup;
  rv.RemainingFilter = savedFilter;
  rv.ResultViewsIdle = true;
  // The material chosen before is shown again, not all materials under its item.
  if (savedFilter != filterUsed || forceRefresh)
    SwitchResultView(-1, rv.MaterialItemsVisible && savedMaterialItem > 0 ? savedMaterialItem : -1);
}

}  // namespace talvem
