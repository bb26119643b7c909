/*
 * Works on the tabular print dialog's grid: it copies the caller's grid in, finds the last data
 * row, sorts the data rows, and inserts, deletes and renumbers rows at the current row. Row 0 of
 * the dialog grid holds, for each displayed column, the number of the source column it shows, and
 * row 1 holds the headings, so every sort and edit starts at row 2. Column 0 holds the row numbers
 * that RenumberTabularRows rewrites. Insert and delete keep TTabularDialog::LastRow in step with
 * the row count.
 */
#include "printing/TgAStGrfDialog.h"

#include <algorithm>
#include <cstdint>

#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"

namespace talvem {

namespace {

// True for text made only of digits and slashes that has at least two slashes, with the second
// slash at most 10 characters after the first, and that TryParseDate also accepts.
bool IsDateText(const std::string& t) {
  const size_t first = t.find('/');
  if (first == std::string::npos) return false;
  const size_t second = t.find('/', first + 1);
  if (second == std::string::npos || second - first > 10) return false;
  if (!std::all_of(t.begin(), t.end(), [](char c) { return c == '/' || (c >= '0' && c <= '9'); })) return false;
  std::int64_t d = 0, m = 0, y = 0;
  return TryParseDate(t, d, m, y);
}

// Accepts only digits, spaces, commas, minus signs and dots; an empty string passes, since all_of
// is true on an empty range.
bool IsNumberCellText(const std::string& t) {
  return std::all_of(t.begin(), t.end(),
                     [](char c) { return c == ' ' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9'); });
}

// Swaps two whole rows cell by cell across every column; the sort and the row insert and delete
// all move rows this way.
void SwapRows(GridData& grid, int a, int b) {
  for (int c = 0; c < grid.ColCount(); ++c) std::swap(grid.CellRef(c, a), grid.CellRef(c, b));
}

}  // namespace

// Scans upward from the bottom row and stops at the first row with text in column 1 or later, so a
// row that has only a number in column 0 doesn't count. For example, with data down to row 6 and
// firstRow 2, the result is 6.
int TabularLastDataRow(const GridData& grid, int firstRow) {
  for (int r = grid.RowCount() - 1; r >= firstRow; --r)
    for (int c = 1; c < grid.ColCount(); ++c)
      if (!grid.Cell(c, r).empty()) return r;
  return firstRow - 1;
}

void CopyGridToTabularDialog(TTabularDialog& d, const GridData& grid) {
  GridData& g = d.Grid;
  // The grid gets one extra row because row 0 takes the source column numbers and every source row
  // moves down by one.
  g.SetSize(grid.ColCount(), grid.RowCount() + 1);
  g.ClearAll();
  g.Tag = grid.Tag;
  g.FixedRows = 2;
  g.FixedCols = 1;
  // The saved order is used only when it is asked for and not blank; otherwise display column k
  // shows source column k.
  const bool kept = d.KeepColumnOrder && !IsBlank(d.ColumnOrder);
  for (int k = 0; k < grid.ColCount(); ++k) {
    int t = k;
    if (kept) t = static_cast<int>(ParseIntQuiet(GetNthField(d.ColumnOrder, k)));
    g.SetCell(k, 0, std::to_string(t));
    // An out-of-range number is still written to row 0, but the column's data stays empty because
    // the grid was cleared above.
    if (t < 0 || t >= grid.ColCount()) continue;
    for (int r = 0; r < grid.RowCount(); ++r) g.SetCell(k, r + 1, grid.Cell(t, r));
  }
}

void SortTabularPrintRows(GridData& grid, int col, bool ascending) {
  // Only rows 2 through last are sorted, below the column-number and heading rows.
  if (col < 0 || col >= grid.ColCount()) return;
  const int last = TabularLastDataRow(grid, 2);
  if (last <= 1) return;
  bool any = false, dates = true, numbers = true;
  // The column's type is judged over every row to the grid's end, with blank cells skipped. It
  // counts as dates only when every non-blank cell is date text, and as numbers when every one
  // passes IsNumberCellText.
  for (int r = 2; r < grid.RowCount(); ++r) {
    const std::string& t = grid.Cell(col, r);
    if (IsBlank(t)) continue;
    any = true;
    if (!IsDateText(t)) dates = false;
    if (!IsNumberCellText(t)) numbers = false;
  }
  // An all-blank column would keep dates true from its start value, and this clears it so that no
  // conversion runs.
  dates = dates && any;
  const bool numeric = any && (dates || numbers);
  // Dates are rewritten as compact text so that they compare as numbers, and they are turned back
  // after the sort.
  if (dates)
    for (int r = 2; r <= last; ++r) grid.SetCell(col, r, DateTextToCompactText(grid.Cell(col, r)));

  // Bubble sort from the bottom up: each pass swaps neighbours that are out of order, and low
  // jumps to the last swap position, since the rows above it are already in order. A pass with no
  // swap leaves upper at last, which ends the loop.
  int low = 2;
  while (low < last) {
    int upper = last;
    for (int r = last; r >= low + 1; --r) {
      if (IsCellTextBefore(numeric, ascending, grid.Cell(col, r), grid.Cell(col, r - 1))) {
        SwapRows(grid, r, r - 1);
        upper = r;
      }
    }
    low = upper;
  }

  if (dates)
    for (int r = 2; r <= last; ++r) grid.SetCell(col, r, CompactTextToDateText(grid.Cell(col, r)));
}

void RenumberTabularRows(GridData& grid) {
  if (grid.RowCount() <= 2 || grid.ColCount() < 1) return;
  // Numbers the data rows from 1, so row 2 gets "1" and row 3 gets "2".
  for (int r = 2; r < grid.RowCount(); ++r) grid.SetCell(0, r, std::to_string(r - 1));
}

void InsertTabularRow(TTabularDialog& d, bool renumber) {
  GridData& g = d.Grid;
  const int row = g.Row();
  // Nothing is inserted in or above the heading rows.
  if (row <= 1) return;
  g.SetRowCount(g.RowCount() + 1);
  ++d.LastRow;
  // The grid grows by one, and the new blank last row is then bubbled up to the current row,
  // pushing every row below it down one.
  for (int r = g.RowCount() - 1; r > row; --r) SwapRows(g, r, r - 1);
  for (int c = 0; c < g.ColCount(); ++c) g.SetCell(c, row, "");
  if (renumber) RenumberTabularRows(g);
  g.SetRow(row);
}

void DeleteTabularRow(TTabularDialog& d, bool renumber) {
  GridData& g = d.Grid;
  const int row = g.Row();
  if (row <= 1 || row >= g.RowCount()) return;
  // The deleted row is bubbled down to the last place before it is dropped or blanked.
  for (int r = row; r < g.RowCount() - 1; ++r) SwapRows(g, r, r + 1);
  // A grid of three rows or fewer (the two fixed rows and one data row) keeps its size and only
  // blanks its last row, so one data row always remains.
  if (g.RowCount() < 4) {
    for (int c = 0; c < g.ColCount(); ++c) g.SetCell(c, g.RowCount() - 1, "");
  } else {
    g.SetRowCount(g.RowCount() - 1);
    --d.LastRow;
  }
  if (renumber) RenumberTabularRows(g);
  // Keeps the cursor in range when the bottom row was the one deleted.
  g.SetRow(std::min(row, g.RowCount() - 1));
}

}  // namespace talvem

namespace talvem {

// For each row, the texts are taken out, the moved cell is removed and then reinserted at to, so
// every column in between shifts by one. For example, columns A B C D moved from 1 to 3 become A C
// D B. Row 0 moves too, so each column keeps its source number.
void MoveTabularColumn(GridData& grid, int from, int to) {
  const int n = grid.ColCount();
  if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
  for (int r = 0; r < grid.RowCount(); ++r) {
    std::vector<std::string> row = grid.RowTexts(r);
    std::string moved = std::move(row[static_cast<size_t>(from)]);
    row.erase(row.begin() + from);
    row.insert(row.begin() + to, std::move(moved));
    grid.SetRowTexts(r, row);
  }
}

TTabularCellLook TabularDialogCellLook(const TTabularDialog& d, int col, int row, TColor tooltipColour) {
  TTabularCellLook look;
  // t is the source column number from row 0, and the selection and the column sets are keyed by
  // it, not by display position.
  const int t = static_cast<int>(ParseIntQuiet(d.Grid.Cell(col, 0)));
  const bool inSet = t >= 0 && t < 256;
  const bool heading = row < 2;
  // Even data rows take the alternate colour, while heading rows never do.
  const bool even = !heading && row % 2 == 0;
  if (IsYesCharAt(d.Selection, t)) {
    look.Background = even ? 0xE1E1FF : 0xF2F2FF;
    if (!heading && col != 0) look.Font = 0x000080;
  } else {
    look.Background = even ? tooltipColour : clWhite;
  }
  // Heading rows and column 0 take the chosen background shifted by -15 through AdjustColour.
  if (heading || col == 0) look.Background = static_cast<TColor>(AdjustColour(static_cast<int>(look.Background), -15));
  // AlignSwitch picks the rule: when it is on, only columns in RightCols go right; when it is off,
  // every column goes right except those in LeftCols.
  const bool right = d.AlignSwitch ? inSet && d.RightCols.test(static_cast<std::size_t>(t))
                                   : !(inSet && d.LeftCols.test(static_cast<std::size_t>(t)));
  // Centring wins over right alignment, and headings and column 0 are always centred.
  look.Centre = heading || col == 0 || (inSet && d.CentredCols.test(static_cast<std::size_t>(t)));
  look.Right = !look.Centre && right;
  return look;
}

void InsertCompanyHeading(std::vector<std::string>& heading, const std::vector<std::string>& companyLines) {
  if (companyLines.empty() || IsBlank(companyLines.front())) return;
  // A heading that already holds the first company line is left alone, so repeated calls don't
  // stack the lines.
  if (std::find(heading.begin(), heading.end(), companyLines.front()) != heading.end()) return;
  std::vector<std::string> top;
  for (const auto& line : companyLines)
    if (!IsBlank(line)) top.push_back(line);
  heading.insert(heading.begin(), top.begin(), top.end());
}

}  // namespace talvem
