#include "core/TgTabell2.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {

std::string ValueTablePath(const std::string& name) { return ResolveArchiveFilePath(name); }

int LoadValueTable(GridData& grid, const std::string& file, bool upperValues) {
  grid.SetColCount(2);
  grid.SetCell(0, 0, Translate("Valore"));
  grid.SetCell(1, 0, Translate("Commento"));
  if (grid.RowCount() < kValueTableSpareRows + 1) grid.SetRowCount(kValueTableSpareRows + 1);
  for (int r = 1; r < grid.RowCount(); ++r) grid.CellRef(0, r).clear(), grid.CellRef(1, r).clear();

  int loaded = 1;
  std::optional<std::vector<std::string>> lines;
  if (IsNotBlank(file)) lines = ReadTextLines(file);
  if (lines) {
    const std::vector<std::string>& l = *lines;
    for (std::size_t i = 0, r = 1; i < l.size(); i += 2, ++r) {
      const int row = static_cast<int>(r);
      if (row + 1 > grid.RowCount() - kValueTableSpareRows) grid.SetRowCount(row + kValueTableSpareRows + 1);
      grid.CellRef(0, row) = upperValues ? UpperTrim(l[i]) : l[i];
      grid.CellRef(1, row) = i + 1 < l.size() ? l[i + 1] : std::string();
      loaded = row;
    }
  }
  grid.Changed();
  return loaded;
}

bool SaveValueTable(const GridData& grid) {
  const std::string& path = gTabell2.ValueTableFilePath;
  if (IsBlank(path)) return false;
  std::vector<std::string> lines;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const std::string& value = grid.Cell(0, r);
    const std::string& comment = grid.Cell(1, r);
    if (IsBlank(value + comment)) continue;
    lines.push_back(CleanLine(value));
    lines.push_back(CleanLine(comment));
  }
  if (WriteTextLines(path, lines)) return true;
  // The user's edits would be lost without a word.
  ShowErrorTrDetail("Salvataggio:", path);
  return false;
}

int LastValueTableRow(const GridData& grid) {
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    if (IsNotBlank(grid.Cell(0, r)) || IsNotBlank(grid.Cell(1, r))) return r;
  return 0;
}

void SortValueTable(GridData& grid, int column, bool ascending) {
  if (column < 0 || column >= grid.ColCount()) return;
  const int last = LastValueTableRow(grid);
  ui::Current().SetBusyCursor(true);
  // Adjacent swaps from the bottom up; each pass ends where the last swap of
  // the one before took place, the rows above being in place by then.
  int low = 1;
  while (low < last) {
    int swapped = last;
    for (int i = last; i > low; --i) {
      if (IsCellTextBefore(false, ascending, UpperText(grid.Cell(column, i)), UpperText(grid.Cell(column, i - 1)))) {
        std::swap(grid.CellRef(0, i), grid.CellRef(0, i - 1));
        std::swap(grid.CellRef(1, i), grid.CellRef(1, i - 1));
        swapped = i;
      }
    }
    low = swapped;
  }
  grid.Changed();
  ui::Current().SetBusyCursor(false);
}

int FindValueTableRow(const GridData& grid, int startRow, bool inValues, const std::string& searchText,
                      bool& foundInValues) {
  const auto search = [&](int from, int column) {
    for (int r = std::max(from, 1); r < grid.RowCount(); ++r)
      if (UpperText(grid.Cell(column, r)).find(searchText) != std::string::npos) return r;
    return 0;
  };
  foundInValues = inValues;
  int row = search(startRow, inValues ? 0 : 1);
  if (row == 0 && inValues) {
    foundInValues = false;
    row = search(1, 1);
  }
  return row;
}

std::string ValueTableChoice(const std::string& value, const std::string& comment, bool returnComment) {
  return IsBlank(value) || returnComment ? comment : value;
}

int ValueTableRowHeight(int loadedRows) { return loadedRows < 31 ? 18 : 16; }

int ValueTableWindowHeight(int loadedRows, int top, int screenHeight) {
  int h = (ValueTableRowHeight(loadedRows) + 1) * (loadedRows + 2) + 83;
  h = std::min(h, screenHeight * 9 / 10);
  if (top + h + 60 > screenHeight) h = screenHeight - 2 * top - 60;
  return std::clamp(h, 223, std::max(223, screenHeight - 50));
}

}  // namespace talvem
