/*
 * Default column widths, fitted widths, help-file prefixes, cell colours and alignment for the
 * stock, order, cut (TgRis) and totals (RisTot) grids, plus sizes and texts for the frame around
 * them. Default widths are handed out as shares of the grid's ClientWidth, opened by
 * BeginColumnWidthShares, and column 1 takes GetRemainingColumnWidth after the visible shares.
 * Fitting leaves user-fixed grids alone, sizes from the texts when column 3 has a filled row, and
 * otherwise falls back to the defaults. Each Draw...Cell works out a background, centring, right
 * alignment and font colour, then hands all of them to DrawGridCell. gMainLook is shared state:
 * FitOrderGridColumns sets HasColourData, which SetOrderGridDefaultWidths reads, and the window
 * sets the highlight fields that the draw routines read.
 */
#include "mainwindow/Tg_pgm_Look.h"

#include <algorithm>
#include <cmath>

#include "core/TgComuni.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"

namespace talvem {
namespace {

// Valid only after BeginColumnWidthShares has opened the width for the grid being laid out.
int Share(double fraction) { return static_cast<int>(TakeColumnWidthShare(fraction)); }

// Rows whose column-0 cell IsStarred treats as starred are drawn with kInactiveRowColour unless
// they are highlighted.
bool IsDeactivated(const GridData& grid, int row) { return IsStarred(grid.Cell(0, row)); }

// Columns 0 to 4 and the second size of the result grids, shared by both.
void SetResultDefaultWidths(GridData& grid) {
  const auto& c = gColumns;
  const bool panel = !gGlobal.LinearMode;
  grid.SetColCount(c.RisColCount);
  BeginColumnWidthShares(grid.ClientWidth);
  grid.SetColWidth(0, Share(0.05));
  grid.SetColWidth(2, Share(0.12));
  grid.SetColWidth(3, Share(0.06));
  grid.SetColWidth(4, Share(0.09));
  if (panel) grid.SetColWidth(c.RisColH, Share(0.09));
  grid.SetColWidth(c.RisColMisure, Share(0.12));
  grid.SetColWidth(c.RisColPanel, Share(0.09));
  // Set after the shares meant to fit the client width and before the ones that scroll, so the
  // columns set after it do not count against it.
  grid.SetColWidth(1, GetRemainingColumnWidth());
  // These come on top of the client width: the result grids scroll sideways.
  grid.SetColWidth(c.RisColPanelDesc, Share(0.12));
  grid.SetColWidth(c.RisColNote, Share(0.12));
  // The same flag gates IsExtraResultColumn, so these columns are sized and right-aligned
  // together.
  if (gGlobal.ShowExtraColumns) {
    grid.SetColWidth(c.RisColX, Share(0.06));
    grid.SetColWidth(c.RisColY, Share(0.06));
    grid.SetColWidth(c.RisColPlacedL, Share(0.09));
    if (panel) grid.SetColWidth(c.RisColPlacedH, Share(0.09));
  }
}

void FitResultColumns(GridData& grid, const TextWidthFn& textWidth) {
  // A grid whose widths the user fixed keeps them untouched.
  if (GridWidthsFixed(grid)) return;
  // Row 0 is the header, so a result above 0 means at least one data row has column 3 filled.
  const int last = GetGridLastFilledRowCol3(grid);
  // The result grids pass false where the stock and order grids pass true; the 36 caps the text
  // length measured.
  if (last > 0)
    AutoSizeGridColumns(grid, textWidth, 0, -1, false, 36, -1, last, 0);
  else
    SetResultDefaultWidths(grid);
}

bool IsExtraResultColumn(int col) {
  const auto& c = gColumns;
  return gGlobal.ShowExtraColumns &&
         (col == c.RisColX || col == c.RisColY || col == c.RisColPlacedL || col == c.RisColPlacedH);
}

std::string TimeOfDayText(double minutes) {
  // Rounds to whole seconds, then wraps into one day. For example, 90.5 minutes gives 5430 s,
  // shown as 01:30:30, and 1500 minutes gives 90000 s, which wraps to 01:00:00.
  auto seconds = static_cast<std::int64_t>(std::nearbyint(minutes * 60));
  seconds %= 24 * 3600;
  // C++ % keeps the sign, so a negative time is moved into the day. For example, -1 minute gives
  // -60 s, which becomes 86340 s, shown as 23:59:00.
  if (seconds < 0) seconds += 24 * 3600;
  return FormatIntPad2(seconds / 3600) + ":" + FormatIntPad2(seconds / 60 % 60) + ":" + FormatIntPad2(seconds % 60);
}

}  // namespace

std::string GridWidthsKey(const std::string& gridName) {
  // Bar mode stores its widths under a separate key because the column set differs. For example,
  // grid "X" gives "Form1_X_L".
  return "Form1_" + gridName + (gGlobal.LinearMode ? "_L" : "");
}

// --- Column widths

void SetStockGridDefaultWidths(GridData& grid) {
  const auto& c = gColumns;
  grid.SetColCount(c.PanColCount);
  BeginColumnWidthShares(grid.ClientWidth);
  grid.SetColWidth(0, Share(0.07));
  grid.SetColWidth(2, Share(0.21));
  grid.SetColWidth(3, Share(0.09));
  grid.SetColWidth(4, Share(0.09));
  // Panel mode adds the height column and gives PanColPr a slightly smaller share (0.045 against
  // 0.05).
  if (!gGlobal.LinearMode) {
    grid.SetColWidth(c.PanColH, Share(0.09));
    grid.SetColWidth(c.PanColPr, Share(0.045));
  } else {
    grid.SetColWidth(c.PanColPr, Share(0.05));
  }
  grid.SetColWidth(c.PanColNote, Share(0.12));
  grid.SetColWidth(1, GetRemainingColumnWidth());
}

void SetOrderGridDefaultWidths(GridData& grid) {
  const auto& c = gColumns;
  grid.SetColCount(c.OrdColCount);
  BeginColumnWidthShares(grid.ClientWidth);
  grid.SetColWidth(0, Share(0.07));
  grid.SetColWidth(2, Share(0.15));
  grid.SetColWidth(3, Share(0.09));
  grid.SetColWidth(4, Share(0.09));
  if (!gGlobal.LinearMode) {
    grid.SetColWidth(c.OrdColH, Share(0.09));
    grid.SetColWidth(c.OrdColRot, Share(0.045));
  }
  grid.SetColWidth(c.OrdColNote, Share(0.12));
  // HasColourData comes from the last FitOrderGridColumns. With colour data the column is 9 wide,
  // and 10 is added to gGriglieLook.PropGridUsedWidth. Without it the column is kept at width 1.
  if (gMainLook.HasColourData) {
    grid.SetColWidth(c.OrdColColour, 9);
    gGriglieLook.PropGridUsedWidth += 9 + 1;
  } else {
    grid.SetColWidth(c.OrdColColour, 1);
  }
  grid.SetColWidth(1, GetRemainingColumnWidth());
}

void SetTgRisDefaultWidths(GridData& grid) { SetResultDefaultWidths(grid); }
void SetRisTotDefaultWidths(GridData& grid) { SetResultDefaultWidths(grid); }

void FitStockGridColumns(GridData& grid, const TextWidthFn& textWidth) {
  if (GridWidthsFixed(grid)) return;
  const int last = GetGridLastFilledRowCol3(grid);
  if (last > 0)
    AutoSizeGridColumns(grid, textWidth, 0, -1, true, 36, -1, last, 0);
  else
    SetStockGridDefaultWidths(grid);
}

void FitOrderGridColumns(GridData& grid, const TextWidthFn& textWidth) {
  // Updated before the fixed-width return, so the draw code and the defaults see the current order
  // data even when the user fixed the widths.
  gMainLook.HasColourData = HasOrdColourData(grid);
  if (GridWidthsFixed(grid)) return;
  const auto& c = gColumns;
  const int last = GetGridLastFilledRowCol3(grid);
  if (last <= 0) {
    SetOrderGridDefaultWidths(grid);
    return;
  }
  // Passes OrdColNote where the other grids pass -1. Afterwards the colour column is forced to 9.
  AutoSizeGridColumns(grid, textWidth, 0, -1, true, 36, c.OrdColNote, last, 0);
  const int colourWidth = 9;
  grid.SetColWidth(c.OrdColColour, colourWidth);
  if (gMainLook.HasColourData)
    grid.SetColWidth(c.OrdColNote, std::max(grid.ColWidth(c.OrdColNote) - colourWidth, 3));
}

void FitTgRisColumns(GridData& grid, const TextWidthFn& textWidth) { FitResultColumns(grid, textWidth); }
void FitRisTotColumns(GridData& grid, const TextWidthFn& textWidth) { FitResultColumns(grid, textWidth); }

// --- Field help

std::string StockFieldHelpPrefix(int col) {
  if (gGlobal.LinearMode) return "Form_panL";
  // GrainOnWidth switches only the column-4 help in panel mode. Bar mode uses "Form_panL" for
  // every column.
  return col == 4 && gSysParams.GrainOnWidth ? "Form_panV" : "Form_pan";
}

std::string OrderFieldHelpPrefix(int col) {
  const bool bar = gGlobal.LinearMode;
  // Edge banding overrides column 1 in either mode: "Form_ordT" for bars, "Form_ordB" for panels.
  // In bar mode, columns 4 and above use "Form_ordL".
  if (col == 1 && gSysParams.EdgeBanding) return bar ? "Form_ordT" : "Form_ordB";
  if (!bar) return col == 4 && gSysParams.GrainOnWidth ? "Form_ordV" : "Form_ord";
  return col < 4 ? "Form_ord" : "Form_ordL";
}

// Column 4 always shows the unit. Column 5 shows it only in panel mode, where it is a size.
bool StockFieldHelpShowsUnit(int col) { return col == 4 || (col == 5 && !gGlobal.LinearMode); }
bool OrderFieldHelpShowsUnit(int col) { return StockFieldHelpShowsUnit(col); }

// --- Cell colours

TColor GridColumnFontColour(int col, int firstSizeCol, int secondSizeCol, int a, int b) {
  // Tested in this order, so a column that is both a size column and a or b is drawn navy or
  // maroon, not red.
  if (col == firstSizeCol) return clNavy;
  if (col == secondSizeCol) return clMaroon;
  if (col == a || col == b) return clRed;
  return clBlack;
}

TColor PieceColourOfRow(const GridData& order, int row) {
  const std::int64_t value = ParseIntQuiet(order.Cell(gColumns.OrdColColour, row));
  // A value of 9 or less gives white, which OrderRowBackground treats as no swatch.
  return value > 9 ? static_cast<TColor>(value) : clWhite;
}

TColor OrderColumnFontColour(const GridData& order, int col, int row) {
  const auto& c = gColumns;
  if (col == 4) return clNavy;
  if (col == c.OrdColH) return clMaroon;
  if (col == c.OrdColColour) return PieceColourOfRow(order, row);
  if (col == 3 || col == c.OrdColRot) return clRed;
  return clBlack;
}

TColor ResultCellFontColour(const GridData& grid, int col, int row, bool cutNumbersShown, bool coloursShown) {
  // All four conditions are needed, and the header row is excluded. A cell marked " <<<" is lime.
  // Any other cut takes the plan colour of the number in its RisColNote cell.
  if (gMainLook.ResultCutNumbering && col == 1 && row >= 1 && cutNumbersShown && coloursShown) {
    if (grid.Cell(col, row).find(" <<<") != std::string::npos) return clLime;
    return static_cast<TColor>(GetPlanColour(ParseIntQuiet(grid.Cell(gColumns.RisColNote, row))));
  }
  if (col == 4) return clNavy;
  if (col == 3) return clRed;
  return clBlack;
}

TColor GridRowBackground(int col, int row, TColor evenColour, bool deactivated, int highlightRow,
                         int highlightCol) {
  // The highlight is checked first, so a found row shows even when it is deactivated. Row 0 counts
  // as even.
  if (row == highlightRow) return col == highlightCol ? kFoundCellColour : kFoundRowColour;
  if (deactivated) return kInactiveRowColour;
  return row % 2 == 0 ? evenColour : clWhite;
}

TColor OrderRowBackground(const GridData& order, int col, int row, TColor evenColour, bool deactivated,
                          int highlightRow, int highlightCol) {
  // The colour column ignores both the highlight and deactivation, so the swatch is always
  // visible; an empty swatch falls back to the stripe.
  if (col == gColumns.OrdColColour) {
    const TColor swatch = PieceColourOfRow(order, row);
    if (swatch != clWhite) return swatch;
    return row % 2 == 0 ? evenColour : clWhite;
  }
  return GridRowBackground(col, row, evenColour, deactivated, highlightRow, highlightCol);
}

bool IsStockRightAligned(int col) { return col == 3 || col == 4 || col == gColumns.PanColH; }
bool IsOrderRightAligned(int col) { return col == 3 || col == 4 || col == gColumns.OrdColH; }
bool IsResultRightAligned(int col) {
  const auto& c = gColumns;
  return col == 3 || col == 4 || col == c.RisColH || col == c.RisColPanel || IsExtraResultColumn(col);
}

void DrawStockGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect) {
  const auto& c = gColumns;
  const auto& l = gMainLook;
  const TColor back = GridRowBackground(col, row, kStockEvenColour, IsDeactivated(grid, row), l.StockHighlightRow,
                                        l.StockHighlightCol);
  const bool centre = row == 0 || col == 0 || col == 2 || col == c.PanColPr;
  const bool right = row >= 1 && IsStockRightAligned(col);
  // Column 4 is navy, PanColH maroon, PanColPr and column 3 red.
  DrawGridCell(canvas, grid, col, row, centre, right, rect, back, GridColumnFontColour(col, 4, c.PanColH, c.PanColPr, 3),
               -1);
}

void DrawOrderGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect) {
  const auto& c = gColumns;
  const auto& l = gMainLook;
  const TColor back = OrderRowBackground(grid, col, row, kOrderEvenColour, IsDeactivated(grid, row),
                                         l.OrderHighlightRow, l.OrderHighlightCol);
  const bool centre = row == 0 || col == 0 || col == 2 || col == c.OrdColRot;
  const bool right = row >= 1 && IsOrderRightAligned(col);
  // The swatch shows in the current row too.
  const bool highlight = gGlobal.GridRowHighlight;
  // The global flag is restored right after the call, so the other cells of the current row keep
  // their highlight.
  if (col == c.OrdColColour) gGlobal.GridRowHighlight = false;
  DrawGridCell(canvas, grid, col, row, centre, right, rect, back, OrderColumnFontColour(grid, col, row), -1);
  gGlobal.GridRowHighlight = highlight;
}

void DrawTgRisGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect,
                       bool cutNumbersShown, bool coloursShown) {
  const auto& c = gColumns;
  // The cut grid has no found cell and no deactivated rows.
  const TColor back = GridRowBackground(col, row, kTgRisEvenColour, false, -1, -1);
  const bool centre = row == 0 || col == 0 || col == 2 || col == c.RisColMisure;
  const bool right = row >= 1 && IsResultRightAligned(col);
  DrawGridCell(canvas, grid, col, row, centre, right, rect, back,
               ResultCellFontColour(grid, col, row, cutNumbersShown, coloursShown), -1);
}

