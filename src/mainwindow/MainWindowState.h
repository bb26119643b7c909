#pragma once
// State of the main window that the printing of plans reads: the order data
// and the texts and options the window prepares around its result views. The
// window's own units fill them; until then they keep their start values.
#include <cstdint>
#include <string>

#include "mainwindow/TgDatiCommessa.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The grids of the main form as text-cell models: the form's grid widgets show
// these, and the logic (engine input, checks, the driver, file commands,
// result views) reads and writes them without the window.
struct TgMainGridsState {
  GridData StringGrid_pan = NamedGrid("StringGrid_pan", 1);  // stock
  GridData StringGrid_ord = NamedGrid("StringGrid_ord", 2);  // order
  GridData StringGrid_TgRis = NamedGrid("StringGrid_TgRis", 0);    // the shown plan's table ("Tagli")
  GridData StringGrid_RisTot = NamedGrid("StringGrid_RisTot", 0);  // the result views ("Totali")

  static GridData NamedGrid(const char* name, int tag) {
    GridData g(5, 2);
    g.Name = name;
    g.Tag = tag;
    return g;
  }
};
TALVEM_UNIT_STATE(TgMainGridsState, gMainGrids);

// The stock and order grids: the footer of the order grid, printed with the plans.
struct TgGridTotalsState {
  std::string PlanPrintOrderText;
};
TALVEM_UNIT_STATE(TgGridTotalsState, gGridTotals);

// The current files and whether the plan in memory differs from its file
// (set by every run).
struct TgCurrentFilesState {
  std::string OrderFileName;
  bool PlanModified = false;
};
TALVEM_UNIT_STATE(TgCurrentFilesState, gCurrentFiles);

// Captions and options of the window: the "N." box of the plan drawing.
struct TgMainCaptionsState {
  bool ShowCutNumbers = false;
};
TALVEM_UNIT_STATE(TgMainCaptionsState, gMainCaptions);

// The "Totali" tab: the one-line totals text printed on the plan pages.
struct TgTotalsTextsState {
  std::string PlanPrintTotalsText;
};
TALVEM_UNIT_STATE(TgTotalsTextsState, gTotalsTexts);

// The totals of the order grid that a run reads, kept by the order grid's
// footer: the pieces of the active rows, and the factor that shrinks the
// budget of an order of one to four rows with more than 30 pieces
// (101 - rows^3, else 1).
struct TgOrderTotalsState {
  std::int64_t OrderTotalPieces = 0;
  std::int64_t OrderRowFactor = 1;
};
TALVEM_UNIT_STATE(TgOrderTotalsState, gOrderTotals);

// The optimisation driver: the last active row (with a quantity) of the stock
// and of the order grid, taken at the start of a run; the builds of the
// engines' input read the grids up to them.
struct TgOtzRunState {
  std::int64_t OtzStockLastRow = 0;
  std::int64_t OtzOrderLastRow = 0;
};
TALVEM_UNIT_STATE(TgOtzRunState, gOtzRun);

}  // namespace talvem
