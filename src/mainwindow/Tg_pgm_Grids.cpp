/*
 * Sets the captions of the stock, order and two result grids, renumbers their rows and places
 * their cursors, switches rows off and on, swaps sizes, colours the order's rows and fills the
 * stock grid from the materials table. Cells are addressed as (column, row): row 0 holds the
 * captions, column 0 the row code, and a leading "*" on that code marks a row switched off. Window
 * work goes through the gGridsView hooks, each skipped when unset. FillStock builds its rows in a
 * copy apart and writes them into the stock grid only after the save question, so Annulla leaves
 * the grid unchanged.
 */
#include "mainwindow/Tg_pgm_Grids.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Files.h"

namespace talvem {
namespace {

// Colour codes run 1 to 14 and wrap: in CycleColoursOnAllPieces row 14 takes code 14 and row 15
// takes code 1 again.
constexpr int kColourCycle = 14;
constexpr int kGrowRows = 30;
// ApplyStockMaterialChoice stops at this row even when chosen materials remain.
constexpr int kMaxChoiceRow = 9999;

GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

void Fit(GridData& grid) {
  if (gGridsView.FitGridColumns) gGridsView.FitGridColumns(grid);
}

void SetCaption(GridData& grid, int col, const std::string& text) { grid.SetCell(col, 0, text); }

// The result grids share their captions.
void SetResultHeaders(GridData& grid) {
  const auto& c = gColumns;
  const bool bar = gGlobal.LinearMode;
  grid.SetColCount(c.RisColCount);
  SetCaption(grid, 0, Translate("Cod."));
  SetCaption(grid, 1, Translate("Descrizione"));
  SetCaption(grid, 2, Translate("Materiale"));
  SetCaption(grid, 3, Translate("Numero"));
  SetCaption(grid, 4, GetFirstDimCaptionTr());
  // In bar mode the second-size column is the first-size column 4 (see SwapRowSizes), so writing
  // this caption would overwrite the one just set.
  if (!bar) SetCaption(grid, c.RisColH, GetSecondDimCaptionTr());
  SetCaption(grid, c.RisColMisure, Translate("Misure"));
  SetCaption(grid, c.RisColPanel, c.PanelWord);
  SetCaption(grid, c.RisColPanelDesc, Translate("Descrizione"));
  SetCaption(grid, c.RisColNote, Translate("Note"));
  // Without the extra columns, the X, Y and placed-size columns still exist (the count is
  // RisColCount), but their captions are left as they were.
  if (gGlobal.ShowExtraColumns) {
    SetCaption(grid, c.RisColX, Translate("X"));
    SetCaption(grid, c.RisColY, Translate("Y"));
    SetCaption(grid, c.RisColPlacedL, Translate("L ") + Ellipsize(c.PanelWord, 4));
    if (!bar) SetCaption(grid, c.RisColPlacedH, Translate("H ") + Ellipsize(c.PanelWord, 4));
  }
}

// Only an empty or exactly "0" trimmed text counts as no quantity.
bool HasQuantity(const std::string& text) {
  const std::string t = TrimText(text);
  return !t.empty() && t != "0";
}

// Unstar and Star change column 0 only when needed, so calling either twice leaves one star or
// none.
void Unstar(GridData& grid, int row) {
  const std::string& code = grid.Cell(0, row);
  if (IsStarred(code)) grid.SetCell(0, row, code.substr(1));
}

void Star(GridData& grid, int row) {
  const std::string& code = grid.Cell(0, row);
  if (!IsStarred(code)) grid.SetCell(0, row, "*" + code);
}

// Rows are added in blocks, each numbered.
void EnsureRow(GridData& grid, int row) {
  // Grows until the row fits, each new row coded with its own index. Example: 10 rows and row 45
  // asked for: first 40 rows (codes 10 to 39), then 70.
  while (row >= grid.RowCount()) {
    const int first = grid.RowCount();
    grid.SetRowCount(first + kGrowRows);
    for (int r = first; r < grid.RowCount(); ++r) grid.SetCell(0, r, std::to_string(r));
  }
}

// The last row is judged by the first-size column 4.
int LastFirstSizeRow(const GridData& grid) { return GetGridLastFilledRow(grid, 4); }

}  // namespace

// --- Columns and captions

std::string OrderReferenceHeader() {
  if (!gSysParams.EdgeBanding) return Translate("Riferimento");
  return Translate(gGlobal.LinearMode ? "Riferimento-Taglio a 45\xB0" : "Riferimento-bordatura");
}

void SetStockGridHeaders() {
  const auto& c = gColumns;
  GridData& g = Stock();
  g.SetColCount(c.PanColCount);
  SetCaption(g, 0, Translate("Cod."));
  SetCaption(g, 1, Translate("Descrizione"));
  SetCaption(g, 2, Translate("Materiale"));
  SetCaption(g, 3, Translate("Numero"));
  SetCaption(g, 4, GetFirstDimCaptionTr());
  if (!gGlobal.LinearMode) SetCaption(g, c.PanColH, GetSecondDimCaptionTr());
  SetCaption(g, c.PanColPr, "Pr.");
  SetCaption(g, c.PanColNote, Translate("Note"));
  Fit(g);
}

void SetOrderGridHeaders() {
  const auto& c = gColumns;
  GridData& g = Order();
  g.SetColCount(c.OrdColCount);
  // Column 1 is captioned by SetReferenceColumnHeader at the end, as its text depends on the
  // edge-banding setting and the mode.
  SetCaption(g, 0, Translate("Cod."));
  SetCaption(g, 2, Translate("Materiale"));
  SetCaption(g, 3, Translate("Numero"));
  SetCaption(g, 4, GetFirstDimCaptionTr());
  if (!gGlobal.LinearMode) {
    SetCaption(g, c.OrdColH, GetSecondDimCaptionTr());
    SetCaption(g, c.OrdColRot, "Rot");
  }
  SetCaption(g, c.OrdColNote, Translate("Note"));
  SetCaption(g, c.OrdColColour, "");
  SetReferenceColumnHeader();
  Fit(g);
}

void SetReferenceColumnHeader() {
  SetCaption(Order(), 1, OrderReferenceHeader());
  if (gGridsView.ShowEdgeBandingItems) gGridsView.ShowEdgeBandingItems(gSysParams.EdgeBanding);
}

void SetTgRisHeaders() { SetResultHeaders(gMainGrids.StringGrid_TgRis); }
void SetRisTotHeaders() { SetResultHeaders(gMainGrids.StringGrid_RisTot); }

void SetSizeColumnHeaders() {
  const auto& c = gColumns;
  const std::string first = GetFirstDimCaptionTr();
  // Column 4 is the first size in all four grids; the second size sits at a different column in
  // each.
  for (GridData* g : {&Stock(), &Order(), &gMainGrids.StringGrid_TgRis, &gMainGrids.StringGrid_RisTot})
    SetCaption(*g, 4, first);
  if (!gGlobal.LinearMode) {
    const std::string second = GetSecondDimCaptionTr();
    SetCaption(Stock(), c.PanColH, second);
    SetCaption(Order(), c.OrdColH, second);
    SetCaption(gMainGrids.StringGrid_TgRis, c.RisColH, second);
    SetCaption(gMainGrids.StringGrid_RisTot, c.RisColH, second);
  }
  SetReferenceColumnHeader();
}

void ResetInputGrids(bool refresh) {
  if (gGridsView.ClearFileLabels) gGridsView.ClearFileLabels();
  RefreshInputGrids(refresh);
}

void RefreshInputGrids(bool refresh) {
  SetStockGridHeaders();
  SetOrderGridHeaders();
  SetTgRisHeaders();
  SetRisTotHeaders();
  if (gGridsView.FitAllGridColumns) gGridsView.FitAllGridColumns();
  // A row switched off stays off: only the numbers are made again.
  for (GridData* g : {&Stock(), &Order()}) {
    RenumberGridRowsKeepingMarks(*g);
    g->SetCurrent(1, 1);
    if (gGridsView.CellEntered) gGridsView.CellEntered(*g, 0, 1);
  }
  // The remembered positions match the cursors just put at column 1, row 1.
  gGrids.StockPrevCol = gGrids.StockPrevRow = 1;
  gGrids.OrderPrevCol = gGrids.OrderPrevRow = 1;
  if (refresh) RefreshGridTotals();
}

// Each input grid's cursor goes to the row after its last non-empty one, capped at the last row.
// Example: 31 rows with rows 1 to 5 filled gives row 6; all empty gives row 1; all filled gives
// row 30. A grid without a data row is skipped.
void PlaceTypingCursors() {
  for (GridData* g : {&Stock(), &Order()}) {
    if (g->RowCount() < 2) continue;
    int row = g->RowCount() - 1;
    while (row >= 1 && IsGridRowEmpty(*g, row)) --row;
    g->SetCurrent(1, std::min(row + 1, g->RowCount() - 1));
  }
  // Nothing was typed yet in the cells the cursors leave.
  gGrids.StockPrevCol = Stock().Col();
  gGrids.StockPrevRow = Stock().Row();
  gGrids.OrderPrevCol = Order().Col();
  gGrids.OrderPrevRow = Order().Row();
}

// Column 3 is the quantity, shown with format 1; every other column uses the dimension format.
TNumFormatCode StockCellNumberFormat(int col) { return col == 3 ? 1 : gUnits.DimFormat; }
TNumFormatCode OrderCellNumberFormat(int col) { return col == 3 ? 1 : gUnits.DimFormat; }

// --- Activation

void SetRowActivation(GridData& grid, const std::string& value, int mode, int matchCol, int qtyCol) {
  // The match is on trimmed texts, and only rows up to the last one with a quantity are touched.
  const std::string wanted = TrimText(value);
  const int last = GetGridLastFilledRow(grid, qtyCol);
  for (int r = 1; r <= last; ++r) {
    const bool matches = TrimText(grid.Cell(matchCol, r)) == wanted;
    // kActivateAlso only switches on matching rows and leaves every other row as it was.
    if (mode == kActivateAlso) {
      if (matches) Unstar(grid, r);
      continue;
    }
    // The other modes first switch every row on, then switch off each row not active: kActivateAll
    // keeps rows with a quantity, kActivateOnly matching rows with a quantity, and any other mode
    // value switches every row off.
    Unstar(grid, r);
    const bool hasQty = HasQuantity(grid.Cell(qtyCol, r));
    bool active = false;
    if (mode == kActivateAll) active = hasQty;
    if (mode == kActivateOnly) active = matches && hasQty;
    if (!active) Star(grid, r);
  }
}

void SetStockRowActivation(const std::string& value, int mode, int matchCol) {
  SetRowActivation(Stock(), value, mode, matchCol, 3);
  RefreshStockTotals();
}

void SetOrderRowActivation(const std::string& value, int mode, int matchCol) {
  SetRowActivation(Order(), value, mode, matchCol, 3);
  RefreshOrderTotals();
}

void ToggleCurrentRowActivation(GridData& grid) {
  const int row = grid.Row();
  // Row 0 is the caption row.
  if (row < 1) return;
  if (IsStarred(grid.Cell(0, row)))
    Unstar(grid, row);
  else
    Star(grid, row);
}

// --- Rows and colours

void SwapRowSizes(GridData& grid, int row) {
  if (row < 1) return;
  // A grid tagged 2 uses the order's second-size column; any other tag the stock's.
  const int second = grid.Tag == 2 ? gColumns.OrdColH : gColumns.PanColH;
  if (second == 4) return;  // bar mode: one size only
  const std::string first = grid.Cell(4, row);
  grid.SetCell(4, row, grid.Cell(second, row));
  grid.SetCell(second, row, first);
}

void SwapAllRowSizes(GridData& grid) {
  const int last = LastFirstSizeRow(grid);
  for (int r = 1; r <= last; ++r) SwapRowSizes(grid, r);
}

void SetCurrentPieceColour(TColourCode code) {
  GridData& g = Order();
  if (g.Row() < 1) return;
  g.SetCell(gColumns.OrdColColour, g.Row(), GetColourValueText(code));
}

void CycleColoursOnAllPieces() {
  GridData& g = Order();
  const int last = LastFirstSizeRow(g);
  for (int r = 1; r <= last; ++r) g.SetCell(gColumns.OrdColColour, r, GetColourValueText((r - 1) % kColourCycle + 1));
}

void SetColourOnAllPieces(const std::string& text) {
  GridData& g = Order();
  const int last = LastFirstSizeRow(g);
  for (int r = 1; r <= last; ++r) g.SetCell(gColumns.OrdColColour, r, text);
}

void ClearColourOnAllPieces() { SetColourOnAllPieces(""); }

// Colours are cleared, then each uncoloured row with a quantity takes the next code and paints
// every later uncoloured row with the same text in col. Example: materials A, B, A give codes 1,
// 2, 1. A row without a quantity is coloured only through an earlier row's key.
void DifferentiateByColumn(int col) {
  GridData& g = Order();
  const int colour = gColumns.OrdColColour;
  const int last = LastFirstSizeRow(g);
  for (int r = 1; r <= last; ++r) g.SetCell(colour, r, "");
  int code = 0;
  for (int r = 1; r <= last; ++r) {
    // A row already painted by an earlier key, or with no quantity, starts no new colour.
    if (!g.Cell(colour, r).empty() || IsBlank(g.Cell(3, r))) continue;
    code = code % kColourCycle + 1;
    const std::string text = GetColourValueText(code);
    g.SetCell(colour, r, text);
    const std::string key = g.Cell(col, r);
    for (int k = r + 1; k <= last; ++k)
      if (g.Cell(colour, k).empty() && g.Cell(col, k) == key) g.SetCell(colour, k, text);
  }
}

// --- Materials

void SetMatTableFilterFromStock() {
  // One field per stock row up to the last first-size row, after a leading "|"; repeated materials
  // are not merged.
  const GridData& g = Stock();
  std::string filter = "|";
  const int last = LastFirstSizeRow(g);
  for (int r = 1; r <= last; ++r) filter += MakeField(g.Cell(2, r));
  gTabMat.MatTableFilter = filter;
}

// The first row switched on with a material gives the name, upper-cased, trimmed and kept to
// file-name characters; empty when there is none.
std::string MaterialParamSetName() {
  const GridData& g = Order();
  for (int r = 1; r < g.RowCount(); ++r) {
    if (IsStarred(g.Cell(0, r)) || IsBlank(g.Cell(2, r))) continue;
    return KeepFileNameChars(UpperTrim(g.Cell(2, r)));
  }
  return {};
}

namespace {

// True when one of the stock rows (five "|"-closed fields each) has a
// positive quantity.
bool AnyStockIn(std::string rows) {
  // rows is a copy and is consumed five fields at a time; the third field is the quantity.
  while (!rows.empty()) {
    TakeField(rows);
    TakeField(rows);
    const bool stocked = ParseIntQuiet(TakeField(rows)) > 0;
    TakeField(rows);
    TakeField(rows);
    if (stocked) return true;
  }
  return false;
}

bool SameCells(const GridData& a, const GridData& b) {
  // Captions count too, as row 0 is compared with the others.
  if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount()) return false;
  for (int r = 0; r < a.RowCount(); ++r)
    for (int c = 0; c < a.ColCount(); ++c)
      if (a.Cell(c, r) != b.Cell(c, r)) return false;
  return true;
}

// The stock grid from the materials table's stock rows of the order's
// materials. With keepTyped (after an import or a paste) the rows in the grid
// whose material the table gives no stock for stay, renumbered, ahead of the
// table's rows, and a material with typed rows takes no stockless rows from
// the table; without it the grid is emptied first. A fill that changes the
// grid counts as a change of the stock list. Every fill passes here, so the
// question of a stock list with unsaved changes is asked here, before a row
// is replaced, and only when the fill would change the grid: false when it
// was answered Annulla or the list could not be saved, the grid unchanged.
bool FillStock(bool keepTyped) {
  GridData& stock = Stock();
  GridData& order = Order();
  NormalizeGridColumn(order, 2);

  struct MaterialStock {
    std::string material;
    std::string rows;  // five "|"-closed fields a stock row
    bool stocked;
  };
  std::vector<MaterialStock> found;  // distinct materials, in order of first appearance
  for (int r = 1; r < order.RowCount(); ++r) {
    // A blank material, or one already found, adds nothing: each material's table rows are read
    // once.
    const std::string m = TrimText(order.Cell(2, r));
    if (m.empty() || std::any_of(found.begin(), found.end(), [&m](const auto& f) { return f.material == m; }))
      continue;
    std::string rows = GetMaterialStockRows(m);
    const bool stocked = AnyStockIn(rows);
    found.push_back({m, std::move(rows), stocked});
  }
  // True only for a material whose table rows hold a positive quantity.
  const auto stockedInTable = [&found](const std::string& material) {
    return std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.stocked && f.material == material; });
  };

  std::vector<std::vector<std::string>> kept;
  std::vector<std::string> keptMaterials;
  if (keepTyped) {
    for (int r = 1; r < stock.RowCount(); ++r) {
      if (IsGridRowEmpty(stock, r)) continue;
      const std::string material = UpperTrim(stock.Cell(2, r));
      // Typed rows of a material the table stocks give way to the table's rows.
      if (stockedInTable(material)) continue;
      kept.push_back(stock.RowTexts(r));
      keptMaterials.push_back(material);
    }
  }
  std::string rows;
  for (const MaterialStock& f : found) {
    // A material with typed rows and no stocked table rows keeps its typed rows alone; any other
    // found material takes its table rows.
    const bool typed = std::find(keptMaterials.begin(), keptMaterials.end(), f.material) != keptMaterials.end();
    if (f.stocked || !typed) rows += f.rows;
  }
  // Nothing from the table: the typed stock stays as it is.
  if (rows.empty() && keepTyped) return true;

  // Filled apart: the grid changes only once the question is answered.
  GridData filled = GridCopyApart(stock);
  // The copy is emptied from row 1 down and renumbered before the kept rows go in first.
  ClearGrid(filled, 1);
  RenumberGridRows(filled, true);
  int row = 1;
  for (std::vector<std::string>& texts : kept) {
    EnsureRow(filled, row);
    // A kept row takes its new number and keeps its star. Example: "*7" placed at row 2 becomes
    // "*2".
    texts[0] = (IsStarred(texts[0]) ? "*" : "") + std::to_string(row);
    filled.SetRowTexts(row++, texts);
  }
  // Five fields make one row, placed after the kept rows, until the text is used up.
  for (; !rows.empty(); ++row) {
    EnsureRow(filled, row);
    filled.SetCell(1, row, TakeField(rows));  // description
    filled.SetCell(2, row, TakeField(rows));  // material
    filled.SetCell(3, row, TakeField(rows));  // quantity
    filled.SetCell(4, row, TakeField(rows));
    filled.SetCell(gColumns.PanColH, row, TakeField(rows));  // the length again in bar mode
  }
  // A fill that would leave every cell as it is asks nothing and leaves the change flag alone; the
  // totals are refreshed all the same.
  if (!SameCells(stock, filled)) {
    if (!AskSaveStockList()) return false;
    PutGridCells(stock, filled);
    gCurrentFiles.StockModified = true;
  }
  RefreshStockTotals();
  if (gGridsView.RefreshPhotos) gGridsView.RefreshPhotos();
  return true;
}

}  // namespace

