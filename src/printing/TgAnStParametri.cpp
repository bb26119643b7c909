/*
 * Builds the text print of a grid as lines in gAnStParametri.EditorLines. BuildTextPrint clears
 * the editor lines and writes the title and an empty line. LayoutTextColumns then picks the
 * columns, measures them and fits their widths to the characters of one line, storing widths,
 * separator, wrap flag and rules in the shared state. WriteTextRows reads that state to write the
 * rules and cells row by row, so the layout must run first. Every line passes through
 * AppendTextPrint and CloseTextPrintLine, which share LineUnderway.
 */
#include "printing/TgAnStParametri.h"

#include <algorithm>
#include <cmath>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"

namespace talvem {

namespace {

// Rounding of the layout: halves to the even neighbour.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// A line still holding only its starting space gets a leading separator when the text contains
// one, so a table row opens with its border: with '|', " " plus "ab|" gives " |ab|". Later appends
// to the same line add no separator.
void AppendTextPrint(const std::string& text) {
  auto& s = gAnStParametri;
  if (s.LineUnderway == " " && text.find(s.Separator) != std::string::npos) s.LineUnderway += s.Separator;
  s.LineUnderway += text;
}

// The next line starts again from one space, which is what AppendTextPrint checks for.
void CloseTextPrintLine() {
  auto& s = gAnStParametri;
  s.EditorLines.push_back(s.LineUnderway);
  s.LineUnderway = " ";
}

// Rows and columns outside the grid read as the same static empty string, so loops may run past
// the grid's edges and measure a width of 0.
const std::string& CellOf(const GridData& grid, int col, int row) {
  static const std::string empty;
  if (col < 0 || row < 0 || col >= grid.ColCount() || row >= grid.RowCount()) return empty;
  return grid.Cell(col, row);
}

// With AlignSwitch off, only LeftCols counts: its columns go left and all others right. With it
// on, RightCols wins over CentredCols, and any other column goes left. Left-aligned text is
// trimmed first.
std::string AlignCell(const TTextPrintJob& job, int col, const std::string& text, int width) {
  const size_t c = static_cast<size_t>(col);
  int alignment = 0;  // 0 left, 1 right, 2 centred
  if (!job.AlignSwitch) {
    alignment = job.LeftCols.test(c) ? 0 : 1;
  } else if (job.RightCols.test(c)) {
    alignment = 1;
  } else if (job.CentredCols.test(c)) {
    alignment = 2;
  }
  switch (alignment) {
    case 1: return AlignRight(text, width);
    case 2: return AlignCenter(text, width);
    default: return AlignLeft(TrimText(text), width);
  }
}

// The next piece of a wrapped cell.
std::string TakePiece(std::string& rest, int width) {
  // Truncate mode cuts exactly width characters (0 for a negative width) from the front of rest;
  // otherwise TakeLine chooses the piece.
  if (gGlinou.TxtPrintTruncate) {
    const size_t w = static_cast<size_t>(std::max(width, 0));
    std::string piece = rest.substr(0, std::min(w, rest.size()));
    rest.erase(0, piece.size());
    return piece;
  }
  return TakeLine(rest, width);
}

}  // namespace

// Values out of range go back to defaults: a font below 4 becomes 9, a spacing above 300 becomes
// 1, and sheet widths of 10 or less become 210 and 297.
void CheckTextPrintSettings() {
  auto& g = gGlinou;
  if (g.TxtPrintFontSize < 4) g.TxtPrintFontSize = 9;
  if (g.TxtPrintLineSpacing > 300) g.TxtPrintLineSpacing = 1;
  if (g.TxtPrintWidthPortrait <= 10) g.TxtPrintWidthPortrait = 210;
  if (g.TxtPrintWidthLandscape <= 10) g.TxtPrintWidthLandscape = 297;
}

int TextPrintCharsPerLine() {
  const double w = static_cast<double>(gSysParams.TextPrintLandscape ? gGlinou.TxtPrintWidthLandscape
                                                                      : gGlinou.TxtPrintWidthPortrait);
  const double size = static_cast<double>(std::max<std::int64_t>(gGlinou.TxtPrintFontSize, 1));
  // Example: width 210 and font 9 give 191.1 / 1.89 = 101.1, rounded to 101, minus 1 is 100
  // characters. A font size below 1 counts as 1.
  return RoundEven(w * 0.91 / (size * 0.21)) - 1;
}

void AddTextPrintLine(const std::string& text) {
  AppendTextPrint(text);
  CloseTextPrintLine();
}

bool IsTextColumnSelected(const std::string& selection, int col) {
  // The selection holds one letter per column, so a column past its end is not selected.
  if (col < 0 || col >= static_cast<int>(selection.size())) return false;
  const std::string letter(1, selection[static_cast<size_t>(col)]);
  return letter == gText.YesLetter || letter == "S";
}

void LayoutTextColumns(const TTextPrintJob& job) {
  auto& s = gAnStParametri;
  const GridData& grid = *job.Grid;
  const std::string selection = job.Selection ? *job.Selection : std::string();
  s.Separator = gGlinou.TxtPrintVSeparator ? '|' : ' ';
  int C = TextPrintCharsPerLine();
  s.CharsPerLine0 = C;

  // The range shrinks to the first and last selected columns; with none selected, both loops stop
  // at column 0.
  if (!selection.empty()) {
    int last = static_cast<int>(selection.size()) - 1;
    while (last > 0 && !IsTextColumnSelected(selection, last)) --last;
    int first = 0;
    while (first < last && !IsTextColumnSelected(selection, first)) ++first;
    s.FirstCol = first;
    s.LastCol = last;
  } else {
    s.FirstCol = job.FirstCol;
    s.LastCol = job.LastCol;
  }
  // Clamping keeps the columns inside Widths and Narrowable, which hold kTextPrintMaxCol + 1
  // entries.
  s.FirstCol = std::clamp(s.FirstCol, 0, kTextPrintMaxCol);
  s.LastCol = std::min(s.LastCol, kTextPrintMaxCol);
  auto selected = [&](int c) { return selection.empty() || IsTextColumnSelected(selection, c); };

  int S = 0, K = 0;
  // Each width starts at 1 and grows to the longest cell from fromRow to LastRow; S sums the
  // widths of the selected columns and K counts them.
  auto measure = [&](int fromRow) {
    std::fill(s.Widths.begin(), s.Widths.end(), 1);
    std::fill(s.Narrowable.begin(), s.Narrowable.end(), true);
    for (int r = std::max(fromRow, 0); r <= job.LastRow; ++r)
      for (int c = s.FirstCol; c <= s.LastCol; ++c)
        s.Widths[static_cast<size_t>(c)] =
            std::max(s.Widths[static_cast<size_t>(c)], static_cast<int>(CellOf(grid, c, r).size()));
    S = 0;
    K = 0;
    for (int c = s.FirstCol; c <= s.LastCol; ++c)
      if (selected(c)) {
        S += s.Widths[static_cast<size_t>(c)];
        ++K;
      }
  };
  measure(job.FirstRow);
  // When the table is too wide from row 0, it is measured again from row 1, so row 0 alone cannot
  // widen it.
  if (S > C && job.FirstRow == 0) measure(1);

  // Each selected column also takes one character for its separator.
  C -= K;
  s.Wrap = false;
  s.StatusText = Translate("Larghezza stampa car. ") + FormatIntPad2(K + S) + " / " + FormatIntPad2(s.CharsPerLine0);
  if (S > C) {
    // Wrapping is only possible when extra lines are allowed; either way the status is shown in
    // red.
    s.Wrap = gGlinou.TxtPrintExtraLines > 0;
    s.StatusText += s.Wrap ? Translate(" (Dati divisi su pi\xF9 righe)") : Translate(" (Attenzione st. troppo larga)");
    s.StatusRed = true;
  } else {
    s.StatusRed = false;
  }

  // Each step cuts the widest selected column still narrowable by the excess or half its width,
  // whichever is less, then locks it. Example: C = 50, widths 40 and 30: 40 loses min(20, 20) and
  // S reaches 50. When every column is locked the locks are lifted; at most 100 steps run.
  for (int step = 0; step < 100 && S > C; ++step) {
    int widest = -1;
    for (int c = s.FirstCol; c <= s.LastCol; ++c)
      if (selected(c) && s.Narrowable[static_cast<size_t>(c)] &&
          (widest < 0 || s.Widths[static_cast<size_t>(c)] > s.Widths[static_cast<size_t>(widest)]))
        widest = c;
    if (widest < 0 || s.Widths[static_cast<size_t>(widest)] == 0) {
      std::fill(s.Narrowable.begin(), s.Narrowable.end(), true);
      continue;
    }
    int& w = s.Widths[static_cast<size_t>(widest)];
    const int cut = std::min(S - C, w / 2);
    w -= cut;
    s.Narrowable[static_cast<size_t>(widest)] = false;
    S -= cut;
  }

  // Stretched or shrunk to the line; a line with no room left keeps every
  // column one character wide, and no selected column leaves the widths alone.
  if (S > 0 && (S > C || (!gGlinou.TxtPrintMinWidth && S < C))) {
    for (int c = s.FirstCol; c <= s.LastCol; ++c) {
      int& w = s.Widths[static_cast<size_t>(c)];
      w = std::max(1, RoundEven(static_cast<double>(w) * C / S));
    }
  }

  // The line length is one leading character plus each selected width and its separator: widths 10
  // and 15 give 1 + 11 + 16 = 28.
  int n = 1;
  for (int c = s.FirstCol; c <= s.LastCol; ++c)
    if (selected(c)) n += s.Widths[static_cast<size_t>(c)] + 1;
  s.LineLength = n;
  s.RuleLow.assign(static_cast<size_t>(n), '_');
  s.RuleDash.assign(static_cast<size_t>(n), '-');
}

void WriteTextRows(const TTextPrintJob& job) {
  auto& s = gAnStParametri;
  const GridData& grid = *job.Grid;
  const std::string selection = job.Selection ? *job.Selection : std::string();
  auto selected = [&](int c) { return selection.empty() || IsTextColumnSelected(selection, c); };
  // A separator row of 0 or -3 means the last row.
  const int separatorRow = (job.SeparatorRow == 0 || job.SeparatorRow == -3) ? job.LastRow : job.SeparatorRow;
  // The cap on extra lines is written back into the settings.
  if (gGlinou.TxtPrintExtraLines > kTextPrintMaxExtraLines) gGlinou.TxtPrintExtraLines = kTextPrintMaxExtraLines;
  const int extra = static_cast<int>(std::max<std::int64_t>(gGlinou.TxtPrintExtraLines, 0));

  for (int i = 0; i <= job.LastRow; ++i) {
    // One buffer per extra line, new for each row.
    std::vector<std::string> buffers(static_cast<size_t>(extra));
    // Row 0 gets a low rule above it; row 1 gets one unless the separator row is -3; later rows
    // get spacing minus one empty lines and, with horizontal separators, a dash rule up to the
    // separator row (every row when it is negative).
    if (i == 0) {
      AddTextPrintLine(s.RuleLow);
    } else if (i == 1) {
      if (job.SeparatorRow != -3) AddTextPrintLine(s.RuleLow);
    } else {
      for (std::int64_t k = 1; k < gGlinou.TxtPrintLineSpacing; ++k) AddTextPrintLine("");
      if (gGlinou.TxtPrintHSeparator && (i <= separatorRow || separatorRow < 0)) AddTextPrintLine(s.RuleDash);
    }
    for (int c = s.FirstCol; c <= s.LastCol; ++c) {
      if (!selected(c)) continue;
      const int w = s.Widths[static_cast<size_t>(c)];
      const std::string sep(1, s.Separator);
      if (!s.Wrap) {
        AppendTextPrint(AlignCell(job, c, CellOf(grid, c, i), w) + sep);
        continue;
      }
      // Each extra buffer takes the next piece of the same column, so wrapped pieces stay under
      // their column.
      std::string rest = CellOf(grid, c, i);
      AppendTextPrint(AlignCell(job, c, TakePiece(rest, w), w) + sep);
      for (auto& buffer : buffers) buffer += AlignCell(job, c, TakePiece(rest, w), w) + sep;
    }
    CloseTextPrintLine();
    if (s.Wrap) {
      // The extra lines stop at the first one that is blank once its separators are spaces.
      for (const auto& buffer : buffers) {
        std::string plain = buffer;
        std::replace(plain.begin(), plain.end(), s.Separator, ' ');
        if (IsBlank(plain)) break;
        AddTextPrintLine(buffer);
      }
    }
    // A low rule closes the separator row, and the rows below it print with spaces instead of
    // bars.
    if (i == separatorRow) {
      AddTextPrintLine(s.RuleLow);
      s.Separator = ' ';
    }
  }
}

void BuildTextPrint(const TTextPrintJob& job) {
  auto& s = gAnStParametri;
  CheckTextPrintSettings();
  s.EditorLines.clear();
  // The title line must also start from one space.
  s.LineUnderway = " ";
  AddTextPrintLine(job.Title);
  AddTextPrintLine("");
  if (job.Selection) DefaultYesFlags(*job.Selection, 9);
  LayoutTextColumns(job);
  WriteTextRows(job);
  // The notes file is read only when notes were given; when it cannot be read, nothing is added.
  if (!IsBlank(job.Notes)) {
    if (auto lines = ReadTextLines(GetPrintNotesTempPath('2'))) {
      for (const auto& line : *lines) AddTextPrintLine(line);
    }
  }
}

}  // namespace talvem
