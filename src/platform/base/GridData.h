#pragma once
// The text-cell model of a string grid: a matrix of cells addressed
// (column, row), row 0 the captions and column 0 the row codes, with the
// current cell, the selection and the column widths. It has no Qt in it, so the
// logic that reads and writes grids is tested without windows; the grid widget
// of the platform layer shows one of these and follows its changes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace talvem {

struct GridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

// The row count a grid of rows rows grows to when it needs more: half as
// many again, at least step more, at most the largest count.
int GrownRowCount(int rows, int step);

class GridData {
 public:
  GridData(int colCount = 5, int rowCount = 5);

  std::string Name;  // component name, e.g. "StringGrid_pan"
  int Tag = 0;       // 1 stock, 2 order, 5 materials ...

  int RowCount() const { return rowCount_; }
  int ColCount() const { return colCount_; }
  void SetRowCount(int n);
  void SetColCount(int n);
  void SetSize(int colCount, int rowCount);
  // Takes the size and the cells of from, which is left empty (0 x 0); the
  // rest (name, listeners, widths, current cell as far as it fits) stays.
  // One layout notice. With colCount above from's column count the cells come
  // widened to colCount columns, the new ones empty: the wide cells are made
  // only once the grid's own are gone, so the two never take memory together.
  void TakeCells(GridData& from, int colCount = 0);

  // Cell text; reading outside the grid gives an empty text.
  const std::string& Cell(int col, int row) const;
  // Writing outside the grid is ignored.
  void SetCell(int col, int row, std::string text);
  // Direct access for bulk work (no change notice; call Changed() after).
  std::string& CellRef(int col, int row);
  std::vector<std::string> RowTexts(int row) const;
  void SetRowTexts(int row, const std::vector<std::string>& texts);
  void ClearAll();

  int FixedRows = 1;
  int FixedCols = 1;

  // Current cell.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int r);
  void SetCol(int c);
  void SetCurrent(int col, int row);
  GridRect Selection;
  int TopRow = 1;
  int LeftCol = 1;

  // Column widths in pixels; columns without an entry take DefaultColWidth.
  int DefaultColWidth = 64;
  int DefaultRowHeight = 24;
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);

  // Width the columns share (the widget's client width, fixed column
  // included); kept by the grid widget, 0 while unknown.
  int ClientWidth = 0;
  // 1 while the user has fixed the column widths, so windows skip their
  // automatic sizing.
  int HelpContext = 0;

  bool Editable = true;    // cells may be typed in
  bool RowSelect = false;  // whole-row selection

  std::string FontName = "Arial";
  int FontSize = 9;

  // Listeners (the widget): a change of size or of many cells, one cell, the current cell.
  std::function<void()> OnLayoutChanged;
  std::function<void(int col, int row)> OnCellChanged;
  std::function<void()> OnCurrentChanged;
  // Tell the listener that cells changed through CellRef.
  void Changed() const;

 private:
  void Resize(int colCount, int rowCount);

  int colCount_ = 0;
  int rowCount_ = 0;
  int row_ = 1;
  int col_ = 1;
  std::vector<std::string> cells_;  // row-major
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
};

}  // namespace talvem