// Without keepTyped the grid's typed rows are all dropped in favour of the table's rows.
bool FillStockFromMaterials() { return FillStock(false); }

bool FillStockFromMaterialsAfterImport() { return FillStock(true); }

void ApplyStockMaterialChoice() {
  GridData& g = Stock();
  // The first row goes up through empty rows while the row above is empty too. Example: cursor on
  // row 8, rows 5 to 8 without description and material, row 4 filled: writing starts at row 5.
  int row = g.Row();
  if (row < 1) return;
  auto emptyRow = [&g](int r) { return IsBlank(g.Cell(1, r)) && IsBlank(g.Cell(2, r)); };
  while (row > 1 && emptyRow(row) && emptyRow(row - 1)) --row;

  auto& t = gTabMat;
  // The chosen values are parallel field lists, one field of each taken per row.
  std::string names = t.ChosenMatNames, descs = t.ChosenMatDescs, notes = t.ChosenMatNotes, prs = t.ChosenMatPr;
  std::string qtys = t.ChosenMatQty, firsts = t.ChosenMatL, seconds = t.ChosenMatH;
  while (!names.empty() && row <= kMaxChoiceRow) {
    EnsureRow(g, row);
    const std::string material = TakeField(names);
    const std::string description = TakeField(descs);
    const std::string note = TakeField(notes);
    const std::string priority = TakeField(prs);
    const std::string quantity = TakeField(qtys);
    const std::string first = TakeField(firsts);
    const std::string second = TakeField(seconds);
    // A blank material leaves its row as it is, but the next choice still goes to the next row.
    if (IsNotBlank(material)) {
      g.SetCell(2, row, material);
      g.SetCell(1, row, description);
      g.SetCell(gColumns.PanColNote, row, note);
      g.SetCell(gColumns.PanColPr, row, priority);
      // A blank chosen quantity or size keeps what the cell held.
      g.SetCell(3, row, DefaultIfBlank(quantity, g.Cell(3, row)));
      g.SetCell(4, row, DefaultIfBlank(first, g.Cell(4, row)));
      if (!gGlobal.LinearMode) g.SetCell(gColumns.PanColH, row, DefaultIfBlank(second, g.Cell(gColumns.PanColH, row)));
    }
    ++row;
  }
  // The stock counts as changed even when no chosen material was written.
  gCurrentFiles.StockModified = true;
  RefreshStockTotals();
  if (gGridsView.RefreshPhotos) gGridsView.RefreshPhotos();
}

void ApplyOrderMaterialChoice() {
  GridData& g = Order();
  const int row = g.Row();
  if (row < 1) return;
  const auto& t = gTabMat;
  // Only the first chosen material, rotation and colour go to the current order row.
  g.SetCell(2, row, GetFirstField(t.ChosenMatNames));
  if (!gGlobal.LinearMode) g.SetCell(gColumns.OrdColRot, row, GetFirstField(t.ChosenMatRot));
  g.SetCell(gColumns.OrdColColour, row, GetColourValueText(ParseColourGrainCode(GetFirstField(t.ChosenMatColours))));
  gCurrentFiles.OrderModified = true;
  if (gGridsView.RefreshPhotos) gGridsView.RefreshPhotos();
}

}  // namespace talvem
