/*
 * Tests the plain-text print layout and the tabular dialog's row editing, sorting and column
 * moves. All of it runs on global state (gGlinou, gAnStParametri, gAStGrf) that tests change and
 * TearDown resets. The fixture's Job builds a grid with a headings row and every column selected.
 * It returns a job that points into the fixture's own grid and selection. Layout tests call
 * LayoutTextColumns or BuildTextPrint and read widths, line length and status back from
 * gAnStParametri. Wrap tests set those parameters by hand and call WriteTextRows.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/UnitState.h"
#include "printing/TgAStGrfDialog.h"
#include "printing/TgAnStParametri.h"

namespace talvem {
namespace {

class TextPrintLayout : public ::testing::Test {
 protected:
  // Tests change the font size, the minimum-width switch and the extra lines, so every global is
  // reset after each one.
  void TearDown() override { ResetAllUnits(); }

  // A grid of cols x rows, row 0 the headings, every cell the given text.
  TTextPrintJob Job(int cols, int rows, const std::string& text) {
    // One row more than asked: row 0 holds the headings "H0", "H1", …, and rows 1 to rows hold the
    // data, so LastRow equals rows.
    grid_ = GridData(cols, rows + 1);
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < cols; ++c) grid_.SetCell(c, r, r == 0 ? "H" + std::to_string(c) : text);
    selection_ = RepeatYesLetter(cols);
    TTextPrintJob job;
    // The job holds pointers to the fixture's grid and selection. It is valid only while the
    // fixture lives, and a later change to selection_ reaches a job already built.
    job.Grid = &grid_;
    job.LastCol = cols - 1;
    job.LastRow = rows;
    job.Selection = &selection_;
    return job;
  }
  static int WidthSum(int first, int last) {
    int s = 0;
    for (int c = first; c <= last; ++c) s += gAnStParametri.Widths[static_cast<size_t>(c)];
    return s;
  }

  // Starts as a 1 x 1 grid so the member is a valid grid before Job replaces it.
  GridData grid_{1, 1};
  std::string selection_;
};

// The line length scales inversely with the font size: 100 characters at 9 pt give 100 * 9 / 10 =
// 90 at 10 pt.
TEST_F(TextPrintLayout, CharactersPerLineFollowSheetWidthAndFontSize) {
  // A fresh state: 210 mm in portrait, so a portrait sheet is 100 characters at 9 pt.
  EXPECT_EQ(gGlinou.TxtPrintWidthPortrait, 210);
  EXPECT_EQ(gGlinou.TxtPrintWidthLandscape, 290);
  EXPECT_EQ(TextPrintCharsPerLine(), 100);
  gGlinou.TxtPrintFontSize = 10;
  EXPECT_EQ(TextPrintCharsPerLine(), 90);
}

// Five columns of 30 characters ask for 5 * 30 + 5 = 155 characters against 100. The widths are
// cut to 100 - 5 = 95, leaving one character per column to the separators. The status turns red,
// and wrapping is not switched on.
TEST_F(TextPrintLayout, TooWideTableIsNarrowedToTheLineAndWarns) {
  gGlinou.TxtPrintExtraLines = 0;
  const TTextPrintJob job = Job(5, 3, std::string(30, 'x'));
  LayoutTextColumns(job);
  EXPECT_EQ(WidthSum(0, 4), 95);
  EXPECT_TRUE(gAnStParametri.StatusRed);
  EXPECT_EQ(gAnStParametri.StatusText, "Larghezza stampa car. 155 / 100 (Attenzione st. troppo larga)");
  EXPECT_FALSE(gAnStParametri.Wrap);
}

// Two columns of 10 characters are widened to fill the line: 100 - 2 = 98, split as 49 each, and
// the line is the widths plus three separators, 101. With the minimum width set they keep their
// 10, and the line and the low rule are 10 + 10 + 3 = 23.
TEST_F(TextPrintLayout, NarrowColumnsStretchUnlessMinimised) {
  const TTextPrintJob job = Job(2, 2, std::string(10, 'y'));
  LayoutTextColumns(job);
  EXPECT_EQ(gAnStParametri.Widths[0], 49);
  EXPECT_EQ(gAnStParametri.Widths[1], 49);
  EXPECT_EQ(gAnStParametri.LineLength, 101);
  EXPECT_FALSE(gAnStParametri.StatusRed);

  gGlinou.TxtPrintMinWidth = true;
  LayoutTextColumns(job);
  EXPECT_EQ(gAnStParametri.Widths[0], 10);
  EXPECT_EQ(gAnStParametri.LineLength, 23);
  EXPECT_EQ(gAnStParametri.RuleLow, std::string(23, '_'));
}

// At 200 pt the line holds fewer characters than the 11 separators of ten columns, yet every width
// must stay at least 1. The later change to selection_ reaches this same job, so the second call
// lays out no column and the line length falls to 1.
TEST_F(TextPrintLayout, NoRoomOrNoColumnKeepsWidthsPositive) {
  // A font so large that the separators alone fill the line.
  gGlinou.TxtPrintFontSize = 200;
  TTextPrintJob job = Job(10, 2, "abc");
  LayoutTextColumns(job);
  for (int c = 0; c < 10; ++c) EXPECT_GE(gAnStParametri.Widths[static_cast<size_t>(c)], 1) << c;
  // No column selected at all: nothing to divide by.
  selection_ = std::string(10, 'N');
  LayoutTextColumns(job);
  EXPECT_GE(gAnStParametri.Widths[0], 1);
  EXPECT_EQ(gAnStParametri.LineLength, 1);
}

TEST_F(TextPrintLayout, ExtraLinesAboveTenAreKeptButTakenAsTen) {
  // BuildTextPrint writes the clamped value back, so the setting reads 10 afterwards.
  gGlinou.TxtPrintExtraLines = 25;
  const TTextPrintJob job = Job(5, 1, std::string(120, 'z'));
  BuildTextPrint(job);
  EXPECT_EQ(gGlinou.TxtPrintExtraLines, 10);
}

// Writes the job's first column alone, wrapped in the width, between "|"
// and under "_" rules.
void WriteOneWrappedColumn(TTextPrintJob& job, int width) {
  // Sets the layout by hand to a single column, so the expected lines depend only on the width.
  // The column is marked left-aligned, which puts the padding after the text.
  auto& s = gAnStParametri;
  s.FirstCol = s.LastCol = 0;
  s.Widths[0] = width;
  s.Wrap = true;
  s.Separator = '|';
  s.RuleLow = "_";
  s.RuleDash = "-";
  job.LeftCols.set(0);
  WriteTextRows(job);
}

TEST_F(TextPrintLayout, WrappedCellPutsOneWordOnEachLine) {
  // At width 6, "alfa", "beta" and "gamma" cannot share a line, so each gets its own, padded to 6
  // between the separators, and every line starts with one blank.
  gGlinou.TxtPrintExtraLines = 2;
  TTextPrintJob job = Job(1, 1, "alfa beta gamma");
  auto& s = gAnStParametri;
  WriteOneWrappedColumn(job, 6);
  // Row 0: rule and heading; row 1: rule, then the cell over three lines.
  const std::vector<std::string> expected = {" _", " |H0    |", " _", " |alfa  |", " |beta  |", " |gamma |", " _"};
  EXPECT_EQ(s.EditorLines, expected);
}

// A wrapped cell never breaks a figure: with the thousands grouped by a
// blank, "2=1 018x199" stays on one line; with a point, a blank is a blank.
TEST_F(TextPrintLayout, WrappedCellNeverBreaksAFigure) {
  // With blank grouping "1 018x199" is one figure, so "2=1 018x199" (11 characters) fills the
  // width-11 line alone. With a point, the blank after "2=1" is a break.
  struct Case {
    int separator;  // ThousandsSeparator: 0 blank, 1 point
    std::vector<std::string> cell;
  } cases[] = {
      {0, {" |(Sfridi)   |", " |2=1 018x199|", " |4=2 500x600|"}},
      {1, {" |(Sfridi)   |", " |2=1        |", " |018x199    |"}},
  };
  for (const Case& c : cases) {
    // Each case starts from reset globals, since the previous case left its separator and extra
    // lines set.
    ResetAllUnits();
    gFormat.ThousandsSeparator = c.separator;
    gGlinou.TxtPrintExtraLines = 2;
    TTextPrintJob job = Job(1, 1, "(Sfridi) 2=1 018x199 4=2 500x600");
    auto& s = gAnStParametri;
    WriteOneWrappedColumn(job, 11);
    std::vector<std::string> expected = {" _", " |H0         |", " _"};
    expected.insert(expected.end(), c.cell.begin(), c.cell.end());
    expected.push_back(" _");
    EXPECT_EQ(s.EditorLines, expected) << c.separator;
  }
}

// With separator row 3, the table keeps its rules and separators through row 3, then a closing
// rule, and rows 4 to 10 print bare.
TEST_F(TextPrintLayout, SeparatorRowClosesTheTableAndDropsTheSeparators) {
  gGlinou.TxtPrintVSeparator = true;
  gGlinou.TxtPrintHSeparator = true;
  gGlinou.TxtPrintMinWidth = true;
  TTextPrintJob job = Job(2, 10, "v");
  job.SeparatorRow = 3;
  BuildTextPrint(job);
  const auto& lines = gAnStParametri.EditorLines;
  const std::string rule = " " + gAnStParametri.RuleLow;
  // Title, empty line, then the table.
  auto it = std::find(lines.begin() + 2, lines.end(), rule);
  ASSERT_NE(it, lines.end());
  std::vector<std::string> table(it, lines.end());
  // rule, row 0, rule, row 1, "-", row 2, "-", row 3, closing rule, rows 4..10
  ASSERT_EQ(table.size(), 9u + 7u);
  // Index 8 is the closing rule after row 3; index 7, row 3 itself, still has separators.
  EXPECT_EQ(table[8], rule);
  EXPECT_NE(table[7].find('|'), std::string::npos);
  for (size_t i = 9; i < table.size(); ++i) {
    EXPECT_EQ(table[i].find('|'), std::string::npos) << table[i];
    EXPECT_EQ(table[i].find('-'), std::string::npos) << table[i];
  }
}

// ---- The tabular dialog's rows

TTabularDialog DialogOf(const std::vector<std::vector<std::string>>& rows) {
  // The column count comes from the first row, so rows must not be empty and every row should have
  // that many texts. Row 0 holds the grid column indices.
  TTabularDialog d;
  d.Grid = GridData(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) d.Grid.SetRowTexts(static_cast<int>(r), rows[r]);
  return d;
}

// Rows 2 to 4 are sorted by the date's day value, not its text: as text, "01/01/2024" would come
// before "15/12/2023". Rows 0 and 1 stay in place, and the column-0 numbers move with their rows.
TEST_F(TextPrintLayout, DatesSortByDayAndKeepTheirForm) {
  TTabularDialog d = DialogOf({{"0", "1"}, {"N", "Data"}, {"1", "02/01/2024"}, {"2", "15/12/2023"}, {"3", "01/01/2024"}});
  SortTabularPrintRows(d.Grid, 1, true);
  EXPECT_EQ(d.Grid.Cell(1, 2), "15/12/2023");
  EXPECT_EQ(d.Grid.Cell(1, 3), "01/01/2024");
  EXPECT_EQ(d.Grid.Cell(1, 4), "02/01/2024");
  EXPECT_EQ(d.Grid.Cell(0, 2), "2");  // whole rows move
  SortTabularPrintRows(d.Grid, 1, false);
  EXPECT_EQ(d.Grid.Cell(1, 2), "02/01/2024");
}

// With one data row, deleting keeps the three rows and empties the data row, and LastRow stays 1.
// In a larger grid the row is removed, column 0 is renumbered (the old "3" becomes "2") and
// LastRow drops. Inserting adds an empty row at the current one and renumbers again.
TEST_F(TextPrintLayout, DeletingInAThreeRowGridEmptiesTheLastRow) {
  TTabularDialog d = DialogOf({{"0", "1"}, {"N", "A"}, {"1", "x"}});
  d.LastRow = 1;
  d.Grid.SetCurrent(1, 2);
  DeleteTabularRow(d, false);
  EXPECT_EQ(d.Grid.RowCount(), 3);
  EXPECT_EQ(d.Grid.Cell(1, 2), "");
  EXPECT_EQ(d.LastRow, 1);

  TTabularDialog e = DialogOf({{"0", "1"}, {"N", "A"}, {"1", "x"}, {"2", "y"}, {"3", "z"}});
  e.LastRow = 3;
  e.Grid.SetCurrent(1, 2);
  DeleteTabularRow(e, true);
  EXPECT_EQ(e.Grid.RowCount(), 4);
  EXPECT_EQ(e.Grid.Cell(1, 2), "y");
  EXPECT_EQ(e.Grid.Cell(0, 3), "2");
  EXPECT_EQ(e.LastRow, 2);
  InsertTabularRow(e, true);
  EXPECT_EQ(e.Grid.Cell(1, 2), "");
  EXPECT_EQ(e.Grid.Cell(1, 3), "y");
  EXPECT_EQ(e.Grid.Cell(0, 4), "3");
  EXPECT_EQ(e.LastRow, 3);
}

// Moving grid column 3 to position 0 carries its row-0 index "3" along, so the first printed
// column is the one headed "C".
TEST_F(TextPrintLayout, ColumnDraggedFirstPrintsFirst) {
  GridData grid(4, 3);
  grid.SetRowTexts(0, {"N", "A", "B", "C"});
  grid.SetRowTexts(1, {"1", "a", "b", "c"});
  TTabularDialog d;
  CopyGridToTabularDialog(d, grid);
  d.Selection = RepeatYesLetter(4);
  d.LastRow = 1;
  MoveTabularColumn(d.Grid, 3, 0);
  EXPECT_EQ(d.Grid.Cell(0, 0), "3");
  PrepareTabularPrintTable(d);
  ASSERT_FALSE(gAStGrf.PrintedCols.empty());
  EXPECT_EQ(d.Grid.Cell(gAStGrf.PrintedCols[0], 1), "C");
  EXPECT_EQ(gAStGrf.PrintTable.Cell(0, 0).find("C") != std::string::npos, true) << gAStGrf.PrintTable.Cell(0, 0);
}

// Row 7 has text only in column 0, the row numbers, so the last data row is 5.
TEST_F(TextPrintLayout, LastDataRowIgnoresTheFirstColumn) {
  GridData grid(3, 9);
  for (int r = 1; r <= 5; ++r) grid.SetCell(1, r, "x");
  grid.SetCell(0, 7, "8");
  EXPECT_EQ(TabularLastDataRow(grid, 1), 5);
}

}  // namespace
}  // namespace talvem
