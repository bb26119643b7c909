/*
 * Keeps a grid's cells in one row-major vector of strings, columns times rows long, where cell
 * (col, row) sits at row * colCount_ + col. Every size change goes through Resize, which keeps the
 * overlapping cells, pulls the current cell back inside and tells the widget through
 * OnLayoutChanged. Reads outside the grid give a shared empty string and writes there are dropped.
 * SetCell and SetCurrent notify only on a real change; writes through CellRef need a Changed()
 * call after them.
 */
#include "platform/base/GridData.h"

#include <algorithm>
#include <limits>

namespace talvem {
namespace {
// Cell returns a reference to this for any address outside the grid.
const std::string kEmpty;
}

int GrownRowCount(int rows, int step) {
  // Adds the largest of half the rows, step and 1, in long long so the sum cannot overflow int.
  // For example, rows 10 and step 3 give 15, and rows 0 and step 0 give 1.
  const long long grown = static_cast<long long>(rows) + std::max<long long>({rows / 2, step, 1});
  return static_cast<int>(std::min<long long>(grown, std::numeric_limits<int>::max()));
}

GridData::GridData(int colCount, int rowCount) { Resize(colCount, rowCount); }

void GridData::Resize(int colCount, int rowCount) {
  // A negative size counts as 0.
  colCount = std::max(colCount, 0);
  rowCount = std::max(rowCount, 0);
  if (colCount == colCount_ && rowCount == rowCount_) return;
  // With the width unchanged, the row-major layout leaves every kept cell at its index, so a
  // resize of the vector is enough.
  if (colCount == colCount_) {
    // Rows added or dropped at the end: the cells stay where they are, and the
    // vector's own growth keeps a grid filled row by row linear.
    cells_.resize(static_cast<std::size_t>(colCount) * rowCount);
    rowCount_ = rowCount;
    // The current row moves to the last row, or to 0 when no rows are left.
    if (row_ >= rowCount_) row_ = std::max(rowCount_ - 1, 0);
    if (OnLayoutChanged) OnLayoutChanged();
    return;
  }
  // A new width shifts every row's offset, so kept cells are moved into a new vector. Going from 3
  // to 5 columns, cell (2,1) moves from index 5 to index 7.
  std::vector<std::string> cells(static_cast<std::size_t>(colCount) * rowCount);
  const int keepRows = std::min(rowCount, rowCount_);
  const int keepCols = std::min(colCount, colCount_);
  for (int r = 0; r < keepRows; ++r)
    for (int c = 0; c < keepCols; ++c)
      cells[static_cast<std::size_t>(r) * colCount + c] =
          std::move(cells_[static_cast<std::size_t>(r) * colCount_ + c]);
  cells_ = std::move(cells);
  colCount_ = colCount;
  rowCount_ = rowCount;
  if (row_ >= rowCount_) row_ = std::max(rowCount_ - 1, 0);
  if (col_ >= colCount_) col_ = std::max(colCount_ - 1, 0);
  if (OnLayoutChanged) OnLayoutChanged();
}

void GridData::TakeCells(GridData& from, int colCount) {
  if (&from == this) return;
  // A colCount of 0 (the default) or one no wider than from's columns takes from's vector as it
  // is, with from's width.
  if (colCount <= from.colCount_) {
    cells_ = std::move(from.cells_);
    colCount_ = from.colCount_;
  } else {
    // The grid's own cells are freed before the wider vector is allocated.
    cells_.clear();
    cells_.shrink_to_fit();
    cells_.resize(static_cast<std::size_t>(colCount) * from.rowCount_);
    for (int r = 0; r < from.rowCount_; ++r)
      for (int c = 0; c < from.colCount_; ++c)
        cells_[static_cast<std::size_t>(r) * colCount + c] =
            std::move(from.cells_[static_cast<std::size_t>(r) * from.colCount_ + c]);
    colCount_ = colCount;
  }
  rowCount_ = from.rowCount_;
  from.cells_.clear();
  from.cells_.shrink_to_fit();
  from.colCount_ = from.rowCount_ = 0;
  from.row_ = from.col_ = 0;
  // The current cell is clamped into the new size without an OnCurrentChanged notice.
  row_ = std::clamp(row_, 0, std::max(rowCount_ - 1, 0));
  col_ = std::clamp(col_, 0, std::max(colCount_ - 1, 0));
  if (OnLayoutChanged) OnLayoutChanged();
}

void GridData::SetRowCount(int n) { Resize(colCount_, n); }
void GridData::SetColCount(int n) { Resize(n, rowCount_); }
void GridData::SetSize(int colCount, int rowCount) { Resize(colCount, rowCount); }

const std::string& GridData::Cell(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return kEmpty;
  return cells_[static_cast<std::size_t>(row) * colCount_ + col];
}

void GridData::SetCell(int col, int row, std::string text) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
  auto& cell = cells_[static_cast<std::size_t>(row) * colCount_ + col];
  // The same text again sends no notice.
  if (cell == text) return;
  cell = std::move(text);
  if (OnCellChanged) OnCellChanged(col, row);
}

