#include "core/TgOrdina.h"

#include <algorithm>
#include <numeric>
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

// Puts the rows firstRow + i into the order of their positions: row firstRow + i
// takes what row firstRow + order[i] held. Each row's cells move once along
// the cycles of the order.
void MoveRowsToOrder(GridData& grid, const std::vector<int>& order, int firstRow, int firstCol) {
  std::vector<bool> placed(order.size(), false);
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (placed[i]) continue;
    std::size_t at = i;
    while (true) {
      placed[at] = true;
      const auto from = static_cast<std::size_t>(order[at]);
      if (from == i) break;
      SwapRowCells(grid, firstRow + static_cast<int>(at), firstRow + static_cast<int>(from), firstCol);
      at = from;
    }
  }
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
  // Texts, or numbers all of them, go in one order in which rows are before,
  // after or level with each other: there a stable sort gives the order the
  // passes of swaps give, with each row moved once. A mix of numbers and texts
  // keeps the passes.
  const bool oneOrder = !numeric || std::all_of(keys.begin(), keys.end(), [](const TSortKey& k) { return k.IsNumber; });
  if (!oneOrder) {
    SortRowsByKeys(grid, keys, firstRow, last, firstMovedCol, numeric, ascending);
    return;
  }
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return IsSortKeyBefore(numeric, ascending, keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
  });
  MoveRowsToOrder(grid, order, firstRow, firstMovedCol);
  grid.Changed();
}

bool IsLongSortCancelled(int rowCount) {
  if (rowCount < 1500) return false;
  return !ConfirmYesTr("L'ordinamento pu\xF2 richiedere alcuni minuti. Continuo?");
}

}  // namespace talvem
