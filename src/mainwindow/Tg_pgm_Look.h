#pragma once
// The look of the main window's four grids: default column widths as shares
// of the grid's width, widths fitted to the texts, the keys of the widths the
// user fixed, the field help beside the input grids, and the colour and
// alignment of every cell. Plain logic on the grid models; the window paints
// through the Draw...Cell routines and moves the highlights.
#include <cstdint>
#include <string>

#include "core/TgGriglie_Look.h"
#include "platform/base/Canvas.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgMainLookState {
  // The found cell of the stock, order and totals grids; -1, -1 for none.
  int StockHighlightCol = -1, StockHighlightRow = -1;
  int OrderHighlightCol = -1, OrderHighlightRow = -1;
  int RisTotHighlightCol = -1, RisTotHighlightRow = -1;
  // The order grid had a colour or grain code at the last fitting of its widths.
  bool HasColourData = false;
  // The cut grid shows the cuts in their order (set by the result views).
  bool ResultCutNumbering = false;
  // The help files shown beside the stock and the order grid (the order
  // summary compares against it before building itself again).
  std::string StockHelpShownFile;
  std::string OrderHelpShownFile;
};
TALVEM_UNIT_STATE(TgMainLookState, gMainLook);

// Background colours of even rows (odd rows are white).
constexpr TColor kStockEvenColour = 0xDEFFFF;   // light yellow
constexpr TColor kOrderEvenColour = 0xF1EBEB;   // light grey-blue
constexpr TColor kTgRisEvenColour = 0xFAECDE;   // light blue
constexpr TColor kRisTotEvenColour = 0xE7F8F8;  // pale yellow
constexpr TColor kFoundCellColour = RGBColor(0, 242, 0);
constexpr TColor kFoundRowColour = RGBColor(166, 255, 166);
constexpr TColor kInactiveRowColour = RGBColor(255, 164, 164);

// "Form1_" + the grid's name, + "_L" in bar mode: the name of its column-width file.
std::string GridWidthsKey(const std::string& gridName);

// --- Column widths (on the grid's ClientWidth)

// Column count of the mode and the default share of every column.
void SetStockGridDefaultWidths(GridData& grid);
void SetOrderGridDefaultWidths(GridData& grid);
void SetTgRisDefaultWidths(GridData& grid);
void SetRisTotDefaultWidths(GridData& grid);
// Nothing for a grid whose widths the user fixed; with a row that has a
// quantity, widths from the texts (at most 36 characters), else the defaults.
void FitStockGridColumns(GridData& grid, const TextWidthFn& textWidth);
void FitOrderGridColumns(GridData& grid, const TextWidthFn& textWidth);
void FitTgRisColumns(GridData& grid, const TextWidthFn& textWidth);
void FitRisTotColumns(GridData& grid, const TextWidthFn& textWidth);

// --- Field help beside the input grids

// The order summary the order help panel shows, kept in the data folder.
inline constexpr const char* kOrderSummaryFileName = "TotaliOrd.rtf";

// The prefix of the help file of a column ("Form_pan", "Form_ordB", ...).
std::string StockFieldHelpPrefix(int col);
std::string OrderFieldHelpPrefix(int col);
// The first line of the size columns' help gets the unit appended.
bool StockFieldHelpShowsUnit(int col);
bool OrderFieldHelpShowsUnit(int col);

// --- Cell colours and alignment

// First-size column navy, second-size column maroon, columns a and b red,
// else black; an earlier role wins when two fall on one column.
TColor GridColumnFontColour(int col, int firstSizeCol, int secondSizeCol, int a, int b);
// The order row's colour number when above 9, else white.
TColor PieceColourOfRow(const GridData& order, int row);
TColor OrderColumnFontColour(const GridData& order, int col, int row);
// The cut grid: the plan colours of the cuts in their order when the "N."
// numbers are drawn with colours, else the size and quantity colours.
TColor ResultCellFontColour(const GridData& grid, int col, int row, bool cutNumbersShown, bool coloursShown);
// Found cell and row, then inactive rows, then the even-row colour.
TColor GridRowBackground(int col, int row, TColor evenColour, bool deactivated, int highlightRow,
                         int highlightCol);
// The colour column shows the row's colour as a swatch.
TColor OrderRowBackground(const GridData& order, int col, int row, TColor evenColour, bool deactivated,
                          int highlightRow, int highlightCol);
bool IsStockRightAligned(int col);
bool IsOrderRightAligned(int col);
bool IsResultRightAligned(int col);

// Every cell of the four grids, painted by DrawGridCell with these rules.
void DrawStockGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect);
void DrawOrderGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect);
void DrawTgRisGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect,
                       bool cutNumbersShown, bool coloursShown);
void DrawRisTotGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect);

// --- Frame

// Width of a photo panel below an input grid: the stored width clamped to
// 63 .. 3/4 of the panel, or below 60 the default from the panel's size.
int PhotoPanelWidth(std::int64_t storedWidth, int panelWidth, int panelHeight);
// Top of the two buttons of the help tab.
int HelpButtonsTop(int panelHeight, int buttonHeight);
// " U.M. " and the unit; the run parameters of the status bar.
std::string UnitStatusText();
std::string CutParamsStatusText();
// "  " and the text with a blank after every character (the side captions).
std::string SpacedCaption(const std::string& text);

}  // namespace talvem
