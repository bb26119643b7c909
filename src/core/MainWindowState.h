#pragma once
// The job as the main window holds it, read by the printing of plans, the
// quote and the exports: the main grids and the order totals, the order data
// (TgDatiCommessa.h), the current files, and the texts and options the window
// prepares around its result views. The window's own units fill them; until
// then they keep their start values.
#include <array>
#include <cstdint>
#include <string>

#include "core/TgDatiCommessa.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The grids of the main form as text-cell models: the form's grid widgets show
// these, and the logic (engine input, checks, the driver, file commands,
// result views) reads and writes them without the window.
struct TgMainGridsState {
  GridData StringGrid_pan = NamedGrid("StringGrid_pan", 1);  // stock
  GridData StringGrid_ord = NamedGrid("StringGrid_ord", 2);  // order
  // What a run made: shown, sorted, printed and exported, never typed over.
  GridData StringGrid_TgRis = NamedGrid("StringGrid_TgRis", 3, false);    // the shown plan's table ("Tagli")
  GridData StringGrid_RisTot = NamedGrid("StringGrid_RisTot", 4, false);  // the result views ("Totali")

  static GridData NamedGrid(const char* name, int tag, bool editable = true) {
    GridData g(5, 2);
    g.Name = name;
    g.Tag = tag;
    g.Editable = editable;
    return g;
  }
};
TALVEM_UNIT_STATE(TgMainGridsState, gMainGrids);

// The order totals: zeroed and rebuilt by every totals pass of the order grid
// (with the banding counters of gCodes), read by the run and the printouts.
struct TOrderTotals {
  std::int64_t OrderTotalQty = 0;
  std::int64_t OrderTotalArea = 0;        // internal units squared
  std::int64_t OrderTotalBandLength = 0;  // internal units
  double OrderTotalWeight = 0;
  double OrderTotalVolume = 0;
  std::int64_t OrderTotalPieces = 0;
  std::int64_t OrderRowFactor = 1;
};

struct TgGridsState {
  TOrderTotals Totals;
  // Columns of the grid of the last totals pass: code, description or
  // reference, material, quantity, first size, second size, then priority,
  // note, note, count (stock) or rotation, note, colour, count (order).
  int TotalsColumnMap[10] = {};

  // The cell each grid had when last looked at: the one checked when the
  // user moves to another.
  int StockPrevCol = 1;
  int StockPrevRow = 1;
  int OrderPrevCol = 1;
  int OrderPrevRow = 1;

  // The bad number last reported in each grid (Tag 1 stock, 2 order): its
  // column, row and text. It is not reported again until its text changes.
  std::string StockBadCell;
  std::string OrderBadCell;

  // Values of the current rows, taken when the activation items are
  // refreshed; the "Attiva solo" and "Attiva anche" commands act on them.
  std::string StockMaterial;
  std::string StockDescription;
  std::string StockNote;
  std::string OrderMaterial;
  std::string OrderReference;
  std::string OrderNote;
};
TALVEM_UNIT_STATE(TgGridsState, gGrids);

// The stock and order grids: the footer of the order grid, printed with the plans.
struct TgGridTotalsState {
  std::string PlanPrintOrderText;
};
TALVEM_UNIT_STATE(TgGridTotalsState, gGridTotals);

// The current files: the stock list and the order shown in the two input
// grids, with their unsaved-change flags and what the window shows of them.
// The current and recent cutting plans of each mode are in gUnits.
struct TgCurrentFilesState {
  // With the extension of the mode, or empty; a name without a folder lies in
  // the archive folder.
  std::string StockFileName;
  std::string OrderFileName;
  bool StockModified = false;
  bool OrderModified = false;
  // The solution differs from the current plan's file (set by a run).
  bool PlanModified = false;
  // The texts of StaticText_nf_pan (stock), of StaticText_nf_ord and
  // Label_nf_Ord (order).
  std::string StockFileLabel;
  std::string OrderFileLabel;
  // " [" + name + "] " (or " ") after the captions of the two result group
  // boxes; empty when no plan is current.
  std::string OrderCaptionSuffix;
  // "Recenti ...": the file name (caption and hint) of each of RCN1 to RCN12,
  // whether the item is shown, and whether the menu is.
  std::array<std::string, 12> RecentPlanItems;
  std::array<bool, 12> RecentPlanItemShown{};
  bool RecentPlansMenuShown = false;
};
TALVEM_UNIT_STATE(TgCurrentFilesState, gCurrentFiles);

// Captions and options of the window: the "N." box of the plan drawing.
struct TgMainCaptionsState {
  bool ShowCutNumbers = false;
};
TALVEM_UNIT_STATE(TgMainCaptionsState, gMainCaptions);

// The "Totali" tab: the one-line totals text printed on the plan pages, and
// what ShowOtzTotals leaves beside the figures of the box " Riepilogo " (those
// are in gSummary, Tg_pgm_Totali.h). The copies of the figures on the other
// tab (Label18tb, Label15b, Label18b, Label12b) and the status bar's panel 1
// show gSummary's CutsB, RemnantsB, ScrapB and TotalB.
struct TgTotalsTextsState {
  std::string PlanPrintTotalsText;
  // The used-stock line of the printed summary: the count and area of the
  // same figures, with what they leave out; empty until a result is shown.
  std::string PlanPrintUsedText;

  // Label4 after a result: the stock word + " utilizzati" + " (n)".
  std::string UsedStockCountCaption;
  // Label12_Prec: "(" + the previous run's result + ")" or empty, and the text
  // remembered; Label12Visible mirrors the window.
  std::string Label12_Prec;
  std::string PrevResultText;
  bool Label12Visible = true;

  // The tab's options the window mirrors here: "Non considerare l'ultimo
  // resto" (CheckBox_NoRst) and "Calcolo % sui pezzi prodotti" (CheckBox_ppp).
  // "Non considerare l'ultimo pannello" is gSummary.NoLastVisible/NoLastChecked.
  bool NoRstVisible = false;
  bool NoRstChecked = true;
  bool PppChecked = false;

  // For the other windows that report the result.
  double LastScrapPercent = 0;
  std::int64_t LastRemnantArea = 0;
};
TALVEM_UNIT_STATE(TgTotalsTextsState, gTotalsTexts);

// The optimisation driver: the last active row (with a quantity) of the stock
// and of the order grid, taken at the start of a run; the builds of the
// engines' input read the grids up to them.
struct TgOtzRunState {
  std::int64_t OtzStockLastRow = 0;
  std::int64_t OtzOrderLastRow = 0;
};
TALVEM_UNIT_STATE(TgOtzRunState, gOtzRun);

}  // namespace talvem
