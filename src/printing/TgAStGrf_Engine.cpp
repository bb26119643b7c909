// The tabular print engine: the print table made from the dialog grid, the
// column edges, and the passes that lay out heading, table blocks and final
// notes on the preview, the printer or a PDF document.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Ui.h"
#include "printing/TgAStGrf.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

// A block that can never be drawn: the pass ends with its error.
struct NoRoomOnPage : std::runtime_error {
  // Thrown when a block doesn't fit on a page that holds nothing but its own start, where a new
  // page could not help; RenderTabularPrint's catch then ends the pass as failed.
  NoRoomOnPage() : std::runtime_error("no room for one row") {}
};

// Keeps the busy cursor on for the life of the object, so it is turned off on every return path.
struct BusyCursor {
  BusyCursor() { ui::Current().SetBusyCursor(true); }
  ~BusyCursor() { ui::Current().SetBusyCursor(false); }
};

// Valid only while RunTabularPrint has gAStGrf.Dialog set.
TTabularDialog& Dlg() { return *gAStGrf.Dialog; }

// Row 0 of a display column holds the number of the source column it shows.
int GridColumnOf(const TTabularDialog& d, int displayed) {
  return static_cast<int>(ParseIntQuiet(d.Grid.Cell(displayed, 0)));
}

bool InSet(const TColumnSet& set, int col) { return col >= 0 && col < 256 && set.test(static_cast<std::size_t>(col)); }

// Erases every occurrence of each listed tag, searching again from the start after each erase.
std::string StripStyleTags(std::string text) {
  for (const char* tag : {"<Bold>", "<Size3>", "<Size6>", "<ColRed>", "<ColBlue>", "<CarArial>"})
    for (auto pos = text.find(tag); pos != std::string::npos; pos = text.find(tag))
      text.erase(pos, std::char_traits<char>::length(tag));
  return text;
}

// Empty text passes.
bool OnlyChars(const std::string& text, const std::string& allowed) {
  for (char ch : text)
    if (!(ch >= '0' && ch <= '9') && allowed.find(ch) == std::string::npos) return false;
  return true;
}

// Rounding code of a grid column's total.
int RoundingCodeOf(const TTabularDialog& d, int gridCol) {
  // Takes fields one after another from a copy of the record, gridCol + 1 times, so the value kept
  // is the field at index gridCol; for example, gridCol 2 gives the third field.
  std::string record = d.RoundingCodes;
  std::int64_t code = 0;
  for (int i = 0; i <= gridCol; ++i) code = TakeFieldInt(record);
  return static_cast<int>(code);
}

struct BlockFit {
  int Items = 0;
  double End = 0;
  bool CanDraw = false;
};

// How many of the items still to print fit below the current line.
BlockFit FitTabularBlock(int items, double pitch, bool table, bool border) {
  // Starts from all the items and drops one at a time until the block, plus its extra room, ends
  // within UsableHeight. For example, notes with CurrentLine 100, pitch 5, 20 items and
  // UsableHeight 180 give an end of 205.5 at first and stop at 14 items, ending at 175.5.
  auto& s = gAStGrf;
  const double extra = table ? 2.5 : 1.1;
  const int least = table ? 1 : 0;
  BlockFit f;
  f.Items = items;
  f.End = s.CurrentLine + (f.Items + extra) * pitch;
  // The loop can go one item below least, and CanDraw then rejects that result.
  while (f.End > s.UsableHeight && f.Items >= least) {
    --f.Items;
    f.End = s.CurrentLine + (f.Items + extra) * pitch;
  }
  f.CanDraw = f.End <= s.UsableHeight && f.Items >= least;
  // The border is drawn only for a block that will be drawn, and it spans the fitted height.
  if (f.CanDraw && border) DrawTabularBox(1, s.CurrentLine, s.UsableWidth, f.End);
  return f;
}

