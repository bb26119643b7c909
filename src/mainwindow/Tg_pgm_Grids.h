#pragma once
// The stock grid StringGrid_pan and the order grid StringGrid_ord of the main
// window: their columns per mode, the totals line under each, the order
// totals that the run and the printouts read, the deactivation of rows by a
// "*" code, the checks of a cell the user has just left, the Enter and Tab
// walk, the hidden colour column of the order, and the commands on rows that
// need no window. Also the captions of the two result grids.
//
// The window shows what this unit works out through the view hooks of
// gGridsView; without a window they are simply not called.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgLibrer_Format.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// Modes of SetRowActivation.
inline constexpr int kActivateOnly = 0;
inline constexpr int kDeactivateAll = 1;
inline constexpr int kActivateAll = 2;
inline constexpr int kActivateAlso = 3;

// The order totals and the state of the two grids (gGrids) are in
// core/MainWindowState.h.

// One "Attiva solo" / "Attiva anche" pair of a grid's menus.
struct TActivationItem {
  bool Visible = false;
  std::string OnlyCaption;
  std::string AlsoCaption;
};

// The activation items of a grid's menu and popup.
struct TActivationItems {
  TActivationItem Material;   // Solo_ord1/2, Attivaanche_ord1/2 (stock: _pan)
  TActivationItem Reference;  // AttivasoloRif_ord1/2 ..., parents Riferimenti_ord1/2 (order only)
  TActivationItem Note;       // AttivasoloNote_ord1 ..., parents Note_ord1/2 (order only)
  bool MaterialButtonEnabled = false;  // ToolButton60 (stock: ToolButton59)
  bool FirstRowButtonEnabled = false;  // ToolButton95 (order only)
};

// What the main window does with what this unit works out. The window sets
// the hooks it serves when it is made.
struct TgGridsViewState {
  // The totals lines under the grids (Label_RpPan, Label_RpOrd).
  std::function<void(const std::string& text)> ShowStockTotals;
  std::function<void(const std::string& text)> ShowOrderTotals;
  // Visibility and captions of the activation items.
  std::function<void(const TActivationItems& items)> ShowStockActivation;
  std::function<void(const TActivationItems& items)> ShowOrderActivation;
  // Command states after a totals refresh (UpdateStockCommands(true) ...).
  std::function<void(bool enabled)> UpdateStockCommands;
  std::function<void(bool enabled)> UpdateOrderCommands;
  // The edge-banding items Bordatura1, Bordatura2 and ToolButton82_BrTg.
  std::function<void(bool visible)> ShowEdgeBandingItems;
  // Column widths of a grid fitted again (FitStockGridColumns ...), and of all four.
  std::function<void(GridData& grid)> FitGridColumns;
  std::function<void()> FitAllGridColumns;
  // The photos of the current stock and order materials.
  std::function<void()> RefreshPhotos;
  // The user moved into a cell of an input grid (field help, column
  // captions, the photo of the row's material).
  std::function<void(GridData& grid, int col, int row)> CellEntered;
  // The stock and order file labels emptied.
  std::function<void()> ClearFileLabels;
};
TALVEM_UNIT_STATE(TgGridsViewState, gGridsView);

// --- Columns and captions

// The order reference caption: "Riferimento", or with edge banding on
// "Riferimento-bordatura" (panel mode) or "Riferimento-Taglio a 45°" (bar mode).
std::string OrderReferenceHeader();
void SetStockGridHeaders();
void SetOrderGridHeaders();
// The reference caption and the edge-banding items alone, after a change of
// EdgeBanding or of the mode.
void SetReferenceColumnHeader();
void SetTgRisHeaders();
void SetRisTotHeaders();
// The size captions of the four grids, then the reference caption.
void SetSizeColumnHeaders();
// The four grids' captions and columns, both input grids renumbered (a row
// switched off stays off) and on row 1, column 1; with refresh also both totals lines. The file labels
// stay: the plan is the same (after the parameters window).
void RefreshInputGrids(bool refresh);
// RefreshInputGrids with the stock and order file labels emptied. At
// start-up, after a language change and after the panel/bar switch.
void ResetInputGrids(bool refresh);
// Both input grids on the first column a person types (description,
// reference) of the row after their last filled one, so that a row typed at
// once lands in its columns below the list.
void PlaceTypingCursors();

// Quantity integer (code 1), every other column DimFormat.
TNumFormatCode StockCellNumberFormat(int col);
TNumFormatCode OrderCellNumberFormat(int col);

// --- Totals

void SetTotalsColumnMap(bool stock);
// The totals line of the stock or the order grid (by its Tag); for the order
// also the order totals. Rows with a "*" code count nothing.
std::string ComputeGridTotals(GridData& grid);
// The totals line to the window, the activation items and the commands; the
// order line is also the order line of the plan printout.
void RefreshStockTotals();
void RefreshOrderTotals();
// Both, then the photos.
void RefreshGridTotals();
// The order summary of the order help panel, one line per entry.
std::vector<std::string> BuildOrderSummaryLines();

