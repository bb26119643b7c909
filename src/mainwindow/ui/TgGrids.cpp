#include "mainwindow/ui/TgGrids.h"

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgTabMat.h"
#include "mainwindow/TgScegliBordo.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/ui/TgScegliBordo.h"
#include "materials/ui/TgTabMat.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsPlainTab(int key, Qt::KeyboardModifiers modifiers) {
  return key == Qt::Key_Tab && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// A double click is the cell action, so it does not open the cell editor;
// typing, F2 or a click on the current cell do.
void SetEditTriggers(TStringGrid& grid) {
  grid.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::SelectedClicked);
}

// The widget calls OnSelectCell before its model follows: the model is put
// on the new cell first, so that the checks see where the user went.
void EnterCell(TStringGrid& grid, int col, int row, void (*entered)()) {
  grid.Data().SetCurrent(col, row);
  entered();
}

// The editor's text into the cell, then the cell checked where it stands and
// everything entering a cell does (the totals, the window told), as after
// Enter; the cursor does not move.
void TakeTypedCell(TStringGrid& grid, void (*validate)(int col, int row), void (*entered)()) {
  if (!grid.EditorMode()) return;
  grid.SetEditorMode(false);
  validate(grid.Data().Col(), grid.Data().Row());
  entered();
}

// An editor closed by the focus going elsewhere (a click on the other grid or
// anywhere, a menu, a tab, another window) or by Tab left its text in the
// cell: the cell is taken as Enter takes it.
void BindEditorClosed(TStringGrid& grid, void (*validate)(int col, int row), void (*entered)()) {
  grid.OnEditorClosed = [validate, entered](int col, int row) {
    validate(col, row);
    entered();
  };
}

}  // namespace

void TakeTypedStockCell(TStringGrid& grid) { TakeTypedCell(grid, ValidateStockCell, StockCellEntered); }
void TakeTypedOrderCell(TStringGrid& grid) { TakeTypedCell(grid, ValidateOrderCell, OrderCellEntered); }

void AttachStockGridHandlers(TStringGrid& grid) {
  gGrids.StockPrevCol = grid.Data().Col();
  gGrids.StockPrevRow = grid.Data().Row();
  SetEditTriggers(grid);
  grid.OnKeyDown = [&grid](int& key, Qt::KeyboardModifiers modifiers) {
    if (IsEnter(key)) {
      grid.SetEditorMode(false);  // the typed text first goes into the cell
      StockGridEnterKey();
      key = 0;
    } else if (IsPlainTab(key, modifiers) && StockTabWrapsRow()) {
      grid.SetEditorMode(false);
      StockGridTabKey();
      key = 0;
    }
  };
  grid.OnSetEditText = [](int, int, const std::string&) { gCurrentFiles.StockModified = true; };
  BindEditorClosed(grid, ValidateStockCell, StockCellEntered);
  grid.OnSelectCell = [&grid](int col, int row, bool&) { EnterCell(grid, col, row, StockCellEntered); };
  grid.OnCellDblClick = [](int, int) { StockGridCellAction(false); };
}

void AttachOrderGridHandlers(TStringGrid& grid) {
  gGrids.OrderPrevCol = grid.Data().Col();
  gGrids.OrderPrevRow = grid.Data().Row();
  SetEditTriggers(grid);
  grid.OnKeyDown = [&grid](int& key, Qt::KeyboardModifiers modifiers) {
    if (IsEnter(key)) {
      grid.SetEditorMode(false);
      OrderGridEnterKey();
      key = 0;
    } else if (IsPlainTab(key, modifiers) && OrderTabWrapsRow()) {
      grid.SetEditorMode(false);
      OrderGridTabKey();
      key = 0;
    }
  };
  grid.OnSetEditText = [](int, int, const std::string&) { gCurrentFiles.OrderModified = true; };
  BindEditorClosed(grid, ValidateOrderCell, OrderCellEntered);
  grid.OnSelectCell = [&grid](int col, int row, bool&) { EnterCell(grid, col, row, OrderCellEntered); };
  grid.OnCellDblClick = [](int, int) { OrderGridCellAction(false); };
}

void StockGridCellAction(bool choose) {
  GridData& g = gMainGrids.StringGrid_pan;
  if (g.Row() < 1) return;
  if (!choose && g.Col() == 3) {
    ToggleCurrentRowActivation(g);
    RefreshStockTotals();
  }
  if (choose || g.Col() <= 2) {
    if (ShowMaterialsTable("Materiale di cui \xE8 composto", false, true)) ApplyStockMaterialChoice();
  }
}

void OrderGridCellAction(bool choose) {
  GridData& g = gMainGrids.StringGrid_ord;
  if (g.Row() < 1) return;
  if (!choose && g.Col() == 1 && gSysParams.EdgeBanding) {
    EditCurrentPieceCode();
  } else if (!choose && g.Col() == 3) {
    ToggleCurrentRowActivation(g);
    RefreshOrderTotals();
  } else if (choose || g.Col() <= 2) {
    SetMatTableFilterFromStock();
    if (ShowMaterialsTable("Materiale di cui \xE8 composto l'articolo", false, false))
      ApplyOrderMaterialChoice();
  }
}

void EditCurrentPieceCode() {
  GridData& g = gMainGrids.StringGrid_ord;
  const int row = g.Row();
  if (row < 1) return;
  const std::string reference = g.Cell(1, row);
  const std::string result = gGlobal.LinearMode
                                 ? EditCutCode(reference, g.Cell(4, row))
                                 : EditEdgeBanding(reference, g.Cell(4, row), g.Cell(gColumns.OrdColH, row));
  if (!gScegliBordo.EditorOk) return;
  g.SetCell(1, row, result);
  RefreshOrderTotals();
  gCurrentFiles.OrderModified = true;
}

}  // namespace talvem