std::string& GridData::CellRef(int col, int row) {
  // Every grid shares this string for out-of-range writes, and it is cleared on each such call.
  static std::string sink;
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) {
    sink.clear();
    return sink;
  }
  return cells_[static_cast<std::size_t>(row) * colCount_ + col];
}

std::vector<std::string> GridData::RowTexts(int row) const {
  std::vector<std::string> r;
  r.reserve(colCount_);
  for (int c = 0; c < colCount_; ++c) r.push_back(Cell(c, row));
  return r;
}

void GridData::SetRowTexts(int row, const std::vector<std::string>& texts) {
  // Texts missing at the end clear the rest of the row, and each changed cell sends its own
  // notice.
  for (int c = 0; c < colCount_; ++c) SetCell(c, row, c < static_cast<int>(texts.size()) ? texts[c] : std::string());
}

void GridData::ClearAll() {
  // Only one layout notice is sent for the whole grid, not one per cell.
  for (auto& c : cells_) c.clear();
  Changed();
}

void GridData::SetRow(int r) { SetCurrent(col_, r); }
void GridData::SetCol(int c) { SetCurrent(c, row_); }

void GridData::SetCurrent(int col, int row) {
  col = std::clamp(col, 0, std::max(colCount_ - 1, 0));
  row = std::clamp(row, 0, std::max(rowCount_ - 1, 0));
  // The selection resets to the single cell only when the current cell moves.
  if (col == col_ && row == row_) return;
  col_ = col;
  row_ = row;
  Selection = {col, row, col, row};
  if (OnCurrentChanged) OnCurrentChanged();
}

int GridData::ColWidth(int col) const {
  // A negative stored width, including the -1 that fills the gaps SetColWidth leaves, means the
  // column uses the default.
  if (col >= 0 && col < static_cast<int>(colWidths_.size()) && colWidths_[col] >= 0) return colWidths_[col];
  return DefaultColWidth;
}

void GridData::SetColWidth(int col, int width) {
  if (col < 0) return;
  if (col >= static_cast<int>(colWidths_.size())) colWidths_.resize(col + 1, -1);
  colWidths_[col] = width;
  if (OnLayoutChanged) OnLayoutChanged();
}

int GridData::RowHeight(int row) const {
  if (row >= 0 && row < static_cast<int>(rowHeights_.size()) && rowHeights_[row] >= 0) return rowHeights_[row];
  return DefaultRowHeight;
}

void GridData::SetRowHeight(int row, int height) {
  if (row < 0) return;
  if (row >= static_cast<int>(rowHeights_.size())) rowHeights_.resize(row + 1, -1);
  rowHeights_[row] = height;
  if (OnLayoutChanged) OnLayoutChanged();
}

void GridData::Changed() const {
  if (OnLayoutChanged) OnLayoutChanged();
}

}  // namespace talvem