void NewTabularPage() {
  auto& s = gAStGrf;
  // A Stop ends the pass here, before the next page is begun.
  if (!StepOutputRun()) throw std::runtime_error("stopped");
  // The page counter also rises in the dry run, whose final value RunTabularPrint takes as
  // PageCount.
  ++s.PageNumber;
  s.CurrentLine = 0;
  switch (s.Target) {
    case kTabPreview:
      // The preview draws all its pages on one tall bitmap, each page one sheet height lower than
      // the last.
      s.PreviewPageOffset += s.SheetHeight;
      DrawPreviewPageSheet();
      break;
    case kTabPrinter:
      if (!CurrentDrawTargets().Printer().NewPage()) throw std::runtime_error("new page");
      break;
    case kTabPdf:
      if (!s.PdfDoc || !(s.PdfPageNow = s.PdfDoc->AddPage())) throw std::runtime_error("new page");
      s.PdfPageNow->SetLandscape(s.Orientation == 1);
      break;
    default: break;
  }
  // Font and pen state are cleared on a new page, so the line colour is set again.
  ClearTabularFontState();
  SetTabularPenColour(s.LineColour);
  // DrawTabularHeading leaves the heading font set, so the table font is set again after it.
  if (s.Dialog && s.Dialog->HeadingEveryPage) {
    DrawTabularHeading();
    SetTabularFont(s.Dialog->TableFont);
  }
  // Marks the page as holding only its start, so a block that fails next can be told apart from
  // one that would fit on a fresh page.
  s.PageHoldsOnlyItsStart = true;
}

// The lines of each printed cell of a row (a cell too long for its column
// takes several).
std::vector<std::vector<std::string>> TabularRowLines(int row) {
  auto& s = gAStGrf;
  const TTabularDialog& d = Dlg();
  const TTabularFont& f = d.TableFont;
  const int n = static_cast<int>(s.PrintedCols.size());
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    std::string text = s.PrintTable.Cell(k, row);
    // With Cut set, each cell is first shortened to MaxChars.
    if (d.Cut) text = Ellipsize(text, s.MaxChars);
    // Wraps the text to the column's width between its edges, less 0.9 of inner margin.
    cells[static_cast<std::size_t>(k)] =
        TaggedTextLines(text, f.Name, f.Size, f.Style, s.ColumnEdges[k + 1] - s.ColumnEdges[k] - 0.9);
  }
  return cells;
}

std::size_t LineCount(const std::vector<std::vector<std::string>>& cells) {
  // Starts at one line, so a row whose cells are all empty still takes a line.
  std::size_t lines = 1;
  for (const auto& cell : cells) lines = std::max(lines, cell.size());
  return lines;
}

