/*
 * Reads, writes, sorts and searches a value table held in a two-column grid, with the headings in
 * row 0 and one entry per row from row 1. LoadValueTable and SaveValueTable share one file layout
 * of two lines per entry, value first and comment second. SaveValueTable writes to the path kept
 * in gTabell2, not to one passed in. LastValueTableRow bounds the sort, and the sizing helpers
 * work from the number of rows loaded.
 */
#include "core/TgTabell2.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/AccessFiles.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {

std::string ValueTablePath(const std::string& name) { return ResolveArchiveFilePath(name); }

int LoadValueTable(GridData& grid, const FilePath& file, bool upperValues) {
  grid.SetColCount(2);
  grid.SetCell(0, 0, Translate("Valore"));
  grid.SetCell(1, 0, Translate("Commento"));
  if (grid.RowCount() < kValueTableSpareRows + 1) grid.SetRowCount(kValueTableSpareRows + 1);
  std::optional<std::vector<std::string>> lines;
  if (IsNotBlank(file.Path())) lines = ReadTextLines(file);
  // A file refused (one access control alone reads, a link at one of the
  // program's names) is named, and what the table holds stays.
  if (!lines && (LastReadRefusedAsAccessFile() || !LastRefusedLink().empty())) {
    ReportRefusedRead(file.Path());
    grid.Changed();
    return 0;
  }
  // Rows are emptied only after the refusal check, so a refused file keeps the old entries; a
  // blank path or an unread file ends with an empty table and a result of 1.
  for (int r = 1; r < grid.RowCount(); ++r) grid.CellRef(0, r).clear(), grid.CellRef(1, r).clear();

  int loaded = 1;
  if (lines) {
    const std::vector<std::string>& l = *lines;
    // The grid grows once to the entries and the spare rows below them.
    const std::size_t entries = (l.size() + 1) / 2;
    if (entries > 0 && entries + kValueTableSpareRows + 1 > static_cast<std::size_t>(grid.RowCount()))
      grid.SetRowCount(static_cast<int>(entries) + kValueTableSpareRows + 1);
    for (std::size_t i = 0, r = 1; i < l.size(); i += 2, ++r) {
      const int row = static_cast<int>(r);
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
  // A blank or refused path fails without a message; only a failed write is reported.
  if (IsBlank(path) || RefusedAsProgramFile(path)) return false;
  std::vector<std::string> lines;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const std::string& value = grid.Cell(0, r);
    const std::string& comment = grid.Cell(1, r);
    // Joining the two cells tests both at once, so a row is kept when either one holds text.
    if (IsBlank(value + comment)) continue;
    lines.push_back(CleanLine(value));
    lines.push_back(CleanLine(comment));
  }
  if (WriteTextLines(path, lines)) return true;
  // The user's edits would be lost without a word.
  ShowNotSaved(path);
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
  // A stable sort on the upper-cased texts, taken once per row: rows with
  // equal texts keep their order.
  struct Entry {
    std::string key, value, comment;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(std::max(last, 0)));
  for (int r = 1; r <= last; ++r)
    entries.push_back({UpperText(grid.Cell(column, r)), std::move(grid.CellRef(0, r)), std::move(grid.CellRef(1, r))});
  std::stable_sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
    return IsCellTextBefore(false, ascending, a.key, b.key);
  });
  for (int r = 1; r <= last; ++r) {
    Entry& e = entries[static_cast<std::size_t>(r - 1)];
    grid.CellRef(0, r) = std::move(e.value);
    grid.CellRef(1, r) = std::move(e.comment);
  }
  grid.Changed();
  ui::Current().SetBusyCursor(false);
}

int FindValueTableRow(const GridData& grid, int startRow, bool inValues, const std::string& searchText,
                      bool& foundInValues) {
  // Searching starts at row 1 at the earliest, so the headings never match; only the cell side is
  // upper-cased, so searchText must already be upper-case.
  const auto search = [&](int from, int column) {
    for (int r = std::max(from, 1); r < grid.RowCount(); ++r)
      if (UpperText(grid.Cell(column, r)).find(searchText) != std::string::npos) return r;
    return 0;
  };
  foundInValues = inValues;
  int row = search(startRow, inValues ? 0 : 1);
  // Only a search in the values falls back to the comments; a comment search that finds nothing
  // returns 0.
  if (row == 0 && inValues) {
    foundInValues = false;
    row = search(1, 1);
  }
  return row;
}

std::string ValueTableChoice(const std::string& value, const std::string& comment, bool returnComment) {
  // The condition groups as (blank value or returnComment) ? comment : value.
  return IsBlank(value) || returnComment ? comment : value;
}

int ValueTableRowHeight(int loadedRows) { return loadedRows < 31 ? 18 : 16; }

int ValueTableWindowHeight(int loadedRows, int top, int screenHeight) {
  int h = (ValueTableRowHeight(loadedRows) + 1) * (loadedRows + 2) + 83;
  h = std::min(h, screenHeight * 9 / 10);
  // Example: 100 rows, top 200, screen 800: 17 * 102 + 83 = 1817, capped to 720; then 200 + 720 +
  // 60 > 800 gives 800 - 400 - 60 = 340, which lies inside 223 .. 750.
  if (top + h + 60 > screenHeight) h = screenHeight - 2 * top - 60;
  return std::clamp(h, 223, std::max(223, screenHeight - 50));
}

}  // namespace talvem
