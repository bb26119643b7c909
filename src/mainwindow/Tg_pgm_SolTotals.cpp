// The totals of a solution. The Listed field of the used panels marks which
// plans count: 0 left out, 1 counted, -1 not yet decided.
#include "mainwindow/Tg_pgm_SolTotals.h"

#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Format.h"
#include "mainwindow/MainWindowState.h"
#include "optimisation/TgListe.h"
#include "optimisation/TgListe_Query.h"
#include "optimisation/TgOtzVal.h"

namespace talvem {
namespace {

// Sums a solution's areas over the used-panel list. It first sets each plan's Listed mark, then
// walks the list once. Counted plans add their stock, offcut, scrap, cut and piece areas, and in
// scoring mode each plan left out is rated by its largest free offcut. ComputePercentText turns
// two such totals into a rounded percentage, and Ratio returns 0 instead of dividing by zero.
double Ratio(double a, double b) { return b == 0 ? 0 : a / b; }

std::int64_t PanelArea(const TPlanNode& panel) {
  const auto& p = gSysParams;
  if (HasNoTrims()) return panel.NetL * panel.NetW;
  // Each side adds its trim: a 1000 x 500 panel with trims of 10 on every side counts as 1020 x
  // 520.
  return (panel.NetL + p.StockTrimLeft + p.StockTrimRight) * (panel.NetW + p.StockTrimTop + p.StockTrimBottom);
}

// The newest plan of each material (the list runs newest first) is marked 0,
// every other one 1.
void MarkNewestPlanOfEachMaterial(TPlanNode* used) {
  // Resetting every mark to -1 lets the second pass treat -1 as not yet visited, so each
  // material's first node met is the one marked 0.
  for (TPlanNode* n = used; n; n = n->Next) n->Listed = -1;
  for (TPlanNode* n = used; n; n = n->Next) {
    if (n->Listed != -1) continue;
    n->Listed = 0;
    for (TPlanNode* m = n->Next; m; m = m->Next)
      if (m->MatId == n->MatId) m->Listed = 1;
  }
}

}  // namespace

TSolutionTotals ComputeSolutionTotals(bool excludeLast, bool display) {
  TSolutionTotals t;
  const auto& tt = gTotalsTexts;
  // Applies only in display mode with the option both visible and checked, and never together with
  // excludeLast.
  const bool noLastRemnant = display && tt.NoRstVisible && tt.NoRstChecked && !excludeLast;
  auto& l = gListe;

  if (excludeLast || noLastRemnant) {
    MarkNewestPlanOfEachMaterial(l.UsedPanelList);
  } else {
    for (TPlanNode* n = l.UsedPanelList; n; n = n->Next) n->Listed = 1;
  }

  const std::int64_t filter = gOtzVal.ResultMaterialFilter;
  for (const TPlanNode* n = l.UsedPanelList; n; n = n->Next) {
    if (filter > 0 && n->MatId != filter) continue;
    const std::int64_t key = n->PlanKey;
    // With noLastRemnant every plan counts whatever its mark; the marks then only choose the plan
    // whose offcut is taken off below.
    if (n->Listed > 0 || noLastRemnant) {
      t.UsedArea += PanelArea(*n);
      ++t.PlanCount;
      t.RemnantArea += SumPlanArea(l.FreePanelList, key);
      t.ScrapArea += SumPlanArea(l.ScrapList, key);
      t.CutArea += SumPlanArea(l.CutList, key);
      if (display) t.PieceArea += SumPlanArea(l.PlacedPieceList, key);
    } else if (!display) {
      const double waste =
          static_cast<double>(SumPlanArea(l.ScrapList, key) + SumPlanArea(l.FreePanelList, key));
      TDim gW = 0, gL = 0;
      const double g = static_cast<double>(FindLargestFree(l.FreePanelList, gW, gL, key, n->W));
      // An offcut of 300000 against a waste of 600000 rates 50; each plan left out overwrites
      // LastPlanRating, so the last one in list order is kept.
      double rating = Ratio(g, waste) * 100;
      if (gGlobal.LinearMode || gSolTotals.StockMaterialRepeated)
        rating = (Ratio(g, static_cast<double>(n->NetL) * static_cast<double>(n->NetW)) * 100 + rating) / 2;
      if (n->NetW > gW) rating *= 0.6;
      t.LastPlanRating = rating;
    }
    // The last usable offcut counts as stock that was not used.
    if (noLastRemnant && (n->Listed == 0 || gOtzVal.PlanCount == 1)) {
      TDim gW = 0, gL = 0;
      const std::int64_t g = FindLargestFree(l.FreePanelList, gW, gL, key, n->W);
      // The offcut is taken off only when it is smaller than the remnant summed so far, so
      // RemnantArea stays positive.
      if (gSysParams.LastRemnantMinW <= gL && gSysParams.LastRemnantMinH <= gW && t.RemnantArea > g) {
        t.RemnantArea -= g;
        t.UsedArea -= g;
      }
    }
  }
  return t;
}

std::string ComputePercentText(double& value, std::int64_t part, std::int64_t whole) {
  // Part 1 of whole 3 gives 33.333..., which is then rounded by format code 10.
  value = whole == 0 ? 0 : static_cast<double>(part) / static_cast<double>(whole) * 100;
  value = RoundByFormat(10, value);
  return FormatNum(10, false, value) + "%";
}

}  // namespace talvem