// One block of table rows from the row first; the first row not drawn. A row
// is as many lines high as its longest cell needs; a row higher than a whole
// page shows the lines that fit.
int DrawTabularBlock(int first, double& end) {
  auto& s = gAStGrf;
  const TTabularDialog& d = Dlg();
  const TTabularFont& f = d.TableFont;
  const double pitch = s.RowHeight * s.LineSpacing;
  const double extra = 2.5;
  std::vector<std::vector<std::vector<std::string>>> rows;
  double lines = 0;
  for (int row = first; row <= s.LastRow; ++row) {
    auto cells = TabularRowLines(row);
    double height = static_cast<double>(LineCount(cells));
    // Rows are gathered while their lines, plus 2.5 pitches of room for the title and headings,
    // fit within UsableHeight.
    if (s.CurrentLine + (lines + height + extra) * pitch > s.UsableHeight) {
      // A row that doesn't fit ends the block, unless it would be the first row on a page that
      // holds only its start; in that case its cells are cut to the lines that fit. For example,
      // UsableHeight 200, CurrentLine 20 and pitch 10 give floor(18 - 2.5) = 15 lines.
      if (!rows.empty() || !s.PageHoldsOnlyItsStart) break;
      height = std::floor((s.UsableHeight - s.CurrentLine) / pitch - extra);
      if (height < 1) break;
      for (auto& cell : cells)
        if (cell.size() > static_cast<std::size_t>(height)) cell.resize(static_cast<std::size_t>(height));
    }
    lines += height;
    rows.push_back(std::move(cells));
  }
  // Nothing fit, so first comes back and the caller starts a new page or ends the pass.
  if (rows.empty()) return first;
  end = s.CurrentLine + (lines + extra) * pitch;
  DrawTabularBox(1, s.CurrentLine, s.UsableWidth, end);
  const int n = static_cast<int>(s.PrintedCols.size());
  // q is the step used for the title and headings, slightly larger than a row pitch.
  const double q = s.RowHeight * s.LineSpacing * 1.05;
  const double top = s.CurrentLine;
  DrawTabularLine(1, top + 1.2 * q, s.UsableWidth, top + 1.2 * q);
  if (s.SecondHeadingRule) DrawTabularLine(1, top + 2.2 * q, s.UsableWidth, top + 2.2 * q);
  // The title is drawn one size up with style bit 1 added, followed by the page label.
  DrawTaggedText(SpacedTabularTitle(d.Title) + TabularPageLabel(), 2, f.Name, f.Colour, f.Size + 1, f.Style | 1,
                 s.UsableWidth - 2.5, top + 0.5 * q, 2);
  // The current line moves to the top of the headings, where the column rules start.
  s.CurrentLine = top + 1.2 * q;
  const double cur = s.CurrentLine;
  for (int k = 1; k < n; ++k) DrawTabularLine(s.ColumnEdges[k], cur, s.ColumnEdges[k], end);
  const double headY = cur + 0.5 * q;
  for (int k = 0; k < n; ++k)
    DrawTaggedText(s.PrintTable.Cell(k, 0), s.Align[k], f.Name, f.Colour, s.SecondHeadingRule ? f.Size - 2 : f.Size,
                   f.Style | 1, s.ColumnEdges[k + 1] - s.ColumnEdges[k] - 0.9, headY, s.ColumnEdges[k] + 0.5);
  const int items = static_cast<int>(rows.size());
  double y = headY;
  for (int i = 0; i < items; ++i) {
    const int row = first + i;
    const auto& cells = rows[static_cast<std::size_t>(i)];
    for (int k = 0; k < n; ++k) {
      const auto& cell = cells[static_cast<std::size_t>(k)];
      for (std::size_t l = 0; l < cell.size(); ++l)
        DrawTaggedText(cell[l], s.Align[k], f.Name, f.Colour, f.Size, f.Style,
                       s.ColumnEdges[k + 1] - s.ColumnEdges[k] - 0.9, y + static_cast<double>(l + 1) * pitch,
                       s.ColumnEdges[k] + 0.5);
    }
    // The next row starts below this row's tallest cell.
    y += static_cast<double>(LineCount(cells)) * pitch;
    // A rule is drawn after the separator row and, with grid lines on, after every row except the
    // block's last.
    if (row == d.SeparatorRow || (d.PrintGridLines && i < items - 1))
      DrawTabularLine(s.ColumnEdges[0], y + pitch / 2, s.ColumnEdges[n], y + pitch / 2);
  }
  s.PageHoldsOnlyItsStart = false;
  return first + items;
}

// One block of final notes from the line first; the first line not drawn.
int DrawTabularNotes(const std::vector<std::string>& lines, int first, double& end) {
  auto& s = gAStGrf;
  const TTabularDialog& d = Dlg();
  SetTabularFont(d.NotesFont);
  // The height of a line in the notes font set just above.
  const double h = TabularTextHeightMm("");
  const double pitch = h * s.LineSpacing;
  const BlockFit fit = FitTabularBlock(static_cast<int>(lines.size()) - first, pitch, false, d.NotesBorder);
  // When no line fits, nothing is drawn and first comes back unchanged.
  if (!fit.CanDraw || fit.Items < 1) return first;
  end = fit.End;
  const TTabularFont& f = d.NotesFont;
  for (int i = 0; i < fit.Items; ++i)
    DrawTaggedText(lines[static_cast<std::size_t>(first + i)], 0, f.Name, f.Colour, f.Size, f.Style,
                   s.UsableWidth - 2.5, s.CurrentLine + 0.75 * h + i * pitch, 2);
  s.PageHoldsOnlyItsStart = false;
  return first + fit.Items;
}

// After a block that was not drawn: a new page, unless the page already had
// nothing on it but its own start, which a new page would only repeat.
void NextPageForBlock(bool drewSomething) {
  // Nothing fit on a page that holds only its start, so a new page would fail in the same way.
  if (!drewSomething && gAStGrf.PageHoldsOnlyItsStart) throw NoRoomOnPage();
  NewTabularPage();
}

