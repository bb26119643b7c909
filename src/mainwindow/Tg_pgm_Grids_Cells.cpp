// The checks of a cell the user has left and the Enter and Tab walk of the
// input grids.
#include <cstdint>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"

namespace talvem {
namespace {

GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

bool InGrid(const GridData& g, int col, int row) {
  return row >= 1 && row < g.RowCount() && col >= 0 && col < g.ColCount();
}

// "+" alone stands for the cell above (not under the captions).
void CopyCellAboveOnPlus(GridData& g, int col, int row) {
  if (row > 1 && g.Cell(col, row) == "+") g.SetCell(col, row, g.Cell(col, row - 1));
}

// A cell without a number keeps its text and is named once; so does a size
// that comes out below 0. A size of 0 shows blank; a quantity of 0 stays, a
// row of no pieces, unlike a quantity left blank, which nobody gave.
void Reformat(GridData& g, int col, int row, TNumFormatCode code, bool size) {
  // A lone "+" with no row above to copy is nothing typed.
  if (g.Cell(col, row) == "+") g.SetCell(col, row, "");
  if (IsBlank(g.Cell(col, row))) {
    ForgetBadCell(g, col, row);
    if (!g.Cell(col, row).empty()) g.SetCell(col, row, "");
    return;
  }
  double v = 0;
  if (!TryParseNum(g.Cell(col, row), v, code) || (size && v < 0)) {
    ReportBadCell(g, col, row);
    return;
  }
  ForgetBadCell(g, col, row);
  const std::string text = FormatNum(code, size, v);
  if (text != g.Cell(col, row)) g.SetCell(col, row, text);
}

// A row that gets a reference or a quantity but no material takes the
// default material, else that of the first stock row (row 1) or of the row
// above.
void FillMissingMaterial(GridData& g, int row) {
  const auto& c = gColumns;
  const bool panel = !gGlobal.LinearMode;
  if (IsBlank(g.Cell(1, row) + g.Cell(3, row)) || IsNotBlank(g.Cell(2, row))) return;
  if (IsNotBlank(gSysParams.DefaultMaterial)) {
    g.SetCell(2, row, gSysParams.DefaultMaterial);
    if (panel) g.SetCell(c.OrdColRot, row, BoolToYesBlank(gSysParams.DefaultRotation));
  } else if (row == 1) {
    const std::string material = Stock().Cell(2, 1);
    g.SetCell(2, row, material);
    if (!material.empty() && panel) {
      g.SetCell(c.OrdColRot, row, GetMaterialRotation(material));
      g.SetCell(c.OrdColColour, row, GetMaterialColourName(material));
    }
  } else {
    g.SetCell(2, row, g.Cell(2, row - 1));
    g.SetCell(c.OrdColColour, row, g.Cell(c.OrdColColour, row - 1));
    if (panel) g.SetCell(c.OrdColRot, row, g.Cell(c.OrdColRot, row - 1));
  }
}

// "CB" as the first word of a reference asks for the next barcode number.
void PutBarcodeInReference(GridData& g, int row) {
  const std::string reference = g.Cell(1, row);
  if (UpperText(GetFirstWord(reference)) != "CB") return;
  if (!AdvanceToValidEan(gGlinou.BarcodeCounter)) return;
  const std::string number = std::to_string(static_cast<std::int64_t>(gGlinou.BarcodeCounter));
  g.SetCell(1, row, TrimText(number + " " + GetAfterFirstWord(reference)));
}

void MoveTo(GridData& g, int col, int row) { g.SetCurrent(col, row); }

// Enter and Tab always find a row below: the last row adds a block of
// numbered empty rows first.
void MoveToNextRow(GridData& g, int row) {
  if (row >= g.RowCount() - 1) {
    const int first = g.RowCount();
    g.SetRowCount(GrownRowCount(first, kInputGridSpareRows));
    for (int r = first; r < g.RowCount(); ++r) g.CellRef(0, r) = std::to_string(r);
    g.Changed();
  }
  MoveTo(g, g.FixedCols, row + 1);
}

}  // namespace

void ValidateStockCell(int col, int row) {
  GridData& g = Stock();
  if (!InGrid(g, col, row)) return;
  CopyCellAboveOnPlus(g, col, row);
  if (col == 1 && IsNotBlank(gSysParams.DefaultMaterial) && IsBlank(g.Cell(2, row)))
    g.SetCell(2, row, gSysParams.DefaultMaterial);
  if (col == 2) g.SetCell(2, row, UpperTrim(g.Cell(2, row)));
  if (col == 3 || col == 4 || col == gColumns.PanColH) Reformat(g, col, row, StockCellNumberFormat(col), col != 3);
}

void ValidateOrderCell(int col, int row) {
  GridData& g = Order();
  if (!InGrid(g, col, row)) return;
  CopyCellAboveOnPlus(g, col, row);
  FillMissingMaterial(g, row);
  if (col == 1 && gSysParams.BarcodeInReference) PutBarcodeInReference(g, row);
  if (col == 2) g.SetCell(2, row, UpperTrim(g.Cell(2, row)));
  if (col == 3 || col == 4 || col == gColumns.OrdColH) Reformat(g, col, row, OrderCellNumberFormat(col), col != 3);
  if (!gGlobal.LinearMode && col == gColumns.OrdColRot)
    g.SetCell(col, row, NormalizeYesNo(g.Cell(col, row)));
}

void CheckStockCellLeft(int col, int row) {
  auto& s = gGrids;
  if (col == s.StockPrevCol && row == s.StockPrevRow) return;
  const int leftCol = s.StockPrevCol, leftRow = s.StockPrevRow;
  s.StockPrevCol = col;
  s.StockPrevRow = row;
  ValidateStockCell(leftCol, leftRow);
}

void CheckOrderCellLeft(int col, int row) {
  auto& s = gGrids;
  if (col == s.OrderPrevCol && row == s.OrderPrevRow) return;
  const int leftCol = s.OrderPrevCol, leftRow = s.OrderPrevRow;
  s.OrderPrevCol = col;
  s.OrderPrevRow = row;
  ValidateOrderCell(leftCol, leftRow);
}

void CheckStockCellLeft() { CheckStockCellLeft(Stock().Col(), Stock().Row()); }
void CheckOrderCellLeft() { CheckOrderCellLeft(Order().Col(), Order().Row()); }

void StockCellEntered() {
  GridData& g = Stock();
  CheckStockCellLeft();
  RefreshStockTotals();
  if (gGridsView.CellEntered) gGridsView.CellEntered(g, g.Col(), g.Row());
}

void OrderCellEntered() {
  GridData& g = Order();
  CheckOrderCellLeft();
  RefreshOrderTotals();
  if (gGridsView.CellEntered) gGridsView.CellEntered(g, g.Col(), g.Row());
}

bool StockGridEnterKey() {
  GridData& g = Stock();
  gCurrentFiles.StockModified = true;
  const int col = g.Col(), row = g.Row();
  if (col < gColumns.PanColH)
    MoveTo(g, col + 1, row);
  else
    MoveToNextRow(g, row);
  StockCellEntered();
  return true;
}

bool OrderGridEnterKey() {
  GridData& g = Order();
  gCurrentFiles.OrderModified = true;
  const int col = g.Col(), row = g.Row();
  const int lastVisible = g.ColCount() - 2;  // before the hidden colour column
  if (col < lastVisible)
    MoveTo(g, col + 1, row);
  else
    MoveToNextRow(g, row);
  OrderCellEntered();
  return true;
}

bool StockTabWrapsRow() {
  const GridData& g = Stock();
  return g.Row() >= 1 && g.Col() >= g.ColCount() - 1;
}

bool StockGridTabKey() {
  if (!StockTabWrapsRow()) return false;
  GridData& g = Stock();
  MoveToNextRow(g, g.Row());
  StockCellEntered();
  return true;
}

bool OrderTabWrapsRow() {
  const GridData& g = Order();
  return g.Row() >= 1 && g.Col() >= g.ColCount() - 2;
}

bool OrderGridTabKey() {
  if (!OrderTabWrapsRow()) return false;
  GridData& g = Order();
  MoveToNextRow(g, g.Row());
  OrderCellEntered();
  return true;
}

}  // namespace talvem
