#include "core/TgGriglie.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"

namespace talvem {
namespace {

int LastRow(const GridData& grid) { return grid.RowCount() - 1; }

void EmptyRowFrom(GridData& grid, int row, int firstCol) {
  for (int c = std::max(firstCol, 0); c < grid.ColCount(); ++c) grid.CellRef(c, row).clear();
}

// Row from takes the place of row to in the columns from firstCol on; row
// from is left empty.
void MoveRow(GridData& grid, int from, int to, int firstCol) {
  for (int c = std::max(firstCol, 0); c < grid.ColCount(); ++c) {
    grid.CellRef(c, to) = std::move(grid.CellRef(c, from));
    grid.CellRef(c, from).clear();
  }
}

bool RowsEqualExcept(const GridData& grid, int r, int s, int skipCol) {
  for (int c = 1; c < grid.ColCount(); ++c)
    if (c != skipCol && grid.Cell(c, r) != grid.Cell(c, s)) return false;
  return true;
}

// The "*" of a deactivated row belongs to the row, not to its place: it goes
// with the row's cells to the code of the row they move to, and the row they
// leave is no longer marked. The codes themselves stay where they are.
void MoveRowMark(GridData& grid, int from, int to) {
  std::string& source = grid.CellRef(0, from);
  const bool starred = IsStarred(source);
  if (starred) source.erase(0, 1);
  std::string& target = grid.CellRef(0, to);
  if (IsStarred(target)) target.erase(0, 1);
  if (starred) target.insert(0, 1, '*');
}

// A quantity that is blank or reads as a number; any other text is a row the
// person has to mend, and no merge may count it as nothing.
bool QuantityReads(const std::string& text) {
  double value = 0;
  return TryParseNum(text, value, 1);
}

// Two quantities of merged rows: blank only when neither was given.
std::string AddQuantityTexts(const std::string& a, const std::string& b) {
  return FormatNum(1, IsBlank(a) && IsBlank(b), ParseNumQuiet(a, 1) + ParseNumQuiet(b, 1));
}

}  // namespace

// --- Queries

int GetGridLastFilledRow(const GridData& grid, int col) {
  for (int r = LastRow(grid); r >= 1; --r)
    if (IsNotBlank(grid.Cell(col, r))) return r;
  return 0;
}

int GetGridLastFilledRowCol3(const GridData& grid) { return GetGridLastFilledRow(grid, 3); }

int GetGridLastActiveRow(const GridData& grid, int col) {
  for (int r = LastRow(grid); r >= 1; --r)
    if (IsNotBlank(grid.Cell(col, r)) && !IsStarred(grid.Cell(0, r))) return r;
  return 0;
}

int GetGridLastFilledRowOf2(const GridData& grid, int colA, int colB) {
  for (int r = LastRow(grid); r >= 1; --r)
    if (IsNotBlank(grid.Cell(colA, r)) || IsNotBlank(grid.Cell(colB, r))) return r;
  return 0;
}

bool IsGridRowEmpty(const GridData& grid, int row) {
  for (int c = 1; c < grid.ColCount(); ++c)
    if (IsNotBlank(grid.Cell(c, row))) return false;
  return true;
}

bool IsGridEmptyUpTo(const GridData& grid, int n) {
  const int end = std::min(n, grid.RowCount());
  for (int r = 1; r < end; ++r)
    if (!IsGridRowEmpty(grid, r)) return false;
  return true;
}

bool HasOrdColourData(const GridData& grid) {
  for (int r = 1; r <= LastRow(grid); ++r)
    if (IsNotBlank(grid.Cell(gColumns.OrdColColour, r))) return true;
  return false;
}

// --- Changes

void ClearGridFrom(GridData& grid, int firstRow, int firstCol) {
  for (int r = std::max(firstRow, 0); r <= LastRow(grid); ++r) EmptyRowFrom(grid, r, firstCol);
  grid.Changed();
  grid.SetRow(1);
}

void ClearGrid(GridData& grid, int firstCol) { ClearGridFrom(grid, 1, firstCol); }

void CompactGridRows(GridData& grid) {
  int next = 1;
  for (int r = 1; r <= LastRow(grid); ++r) {
    if (IsGridRowEmpty(grid, r)) continue;
    if (r != next) {
      MoveRow(grid, r, next, 1);
      MoveRowMark(grid, r, next);
    }
    ++next;
  }
  // Rows of blanks only count as empty; they are vacated too, and a vacated
  // row deactivates nothing.
  for (int r = next; r <= LastRow(grid); ++r) {
    EmptyRowFrom(grid, r, 1);
    std::string& code = grid.CellRef(0, r);
    if (IsStarred(code)) code.erase(0, 1);
  }
  grid.Changed();
}

void MergeEqualGridRows(GridData& grid, int qtyCol, int keyCol) {
  const int n = GetGridLastFilledRow(grid, keyCol);
  // A row merged away, or one that takes no part: without a key, or with a
  // quantity that does not read (it stays for the person to mend; counted as
  // nothing it would lose its pieces).
  std::vector<bool> out(static_cast<std::size_t>(n) + 1, false);
  for (int r = 1; r <= n; ++r)
    out[r] = IsBlank(grid.Cell(keyCol, r)) || !QuantityReads(grid.Cell(qtyCol, r));
  for (int r = 1; r < n; ++r) {
    if (out[r]) continue;
    for (int s = r + 1; s <= n; ++s) {
      // Only rows of the same activation merge.
      if (out[s] || IsStarred(grid.Cell(0, r)) != IsStarred(grid.Cell(0, s))) continue;
      if (!RowsEqualExcept(grid, r, s, qtyCol)) continue;
      grid.CellRef(qtyCol, r) = AddQuantityTexts(grid.Cell(qtyCol, r), grid.Cell(qtyCol, s));
      EmptyRowFrom(grid, s, 1);
      out[s] = true;
    }
  }
  grid.Changed();
}

void NormalizeGridColumnTo(GridData& grid, int col, int lastRow) {
  for (int r = 1; r <= std::min(lastRow, LastRow(grid)); ++r) grid.CellRef(col, r) = UpperTrim(grid.Cell(col, r));
  grid.Changed();
}

void NormalizeGridColumn(GridData& grid, int col) { NormalizeGridColumnTo(grid, col, GetGridLastFilledRow(grid, col)); }

std::string ReformatQuantityText(const std::string& text) {
  if (IsBlank(text)) return {};
  const std::string number = ReformatNumTextQuoted(text, 1);
  return number.empty() ? "0" : number;
}

void FormatGridNumberColumns(GridData& grid, int qtyCol, int firstSizeCol, int secondSizeCol) {
  const auto dimFormat = static_cast<TNumFormatCode>(gUnits.DimFormat);
  const int n = GetGridLastFilledRow(grid, qtyCol);
  for (int r = 1; r <= n; ++r) {
    grid.SetCell(qtyCol, r, ReformatQuantityText(grid.Cell(qtyCol, r)));
    grid.SetCell(firstSizeCol, r, ReformatNumTextQuoted(grid.Cell(firstSizeCol, r), dimFormat));
    if (!gGlobal.LinearMode) grid.SetCell(secondSizeCol, r, ReformatNumTextQuoted(grid.Cell(secondSizeCol, r), dimFormat));
  }
}

void ReverseGridRows(GridData& grid) {
  const int n = GetGridLastFilledRow(grid, 0);
  for (int i = 1; i <= n / 2; ++i)
    for (int c = 0; c < grid.ColCount(); ++c) std::swap(grid.CellRef(c, i), grid.CellRef(c, n - i + 1));
  grid.Changed();
}

void RenumberGridRows(GridData& grid, bool all) {
  for (int r = 1; r <= LastRow(grid); ++r)
    if (all || !IsStarred(grid.Cell(0, r))) grid.CellRef(0, r) = std::to_string(r);
  grid.Changed();
}

void RenumberGridRowsKeepingMarks(GridData& grid) {
  for (int r = 1; r <= LastRow(grid); ++r)
    grid.CellRef(0, r) = (IsStarred(grid.Cell(0, r)) ? "*" : "") + std::to_string(r);
  grid.Changed();
}

void NumberUnlabelledGridRows(GridData& grid) {
  for (int r = 1; r <= LastRow(grid); ++r)
    if (IsBlank(grid.Cell(0, r))) grid.CellRef(0, r) = std::to_string(r);
  grid.Changed();
}

void DeleteGridRow(GridData& grid, int firstCol, int row, bool shift, int lastRow) {
  const int last = lastRow <= 0 ? LastRow(grid) : std::min(lastRow, LastRow(grid));
  if (row <= 0 || row > last) return;
  if (shift && row < last) {
    for (int r = row; r < last; ++r) MoveRow(grid, r + 1, r, firstCol);
    EmptyRowFrom(grid, last, firstCol);
  } else {
    EmptyRowFrom(grid, row, firstCol);
  }
  gGriglie.GridRowCleared = true;
  grid.Changed();
}

void InsertGridRow(GridData& grid, int row) {
  if (row < 1) return;
  // The grids keep spare empty rows at their end; the shift below drops the
  // last row, so a grid whose last row holds data grows first.
  if (row >= LastRow(grid))
    grid.SetRowCount(row + 100);
  else if (!IsGridRowEmpty(grid, LastRow(grid)))
    grid.SetRowCount(grid.RowCount() + 100);
  for (int r = LastRow(grid) - 1; r >= row; --r) MoveRow(grid, r, r + 1, 1);
  EmptyRowFrom(grid, row, 1);
  for (int r = row; r <= LastRow(grid); ++r) grid.CellRef(0, r) = std::to_string(r);
  grid.Changed();
}

void CopyGridCells(const GridData& source, GridData& target) {
  target.SetSize(source.ColCount(), source.RowCount());
  for (int r = 0; r < source.RowCount(); ++r)
    for (int c = 0; c < source.ColCount(); ++c) target.CellRef(c, r) = TrimText(source.Cell(c, r));
  target.Changed();
}

}  // namespace talvem