// The current line after the last block: a page is started only for what follows.
void EndBlock(double y, bool more) {
  // With more to follow, the line moves on and starts a new page if y is past the usable height;
  // otherwise y is only stored, so no empty page is added at the end.
  if (more)
    AdvanceTabularLine(y);
  else
    gAStGrf.CurrentLine = y;
}

}  // namespace

// ---- Parameters

bool ReadTabularPrintParams(const TTabularDialog& d) {
  // Copies the dialog's page values into the print state. The spacing text is parsed last; when
  // that fails, an error is shown and false is returned with the old spacing kept, though the
  // other values have already been copied.
  auto& s = gAStGrf;
  s.LeftMargin = d.LeftMargin;
  s.RightMargin = d.RightMargin;
  s.TopMargin = d.TopMargin;
  s.BottomMargin = d.BottomMargin;
  s.Copies = d.Copies;
  s.LineColour = d.LineColour;
  s.BlockSpacing = d.BlockSpacing;
  s.FontDelta = d.FontDelta;
  s.Orientation = d.Orientation;
  double spacing = s.LineSpacing;
  if (!TryParseNum(d.LineSpacingText, spacing, 12)) {
    ShowErrorTr("interlinea errata");
    return false;
  }
  s.LineSpacing = spacing;
  return true;
}

void ShowTabularPrintParams(TTabularDialog& d) {
  const auto& s = gAStGrf;
  d.LeftMargin = s.LeftMargin;
  d.RightMargin = s.RightMargin;
  d.TopMargin = s.TopMargin;
  d.BottomMargin = s.BottomMargin;
  d.Copies = s.Copies;
  d.LineColour = s.LineColour;
  d.BlockSpacing = s.BlockSpacing;
  d.FontDelta = s.FontDelta;
  d.Orientation = s.Orientation;
  // The spacing goes back to the dialog as text, formatted as ReadTabularPrintParams parses it.
  d.LineSpacingText = FormatNum(12, false, s.LineSpacing);
}

// ---- Print table

std::string TabularStyleTags(const TTabularDialog& d, int gridCol) {
  // Puts the bold tag first and then a colour tag in front of it, blue only when the column isn't
  // red; for example, bold and red give "<ColRed><Bold>".
  std::string tags;
  if (IsYesCharAtStrict(d.BoldFlags, gridCol)) tags = "<Bold>";
  if (IsYesCharAtStrict(d.RedFlags, gridCol))
    tags = "<ColRed>" + tags;
  else if (IsYesCharAtStrict(d.BlueFlags, gridCol))
    tags = "<ColBlue>" + tags;
  return tags;
}

