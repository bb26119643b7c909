#pragma once
// Sorting the rows of a grid on one column by adjacent swaps from the bottom
// up, so that rows with equal keys keep their order. The columns before the
// first moved column (usually the row codes of column 0) stay in place.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/GridData.h"

namespace talvem {

// What a sort compares for each row: the cell's text and, for a numeric sort,
// the cell read as a number (code 26) when it reads.
struct TSortKey {
  bool IsNumber = false;
  double Number = 0;
  std::string Text;
};
TSortKey MakeSortKey(const std::string& cell, bool numeric);
// As IsCellTextBefore on the two cells: a sorts strictly before b.
bool IsSortKeyBefore(bool numeric, bool ascending, const TSortKey& a, const TSortKey& b);

// Sorts rows firstRow .. lastRow on the keys (keys[i] belongs to row
// firstRow + i and moves with it), swapping the cells from firstMovedCol to
// the last column. afterPass, when given, is told the top row reached after
// every pass. Returns the number of passes.
int SortRowsByKeys(GridData& grid, std::vector<TSortKey>& keys, int firstRow, int lastRow, int firstMovedCol,
                   bool numeric, bool ascending, const std::function<void(int top)>& afterPass = {});

// Sorts rows firstRow .. the last row whose key cell is not blank on the sort
// column, as numbers when numeric (both cells reading), else as upper-case
// texts. Nothing when the sort column is outside the grid or before the first
// moved column (its keys would stay behind); a first moved column below 0
// counts as 0. The hourglass shows meanwhile.
void SortGridRows(GridData& grid, int sortCol, int firstMovedCol, bool ascending, bool numeric, int keyCol,
                  int firstRow);

// True when rowCount is at least 1500 and the user does not confirm
// "L'ordinamento può richiedere alcuni minuti. Continuo ?".
bool IsLongSortCancelled(int rowCount);

}  // namespace talvem
