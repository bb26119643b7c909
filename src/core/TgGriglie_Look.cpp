/*
 * Gives every grid the same font, row height and cell painting, sizes columns to their texts,
 * hands out proportional column widths, and keeps the widths a user fixed. Sizing measures texts
 * only through the caller's text-width function and writes through SetColWidth, always against the
 * grid's ClientWidth. The proportional layout shares its state in gGriglieLook, so Begin must come
 * before the Take calls, with Remaining last. A grid counts as fixed when its HelpContext holds 1;
 * Load, Save and Reset set that value and GridWidthsFixed reads it.
 */
#include "core/TgGriglie_Look.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// std::nearbyint rounds to the nearest integer under the current rounding mode, ties to even by
// default, so 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(double x) { return static_cast<int>(std::nearbyint(x)); }

std::string CutTo(const std::string& text, int maxChars) {
  // A maxChars of 0 or below means no cut; with 4, "Magazzino" gives "Maga".
  if (maxChars > 0 && static_cast<int>(text.size()) > maxChars) return text.substr(0, maxChars);
  return text;
}

// Column and row bounds out of range mean the whole grid; false when the grid
// has no column.
bool ClampColumns(const GridData& grid, int& first, int& last) {
  const int cols = grid.ColCount();
  if (cols <= 0) return false;
  // With 5 columns, a last of -1 or 9 becomes 4, and then a first of -2 or 6 becomes 0.
  if (last < 0 || last > cols - 1) last = cols - 1;
  if (first < 0 || first > last) first = 0;
  return true;
}

void ClampRows(const GridData& grid, int& first, int& last) {
  // With no rows, last becomes -1 and first 0, an empty range that the callers' row loops skip.
  const int rows = grid.RowCount();
  if (last < 0 || last > rows - 1) last = rows - 1;
  if (first < 0 || first > last) first = 0;
}

// An empty column range, where firstCol is above lastCol, counts as blank.
bool RowBlank(const GridData& grid, int row, int firstCol, int lastCol) {
  for (int c = firstCol; c <= lastCol; ++c)
    if (!IsBlank(grid.Cell(c, row))) return false;
  return true;
}

int WidthsUpTo(const GridData& grid, int lastCol) {
  int sum = 0;
  // Each column adds one pixel for its grid line: widths 50 and 60 up to column 1 give 112.
  for (int c = 0; c <= lastCol; ++c) sum += grid.ColWidth(c) + 1;
  return sum;
}

// A strictly decimal integer line, blanks around allowed.
bool TryParseWidth(const std::string& line, int& value) {
  const std::string t = TrimText(line);
  std::size_t i = 0;
  bool negative = false;
  // A lone sign or an empty line is refused by the next check; "+7" and " -12 " are accepted.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  if (i >= t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    // Stopping above 1e9 keeps the value within int for the cast below.
    if (v > 1000000000) return false;
  }
  value = static_cast<int>(negative ? -v : v);
  return true;
}

}  // namespace

// --- Look

void ApplyGridStyle(GridData& grid) {
  const auto& g = gGlobal;
  // A setting outside its range leaves the grid's own value; Changed lets the grid take up the new
  // values.
  if (g.GridRowHeight >= 15 && g.GridRowHeight <= 50) grid.DefaultRowHeight = g.GridRowHeight;
  if (g.GridFontDelta >= 1 && g.GridFontDelta <= 19) {
    grid.FontSize = kGridBaseFontSize + g.GridFontDelta;
    if (!gGriglieLook.GridFontName.empty()) grid.FontName = gGriglieLook.GridFontName;
  }
  grid.Changed();
}