void PrepareTabularPrintTable(TTabularDialog& d) {
  auto& s = gAStGrf;
  GridData& g = d.Grid;
  int L = d.LastRow;
  // Print row r is grid row r + 1, and a totals row has "#" in column 0.
  const auto isTotalsRow = [&](int gridRow) { return gridRow >= 0 && TrimText(g.Cell(0, gridRow + 1)) == "#"; };

  // The totals row of an earlier output goes, so that outputs never pile them up.
  if (isTotalsRow(L)) {
    g.SetCell(0, L + 1, std::to_string(L + 1));
    for (int c = 1; c < g.ColCount(); ++c) g.SetCell(c, L + 1, "");
    --L;
  }
  // L > 1 requires data in at least two rows before a totals row is added.
  if (d.PrintTotals && L > 1) {
    if (!isTotalsRow(L)) {
      // The totals row goes one below the last data row, and the grid grows when it is too short.
      ++L;
      if (g.RowCount() < L + 2) g.SetRowCount(L + 2);
      g.SetCell(0, L + 1, "#");
    }
    if (d.TotalsColumn > 0 && d.TotalsColumn < g.ColCount()) g.SetCell(d.TotalsColumn, L + 1, d.TotalsLabel);
    for (int k = 1; k < g.ColCount(); ++k) {
      const int t = GridColumnOf(d, k);
      if (!IsYesCharAtStrict(d.TotalsFlags, t)) continue;
      double sum = 0;
      // Sums print rows 1 to L - 1, that is every data row but not the totals row, keeping only
      // the signed-number characters of each cell.
      for (int r = 1; r <= L - 1; ++r) sum += ParseNumQuiet(KeepSignedNumberChars(g.Cell(k, r + 1)), 26);
      g.SetCell(k, L + 1, FormatNum(RoundingCodeOf(d, t), true, sum));
    }
  }
  d.LastRow = L;
  s.LastRow = L;

  // Printed columns: the selected ones from the first to the last selected.
  s.PrintedCols.clear();
  const int cols = g.ColCount();
  // An empty Selection prints every column.
  if (d.Selection.empty()) {
    for (int k = 0; k < cols; ++k) s.PrintedCols.push_back(k);
  } else {
    int last = -1;
    for (int k = cols - 1; k >= 0 && last < 0; --k)
      if (IsYesCharAt(d.Selection, GridColumnOf(d, k))) last = k;
    for (int k = 0; k <= last; ++k)
      if (IsYesCharAt(d.Selection, GridColumnOf(d, k))) s.PrintedCols.push_back(k);
  }

  const int n = static_cast<int>(s.PrintedCols.size());
  // The print table has no column-number row, so its row 0 holds the headings.
  s.PrintTable = GridData(n, std::max(g.RowCount() - 1, 0));
  s.Align.assign(static_cast<std::size_t>(n), 0);
  for (int j = 0; j < n; ++j) {
    const int k = s.PrintedCols[static_cast<std::size_t>(j)];
    const int t = GridColumnOf(d, k);
    s.PrintTable.SetColWidth(j, g.ColWidth(k));
    const std::string tags = TabularStyleTags(d, t);
    // Each cell starts with its column's style tags, which StripStyleTags removes again when
    // columns are measured.
    for (int r = 0; r < s.PrintTable.RowCount(); ++r) s.PrintTable.CellRef(j, r) = tags + g.Cell(k, r + 1);
    int& a = s.Align[static_cast<std::size_t>(j)];
    // Without AlignSwitch, a column gets code 1 unless it is in LeftCols; with it, RightCols gives
    // 1, CentredCols gives 2 and any other column 0.
    if (!d.AlignSwitch)
      a = InSet(d.LeftCols, t) ? 0 : 1;
    else
      a = InSet(d.RightCols, t) ? 1 : InSet(d.CentredCols, t) ? 2 : 0;
  }
}

// ---- Column edges

