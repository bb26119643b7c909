/*
 * Tests the grid editing helpers on GridData tables whose row 0 holds captions and whose column 0
 * holds row codes, where a code starting with '*' marks a deactivated row. Queries for the last
 * filled or active row and for empty rows come first. Then come clearing and copying, compacting,
 * merging equal rows, normalising columns and number formatting, followed by reversing and
 * renumbering, and finally deleting and inserting rows. Each test builds its grid with MakeGrid
 * and compares rows as text vectors through RowsOf; messages shown to the user are read back from
 * the scripted UI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A grid of the given rows from row 1 on (each row from column 0), with a
// caption row and spare rows up to rowCount.
GridData MakeGrid(int cols, int rowCount, const Rows& rows) {
  GridData g(cols, rowCount);
  // The captions 'Cap0', 'Cap1' and so on let tests check that row 0 is left alone.
  for (int c = 0; c < cols; ++c) g.SetCell(c, 0, "Cap" + std::to_string(c));
  for (std::size_t r = 0; r < rows.size(); ++r) g.SetRowTexts(static_cast<int>(r) + 1, rows[r]);
  return g;
}

// Rows 1 .. n as texts.
Rows RowsOf(const GridData& g, int n) {
  Rows out;
  for (int r = 1; r <= n; ++r) out.push_back(g.RowTexts(r));
  return out;
}

// Message boxes recorded by the scripted UI, in the order shown.
std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// --- Queries

TEST(GridQueries, LastFilledRowIgnoresCaptionsAndBlanks) {
  GridData g = MakeGrid(4, 8, {});
  EXPECT_EQ(GetGridLastFilledRow(g, 1), 0);  // only the caption is filled
  // Cells holding only blanks or a tab count as empty, so the answer stays 0.
  g.SetCell(1, 3, "   ");
  g.SetCell(1, 5, "\t");
  EXPECT_EQ(GetGridLastFilledRow(g, 1), 0);
  g.SetCell(1, 2, "x");
  g.SetCell(3, 4, "2");
  EXPECT_EQ(GetGridLastFilledRow(g, 1), 2);
  // GetGridLastFilledRowCol3 looks at column 3 only. GetGridLastFilledRowOf2 gives the later of
  // its two columns' last rows, and 0 when neither holds data below the caption.
  EXPECT_EQ(GetGridLastFilledRowCol3(g), 4);
  EXPECT_EQ(GetGridLastFilledRowOf2(g, 1, 3), 4);
  EXPECT_EQ(GetGridLastFilledRowOf2(g, 1, 2), 2);
  EXPECT_EQ(GetGridLastFilledRowOf2(g, 0, 2), 0);
}

TEST(GridQueries, LastActiveRowSkipsDeactivatedRows) {
  GridData g = MakeGrid(4, 8, {{"1", "A", "", "2"}, {"2", "B", "", "3"}, {"*3", "C", "", "1"}});
  // The '*3' row is filled but deactivated, so the last active row is 2 while the last filled row
  // is 3.
  EXPECT_EQ(GetGridLastActiveRow(g, 3), 2);
  EXPECT_EQ(GetGridLastFilledRow(g, 3), 3);
}

TEST(GridQueries, ARowIsEmptyWhateverItsCode) {
  // Row 1 holds only its code '1' and a blank and still counts as empty, because column 0 is not
  // looked at.
  GridData g = MakeGrid(4, 8, {{"1", "", " ", ""}, {"", "", "", "x"}});
  EXPECT_TRUE(IsGridRowEmpty(g, 1));
  EXPECT_FALSE(IsGridRowEmpty(g, 2));
  EXPECT_TRUE(IsGridEmptyUpTo(g, 1));  // looks at no row at all
  EXPECT_TRUE(IsGridEmptyUpTo(g, 2));  // row 2 itself is not looked at
  // From 3 on, row 2, which holds 'x', falls inside the range checked.
  EXPECT_FALSE(IsGridEmptyUpTo(g, 3));
  EXPECT_FALSE(IsGridEmptyUpTo(g, 100));
  GridData empty = MakeGrid(4, 8, {});
  EXPECT_TRUE(IsGridEmptyUpTo(empty, 100));
}

TEST(GridQueries, ColourDataIsLookedForInTheOrderColourColumn) {
  // SetGridColumnLayout picks the order-colour column from the current mode: column 8 in panel
  // mode, 6 in bar mode. A caption in row 0 or text in another column does not count.
  SetGridColumnLayout();
  GridData g(10, 6);
  g.SetCell(8, 0, "caption");
  EXPECT_FALSE(HasOrdColourData(g));
  g.SetCell(6, 2, "V");  // "Rot" in panel mode
  EXPECT_FALSE(HasOrdColourData(g));
  g.SetCell(8, 3, "12");
  EXPECT_TRUE(HasOrdColourData(g));
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetGridColumnLayout();
  EXPECT_TRUE(HasOrdColourData(g));  // column 6 in bar mode
}

// --- Clearing and copying

TEST(GridChanges, ClearFromARowAndColumnKeepsCaptionsAndTheRest) {
  GridData g = MakeGrid(3, 5, {{"1", "A", "a"}, {"2", "B", "b"}, {"3", "C", "c"}});
  // The current row is set to 3 to show that clearing moves it back to row 1.
  g.SetRow(3);
  // Rows from 2 down are emptied from column 1 on; the codes in column 0 and all of row 1 stay.
  ClearGridFrom(g, 2, 1);
  EXPECT_EQ(RowsOf(g, 4), (Rows{{"1", "A", "a"}, {"2", "", ""}, {"3", "", ""}, {"", "", ""}}));
  EXPECT_EQ(g.Cell(1, 0), "Cap1");
  EXPECT_EQ(g.Row(), 1);
  // From column 0 the codes go as well, but the caption row is still kept.
  ClearGrid(g, 0);
  EXPECT_EQ(RowsOf(g, 1), (Rows{{"", "", ""}}));
  EXPECT_EQ(g.Cell(0, 0), "Cap0");
}

TEST(GridChanges, CopyTakesTheSizeAndTrimsEveryCell) {
  GridData source = MakeGrid(3, 4, {{" 1 ", "\tA", "b  "}});
  source.SetCell(2, 0, " Note ");
  GridData target(7, 20);
  target.SetCell(5, 10, "old");
  // The target takes the source's column and row counts, dropping its own extra cells, and every
  // copied cell, captions included, is trimmed of blanks and tabs.
  CopyGridCells(source, target);
  EXPECT_EQ(target.ColCount(), 3);
  EXPECT_EQ(target.RowCount(), 4);
  EXPECT_EQ(target.RowTexts(0), (std::vector<std::string>{"Cap0", "Cap1", "Note"}));
  EXPECT_EQ(target.RowTexts(1), (std::vector<std::string>{"1", "A", "b"}));
}

// --- Compacting, merging, normalising

TEST(GridChanges, CompactMovesFilledRowsUpAndLeavesTheCodes) {
  GridData g = MakeGrid(3, 7, {{"1", "A", "a"}, {"2", "", ""}, {"3", "B", ""}, {"4", " ", "\t"}, {"5", "", "c"}});
  // Texts from column 1 on move up past empty rows, where blank or tab cells count as empty. The
  // codes stay in place, so each moved row takes the code of its new position.
  CompactGridRows(g);
  EXPECT_EQ(RowsOf(g, 6), (Rows{{"1", "A", "a"},
                                {"2", "B", ""},
                                {"3", "", "c"},
                                {"4", "", ""},
                                {"5", "", ""},
                                {"", "", ""}}));
}

TEST(GridChanges, CompactMovesTheMarkOfADeactivatedRowWithTheRow) {
  GridData g = MakeGrid(3, 7, {{"1", "A", "a"}, {"2", "", ""}, {"*3", "B", "b"}, {"4", "C", "c"}, {"*5", "", ""}});
  CompactGridRows(g);
  // B stays deactivated, C active; the row B left and the empty marked row
  // deactivate nothing.
  EXPECT_EQ(RowsOf(g, 5), (Rows{{"1", "A", "a"}, {"*2", "B", "b"}, {"3", "C", "c"}, {"4", "", ""}, {"5", "", ""}}));
}

// Columns: code, description, material, quantity, length.
TEST(GridChanges, EqualRowsMergeIntoTheFirstWithTheSumOfTheQuantities) {
  GridData g = MakeGrid(5, 8,
                        {{"1", "Anta", "MDF", "2", "600"},
                         {"7", "Anta", "MDF", "3", "600"},
                         {"", "Fondo", "MDF", "1", "400"},
                         {"*4", "Anta", "MDF", "4", "600"},
                         {"*5", "Anta", "MDF", "1", "600"}});
  // Quantities add into the first of equal rows, 2 + 3 = 5, and the later row is emptied but keeps
  // its code. The 'Fondo' row differs in description and stays.
  MergeEqualGridRows(g, 3, 3);
  // Deactivated rows merge among themselves only.
  EXPECT_EQ(RowsOf(g, 5), (Rows{{"1", "Anta", "MDF", "5", "600"},
                                {"7", "", "", "", ""},
                                {"", "Fondo", "MDF", "1", "400"},
                                {"*4", "Anta", "MDF", "5", "600"},
                                {"*5", "", "", "", ""}}));
}

TEST(GridChanges, ARowWhoseQuantityDoesNotReadIsNotMerged) {
  struct Case {
    const char* what;
    Rows rows;
    Rows expected;
  };
  const Case cases[] = {
      {"the first of the two",
       {{"1", "Anta", "MDF", "due", "600"}, {"2", "Anta", "MDF", "4", "600"}},
       {{"1", "Anta", "MDF", "due", "600"}, {"2", "Anta", "MDF", "4", "600"}}},
      {"the second of the two",
       {{"1", "Anta", "MDF", "4", "600"}, {"2", "Anta", "MDF", "due", "600"}},
       {{"1", "Anta", "MDF", "4", "600"}, {"2", "Anta", "MDF", "due", "600"}}},
      {"between two that merge",
       {{"1", "Anta", "MDF", "4", "600"}, {"2", "Anta", "MDF", "x3", "600"}, {"3", "Anta", "MDF", "2", "600"}},
       {{"1", "Anta", "MDF", "6", "600"}, {"2", "Anta", "MDF", "x3", "600"}, {"3", "", "", "", ""}}},
      {"a blank quantity is no pieces",
       {{"1", "Anta", "MDF", "", "600"}, {"2", "Anta", "MDF", "4", "600"}},
       {{"1", "Anta", "MDF", "4", "600"}, {"2", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    GridData g = MakeGrid(5, 8, c.rows);
    // A quantity that does not read as a number keeps its row out of merging without stopping the
    // rows around it: 4 + 2 = 6 across the 'x3' row. A blank quantity reads as none and merges.
    MergeEqualGridRows(g, 3, 2);
    EXPECT_EQ(RowsOf(g, static_cast<int>(c.rows.size())), c.expected) << c.what;
  }
}

TEST(GridChanges, MergingComparesExactlyUnlessTheColumnWasNormalised) {
  GridData g = MakeGrid(5, 8, {{"1", "Anta", "mdf ", "1.000", "600"}, {"2", "Anta", "MDF", "500", "600"}});
  // 'mdf ' differs from 'MDF', so nothing merges until NormalizeGridColumn trims column 2 and
  // raises it to capitals. After that, '1.000' reads as 1000 and the sum 1500 is written '1.500'.
  MergeEqualGridRows(g, 3, 3);
  EXPECT_EQ(g.Cell(3, 1), "1.000");
  EXPECT_EQ(g.Cell(3, 2), "500");
  NormalizeGridColumn(g, 2);
  EXPECT_EQ(g.Cell(2, 1), "MDF");
  MergeEqualGridRows(g, 3, 3);
  EXPECT_EQ(g.Cell(3, 1), "1.500");
  EXPECT_TRUE(IsGridRowEmpty(g, 2));
}

TEST(GridChanges, RowsWithoutAKeyAreNotMerged) {
  GridData g = MakeGrid(5, 8, {{"1", "Anta", "MDF", "", "600"}, {"2", "Anta", "MDF", "", "600"}});
  // With 3 as the second argument and column 3 blank in both rows, the rows stay apart. The
  // zero-quantity test passes 2, and there blank quantities do merge.
  MergeEqualGridRows(g, 3, 3);
  EXPECT_EQ(g.Cell(1, 2), "Anta");
}

// The merged row keeps a quantity of 0 as "0", a row of no pieces; it stays
// blank only when no row gave a quantity.
TEST(GridChanges, MergedQuantitiesOfZeroStayZero) {
  struct Case {
    std::string first, second, merged;
  };
  const Case cases[] = {{"2", "-2", "0"}, {"0", "0", "0"}, {"", "0", "0"}, {"0", "", "0"}, {"", "", ""}};
  for (const Case& c : cases) {
    GridData g = MakeGrid(5, 8, {{"1", "", "MDF", c.first, "600"}, {"2", "", "MDF", c.second, "600"}});
    // 2 + (−2) and 0 + 0 give '0', a blank with a '0' gives '0', and two blanks stay blank; in
    // every case row 2 is emptied.
    MergeEqualGridRows(g, 3, 2);
    EXPECT_EQ(g.Cell(3, 1), c.merged) << "'" << c.first << "' + '" << c.second << "'";
    EXPECT_EQ(g.Cell(2, 2), "");
  }
}

TEST(GridChanges, NormaliseUpToARow) {
  GridData g = MakeGrid(3, 6, {{"1", "a", " mdf"}, {"2", "b", "Pino "}, {"3", "c", "abete"}});
  // Rows 1 and 2 are trimmed and raised to capitals, while row 3, past the limit, keeps 'abete'.
  NormalizeGridColumnTo(g, 2, 2);
  EXPECT_EQ(g.Cell(2, 1), "MDF");
  EXPECT_EQ(g.Cell(2, 2), "PINO");
  EXPECT_EQ(g.Cell(2, 3), "abete");
}

class GridNumbers : public ::testing::Test {
 protected:
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }  // the error log
  test::TempFolder tmp_;
};

TEST_F(GridNumbers, QuantitiesAndSizesAreWrittenInTheirStandardForm) {
  // With one decimal, sizes keep one digit after the comma with dots between thousands: '1200,44'
  // becomes '1.200,4' and '600.5' becomes '600,5'. In column 3, '2,0' gives '2' and '1+' gives
  // '1.000'. 'abc' stays as it is and raises the one error; empty cells and column 6 are
  // untouched.
  SetDecimals(1);
  GridData g = MakeGrid(7, 6,
                        {{"1", "A", "MDF", "2,0", "1200,44", "600.5", "x"},
                         {"2", "B", "MDF", "1+", "abc", "", ""},
                         {"3", "C", "MDF", "0", "12", "7", ""}});
  FormatGridNumberColumns(g, 3, 4, 5);
  EXPECT_EQ(RowsOf(g, 3), (Rows{{"1", "A", "MDF", "2", "1.200,4", "600,5", "x"},
                                {"2", "B", "MDF", "1.000", "abc", "", ""},
                                {"3", "C", "MDF", "0", "12", "7", ""}}));
  EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: Numero \"abc\" errato"});
}

TEST_F(GridNumbers, BarModeLeavesTheSecondSizeAlone) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  GridData g = MakeGrid(7, 4, {{"1", "A", "MDF", "3", "2500,4", "abc", ""}});
  // In bar mode column 5 is not read as a size, so its 'abc' stays with no error, and '2500,4' in
  // column 4 becomes '2.500'.
  FormatGridNumberColumns(g, 3, 4, 5);
  EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"1", "A", "MDF", "3", "2.500", "abc", ""}));
  EXPECT_TRUE(Errors().empty());
}

// --- Order and numbering

TEST(GridChanges, ReverseExchangesRowsUpToTheLastCode) {
  GridData g = MakeGrid(2, 8, {{"1", "A"}, {"2", "B"}, {"3", "C"}, {"4", "D"}, {"5", "E"}, {"", "F"}});
  // The last row with a code is 5: rows 1 to 5 swap end for end, and the uncoded 'F' row keeps its
  // place.
  ReverseGridRows(g);
  EXPECT_EQ(RowsOf(g, 6), (Rows{{"5", "E"}, {"4", "D"}, {"3", "C"}, {"2", "B"}, {"1", "A"}, {"", "F"}}));
}

TEST(GridChanges, RenumberKeepsStarredCodesUnlessAll) {
  GridData g = MakeGrid(2, 5, {{"x", "A"}, {"*7", "B"}, {"", ""}});
  // Without 'all', every row below the caption takes its row number, numbered and blank codes
  // alike, except codes starting with '*'; rows past the data are numbered too. With 'all', '*7'
  // becomes '2'.
  RenumberGridRows(g, false);
  EXPECT_EQ(RowsOf(g, 4), (Rows{{"1", "A"}, {"*7", "B"}, {"3", ""}, {"4", ""}}));
  EXPECT_EQ(g.Cell(0, 0), "Cap0");
  RenumberGridRows(g, true);
  EXPECT_EQ(g.Cell(0, 2), "2");
}

// Every row numbered by its place, a switched-off row's "*" kept.
TEST(GridChanges, RenumberKeepingMarksKeepsRowsSwitchedOff) {
  GridData g = MakeGrid(2, 5, {{"x", "A"}, {"*7", "B"}, {"*", ""}, {"9", "D"}});
  // The '*' stays in front of the new number: '*7' becomes '*2' and a bare '*' becomes '*3'.
  RenumberGridRowsKeepingMarks(g);
  EXPECT_EQ(RowsOf(g, 4), (Rows{{"1", "A"}, {"*2", "B"}, {"*3", ""}, {"4", "D"}}));
  EXPECT_EQ(g.Cell(0, 0), "Cap0");
}

TEST(GridChanges, NumberUnlabelledRowsOnly) {
  GridData g = MakeGrid(2, 5, {{"A1", "A"}, {" ", "B"}, {"*9", ""}});
  // Only blank codes, a single space included, get their row number; 'A1' and '*9' are kept.
  NumberUnlabelledGridRows(g);
  EXPECT_EQ(RowsOf(g, 4), (Rows{{"A1", "A"}, {"2", "B"}, {"*9", ""}, {"4", ""}}));
}

// --- Deleting and inserting

Rows FiveRows() { return {{"1", "A", "a"}, {"2", "B", "b"}, {"3", "C", "c"}, {"4", "D", "d"}, {"5", "E", "e"}}; }

TEST(GridRows, DeleteWithShiftMovesTheRowsBelowUp) {
  GridData g = MakeGrid(3, 6, FiveRows());
  // From column 1 the rows below move up one, the codes stay in column 0, and the last row is
  // emptied; a last row of 0 means the end of the grid. GridRowCleared is set.
  DeleteGridRow(g, 1, 2, true, 0);
  EXPECT_EQ(RowsOf(g, 5), (Rows{{"1", "A", "a"}, {"2", "C", "c"}, {"3", "D", "d"}, {"4", "E", "e"}, {"5", "", ""}}));
  EXPECT_TRUE(gGriglie.GridRowCleared);
}

TEST(GridRows, DeleteUpToAGivenLastRowAndFromColumnZero) {
  GridData g = MakeGrid(3, 6, FiveRows());
  // With last row 3 only rows 2 and 3 take part: row 2 takes row 3's texts and row 3 is emptied,
  // while rows 4 and 5 stay.
  DeleteGridRow(g, 1, 2, true, 3);
  EXPECT_EQ(RowsOf(g, 5), (Rows{{"1", "A", "a"}, {"2", "C", "c"}, {"3", "", ""}, {"4", "D", "d"}, {"5", "E", "e"}}));
  GridData h = MakeGrid(3, 6, FiveRows());
  // From column 0 the codes move up with the rows, and the emptied row 5 loses its code too.
  DeleteGridRow(h, 0, 1, true, 0);
  EXPECT_EQ(RowsOf(h, 2), (Rows{{"2", "B", "b"}, {"3", "C", "c"}}));
  EXPECT_EQ(h.RowTexts(5), (std::vector<std::string>{"", "", ""}));
}

TEST(GridRows, DeleteOnTheLastRowOrWithoutShiftOnlyEmptiesTheRow) {
  GridData g = MakeGrid(3, 6, FiveRows());
  // On the last row there is nothing to move up, so only columns 1 on are emptied; without shift,
  // row 2 is emptied in place.
  DeleteGridRow(g, 1, 5, true, 0);
  EXPECT_EQ(g.RowTexts(5), (std::vector<std::string>{"5", "", ""}));
  DeleteGridRow(g, 1, 2, false, 0);
  EXPECT_EQ(RowsOf(g, 3), (Rows{{"1", "A", "a"}, {"2", "", ""}, {"3", "C", "c"}}));
}

TEST(GridRows, DeleteOutsideTheRowsChangesNothing) {
  GridData g = MakeGrid(3, 6, FiveRows());
  // Row 0 is the caption, −1 and rows at or past RowCount 6 are outside, and 4 lies past the given
  // last row 3. None of them changes the grid or sets GridRowCleared.
  for (int row : {0, -1, 6, 9}) DeleteGridRow(g, 0, row, true, 0);
  DeleteGridRow(g, 0, 4, true, 3);  // below the given last row
  EXPECT_EQ(RowsOf(g, 5), FiveRows());
  EXPECT_EQ(g.Cell(1, 0), "Cap1");
  EXPECT_FALSE(gGriglie.GridRowCleared);
}

TEST(GridRows, InsertOpensAnEmptyRowAndRenumbersFromIt) {
  GridData g = MakeGrid(3, 6, {{"1", "A", "a"}, {"*2", "B", "b"}, {"x", "C", "c"}});
  // The last row 5 is empty, so the grid keeps its 6 rows. Rows from 2 down move one down and are
  // renumbered from 2, which drops the '*' of '*2' and replaces 'x'.
  InsertGridRow(g, 2);
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(RowsOf(g, 5), (Rows{{"1", "A", "a"}, {"2", "", ""}, {"3", "B", "b"}, {"4", "C", "c"}, {"5", "", ""}}));
}

TEST(GridRows, InsertOnTheLastRowGrowsTheGridFirst) {
  GridData g = MakeGrid(3, 6, FiveRows());
  g.SetRowTexts(5, {"5", "", ""});
  // Inserting on the last row grows the grid to 100 rows past the row given, so 5 gives 105 and
  // 200 gives 300; the new rows are numbered, row 104 as '104'.
  InsertGridRow(g, 5);
  EXPECT_EQ(g.RowCount(), 105);
  EXPECT_EQ(g.RowTexts(5), (std::vector<std::string>{"5", "", ""}));
  EXPECT_EQ(g.Cell(0, 104), "104");
  InsertGridRow(g, 200);
  EXPECT_EQ(g.RowCount(), 300);
}

TEST(GridRows, InsertNeverDropsTheLastRowsData) {
  GridData g = MakeGrid(3, 6, FiveRows());
  // Row 5 holds data, so the grid grows by 100 rows to 106 before shifting, and row 5's texts land
  // in row 6 instead of being lost.
  InsertGridRow(g, 2);
  EXPECT_EQ(g.RowCount(), 106);
  EXPECT_EQ(RowsOf(g, 6), (Rows{{"1", "A", "a"},
                                {"2", "", ""},
                                {"3", "B", "b"},
                                {"4", "C", "c"},
                                {"5", "D", "d"},
                                {"6", "E", "e"}}));
}

TEST(GridRows, InsertAtRowZeroChangesNothing) {
  GridData g = MakeGrid(3, 6, FiveRows());
  // Row 0 is the caption row, so inserting there is refused.
  InsertGridRow(g, 0);
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(RowsOf(g, 5), FiveRows());
  EXPECT_EQ(g.Cell(1, 0), "Cap1");
}

}  // namespace
}  // namespace talvem
