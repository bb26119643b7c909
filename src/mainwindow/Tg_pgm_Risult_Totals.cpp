// The box " Riepilogo " of the "Totali" tab, its text for the printed
// summary, the material filter of the results and the remaining panels
// written back into the materials table.
#include <cstddef>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_SolTotals.h"
#include "materials/TgTabMat.h"
#include "optimisation/TgElenchi.h"
#include "optimisation/TgOtzVal.h"

namespace talvem {
namespace {

struct SolutionTotals {
  std::int64_t used = 0, remnants = 0, scrap = 0, pieces = 0, cuts = 0, plans = 0;
};

SolutionTotals Totals(bool excludeLast) {
  SolutionTotals t;
  double rating = 0;
  ComputeSolutionTotals(t.used, t.remnants, t.scrap, t.pieces, t.cuts, t.plans, excludeLast, true, rating);
  return t;
}

std::string PercentText(double value) { return FormatNum(10, false, value) + "%"; }

std::string UsedStockCaption(std::int64_t plans) {
  return gColumns.PanelWordPlural + ChoosePluralArticle(Translate(" utilizzati"), " utilizzate") + " (" +
         FormatInt(plans) + ")";
}

void AppendSummaryField(std::string& text, const std::string& field) { text += MakeField(field); }

void AppendSummaryLine(std::string& text, const std::string& caption, const std::string& area,
                       const std::string& percent) {
  AppendSummaryField(text, AlignLeft(caption, 24) + AlignRight(area, 12) + AlignRight(percent, 9));
}

}  // namespace

void ShowOtzTotals(bool excludeLast) {
  auto& tt = gTotalsTexts;
  const bool severalPlans = gOtzVal.PlanCount >= 2;
  const SolutionTotals t = Totals(excludeLast && severalPlans);
  tt.NoUltmVisible = severalPlans;

  tt.Label4 = UsedStockCaption(t.plans);
  tt.Label5 = FormatAreaWithUnit(t.used);
  tt.Label8 = FormatAreaWithUnit(t.pieces);

  const std::int64_t base = tt.PppChecked ? t.pieces : t.used;
  double remnantPct = 0, scrapPct = 0, cutPct = 0;
  tt.Label14 = FormatAreaWithUnit(t.remnants);
  tt.Label17 = FormatAreaWithUnit(t.scrap);
  tt.Label17t = FormatAreaWithUnit(t.cuts);
  ComputePercentText(remnantPct, tt.Label15, t.remnants, base);
  ComputePercentText(scrapPct, tt.Label18, t.scrap, base);
  ComputePercentText(cutPct, tt.Label18t, t.cuts, base);

  tt.LastScrapPercent = scrapPct;
  tt.LastRemnantArea = t.remnants;

  const double total = RoundByFormat(10, remnantPct + scrapPct + cutPct);
  tt.Label11 = FormatAreaWithUnit(t.remnants + t.scrap + t.cuts);
  tt.Label12 = PercentText(total);
  UpdatePreviousResultLabel();

  tt.Label18tb = tt.Label18t;
  tt.Label15b = tt.Label15;
  tt.Label18b = tt.Label18;
  tt.Label12b = tt.Label12;
  tt.StatusBar1Panel1 = tt.Label12;

  tt.Label9 = tt.PppChecked ? std::string() : PercentText(RoundByFormat(10, 100 - total));
  if (gResultViews.TotalsChanged) gResultViews.TotalsChanged();
}

std::string BuildResultSummaryText() {
  const SolutionTotals t = Totals(false);
  double remnantPct = 0, scrapPct = 0, cutPct = 0;
  std::string remnantText, scrapText, cutText;
  ComputePercentText(cutPct, cutText, t.cuts, t.used);
  ComputePercentText(remnantPct, remnantText, t.remnants, t.used);
  ComputePercentText(scrapPct, scrapText, t.scrap, t.used);
  const double total = RoundByFormat(10, remnantPct + scrapPct + cutPct);

  std::string text;
  AppendSummaryField(text, "");
  AppendSummaryLine(text, Translate("Tagli"), FormatAreaWithUnit(t.cuts), cutText);
  AppendSummaryLine(text, Translate("Resti utilizzabili"), FormatAreaWithUnit(t.remnants), remnantText);
  AppendSummaryLine(text, Translate("Sfridi"), FormatAreaWithUnit(t.scrap), scrapText);
  AppendSummaryLine(text, " ", "_______________", "_______________");
  AppendSummaryLine(text, Translate("Totale scarti"), FormatAreaWithUnit(t.remnants + t.scrap + t.cuts),
                    PercentText(total));
  AppendSummaryLine(text, Translate("Pezzi prodotti"), FormatAreaWithUnit(t.pieces),
                    PercentText(RoundByFormat(10, 100 - total)));
  AppendSummaryLine(text, UsedStockCaption(t.plans), FormatAreaWithUnit(t.used), "");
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
  if (rv.MaterialItemsVisible && items.size() > 2 && itemIndex > 0 &&
      itemIndex < static_cast<std::int64_t>(items.size())) {
    const std::string& item = items[static_cast<std::size_t>(itemIndex)];
    if (item != items.front() && item != kAllMaterialsItem) id = FindMaterialId(StripArrowSuffix(item));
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