void LayoutTabularColumns() {
  auto& s = gAStGrf;
  const TTabularDialog& d = Dlg();
  const int n = static_cast<int>(s.PrintedCols.size());
  // w holds each column's widest cell, at least 6, and sum holds the total of its cells' widths,
  // used for the average below.
  std::vector<double> w(static_cast<std::size_t>(n), 6), sum(static_cast<std::size_t>(n), 0);
  SetTabularFont(d.TableFont);
  // SpaceAsTable takes the widths from the grid's own column widths, each as thousandths of a
  // total in which each column counts one wider. For example, widths 100 and 300 give a total of
  // 402 and w of 249 and 746.
  if (d.SpaceAsTable) {
    double total = 0;
    for (int k = 0; k < n; ++k) total += s.PrintTable.ColWidth(k) + 1;
    for (int k = 0; k < n; ++k)
      w[k] = sum[k] = total > 0 ? std::nearbyint(s.PrintTable.ColWidth(k) / total * 1000) : 0;
  } else {
    for (int r = 1; r <= s.LastRow; ++r)
      for (int k = 0; k < n; ++k) {
        // Measured text is cut to MaxChars first, widths 1 to 5 count as 6, and 3 is added as
        // padding.
        int t = TabularTextWidth(s.PrintTable.Cell(k, r).substr(0, static_cast<std::size_t>(s.MaxChars)));
        if (t >= 1 && t <= 5) t = 6;
        if (t > 5) {
          sum[k] += t + 3;
          w[k] = std::max<double>(w[k], t + 3);
        } else if (t == 0) {
          sum[k] += 6;
        }
      }
  }
  s.ColumnEdges.assign(static_cast<std::size_t>(n + 1), 0);
  if (n == 0) return;
  auto& D = s.ColumnEdges;
  D[0] = 1;
  double W = 0;
  for (double v : w) W += v;
  // A is the width to share out, and the edges start at 1.
  const double A = s.UsableWidth - 1.3;
  const bool mean = d.MeanColumns && !d.SpaceAsTable;
  if (W <= 0) W = 1;
  // When the widest cells fit, or averaging is off, the widths are scaled in proportion to A. For
  // example, with A 180 and w of 10 and 30, the second edge is at 1 + 10 × 180 / 40 = 46.
  if (TabularPxToMm(W) <= A || !mean) {
    for (int k = 0; k + 1 < n; ++k) D[k + 1] = D[k] + w[k] * A / W;
  } else {
    const int L = std::max(s.LastRow, 1);
    std::vector<double> a(static_cast<std::size_t>(n));
    std::vector<bool> numeric(static_cast<std::size_t>(n), false);
    for (int k = 0; k < n; ++k) {
      // a is the column's average cell width over LastRow rows.
      a[k] = std::floor(sum[k] / L);
      bool any = false, all = true;
      for (int r = 2; r <= s.LastRow; ++r) {
        // The style tags are the column's look, not its content.
        const std::string cell = TrimText(StripStyleTags(s.PrintTable.Cell(k, r)));
        if (cell.empty()) continue;
        any = true;
        if (!OnlyChars(cell, " ,-./")) all = false;
      }
      // A column is numeric when all its non-blank cells hold only digits, spaces, commas, minus
      // signs, dots and slashes.
      numeric[k] = any && all;
    }
    double Wn = 0, Wt = 0, At = 0;
    for (int k = 0; k < n; ++k) {
      if (numeric[k]) {
        Wn += w[k];
      } else {
        Wt += w[k];
        At += a[k];
      }
    }
    // When the numeric columns fit, they get their measured width in millimetres, and the rest R
    // is shared among the text columns by widest plus average width.
    if (TabularPxToMm(Wn) <= A) {
      const double R = A - TabularPxToMm(Wn + 1);
      for (int k = 0; k + 1 < n; ++k)
        D[k + 1] = D[k] + (numeric[k] ? TabularPxToMm(w[k]) : (Wt + At > 0 ? (w[k] + a[k]) * R / (Wt + At) : 0));
    } else {
      // Otherwise numeric columns count their width twice and text columns count width plus
      // average, all scaled to A.
      double S = 0;
      for (int k = 0; k < n; ++k) {
        if (numeric[k]) a[k] = w[k];
        S += a[k];
      }
      for (int k = 0; k + 1 < n; ++k) D[k + 1] = D[k] + (w[k] + a[k]) * A / (W + S);
    }
  }
  // The last edge is set to the right end of the usable width, whatever the scaling gave.
  D[n] = s.UsableWidth - 0.3;
}

// ---- Texts of the blocks

std::string SpacedTabularTitle(const std::string& title) {
  // Puts a space after every character, and a title whose spaced form is longer than 120
  // characters is returned as it is.
  std::string spaced;
  for (char c : title) {
    spaced += c;
    spaced += ' ';
  }
  return spaced.size() > 120 ? title : spaced;
}

std::string TabularPageLabel() {
  // For example, page 2 of 5 gives the translated "Pag." with "2/5", and a count below 2 shows
  // only the page number.
  std::string label = "   " + Translate("Pag.") + " " + std::to_string(gAStGrf.PageNumber);
  if (gAStGrf.PageCount >= 2) label += "/" + std::to_string(gAStGrf.PageCount);
  return label;
}

// y is used when it fits on the page; otherwise a new page starts and y is dropped.
void AdvanceTabularLine(double y) {
  if (y <= gAStGrf.UsableHeight)
    gAStGrf.CurrentLine = y;
  else
    NewTabularPage();
}

