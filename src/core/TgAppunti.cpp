/*
 * Moves grid cells to and from clipboard text. Text is split into lines and tab fields and pasted
 * as rows after the last filled row, or into one column. Tab-separated text is built from checked
 * columns or from a cell range. Row 0 acts as a header: pasting never starts there, and number
 * clean-up leaves it as it is.
 */
#include "core/TgAppunti.h"

#include <algorithm>

#include "core/TgGriglie.h"
#include "core/TgLibrer_Text.h"

namespace talvem {
namespace {

// A clipboard holding more fields than this in one line is not a table.
constexpr std::size_t kMaxPasteFields = 99999;

// A row counts as filled if any of columns 1 to 4 holds text; column 0 is not looked at.
bool RowHasData(const GridData& grid, int row) {
  for (int c = 1; c <= 4; ++c)
    if (IsNotBlank(grid.Cell(c, row))) return true;
  return false;
}

// Drops spaces and dots; mode 2 also turns a comma into a dot. For example, "1.234,5" gives
// "1234.5" in mode 2 and "1234,5" otherwise.
std::string NumericCell(const std::string& text, int numberMode) {
  std::string s;
  for (char ch : text) {
    if (ch == ' ' || ch == '.') continue;
    s += (numberMode == 2 && ch == ',') ? '.' : ch;
  }
  return s;
}

}  // namespace

// CR, LF and CRLF each end a line, and CRLF counts as one break. For example, "a\r\n\nb\n" gives
// "a", "", "b": no empty line is added after the final break. Empty text gives no lines.
std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Always gives at least one field. For example, "a\t\tb" gives "a", "", "b", and "" gives one
// empty field.
std::vector<std::string> SplitTabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string::npos) break;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

bool PasteGridText(GridData& grid, const std::string& text, bool append) {
  const std::vector<std::string> lines = SplitTextLines(text);
  if (lines.empty()) return false;
  // A text that is no table pastes nothing, so it must not empty the grid either.
  const std::size_t fieldCount = lines[0].empty() ? 0 : SplitTabFields(lines[0]).size();
  if (fieldCount == 0 || fieldCount > kMaxPasteFields) return false;
  if (!append) ClearGrid(grid, 1);

  // The paste starts after the last row with data in columns 1 to 4, or at row 1 when none has
  // any.
  int last = grid.RowCount() - 1;
  while (last > 0 && !RowHasData(grid, last)) --last;
  last = std::max(last, 0);
  // The sum is done in 64 bits, and the grid grows to that size with 101 rows to spare.
  const long long needed = static_cast<long long>(last) + static_cast<long long>(lines.size()) + 101;
  if (grid.RowCount() < needed) grid.SetRowCount(static_cast<int>(needed));

  // Field k goes to column k+1, up to fieldCount+1 capped at the last column. For example, 3
  // fields in a 10-column grid write columns 1 to 4, and column 4 is emptied. Later lines' extra
  // fields are dropped.
  const int lastCol =
      static_cast<int>(std::min<long long>(static_cast<long long>(fieldCount) + 1, grid.ColCount() - 1));

  // Runs one step past the text, so the row after the pasted lines is written empty.
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    const int row = last + 1 + static_cast<int>(i);
    const std::vector<std::string> fields = i < lines.size() ? SplitTabFields(lines[i]) : std::vector<std::string>{};
    for (int c = 1; c <= lastCol; ++c)
      grid.CellRef(c, row) = static_cast<std::size_t>(c - 1) < fields.size() ? fields[c - 1] : std::string();
  }
  grid.Changed();
  return true;
}

bool PasteGridColumnText(GridData& grid, const std::string& text, int firstRow, int col) {
  const std::vector<std::string> lines = SplitTextLines(text);
  if (lines.empty() || firstRow < 0 || col < 0) return false;
  // Only the text before each line's first tab is used, one row per line from firstRow; the grid
  // gets 99 rows to spare.
  const long long needed = static_cast<long long>(firstRow) + static_cast<long long>(lines.size()) + 99;
  if (grid.RowCount() < needed) grid.SetRowCount(static_cast<int>(needed));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t tab = lines[i].find('\t');
    grid.CellRef(col, firstRow + static_cast<int>(i)) = lines[i].substr(0, tab);
  }
  grid.Changed();
  return true;
}

std::string GridCopyText(const GridData& grid, const std::vector<bool>& columnChecked, int numberMode,
                         bool allColumns) {
  const int cols = grid.ColCount();
  const int lastRow = grid.RowCount() - 1;
  std::vector<bool> copied(cols), numeric(cols);
  for (int c = 0; c < cols; ++c)
    copied[c] = allColumns || (static_cast<std::size_t>(c) < columnChecked.size() && columnChecked[c]);
  // A column is numeric when every row from 1 down is number text and at least one of those cells
  // has a digit. Only the first 201 columns are checked.
  if (numberMode > 0) {
    for (int c = 0; c < std::min(cols, 201); ++c) {
      if (!copied[c]) continue;
      bool allNumbers = true, digit = false;
      for (int r = 1; r <= lastRow && allNumbers; ++r) {
        allNumbers = IsNumberText(grid.Cell(c, r));
        digit = digit || HasDigit(grid.Cell(c, r));
      }
      numeric[c] = allNumbers && digit;
    }
  }
  std::string text;
  for (int r = 0; r <= lastRow; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (!copied[c]) continue;
      text += (numeric[c] && r > 0) ? NumericCell(grid.Cell(c, r), numberMode) : grid.Cell(c, r);
      if (c < cols - 1) text += '\t';
    }
    text += '\n';
  }
  return text;
}

// A lastRow or lastCol of 0 or less means the last one, and the start is clamped into the grid.
// For example, (1, 0, 0, 0) on a 5-column, 3-row grid copies columns 1 to 4 of rows 0 to 2.
std::string GridRangeCopyText(const GridData& grid, int firstCol, int lastCol, int lastRow, int firstRow) {
  const int maxRow = std::max(grid.RowCount() - 1, 0);
  const int maxCol = std::max(grid.ColCount() - 1, 0);
  const int r1 = std::clamp(firstRow, 0, maxRow);
  const int c1 = std::clamp(firstCol, 0, maxCol);
  const int r2 = lastRow <= 0 ? maxRow : std::min(lastRow, maxRow);
  const int c2 = lastCol <= 0 ? maxCol : std::min(lastCol, maxCol);
  std::string text;
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c < c2; ++c) text += grid.Cell(c, r) + '\t';
    // When c2 is 0, no cell is added and each row is just a newline.
    if (c2 > 0) text += grid.Cell(c2, r);
    text += '\n';
  }
  return text;
}

}  // namespace talvem
