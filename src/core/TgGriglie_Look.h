#pragma once
// The common look of every grid (font, row height, cell painting), the fitting
// of column widths to the texts, the proportional layout of the main window's
// grids, and the column widths the user fixed ("Blocca e Memorizza"), kept in
// a file per grid and mode. Everything works on GridData; the grid widget
// paints through DrawGridCell and measures through the text-width function.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Canvas.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgGriglieLookState {
  // The proportional layout being given out: the width shared and the width
  // already taken (grid lines included).
  std::int64_t PropGridClientWidth = 0;
  std::int64_t PropGridUsedWidth = 0;
  // The typeface all grids share when the grid font is enlarged. Nothing
  // sets it: it stays empty, and each grid keeps its own.
  std::string GridFontName;
};
TALVEM_UNIT_STATE(TgGriglieLookState, gGriglieLook);

// Width in pixels of a text in the grid's font.
using TextWidthFn = std::function<int(const std::string& text)>;

// --- Look

constexpr int kGridBaseFontSize = 8;
// A marking background that the row highlight does not cover: in the
// current row it is only lightened.
constexpr TColor kGridAlertColour = 0xA4A4FF;

// Row height and font of the settings: the height when it is 15 to 50, the
// font 8 + delta in the shared typeface when the delta is 1 to 19.
void ApplyGridStyle(GridData& grid);

// Paints one cell (fixed ones too) on its rectangle: the fixed cells in the
// header colour (bold when so set), the current cell and row in their
// colours, any other cell in the background given; the text left, centred or
// right-aligned and clipped to the cell. fixedCols below 0 means the grid's own.
void DrawGridCell(Canvas& canvas, const GridData& grid, int col, int row, bool centre, bool right,
                  const TRect& rect, TColor background, TColor fontColour, int fixedCols);

// --- Column sizing (on the grid's ClientWidth)

// Widths from the widest texts of rows firstRow .. lastRow (trailing empty
// rows skipped, about 300 rows sampled), each cut to maxChars when above 0
// and limited to 0.8 of the client width; then widened to fill the client
// width, with stretchCol taking the rest, or, with stretch, narrowed to fit.
// Out-of-range columns and rows mean the whole grid.
void AutoSizeGridColumns(GridData& grid, const TextWidthFn& textWidth, int firstCol, int lastCol, bool stretch,
                         int maxChars, int stretchCol, int lastRow, int firstRow);
void AutoSizeAllGridColumns(GridData& grid, const TextWidthFn& textWidth);
// Widths from the texts of at most 301 rows (maxChars of 1 or less means 30),
// spread over the client width when they leave room, the last column taking
// the rest.
void FitGridColumnsToText(GridData& grid, const TextWidthFn& textWidth, int firstCol, int lastCol, int maxChars,
                          int lastRow, int firstRow);

// Proportional layout: Begin, then Take for every column but one, then
// Remaining for that one.
void BeginColumnWidthShares(std::int64_t clientWidth);
std::int64_t TakeColumnWidthShare(double fraction);
int GetRemainingColumnWidth();

// --- Fixed column widths ("LCR_" / "LCL_" + key + ".dat" in DataFolder)

std::string ColumnWidthsFile(const std::string& key);
// Applies the stored widths; a bad line gives its column 30 and ends the
// reading. True, and the grid marked fixed, only when every column was read.
bool LoadGridColumnWidths(GridData& grid, const std::string& key);
// Stores the current widths and marks the grid fixed (also when the file
// cannot be written).
void SaveGridColumnWidths(GridData& grid, const std::string& key);
// Deletes the stored widths; the grid goes back to automatic sizing.
void ResetGridColumnWidths(GridData& grid, const std::string& key);
bool GridWidthsFixed(const GridData& grid);

}  // namespace talvem