void DrawTabularHeading() {
  auto& s = gAStGrf;
  if (!s.Dialog || !s.Dialog->PrintHeading) return;
  const TTabularDialog& d = *s.Dialog;
  std::vector<std::string> lines = d.HeadingLines;
  // The heading data lines follow the heading lines.
  lines.insert(lines.end(), d.HeadingData.begin(), d.HeadingData.end());
  if (lines.empty()) return;
  const TTabularFont& f = d.HeadingFont;
  SetTabularFont(f);
  const double p = TabularTextHeightMm("") * s.LineSpacing;
  // The block is as high as its lines plus 0.3 of a pitch.
  const double end = s.CurrentLine + (static_cast<double>(lines.size()) + 0.3) * p;
  if (d.LogoInsert) DrawTabularLogo(0, 0);
  if (d.HeadingBorder) DrawTabularBox(1, s.CurrentLine, s.UsableWidth, end);
  for (std::size_t i = 0; i < lines.size(); ++i)
    DrawTaggedText(lines[i], 0, f.Name, f.Colour, f.Size, f.Style, s.UsableWidth - 3,
                   s.CurrentLine + 0.7 * p + static_cast<double>(i) * p, 2);
  // The next block starts BlockSpacing below the heading.
  s.CurrentLine = end + s.BlockSpacing;
}

// ---- Passes

bool RenderTabularPrint(int target) {
  auto& s = gAStGrf;
  TTabularDialog& d = Dlg();
  s.Target = target;
  // A MaxChars below 1 means 75.
  s.MaxChars = d.MaxChars < 1 ? 75 : d.MaxChars;
  s.PreviewPageOffset = 0;
  // The first page starts as not holding only its start, so a first block that fails there goes to
  // a new page instead of ending the pass.
  s.PageHoldsOnlyItsStart = false;
  PrinterDevice& printer = CurrentDrawTargets().Printer();
  try {
    if (target == kTabPrinter) {
      printer.SetLandscape(s.Orientation == 1);
      if (!printer.BeginDoc(d.Title)) throw std::runtime_error("printer");
    }
    SetTabularPageMetrics();
    SetTabularFont(d.HeadingFont);
    if (Canvas* c = TabularCanvas()) {
      c->Brush.Color = clWhite;
      c->Brush.Style = BrushStyle::Clear;
    }
    StartTabularPass();
    DrawPreviewPageSheet();
    DrawTabularHeading();

    std::vector<std::string> notes = d.NotesLines;
    notes.insert(notes.end(), d.NotesData.begin(), d.NotesData.end());
    const bool notesFollow = d.PrintNotes && !notes.empty();
    // Notes are wrapped to the page width before any drawing, so each wrapped line counts as one
    // line when blocks are fitted.
    if (notesFollow) {
      // A line longer than the page goes on over the lines it needs.
      SetTabularFont(d.NotesFont);
      std::vector<std::string> wrapped;
      for (const std::string& line : notes)
        for (std::string& part : TaggedTextLines(line, d.NotesFont.Name, d.NotesFont.Size, d.NotesFont.Style,
                                                 s.UsableWidth - 2.5))
          wrapped.push_back(std::move(part));
      notes = std::move(wrapped);
    }

    // The table prints only when some column is selected and there is at least one row.
    if (ContainsYes(d.Selection) && s.LastRow > 0) {
      int first = 1;
      LayoutTabularColumns();
      SetTabularFont(d.TableFont);
      s.RowHeight = TabularTextHeightMm("");
      while (first <= s.LastRow) {
        double end = 0;
        const int next = DrawTabularBlock(first, end);
        if (next <= s.LastRow) {
          // Part of the table is still left, so a new page starts, or the pass ends when nothing
          // at all was drawn on a page holding only its start.
          NextPageForBlock(next > first);
        } else {
          // After the last table block, the notes follow on the same page when there is room.
          EndBlock(end + s.BlockSpacing, notesFollow);
        }
        first = next;
      }
    }
    if (notesFollow) {
      int first = 0;
      const int count = static_cast<int>(notes.size());
      while (first < count) {
        double end = 0;
        const int next = DrawTabularNotes(notes, first, end);
        if (next < count)
          NextPageForBlock(next > first);
        else
          EndBlock(end + s.BlockSpacing, false);
        first = next;
      }
    }
    // Every thrown failure, including a Stop and NoRoomOnPage, goes to the catch, which aborts a
    // printer job, marks a PDF as failed and reports the failure unless the run was stopped.
    if (target == kTabPrinter && !printer.EndDoc()) throw std::runtime_error("printer");
    return true;
  } catch (...) {
    if (target == kTabPrinter && printer.Printing()) printer.Abort();
    if (target == kTabPdf) s.PdfFailed = true;
    if (!OutputRunStopped()) ReportOutputFailed("Durante la stampa 3", target == kTabPrinter ? &printer : nullptr);
    return false;
  }
}