// A cell that holds no number: reported once, naming its row and column,
// and again only after its text has changed. ForgetBadCell when it is right.
void ReportBadCell(const GridData& grid, int col, int row);
void ForgetBadCell(const GridData& grid, int col, int row);

// --- Activation

// Over rows 1 to the last row with a quantity: mode 0 keeps active only the
// rows whose match cell equals value and that have a quantity other than 0,
// 1 deactivates all, 2 activates every row with a quantity other than 0
// (the others are deactivated), 3 also activates the rows whose match cell
// equals value.
void SetRowActivation(GridData& grid, const std::string& value, int mode, int matchCol, int qtyCol);
// The same on the stock or the order grid with quantity column 3, then its totals.
void SetStockRowActivation(const std::string& value, int mode, int matchCol);
void SetOrderRowActivation(const std::string& value, int mode, int matchCol);
// Adds or removes the "*" of the current row (not on row 0).
void ToggleCurrentRowActivation(GridData& grid);
// The activation items from the current row, whose values are remembered.
TActivationItems UpdateStockActivationMenus();
TActivationItems UpdateOrderActivationMenus();

// --- Cells

// The checks and corrections of a cell the user has left.
void ValidateStockCell(int col, int row);
void ValidateOrderCell(int col, int row);
// When the cell now current (col, row) is not the remembered one, the
// remembered cell is checked; then the current one is remembered. Without
// arguments the grid's current cell is taken.
void CheckStockCellLeft(int col, int row);
void CheckOrderCellLeft(int col, int row);
void CheckStockCellLeft();
void CheckOrderCellLeft();
// The user moved into the grid's current cell: the cell left is checked, the
// totals refreshed and the window told.
void StockCellEntered();
void OrderCellEntered();
// The empty rows the stock and order grids keep to type on, as many as a
// loaded list leaves; Enter or Tab on the last row adds as many again.
inline constexpr int kInputGridSpareRows = 300;
// Enter in the stock grid: one column right up to the last size column, from
// there to column 1 of the next row (added when it was the last). True when
// the key was taken (always), with StockModified set.
bool StockGridEnterKey();
// Enter in the order grid: one column right up to the last visible column
// (the one before the hidden colour column), from there to column 1 of the
// next row (added when it was the last). OrderModified is set.
bool OrderGridEnterKey();
// Tab in the last visible column of the stock (order) grid goes to column 1
// of the next row, added when it was the last; true when it moved. Elsewhere
// Tab is left to the grid.
bool StockTabWrapsRow();
bool StockGridTabKey();
bool OrderTabWrapsRow();
bool OrderGridTabKey();

// --- Rows and colours

// Exchanges the first and the second size of a row; all: rows 1 to the last
// row with a first size.
void SwapRowSizes(GridData& grid, int row);
void SwapAllRowSizes(GridData& grid);
// The colour column of the current order row.
void SetCurrentPieceColour(TColourCode code);
// Rows 1 to the last row with a first size take 1, 2 ... 14, 1, 2 ... in turn.
void CycleColoursOnAllPieces();
void SetColourOnAllPieces(const std::string& text);
void ClearColourOnAllPieces();
// Rows with the same text in the column share a colour of the cycle 1 to 14;
// only a row with a quantity starts a new colour.
void DifferentiateByColumn(int col);

// --- Materials

// "|" followed by the material of every stock row up to the last row with a
// first size, each closed by "|": the materials the table offers.
void SetMatTableFilterFromStock();
// The per-material parameter set of a run: the material of the first active
// order row that has one, upper-cased and reduced to file-name characters;
// empty when none.
std::string MaterialParamSetName();
// "Ricerca Pannelli disponibili": the stock grid emptied and filled with the
// materials table's stock rows of every material of the order.
bool FillStockFromMaterials();
// The same after an order was imported or pasted, except that the rows in the
// stock grid stay for every material the table holds no stock for (the
// materials of the order's typed stock rows taking no stockless table rows),
// and that a table giving nothing leaves the grid as it was. Both mark the
// stock list changed when the grid changed. A fill that would change a stock
// list with unsaved changes first asks that list's save question; Annulla, or
// a save that did not happen, leaves the grid as it was: false.
bool FillStockFromMaterialsAfterImport();
// After a confirmed choice in the materials table: the chosen materials fill
// the stock rows from the current one (moved up over empty rows), one row
// per chosen material.
void ApplyStockMaterialChoice();
// The first chosen material (with its rotation and colour in panel mode)
// into the current order row.
void ApplyOrderMaterialChoice();

}  // namespace talvem