void DrawRisTotGridCell(Canvas& canvas, const GridData& grid, int col, int row, const TRect& rect) {
  const auto& c = gColumns;
  const auto& l = gMainLook;
  const TColor back = GridRowBackground(col, row, kRisTotEvenColour, IsDeactivated(grid, row), l.RisTotHighlightRow,
                                        l.RisTotHighlightCol);
  // Unlike the cut grid, the totals grid also centres RisColPanel.
  const bool centre = row == 0 || col == 0 || col == 2 || col == c.RisColMisure || col == c.RisColPanel;
  const bool right = row >= 1 && IsResultRightAligned(col);
  DrawGridCell(canvas, grid, col, row, centre, right, rect, back,
               GridColumnFontColour(col, 4, c.RisColH, c.RisColMisure, 3), -1);
}

// --- Frame

int PhotoPanelWidth(std::int64_t storedWidth, int panelWidth, int panelHeight) {
  // Below 60 the stored width is replaced by a default. For example, a 800×300 panel gives
  // max(400, 240) = 400.
  if (storedWidth < 60)
    return std::max(static_cast<int>(std::nearbyint(panelHeight * 4.0 / 3.0)),
                    static_cast<int>(std::nearbyint(panelWidth * 0.3)));
  const auto most = static_cast<std::int64_t>(std::nearbyint(0.75 * panelWidth));
  // The upper bound never drops below 63, so a narrow panel still gets 63. For example, a stored
  // 1000 on an 800-wide panel gives min(1000, 600) = 600.
  return static_cast<int>(std::clamp<std::int64_t>(storedWidth, 63, std::max<std::int64_t>(most, 63)));
}

