/*
 * Sets up and runs the column sort of a grid. PrepareSortRange records the rows and the first
 * moved column in the shared gTabOrd state and clears SortDone. The two type-item helpers convert
 * between the dialog's list item and a pair of date and number kinds, where kind 1 forces a
 * reading and kind 2 lets the column's text decide. SortGridColumnRows builds one key per row and
 * hands the keys to SortRowsByKeys. Progress goes to a SortProgressView when one is given, else to
 * the wait window for long sorts, and SortDone is set only when a sort actually ran.
 */
#include "core/TgTabOrd.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "core/TgOrdina.h"

namespace talvem {
namespace {

bool HasOnly(const std::string& text, const char* allowed) {
  return std::all_of(text.begin(), text.end(), [allowed](char c) {
    return (c >= '0' && c <= '9') || std::string_view(allowed).find(c) != std::string_view::npos;
  });
}

// After trimming, a date needs at least two '/' and nothing but digits and '/', so "3/4" or
// "3-4-2020" never counts; only then does TryParseDate decide.
bool IsDateCell(const std::string& cell) {
  const std::string text = TrimText(cell);
  const std::size_t first = text.find('/');
  if (first == std::string::npos || text.find('/', first + 1) == std::string::npos) return false;
  if (!HasOnly(text, "/")) return false;
  std::int64_t day = 0, month = 0, year = 0;
  return TryParseDate(text, day, month, year);
}

// Blank cells are skipped and the first rejected cell gives false; an all-blank range also gives
// false, so automatic detection falls back to text.
template <typename Test>
bool EveryFilledCell(const GridData& grid, int col, int firstRow, int lastRow, Test test) {
  bool any = false;
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::string& cell = grid.Cell(col, row);
    if (IsBlank(cell)) continue;
    if (!test(cell)) return false;
    any = true;
  }
  return any;
}

}  // namespace

void PrepareSortRange(const GridData& grid, int firstMovedCol, int firstRow, int lastRow, bool atOnce) {
  auto& g = gTabOrd;
  // Example: firstMovedCol 12 on a grid of 5 columns gives 4; with no columns at all the upper
  // bound is 0.
  g.SortFirstMovedCol = std::clamp(firstMovedCol, 0, std::max(grid.ColCount() - 1, 0));
  g.SortFirstRow = std::max(firstRow, 1);
  // A last row above the first stands for the grid's last row: first 0 and last 0 on a 10-row grid
  // give rows 1 .. 9, a count of 9.
  g.SortLastRow = lastRow < g.SortFirstRow ? grid.RowCount() - 1 : lastRow;
  g.SortRowCount = std::max(1, g.SortLastRow - g.SortFirstRow + 1);
  g.SortAtOnce = atOnce;
  g.SortDone = false;
}

// A forced date wins over a forced number, so kinds (1, 1) give kSortDate.
int SortTypeItemOf(int dateKind, int numberKind) {
  if (dateKind == 1) return kSortDate;
  if (numberKind == 1) return kSortNumber;
  if (dateKind == 2 || numberKind == 2) return kSortAutoType;
  return kSortText;
}

void SortKindsOfTypeItem(int item, int& dateKind, int& numberKind) {
  dateKind = numberKind = 0;
  switch (item) {
    case kSortNumber: numberKind = 1; break;
    case kSortDate: dateKind = 1; break;
    case kSortAutoType: dateKind = numberKind = 2; break;
    default: break;
  }
}

bool IsColumnNumericText(const GridData& grid, int col, int firstRow, int lastRow) {
  return EveryFilledCell(grid, col, firstRow, lastRow, [](const std::string& cell) { return HasOnly(cell, " ,-."); });
}

bool IsColumnDateText(const GridData& grid, int col, int firstRow, int lastRow) {
  return EveryFilledCell(grid, col, firstRow, lastRow, IsDateCell);
}

bool SortGridColumnRows(GridData& grid, int col, int firstMovedCol, SortProgressView* view, int dateKind,
                        int numberKind, int direction, int lastRow, int firstRow) {
  auto& g = gTabOrd;
  const int rowCount = lastRow - firstRow + 1;
  if (col < firstMovedCol || col >= grid.ColCount() || lastRow <= 0 || rowCount <= 1) return false;
  if (IsLongSortCancelled(lastRow)) return false;

  // The wait window depends on the last row, not on the count, so rows 250 .. 310 still show it.
  const bool inWaitWindow = !view && lastRow > kWaitWindowSortRows;
  const std::string waitText = Translate("Ordino Tabella");
  if (view)
    view->Start(rowCount);
  else if (inWaitWindow)
    ShowWaitWindow(waitText, true);

  // Numbers are tested first, so a column that passes as numeric is never read as dates; '/' is
  // not in the numeric set, so date texts fall through to the date test.
  bool numeric = numberKind == 1 || (numberKind == 2 && IsColumnNumericText(grid, col, firstRow, lastRow));
  const bool dates =
      !numeric && (dateKind == 1 || (dateKind == 2 && IsColumnDateText(grid, col, firstRow, lastRow)));

  std::vector<TSortKey> keys;
  keys.reserve(static_cast<std::size_t>(rowCount));
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::string& cell = grid.Cell(col, row);
    if (dates) {
      // Dates sort by their day number; the cells keep their own texts.
      TSortKey key;
      key.IsNumber = true;
      key.Number = DateTextToCompact32(cell);
      keys.push_back(key);
    } else {
      keys.push_back(MakeSortKey(cell, numeric));
    }
  }
  // From here on dates count as numbers, both in the comparison and in the automatic direction,
  // which sorts them descending.
  numeric = numeric || dates;
  const bool ascending = direction == kSortAscending || (direction == kSortAutoDirection && !numeric);

  // The reported top is capped at lastRow: rows 1 .. 500 with top 250 show 250 of 500.
  SortRowsByKeys(grid, keys, firstRow, lastRow, firstMovedCol, numeric, ascending, [&](int top) {
    if (view)
      view->Pass(top);
    else if (inWaitWindow)
      UpdateWaitProgress(waitText, std::min(top, lastRow) - firstRow + 1, rowCount);
  });

  if (view)
    view->Finish();
  else if (inWaitWindow)
    CloseWaitWindow();
  g.SortDone = true;
  return true;
}

}  // namespace talvem
