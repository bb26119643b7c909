/*
 * Tests the clipboard helpers on GridData and the file-dialog text helpers: splitting text into
 * lines and TAB fields, pasting TAB text into a grid by replacing or appending, pasting one
 * column, copying the grid with number conversions or chosen columns, copying a range, and
 * building dialog filters and chosen file names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgAppunti.h"
#include "core/TgSceltaFile.h"

namespace talvem {
namespace {

using Row = std::vector<std::string>;

// Row 0 holds "C0", "C1" and so on, and column 0 the row numbers, so the tests can check that a
// paste leaves both alone.
GridData Grid(int cols, int rows) {
  GridData g(cols, rows);
  for (int c = 0; c < cols; ++c) g.SetCell(c, 0, "C" + std::to_string(c));
  for (int r = 1; r < rows; ++r) g.SetCell(0, r, std::to_string(r));
  return g;
}

TEST(ClipboardText, LinesAndFields) {
  EXPECT_EQ(SplitTextLines(""), std::vector<std::string>{});
  // CR LF, LF and CR each end a line, and a final terminator adds no empty line.
  EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTextLines("\n\nx"), (std::vector<std::string>{"", "", "x"}));
  EXPECT_EQ(SplitTabFields("a\t\tb\t"), (std::vector<std::string>{"a", "", "b", ""}));
  // Unlike SplitTextLines, an empty text gives one empty field.
  EXPECT_EQ(SplitTabFields(""), std::vector<std::string>{""});
}

TEST(ClipboardText, ThreeLinesIntoAnEmptyGrid) {
  GridData g = Grid(9, 10);
  g.SetCell(5, 7, "vecchio");
  ASSERT_TRUE(PasteGridText(g, "a1\tb1\r\na2\tb2\r\na3\tb3\r\n", false));
  EXPECT_EQ(g.RowTexts(1), (Row{"1", "a1", "b1", "", "", "", "", "", ""}));
  EXPECT_EQ(g.RowTexts(2), (Row{"2", "a2", "b2", "", "", "", "", "", ""}));
  EXPECT_EQ(g.RowTexts(3), (Row{"3", "a3", "b3", "", "", "", "", "", ""}));
  EXPECT_EQ(g.Cell(1, 4), "");
  EXPECT_EQ(g.Cell(5, 7), "");  // emptied first: no append
  EXPECT_EQ(g.Cell(0, 7), "7");  // the row codes stay
  EXPECT_EQ(g.RowTexts(0)[1], "C1");
  // After a replacing paste the row count is the 3 pasted lines plus 101, that is 104, whatever
  // the grid had before (10).
  EXPECT_EQ(g.RowCount(), 0 + 3 + 101);
}

TEST(ClipboardText, AppendEmptiesTheColumnAndRowNextToTheBlock) {
  GridData g = Grid(8, 30);
  for (int r = 1; r <= 12; ++r) g.SetCell(2, r, "m");
  g.SetCell(7, 20, "fuori");  // columns past 4 do not count as data
  for (int r = 13; r <= 16; ++r)
    for (int c = 1; c <= 6; ++c) g.SetCell(c, r, "x");
  // Columns 5 to 6 hold stale text; rows 13 .. 16 only past column 4.
  for (int r = 13; r <= 16; ++r)
    for (int c = 1; c <= 4; ++c) g.SetCell(c, r, "");
  // Appending starts below row 12, the last with text in columns 1 to 4; it also empties the
  // column right of the block (5) and the row after it (15), as far as column 5.
  ASSERT_TRUE(PasteGridText(g, "1\t2\t3\t4\n5\t6\n", true));
  EXPECT_EQ(g.RowTexts(13), (Row{"13", "1", "2", "3", "4", "", "x", ""}));
  EXPECT_EQ(g.RowTexts(14), (Row{"14", "5", "6", "", "", "", "x", ""}));
  EXPECT_EQ(g.RowTexts(15), (Row{"15", "", "", "", "", "", "x", ""}));
  EXPECT_EQ(g.RowTexts(16), (Row{"16", "", "", "", "", "x", "x", ""}));
  EXPECT_EQ(g.Cell(2, 12), "m");
  EXPECT_EQ(g.Cell(7, 20), "fuori");
}

TEST(ClipboardText, FirstLineSetsTheColumns) {
  GridData g = Grid(10, 5);
  // The second line's fields reach column 6 and its 7th and 8th fields are dropped; the row count
  // is 2 lines plus 101.
  ASSERT_TRUE(PasteGridText(g, "a\tb\tc\td\te\n1\t2\t3\t4\t5\t6\t7\t8\n", false));
  EXPECT_EQ(g.RowTexts(2), (Row{"2", "1", "2", "3", "4", "5", "6", "", "", ""}));
  EXPECT_EQ(g.RowCount(), 0 + 2 + 101);
  // More fields than columns: the grid's last column is the limit.
  GridData narrow = Grid(3, 5);
  ASSERT_TRUE(PasteGridText(narrow, "a\tb\tc\td\n", false));
  EXPECT_EQ(narrow.RowTexts(1), (Row{"1", "a", "b"}));
}

TEST(ClipboardText, NothingToPasteChangesNothing) {
  GridData g = Grid(5, 5);
  g.SetCell(1, 1, "tenuto");
  EXPECT_FALSE(PasteGridText(g, "", false));
  // A text whose first line is empty counts as nothing to paste, like an empty text, and the grid
  // keeps its cells and its 5 rows.
  EXPECT_FALSE(PasteGridText(g, "\r\nabc\tdef\r\n", false));
  EXPECT_EQ(g.Cell(1, 1), "tenuto");
  EXPECT_EQ(g.RowCount(), 5);
}

TEST(ClipboardText, ColumnPaste) {
  GridData g = Grid(4, 3);
  // Writes down column 3 from row 2, taking only the first field of each line; the empty third
  // line empties row 4's cell.
  ASSERT_TRUE(PasteGridColumnText(g, "10\tx\n20\n\n40", 2, 3));
  EXPECT_EQ(g.Cell(3, 2), "10");
  EXPECT_EQ(g.Cell(3, 3), "20");
  EXPECT_EQ(g.Cell(3, 4), "");
  EXPECT_EQ(g.Cell(3, 5), "40");
  EXPECT_EQ(g.Cell(2, 2), "");
  EXPECT_EQ(g.RowCount(), 2 + 4 + 99);
  EXPECT_FALSE(PasteGridColumnText(g, "1", -1, 3));
  EXPECT_FALSE(PasteGridColumnText(g, "1", 1, -1));
  EXPECT_FALSE(PasteGridColumnText(g, "", 1, 1));
}

GridData CopySample() {
  GridData g(4, 3);
  g.SetRowTexts(0, {"Cod", "Desc", "Numero", "L"});
  g.SetRowTexts(1, {"1", "Anta 1.5", "1.234,5", "700"});
  g.SetRowTexts(2, {"2", "Fianco", " 2", ""});
  return g;
}

TEST(ClipboardText, CopyWithNumberModes) {
  const GridData g = CopySample();
  // Columns 0, 2 and 3 hold numbers only; column 1 has letters.
  EXPECT_EQ(GridCopyText(g, {}, 2, true), "Cod\tDesc\tNumero\tL\n1\tAnta 1.5\t1234.5\t700\n2\tFianco\t2\t\n");
  // Mode 1 only drops the thousands dots; mode 2 above also turns the comma into a point and trims
  // the blank in " 2"; mode 0 copies the texts as they are, and column 1, holding letters, is left
  // as written in every mode.
  EXPECT_EQ(GridCopyText(g, {}, 1, true), "Cod\tDesc\tNumero\tL\n1\tAnta 1.5\t1234,5\t700\n2\tFianco\t2\t\n");
  EXPECT_EQ(GridCopyText(g, {}, 0, true), "Cod\tDesc\tNumero\tL\n1\tAnta 1.5\t1.234,5\t700\n2\tFianco\t 2\t\n");
}

TEST(ClipboardText, CopyOnlyTheCheckedColumns) {
  const GridData g = CopySample();
  // A column without an entry in the list is not copied; every copied
  // column but the grid's last is followed by a TAB.
  EXPECT_EQ(GridCopyText(g, {false, true, true}, 0, false), "Desc\tNumero\t\nAnta 1.5\t1.234,5\t\nFianco\t 2\t\n");
  EXPECT_EQ(GridCopyText(g, {false, false, false, true}, 0, false), "L\n700\n\n");
}

TEST(ClipboardText, CopyARange) {
  const GridData g = CopySample();
  EXPECT_EQ(GridRangeCopyText(g, 1, 2, 1, 1), "Anta 1.5\t1.234,5\n");
  EXPECT_EQ(GridRangeCopyText(g, 2, 0, 0, 1), "1.234,5\t700\n 2\t\n");  // to the last column and row
  // Bounds outside the grid give every column and every row, the header row included.
  EXPECT_EQ(GridRangeCopyText(g, -5, 99, 99, -1), "Cod\tDesc\tNumero\tL\n1\tAnta 1.5\t1.234,5\t700\n2\tFianco\t 2\t\n");
}

// --- File dialog texts

TEST(FileChoiceTexts, FiltersInTheDialogsForm) {
  EXPECT_EQ(FileDialogFilter("", "pnl"), "File  |*.pnl");
  EXPECT_EQ(FileDialogFilter("Liste|*.pnl", "ord"), "Liste|*.pnl");
  EXPECT_EQ(ToDialogFilter("File  |*.pnl"), "File (*.pnl)");
  // Each name|pattern pair becomes "name (pattern)", pairs are joined by ";;", and the ';' between
  // patterns becomes a blank.
  EXPECT_EQ(ToDialogFilter("File pdf |*.pdf|Tutti|*.*"), "File pdf (*.pdf);;Tutti (*.*)");
  EXPECT_EQ(ToDialogFilter("Immagini|*.jpg;*.png"), "Immagini (*.jpg *.png)");
  EXPECT_EQ(ToDialogFilter("Tutto"), "Tutto (*)");
  EXPECT_EQ(ToDialogFilter("|*.txt"), "*.txt (*.txt)");
  EXPECT_EQ(ToDialogFilter(""), "");
}

TEST(FileChoiceTexts, ChosenNamesTakeTheExtension) {
  // With true the extension replaces the one given; with false it is only added to a name that has
  // none.
  EXPECT_EQ(ChosenFileName("/a/lista.txt", "pnl", true), "/a/lista.pnl");
  EXPECT_EQ(ChosenFileName("/a/lista", "pnl", true), "/a/lista.pnl");
  EXPECT_EQ(ChosenFileName("/a/lista.txt", "pnl", false), "/a/lista.txt");
  EXPECT_EQ(ChosenFileName("/a/lista", "pnl", false), "/a/lista.pnl");
}

}  // namespace
}  // namespace talvem
