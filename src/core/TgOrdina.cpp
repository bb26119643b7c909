#include "core/TgOrdina.h"

#include <algorithm>
#include <utility>

#include "core/TgGriglie.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

class BusyCursor {
 public:
  BusyCursor() { ui::Current().SetBusyCursor(true); }
  ~BusyCursor() { ui::Current().SetBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

void SwapRowCells(GridData& grid, int rowA, int rowB, int firstCol) {
  for (int col = firstCol; col < grid.ColCount(); ++col) std::swap(grid.CellRef(col, rowA), grid.CellRef(col, rowB));
}

}  // namespace

TSortKey MakeSortKey(const std::string& cell, bool numeric) {
  TSortKey key;
  key.Text = cell;
  // Read once here rather than at every one of the many comparisons.
  if (numeric) key.IsNumber = TryParseNum(cell, key.Number, 26);
  return key;
}

bool IsSortKeyBefore(bool numeric, bool ascending, const TSortKey& a, const TSortKey& b) {
  if (numeric && a.IsNumber && b.IsNumber) return ascending ? a.Number < b.Number : a.Number > b.Number;
  return IsCellTextBefore(false, ascending, a.Text, b.Text);
}

int SortRowsByKeys(GridData& grid, std::vector<TSortKey>& keys, int firstRow, int lastRow, int firstMovedCol,
                   bool numeric, bool ascending, const std::function<void(int top)>& afterPass) {
  int passes = 0;
  int top = firstRow;
  while (top < lastRow) {
    int lastSwap = lastRow;
    bool swapped = false;
    for (int row = lastRow; row > top; --row) {
      TSortKey& below = keys[static_cast<std::size_t>(row - firstRow)];
      TSortKey& above = keys[static_cast<std::size_t>(row - 1 - firstRow)];
      if (IsSortKeyBefore(numeric, ascending, below, above)) {
        SwapRowCells(grid, row, row - 1, firstMovedCol);
        std::swap(below, above);
        lastSwap = row;
        swapped = true;
      }
    }
    ++passes;
    top = lastSwap;
    if (afterPass) afterPass(top);
    if (!swapped) break;
  }
  grid.Changed();
  return passes;
}

void SortGridRows(GridData& grid, int sortCol, int firstMovedCol, bool ascending, bool numeric, int keyCol,
                  int firstRow) {
  if (sortCol < 0 || sortCol >= grid.ColCount()) return;
  firstMovedCol = std::max(firstMovedCol, 0);
  if (sortCol < firstMovedCol) return;
  const int last = GetGridLastFilledRow(grid, keyCol);
  if (last == 0) return;
  firstRow = std::max(firstRow, 0);
  if (firstRow >= last) return;

  BusyCursor busy;
  std::vector<TSortKey> keys;
  keys.reserve(static_cast<std::size_t>(last - firstRow + 1));
  for (int row = firstRow; row <= last; ++row) keys.push_back(MakeSortKey(grid.Cell(sortCol, row), numeric));
  SortRowsByKeys(grid, keys, firstRow, last, firstMovedCol, numeric, ascending);
}

bool IsLongSortCancelled(int rowCount) {
  if (rowCount < 1500) return false;
  return !ConfirmYesTr("L'ordinamento pu\xF2 richiedere alcuni minuti. Continuo?");
}

}  // namespace talvem