bool RunTabularPrint(TTabularDialog& dialog, TTabularAction action, TabularPreviewPages& preview) {
  auto& s = gAStGrf;
  if (action == TTabularAction::None) return false;
  BusyCursor busy;
  OutputRun run(action == TTabularAction::Print ? "Stampa" : action == TTabularAction::Pdf ? "Crea PDF" : "Anteprima",
                "Pag.", 0);
  s.Dialog = &dialog;
  s.Preview = &preview;
  s.PageNumber = 1;
  s.PageCount = 1;
  s.PreviewPageOffset = 0;
  // The print state and the print table are set up once, before any target is drawn.
  ReadTabularPrintParams(dialog);
  PrepareTabularPrintTable(dialog);
  bool ok = true;
  switch (action) {
    case TTabularAction::Preview:
      // The preview renders twice: a dry run counts the pages, then a bitmap for that many pages
      // is made and drawn again from page 1 with the total known for the page labels.
      s.Target = kTabDryRun;
      CreatePrintPreviewBitmap(1);
      ok = RenderTabularPrint(kTabDryRun);
      if (ok) {
        s.PageCount = s.PageNumber;
        run.Restart(s.PageCount);
        CreatePrintPreviewBitmap(s.PageCount);
        s.PageNumber = 1;
        ok = RenderTabularPrint(kTabPreview);
      }
      preview.Finish();
      break;
    case TTabularAction::Print:
      // Copies are clamped to between 1 and kTabularMaxCopies, each copy is a whole printer
      // document, and the loop stops at the first failure.
      for (int copy = 0; copy < std::clamp(s.Copies, 1, kTabularMaxCopies) && ok; ++copy) {
        s.PageNumber = 1;
        ok = RenderTabularPrint(kTabPrinter);
      }
      break;
    case TTabularAction::Pdf: {
      // A scale factor below 0.01 is replaced by 1.332.
      if (gGlobal.PdfScaleFactor < 0.01) gGlobal.PdfScaleFactor = 1.332;
      s.PdfDoc = CurrentDrawTargets().NewPdfDocument(gGlobal.PdfScaleFactor);
      s.PdfPageNow = s.PdfDoc->AddPage();
      if (s.PdfPageNow) s.PdfPageNow->SetLandscape(s.Orientation == 1);
      s.PdfFailed = false;
      // The PDF counts as good only when the pass returned true and nothing set PdfFailed.
      ok = RenderTabularPrint(kTabPdf) && !s.PdfFailed;
      if (ok) {
        // The file the person chose for this print.
        ok = s.PdfDoc->SaveToFile(ChosenPath(gPrintingServices.LastPdfFile));
        if (!ok) ShowErrorTrDetail("Nella scrittura del file: ", gPrintingServices.LastPdfFile);
      }
      // The document is dropped whether or not it was saved.
      s.PdfPageNow = nullptr;
      s.PdfDoc.reset();
      break;
    }
    default: break;
  }
  // The pointers are cleared on every path that gets this far.
  s.Dialog = nullptr;
  s.Preview = nullptr;
  // A stopped run is closed and reported by its output kind, and the call returns false.
  if (run.Stopped()) {
    run.Close();
    ReportOutputStopped(action == TTabularAction::Print ? TOutputKind::Print
                        : action == TTabularAction::Pdf ? TOutputKind::Pdf
                                                        : TOutputKind::Preview);
    return false;
  }
  return ok;
}

bool PrintTabularToPdf(TTabularDialog& dialog, TabularPreviewPages& preview, TChoosePdfName choose,
                       TOfferToOpen offer) {
  // Without a chooser, or with an empty name, nothing is written; the name is kept in LastPdfFile,
  // which the PDF pass saves to.
  const std::string name = choose ? choose(dialog.Title) : std::string();
  gPrintingServices.LastPdfFile = name;
  if (name.empty()) return false;
  // Only a file written just now is offered, never an older one of that name.
  const bool written = RunTabularPrint(dialog, TTabularAction::Pdf, preview);
  if (written && offer) offer("");
  return written;
}

}  // namespace talvem
