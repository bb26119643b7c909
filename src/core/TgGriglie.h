#pragma once
// Row operations shared by every grid of the program (stock, order, results,
// materials). Row 0 holds the captions and is never touched; column 0 holds
// the row code ("*" in front marks a deactivated row). A cell is blank when
// it is empty after trimming; a row is empty when its columns 1 and up are
// blank, whatever its code.
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgGriglieState {
  // Set whenever DeleteGridRow empties a row; callers that delete several
  // rows clear it first and compact the grid afterwards when it is set.
  bool GridRowCleared = false;
};
TALVEM_UNIT_STATE(TgGriglieState, gGriglie);

// --- Queries (0 when no row qualifies)

int GetGridLastFilledRow(const GridData& grid, int col);
// On the quantity column "Numero".
int GetGridLastFilledRowCol3(const GridData& grid);
// The last filled row whose code is not starred.
int GetGridLastActiveRow(const GridData& grid, int col);
int GetGridLastFilledRowOf2(const GridData& grid, int colA, int colB);
bool IsGridRowEmpty(const GridData& grid, int row);
// Rows 1 .. min(n, row count) - 1 are empty; row n itself is not looked at.
bool IsGridEmptyUpTo(const GridData& grid, int n);
// Some row has a colour or grain code in the order grid's colour column.
bool HasOrdColourData(const GridData& grid);

// --- Changes

// Empties the cells from the first row and column on; the current row becomes 1.
void ClearGridFrom(GridData& grid, int firstRow, int firstCol);
void ClearGrid(GridData& grid, int firstCol);
// The filled rows move up over the empty ones, in order; the codes of
// column 0 stay where they are, but a row's "*" (deactivated) moves with it.
void CompactGridRows(GridData& grid);
// Rows equal in every column from 1 on except the quantity become one row
// with the sum of the quantities (0 shown "0", blank only when no row gave
// one); the others are emptied where they are.
// Only rows with a key, of the same activation and whose quantity reads as a
// number (or is blank) are compared.
void MergeEqualGridRows(GridData& grid, int qtyCol, int keyCol);
// Trimmed and upper-cased, so that materials compare without regard to case.
void NormalizeGridColumnTo(GridData& grid, int col, int lastRow);
void NormalizeGridColumn(GridData& grid, int col);
// A quantity in its standard form (code 1): a quantity of 0 shows "0", a row
// of no pieces; an empty cell stays empty, a quantity nobody gave; a text
// that is no number is kept and reported.
std::string ReformatQuantityText(const std::string& text);
// Quantities (as ReformatQuantityText) and sizes (0 shown blank) written back
// in their standard form; a text that is not a number is kept and reported.
void FormatGridNumberColumns(GridData& grid, int qtyCol, int firstSizeCol, int secondSizeCol);
// Up to the last row with a code.
void ReverseGridRows(GridData& grid);
// Column 0 becomes the row number; without all, starred codes stay.
void RenumberGridRows(GridData& grid, bool all);
// Column 0 becomes the row number, a switched-off row's "*" kept before it.
void RenumberGridRowsKeepingMarks(GridData& grid);
void NumberUnlabelledGridRows(GridData& grid);
// lastRow <= 0 means the grid's last row. With shift the rows below move up
// (from firstCol on) and the last row is emptied; otherwise, or on the last
// row, only the row is emptied.
void DeleteGridRow(GridData& grid, int firstCol, int row, bool shift, int lastRow);
// An empty row at row (columns 1 and up), the rows below moving down; the
// grid grows by 100 rows when the row is at its end or its last row holds
// data. The codes from the row on are renumbered.
void InsertGridRow(GridData& grid, int row);
// The target becomes the same size as the source, every cell trimmed.
void CopyGridCells(const GridData& source, GridData& target);

}  // namespace talvem