int HelpButtonsTop(int panelHeight, int buttonHeight) {
  // Gives a gap of at least the button height plus 3 from the bottom, or more on tall panels. For
  // example, height 700 and buttons 25 give max(28, 62), so the top is 638. Height 400 gives
  // max(28, -12), so the top is 372.
  return panelHeight - std::max(buttonHeight + 3, ((panelHeight - 500) / 2 + buttonHeight) / 2);
}

std::string UnitStatusText() { return Translate(" U.M. ") + GetUnitName(); }

std::string CutParamsStatusText() {
  const auto& s = gSysParams;
  std::string text = GetOtzTitle() + " - " + Translate("Limitatori") + ": T=" + TimeOfDayText(s.MaxMinutes) +
                     " C=" + FormatNum(10, false, s.Coverage) + "%";
  // The trial limit appears only when FixMaxTrials is on, and the H limit only in panel mode.
  if (s.FixMaxTrials) text += "  I=" + FormatIntDots(static_cast<std::int64_t>(std::nearbyint(s.MaxTrials)));
  text += " - " + Translate("Taglio") + ":" + FormatKerf() + "L=" + FormatDim(s.MaxCutWidth);
  if (!gGlobal.LinearMode) text += " H=" + FormatDim(s.MaxCutHeight);
  return text + " \xB0";
}

std::string SpacedCaption(const std::string& text) {
  // For example, "Ab" becomes "  A b ", ending with a trailing blank.
  std::string spaced = "  ";
  for (char ch : text) {
    spaced += ch;
    spaced += ' ';
  }
  return spaced;
}

}  // namespace talvem