void DrawGridCell(Canvas& canvas, const GridData& grid, int col, int row, bool centre, bool right,
                  const TRect& rect, TColor background, TColor fontColour, int fixedCols) {
  // Negative indices paint nothing.
  if (col < 0 || row < 0) return;
  const auto& g = gGlobal;
  if (fixedCols < 0) fixedCols = grid.FixedCols;
  canvas.Font.Name = grid.FontName;
  canvas.Font.Size = grid.FontSize;
  canvas.Font.Color = fontColour;

  TColor fill = background;
  // Fixed cells take the header colour whatever background is passed; Bold is set on both branches
  // because the canvas font keeps what the previous cell left.
  if (row < grid.FixedRows || col < fixedCols) {
    fill = static_cast<TColor>(g.GridHeaderColour);
    canvas.Font.Bold = g.GridBoldHeaders;
  } else {
    // Only the current cell takes its own colour. The rest of the current row is coloured only
    // with GridRowHighlight on, and a cell on kGridAlertColour gets AdjustColour of its own
    // background instead of the row colour.
    if (row == grid.Row()) {
      if (col == grid.Col())
        fill = static_cast<TColor>(g.GridCurCellColour);
      else if (g.GridRowHighlight)
        fill = background == kGridAlertColour ? static_cast<TColor>(AdjustColour(static_cast<int>(background), 15))
                                              : static_cast<TColor>(g.GridCurRowColour);
    }
    canvas.Font.Bold = false;
  }

  const std::string& text = grid.Cell(col, row);
  const int textWidth = canvas.TextWidth(text);
  int x;
  // Text wider than the cell is always placed from the left margin. Example: a 100-pixel cell with
  // a 40-pixel centred text gives x = Left + 30.
  if ((!centre && !right) || textWidth > rect.Width())
    x = rect.Left + g.GridMarginLeft + 2;
  else if (!right)
    x = rect.Left + (rect.Width() - textWidth) / 2;
  else
    x = rect.Right - textWidth - g.GridMarginRight - 3;
  // Clamped at 0, so a text taller than the cell starts at its top.
  const int y = rect.Top + std::max((rect.Height() - canvas.TextHeight(text)) / 2, 0);

  // The brush is set just before TextRect so that the cell is filled with the colour chosen above.
  canvas.Brush = BrushSpec{fill, BrushStyle::Solid};
  canvas.TextRect(rect, x, y, text);
}

// --- Column sizing

void AutoSizeGridColumns(GridData& grid, const TextWidthFn& textWidth, int f, int l, bool stretch, int maxChars,
                         int k, int b, int a) {
  // f and l are the columns, a and b the rows, and k the column that takes the remaining width.
  if (!ClampColumns(grid, f, l)) return;
  const int n = l - f + 1;
  ClampRows(grid, a, b);

  // Trailing empty rows do not count; with none left the captions are measured.
  while (b >= a && RowBlank(grid, b, f, l)) --b;
  // When every row from 1 on is blank, row 0 is measured instead, so a column on an empty grid
  // fits its caption.
  if (b < a && a == 1) a = 0;

  // Large grids are sampled: about 300 rows are enough to find the widths.
  const int step = b - a < 301 ? 1 : std::max((b - a) / 300, 1);

  const int cols = grid.ColCount();
  if (k < 0 || k > cols - 1) k = cols - 1;
  const int clientWidth = grid.ClientWidth;
  const int maxWidth = RoundToInt(0.8 * clientWidth);

  std::vector<int> widths(cols);
  for (int c = 0; c < cols; ++c) widths[c] = grid.ColWidth(c);
  for (int c = f; c <= l; ++c) {
    int w = 0;
    // The sampled rows are i*step for i from a to b/step: with a = 1 and b = 1201, step is 4 and
    // the rows are 4, 8 .. 1200.
    for (int i = a; i <= b / step; ++i) w = std::max(w, textWidth(CutTo(grid.Cell(c, i * step), maxChars)));
    // An empty column gets 9 pixels; any other gets its widest text plus 10, capped at 0.8 of the
    // client width (400 of 500).
    widths[c] = w < 1 ? 9 : std::min(w + 10, maxWidth);
  }

  // The sum runs up to k when k is above 2, else up to l, and it includes the columns before f at
  // their current widths.
  const int g = k > 2 ? k : l;
  int sum = 0;
  for (int c = 0; c <= g; ++c) sum += widths[c] + 1;

  // Widening example: client 600, columns 0..2 at 100 each and k 2 give sum 303 and factor
  // 600/306. Columns 0 and 1 become 196, and column 2 takes 600 - 394 - 1 = 205.
  if (sum < clientWidth && (stretch || g >= l)) {
    const double factor = static_cast<double>(clientWidth) / (sum + n);
    // When k lies at or before f, the last column of the range takes the remainder instead.
    if (f >= k) k = l;
    int total = 0;
    for (int c = 0; c < f; ++c) total += widths[c] + 1;
    for (int c = f; c < k; ++c) {
      widths[c] = RoundToInt(widths[c] * factor);
      total += widths[c] + 1;
    }
    widths[k] = clientWidth - total - 1;
  } else if (stretch && f + 1 < k && sum > clientWidth) {
    int widest = f;
    for (int c = f + 1; c <= k; ++c)
      if (widths[c] > widths[widest]) widest = c;
    if (sum - widths[widest] / 2 > clientWidth) {
      widths[widest] /= 2;
      const double factor = static_cast<double>(clientWidth) / (sum - widths[widest]);
      for (int c = f; c <= k; ++c) widths[c] = RoundToInt(widths[c] * factor);
    } else {
      widths[widest] -= sum - clientWidth + 1;
    }
  }

  // Only widths that differ are written back.
  for (int c = 0; c < cols; ++c)
    if (widths[c] != grid.ColWidth(c)) grid.SetColWidth(c, widths[c]);
}

