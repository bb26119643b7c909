/*
 * Checks the value table, a two-column grid of value and comment. The table is loaded from and
 * saved to a file that holds each entry as a pair of lines. It is sorted stably by either column,
 * searched in its values and then its comments, and sized for its window. The fixture points the
 * data and archive folders at a fresh temporary folder. TableGrid builds the grid the tests work
 * on, with data from row 1 and row 0 left for the headers that loading writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabell2.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Rows = std::vector<std::vector<std::string>>;

GridData TableGrid(const Rows& rows) {
  GridData g(2, 31);
  // FixedCols is 0, so both columns hold data rather than a header column.
  g.FixedCols = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) g.SetRowTexts(static_cast<int>(r) + 1, rows[r]);
  return g;
}

// RowsOf reads rows 1 through last, skipping the header row 0.
Rows RowsOf(const GridData& g, int last) {
  Rows out;
  for (int r = 1; r <= last; ++r) out.push_back(g.RowTexts(r));
  return out;
}

class ValueTable : public ::testing::Test {
 protected:
  void SetUp() override { gFolders.DataFolder = gFolders.ArchiveFolder = tmp_.Path(); }
  test::TempFolder tmp_;
};

TEST_F(ValueTable, ATableNameWithoutFolderLiesInTheArchive) {
  gFolders.ArchiveFolder = ".Archivi";
  // A table name without a folder lies in the archive folder, which itself starts with a dot and
  // so lies under the data folder. A Unix absolute path and a drive path are kept as they are.
  EXPECT_EQ(ValueTablePath("TabNomeOp.tab"), tmp_.File("Archivi/TabNomeOp.tab"));
  EXPECT_EQ(ValueTablePath("/altrove/T.tab"), "/altrove/T.tab");
  EXPECT_EQ(ValueTablePath("C:\\T.tab"), "C:\\T.tab");
}

TEST_F(ValueTable, LoadsPairsOfLinesWithThirtyEmptyRowsBelow) {
  test::WriteBytes(tmp_.File("t.tab"), test::CrLf({"anna", "capo turno", " bruno ", "", "carla"}));
  GridData g = TableGrid({{"vecchio", "da togliere"}});
  // Value and comment alternate line by line, and the lone last line "carla" still makes an entry
  // with an empty comment. The call returns the 3 entries, overwrites the old "vecchio" row and
  // leaves 31 empty rows below the data.
  EXPECT_EQ(LoadValueTable(g, tmp_.File("t.tab"), false), 3);
  EXPECT_EQ(g.RowTexts(0), (std::vector<std::string>{"Valore", "Commento"}));
  EXPECT_EQ(RowsOf(g, 4), (Rows{{"anna", "capo turno"}, {" bruno ", ""}, {"carla", ""}, {"", ""}}));
  EXPECT_EQ(g.RowCount(), 3 + 31);

  // Without a window the values are trimmed and upper-cased.
  EXPECT_EQ(LoadValueTable(g, tmp_.File("t.tab"), true), 3);
  EXPECT_EQ(RowsOf(g, 3), (Rows{{"ANNA", "capo turno"}, {"BRUNO", ""}, {"CARLA", ""}}));

  // A missing table is an empty one.
  EXPECT_EQ(LoadValueTable(g, tmp_.File("manca.tab"), false), 1);
  EXPECT_EQ(RowsOf(g, 3), (Rows{{"", ""}, {"", ""}, {"", ""}}));
}

TEST_F(ValueTable, SavingDropsBlankRowsAndCleansTheTexts) {
  gTabell2.ValueTableFilePath = tmp_.File("t.tab");
  // The blank row (" ", "") is dropped, while a row with only a comment is kept with an empty
  // value. " x|y " is trimmed but keeps its '|', and the tab in "c\tz" is removed. Every line ends
  // in CRLF.
  const GridData g = TableGrid({{"anna", "capo"}, {" ", ""}, {"", "solo commento"}, {" x|y ", "c\tz"}});
  ASSERT_TRUE(SaveValueTable(g));
  EXPECT_EQ(test::ReadBytes(tmp_.File("t.tab")), "anna\r\ncapo\r\n\r\nsolo commento\r\nx|y\r\ncz\r\n");
}

TEST_F(ValueTable, AFailedSaveIsReportedAndLeavesNoFile) {
  // A path inside a folder that does not exist fails and shows a message, and an empty path fails
  // too.
  gTabell2.ValueTableFilePath = tmp_.File("manca/t.tab");
  EXPECT_FALSE(SaveValueTable(TableGrid({{"anna", ""}})));
  EXPECT_FALSE(ui::Scripted().shown.empty());
  gTabell2.ValueTableFilePath.clear();
  EXPECT_FALSE(SaveValueTable(TableGrid({{"anna", ""}})));
}

TEST(ValueTableSort, SortsByTheColumnKeepingEqualTextsInOrder) {
  GridData g = TableGrid({{"b", "1"}, {"A", "2"}, {"c", "3"}, {"a", "4"}, {"B", "5"}, {"", "6"}});
  // The comparison ignores letter case, so "A" and "a" keep their input order, as do "b" and "B".
  // The empty value comes first, and row 7, empty below the data, is not pulled in.
  SortValueTable(g, 0, true);
  EXPECT_EQ(RowsOf(g, 7), (Rows{{"", "6"}, {"A", "2"}, {"a", "4"}, {"b", "1"}, {"B", "5"}, {"c", "3"}, {"", ""}}));
  // Each comment text is unique, so sorting column 1 restores the original order "1" to "6".
  SortValueTable(g, 1, true);
  EXPECT_EQ(RowsOf(g, 6), (Rows{{"b", "1"}, {"A", "2"}, {"c", "3"}, {"a", "4"}, {"B", "5"}, {"", "6"}}));
  SortValueTable(g, 2, true);  // no such column
  EXPECT_EQ(g.Cell(0, 1), "b");
}

// Adjacent swaps from the bottom up: the order the sort must keep.
void ReferenceSort(Rows& rows, int column, bool ascending) {
  // Each pass swaps neighbours only when one is strictly before the other, so equal keys never
  // cross, and one pass per row is enough to finish. This gives the stable order expected of
  // SortValueTable.
  for (std::size_t pass = 0; pass < rows.size(); ++pass)
    for (std::size_t i = rows.size() - 1; i > 0; --i)
      if (IsCellTextBefore(false, ascending, UpperText(rows[i][column]), UpperText(rows[i - 1][column])))
        std::swap(rows[i], rows[i - 1]);
}

TEST(ValueTableSort, ManyEqualTextsInBothDirectionsKeepTheirOrder) {
  Rows rows;
  unsigned seed = 7;
  const char* const words[] = {"", " ", "a", "A", "ab", "\xE0", "\xC0", "b", "B ", "zz", "1", "10", "9"};
  for (int i = 0; i < 400; ++i) {
    // The fixed linear congruential sequence makes every run pick the same words. Thirteen words
    // over 400 rows give long runs of equal keys in column 0.
    seed = seed * 1103515245u + 12345u;
    rows.push_back({words[(seed >> 8) % 13], std::to_string(i) + words[(seed >> 16) % 13]});
  }
  for (int column : {0, 1})
    for (bool ascending : {true, false}) {
      GridData g = TableGrid(rows);
      // The grid is given the data plus 31 empty rows, the shape LoadValueTable produces, and the
      // rows are written again after the resize.
      g.SetRowCount(static_cast<int>(rows.size()) + 31);
      for (std::size_t r = 0; r < rows.size(); ++r) g.SetRowTexts(static_cast<int>(r) + 1, rows[r]);
      Rows expected = rows;
      ReferenceSort(expected, column, ascending);
      SortValueTable(g, column, ascending);
      EXPECT_EQ(RowsOf(g, static_cast<int>(rows.size())), expected) << column << ascending;
    }
}

// Fifty thousand entries (a file of a megabyte) load and sort in one go.
TEST_F(ValueTable, ALargeTableLoadsAndSortsWhole) {
  std::vector<std::string> lines;
  for (int i = 0; i < 50000; ++i) {
    // 7919 shares no factor with 50000, so each value from V0 to V49999 appears exactly once. V1
    // falls at i = 17679, since 17679 × 7919 = 140000001, which is 1 modulo 50000.
    lines.push_back("V" + std::to_string((i * 7919) % 50000));
    lines.push_back("c" + std::to_string(i));
  }
  test::WriteBytes(tmp_.File("t.tab"), test::CrLf(lines));
  GridData g = TableGrid({});
  EXPECT_EQ(LoadValueTable(g, tmp_.File("t.tab"), false), 50000);
  EXPECT_EQ(g.RowCount(), 50000 + 31);
  SortValueTable(g, 0, true);
  // The values sort as text, so V1 follows V0 ahead of V10.
  EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"V0", "c0"}));
  EXPECT_EQ(g.RowTexts(2), (std::vector<std::string>{"V1", "c17679"}));
  // The last data row is 50000; the 31 empty rows below it do not count.
  EXPECT_EQ(LastValueTableRow(g), 50000);
}

TEST(ValueTableFind, ATextMissingFromTheValuesIsSoughtInTheComments) {
  const GridData g = TableGrid({{"ANNA", "capo"}, {"BRUNO", "turno anna"}, {"CARLA", "turno"}});
  bool inValues = true;
  // No value holds "TURNO", so the search goes on in the comments and finds "turno anna" in row 2,
  // ignoring case. inValues comes back false to mark where the search now runs.
  EXPECT_EQ(FindValueTableRow(g, 1, true, "TURNO", inValues), 2);
  EXPECT_FALSE(inValues);
  // Passing inValues back in continues in the comments from the given row, and 0 means nothing
  // more was found.
  EXPECT_EQ(FindValueTableRow(g, 3, inValues, "TURNO", inValues), 3);
  EXPECT_EQ(FindValueTableRow(g, 4, inValues, "TURNO", inValues), 0);
  // The values are searched first, so row 1 wins even though the comment of row 2 also contains
  // "anna".
  EXPECT_EQ(FindValueTableRow(g, 1, true, "ANNA", inValues), 1);
  EXPECT_TRUE(inValues);
  EXPECT_EQ(FindValueTableRow(g, 2, true, "ANNA", inValues), 2);  // again from row 1, in the comments
  EXPECT_FALSE(inValues);
}

TEST(ValueTableChoice, TheCommentStandsForABlankValueOrWhenAskedFor) {
  // The value is returned unless it is blank or the third argument asks for the comment.
  EXPECT_EQ(ValueTableChoice("Rossi", "capo", false), "Rossi");
  EXPECT_EQ(ValueTableChoice(" ", "capo", false), "capo");
  EXPECT_EQ(ValueTableChoice("Rossi", "capo", true), "capo");
}

TEST(ValueTableWindow, RowsAndHeightFollowTheTable) {
  // Tables of up to 30 rows get a row height of 18, and longer ones get 16.
  EXPECT_EQ(ValueTableRowHeight(10), 18);
  EXPECT_EQ(ValueTableRowHeight(30), 18);
  EXPECT_EQ(ValueTableRowHeight(31), 16);
  EXPECT_EQ(ValueTableRowHeight(40), 16);
  // As the comments trace, the height counts the rows plus two at the row height plus one, then
  // adds 83. The second argument is the window top and the third is the screen height, and the
  // result never goes below 223.
  EXPECT_EQ(ValueTableWindowHeight(10, 100, 1000), 311);  // 19 x 12 + 83
  EXPECT_EQ(ValueTableWindowHeight(40, 100, 1000), 797);  // 17 x 42 + 83
  EXPECT_EQ(ValueTableWindowHeight(60, 100, 1000), 740);  // 90 % reaches the bottom: 1000 - 200 - 60
  EXPECT_EQ(ValueTableWindowHeight(1, 0, 1000), 223);     // 140, raised to the minimum
  EXPECT_EQ(ValueTableWindowHeight(60, 0, 300), 240);     // 90 % = 270 reaches the bottom: 300 - 60
}

}  // namespace
}  // namespace talvem
