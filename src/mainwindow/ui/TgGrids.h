#pragma once
// The key, edit and selection handling of the main window's stock and order
// grid widgets, and the cell actions that open windows. The widgets show
// gMainGrids.StringGrid_pan and StringGrid_ord; their cell painting is the
// form's own.
namespace talvem {

class TStringGrid;

// Sets OnKeyDown (the Enter walk, and Tab from the last column), OnSetEditText
// (the grid's modified flag, for a text that changed the cell), OnEditorClosed
// (a cell whose editor closed by any other way is taken as Enter takes it),
// OnSelectCell (the cell left is checked, the
// totals refreshed, gGridsView.CellEntered told) and OnCellDblClick (the
// cell action) of a widget that already shows the stock (order) grid.
void AttachStockGridHandlers(TStringGrid& grid);
void AttachOrderGridHandlers(TStringGrid& grid);

// The cell being typed in the stock (order) grid, taken where it stands as
// Enter takes it before moving on: the editor closed, the cell's own check and
// formatting, the totals. Nothing when no editor is open. Every command runs
// these first.
void TakeTypedStockCell(TStringGrid& grid);
void TakeTypedOrderCell(TStringGrid& grid);

// Double click and the "Seleziona Materiale" tool buttons (choose set): on
// the quantity column the activation of the row is toggled, on the first
// columns or with choose the material is chosen from the materials table;
// on the order's reference column with edge banding on the piece code is
// edited instead.
void StockGridCellAction(bool choose);
void OrderGridCellAction(bool choose);
// The code editor of the current order row (edge banding in panel mode, the
// 45-degree ends in bar mode); after OK the order totals are refreshed.
void EditCurrentPieceCode();

}  // namespace talvem
