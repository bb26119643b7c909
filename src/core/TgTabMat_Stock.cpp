// Changes of the stock held in the materials table: new materials of the
// stock grid, the stock grid loaded into the table, the remaining panels of a
// solution written back, and the stock rows whose material no plan used.
#include <string>

#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgTabMat.h"

namespace talvem {
namespace {

// The row after the last one with a material, the grid grown when it has no
// such row.
int NextFreeMaterialRow(GridData& grid) {
  const int row = GetGridLastFilledRow(grid, 1) + 1;
  if (row >= grid.RowCount()) {
    grid.SetRowCount(row + 100);
    grid.CellRef(0, row) = std::to_string(row);
  }
  return row;
}

void WriteStockRow(GridData& grid, int row, const std::string& material, const std::string& description,
                   const std::string& quantity, const std::string& secondSize, const std::string& firstSize) {
  grid.CellRef(1, row) = material;
  grid.CellRef(2, row) = description;
  grid.CellRef(3, row) = quantity;
  grid.CellRef(4, row) = firstSize;
  if (!gGlobal.LinearMode) grid.CellRef(gTabMat.MatColH, row) = secondSize;
  grid.Changed();
}

// The material's rows of the table replaced by its rows of the remaining
// panels (the scratch copy), each carrying the other data of the first of
// the old rows that had it.
void ReplaceMaterialStockRows(const std::string& material, int remainingSizeCol) {
  GridData& table = gTabMat.StringGrid1;
  GridData& copy = gTabMat.StringGridAus;
  const TgTabMatState& m = gTabMat;
  const bool panel = !gGlobal.LinearMode;

  // The carried columns; "Rotazione" last, since it alone does not keep the
  // scan going.
  const int carriedCols[9] = {m.MatColPrice, m.MatColPrice2, m.MatColUnit2,  m.MatColFactor, m.MatColNote,
                              m.MatColPr,    m.MatColLimits, m.MatColColour, m.MatColRot};
  const int carriedCount = panel ? 9 : 8;
  std::string carried[9];
  auto anyOfEightEmpty = [&] {
    for (int i = 0; i < 8; ++i)
      if (carried[i].empty()) return true;
    return false;
  };

  const int n = GetGridLastFilledRow(table, 1);
  for (int r = 1; r <= n && anyOfEightEmpty(); ++r) {
    if (table.Cell(1, r) != material) continue;
    for (int i = 0; i < carriedCount; ++i)
      if (carried[i].empty()) carried[i] = table.Cell(carriedCols[i], r);
  }

  gGriglie.GridRowCleared = false;
  for (int r = n; r >= 1; --r)
    if (table.Cell(1, r) == material) DeleteGridRow(table, 1, r, false, 0);
  if (gGriglie.GridRowCleared) CompactGridRows(table);

  int j = GetGridLastFilledRow(table, 1);
  for (int r = 1; r < copy.RowCount(); ++r) {
    if (copy.Cell(2, r) != material) continue;
    ++j;
    if (j >= table.RowCount()) table.SetRowCount(j + 100);
    table.CellRef(1, j) = copy.Cell(2, r);
    table.CellRef(2, j) = copy.Cell(1, r);
    table.CellRef(3, j) = copy.Cell(3, r);
    table.CellRef(4, j) = copy.Cell(4, r);
    if (panel) table.CellRef(m.MatColH, j) = copy.Cell(remainingSizeCol, r);
    for (int i = 0; i < carriedCount; ++i) table.CellRef(carriedCols[i], j) = carried[i];
    copy.CellRef(2, r).clear();
    gTabMat.RemnantTotal += ParseIntQuiet(copy.Cell(3, r));
  }
  table.Changed();
}

// Blanks the copy's active rows 1 .. last of the material.
void DropMaterialRows(GridData& copy, int last, const std::string& material) {
  const std::string name = UpperTrim(material);
  if (name.empty()) return;
  for (int r = 1; r <= last; ++r) {
    if (UpperTrim(copy.Cell(2, r)) != name || IsStarred(copy.Cell(0, r))) continue;
    for (int c = 1; c < copy.ColCount(); ++c) copy.CellRef(c, r).clear();
  }
}

}  // namespace

bool AddMaterialIfMissing(const std::string& material, const std::string& description, const std::string& quantity,
                          const std::string& secondSize, const std::string& firstSize) {
  if (IsBlank(material)) return false;
  LoadMaterialsTable({});
  GridData& table = gTabMat.StringGrid1;
  const int n = GetGridLastFilledRow(table, 1);
  const std::string name = UpperTrim(material);
  for (int r = 1; r <= n; ++r)
    if (table.Cell(1, r) == name) return false;
  WriteStockRow(table, NextFreeMaterialRow(table), name, description, quantity, secondSize, firstSize);
  SaveMaterialsTable();
  return true;
}

void UpdateMaterialStock(const std::string& material, const std::string& description, const std::string& quantity,
                         int& addedCount, int& updatedCount, const std::string& secondSize,
                         const std::string& firstSize) {
  if (IsBlank(material)) return;
  LoadMaterialsTable({});
  GridData& table = gTabMat.StringGrid1;
  const int n = GetGridLastFilledRow(table, 1);
  const std::string name = UpperTrim(material);
  const bool panel = !gGlobal.LinearMode;
  int found = 0;
  for (int r = 1; r <= n && found == 0; ++r)
    if (table.Cell(1, r) == name && table.Cell(4, r) == firstSize &&
        (!panel || table.Cell(gTabMat.MatColH, r) == secondSize))
      found = r;

  if (found > 0) {
    ++updatedCount;
    table.SetCell(3, found, AddNumTexts(table.Cell(3, found), quantity, 0));
  } else {
    ++addedCount;
    WriteStockRow(table, NextFreeMaterialRow(table), name, description, quantity, secondSize, firstSize);
  }
  SaveMaterialsTable();
}

void ReturnRemnantsToMaterials(const GridData& remaining) {
  gTabMat.MatTableInGrid = false;
  EnsureMaterialsTableLoaded();
  gTabMat.RemnantTotal = 0;

  GridData& copy = gTabMat.StringGridAus;
  const int last = GetGridLastFilledRow(remaining, 3);
  copy.SetSize(remaining.ColCount(), last + 1);
  for (int r = 0; r <= last; ++r)
    for (int c = 0; c < remaining.ColCount(); ++c) copy.CellRef(c, r) = remaining.Cell(c, r);

  const int sizeCol = gColumns.RisColH;
  NormalizeGridColumn(gTabMat.StringGrid1, 1);
  NormalizeGridColumnTo(copy, 2, last);
  for (int r = 1; r <= last; ++r) {
    const std::string material = copy.Cell(2, r);
    if (!material.empty()) ReplaceMaterialStockRows(material, sizeCol);
  }
  SaveMaterialsTable();

  const int mode = gGlinou.StockTableUpdate;
  if (mode == 1 || mode == 2)
    ShowMsgTrDetail("Le rimanenze sono state riportare nella Tabella dei Materiali (",
                    std::to_string(gTabMat.RemnantTotal) + ")");
}

bool AppendUnusedMaterialStockRows(const GridData& stockGrid, GridData& resultGrid) {
  gTabMat.MatTableInGrid = false;
  GridData& copy = gTabMat.StringGrid1;
  copy.SetSize(stockGrid.ColCount(), stockGrid.RowCount());
  for (int r = 0; r < stockGrid.RowCount(); ++r)
    for (int c = 0; c < stockGrid.ColCount(); ++c) copy.CellRef(c, r) = stockGrid.Cell(c, r);
  copy.Changed();

  const int m = GetGridLastFilledRow(copy, 2);
  for (const TPlanNode* node = gListe.UsedPanelList; node; node = node->Next)
    DropMaterialRows(copy, m, GetMaterialName(node->MatId));
  for (int r = 1; r < resultGrid.RowCount(); ++r) DropMaterialRows(copy, m, resultGrid.Cell(2, r));

  const int markCol = copy.ColCount() - 1;
  int row = GetGridLastFilledRow(resultGrid, 2);
  bool appended = false;
  for (int r = 1; r <= m; ++r) {
    if (IsBlank(copy.Cell(2, r))) continue;
    ++row;
    if (row >= resultGrid.RowCount()) resultGrid.SetRowCount(row + 10);
    for (int c = 0; c < markCol; ++c) resultGrid.CellRef(c, row) = copy.Cell(c, r);
    resultGrid.CellRef(markCol, row) = "-m-";
    appended = true;
  }
  resultGrid.Changed();
  return appended;
}

}  // namespace talvem