void AutoSizeAllGridColumns(GridData& grid, const TextWidthFn& textWidth) {
  // A k of -1 makes the last column take the remainder; since that is also l, the widening applies
  // whenever the texts leave room.
  AutoSizeGridColumns(grid, textWidth, 0, grid.ColCount() - 1, false, 0, -1, grid.RowCount() - 1, 0);
}

void FitGridColumnsToText(GridData& grid, const TextWidthFn& textWidth, int f, int l, int maxChars, int b, int a) {
  if (!ClampColumns(grid, f, l)) return;
  ClampRows(grid, a, b);
  // At most 301 rows, a .. a+300, are measured, with no sampling.
  if (b - a > 300) b = a + 300;
  if (maxChars <= 1) maxChars = 30;

  for (int c = f; c <= l; ++c) {
    int w = 0;
    for (int r = a; r <= b; ++r) w = std::max(w, textWidth(CutTo(grid.Cell(c, r), maxChars)));
    // Nine pixels are added to the text width, so an empty column gets 10.
    grid.SetColWidth(c, std::max(w, 1) + 9);
  }

  const int clientWidth = grid.ClientWidth;
  const int sum = WidthsUpTo(grid, l);
  if (sum >= clientWidth) return;
  // Only columns 0 .. l are counted, and columns after l keep their widths. Column l takes the
  // client width less all the rest, with no pixel held back.
  const double factor = static_cast<double>(clientWidth) / (sum + (l - f + 1));
  int total = f > 0 ? WidthsUpTo(grid, f - 1) : 0;
  for (int c = f; c < l; ++c) {
    const int w = RoundToInt(grid.ColWidth(c) * factor);
    grid.SetColWidth(c, w);
    total += w + 1;
  }
  grid.SetColWidth(l, clientWidth - total);
}

// The used width starts at 2. Example: client 1000 and Take(0.25) give 250 and a used width of
// 253, so Remaining gives 747.
void BeginColumnWidthShares(std::int64_t clientWidth) {
  gGriglieLook.PropGridClientWidth = clientWidth;
  gGriglieLook.PropGridUsedWidth = 2;
}

std::int64_t TakeColumnWidthShare(double fraction) {
  const auto w = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(gGriglieLook.PropGridClientWidth) * fraction));
  gGriglieLook.PropGridUsedWidth += w + 1;  // one pixel of grid line
  return w;
}

int GetRemainingColumnWidth() {
  return static_cast<int>(gGriglieLook.PropGridClientWidth - gGriglieLook.PropGridUsedWidth);
}

// --- Fixed column widths

std::string ColumnWidthsFile(const std::string& key) {
  // The prefix keeps the two LinearMode layouts apart; the key keeps the grids apart.
  return GetDataFilePath((gGlobal.LinearMode ? "LCL_" : "LCR_") + key + ".dat");
}

// Columns are read in order, and each width must lie between 3 and the limit. A missing or bad
// line stops the reading: earlier columns keep their file widths and later ones their current
// widths. A missing file changes no width.
bool LoadGridColumnWidths(GridData& grid, const std::string& key) {
  const auto lines = ReadTextLines(ColumnWidthsFile(key));
  bool ok = lines.has_value();
  if (ok) {
    // A width wider than the grid can show is as bad as a broken line; while
    // the grid has not been laid out its client width is unknown.
    const int limit = grid.ClientWidth > 0 ? grid.ClientWidth : std::numeric_limits<int>::max();
    for (int c = 0; c < grid.ColCount() && ok; ++c) {
      int w = 0;
      ok = c < static_cast<int>(lines->size()) && TryParseWidth((*lines)[c], w) && w >= 3 && w <= limit;
      grid.SetColWidth(c, ok ? w : 30);
    }
  }
  // HelpContext serves as the fixed flag that GridWidthsFixed reads.
  grid.HelpContext = ok ? 1 : 0;
  return ok;
}

void SaveGridColumnWidths(GridData& grid, const std::string& key) {
  std::vector<std::string> lines;
  for (int c = 0; c < grid.ColCount(); ++c) lines.push_back(std::to_string(grid.ColWidth(c)));
  // Not being able to keep the widths costs only the next start's layout.
  WriteTextLines(ColumnWidthsFile(key), lines);
  grid.HelpContext = 1;
}

void ResetGridColumnWidths(GridData& grid, const std::string& key) {
  // The grid keeps its current widths until the next automatic sizing.
  DeleteFileIfExists(ColumnWidthsFile(key));
  grid.HelpContext = 0;
}

bool GridWidthsFixed(const GridData& grid) { return grid.HelpContext == 1; }

}  // namespace talvem
