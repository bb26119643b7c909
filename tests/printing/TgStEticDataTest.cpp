/*
 * Tests how the label data table gStEtic.StringGrid3 is built from a result grid and then changed
 * by grouping, filtering, null-row deletion, restore, sorting by panel and the "+" copy. Each test
 * makes a source grid with Source and passes it to FillLabelDataGrid, which also keeps the built
 * table in StringGrid_Iniz so that RestoreLabelData and TryLabelActions can start again from it.
 * The tests then read back piece counts, cells, LabelTotalPieces, LabelDistinctRows and
 * TotalsText. Options go through the shared globals gStEtic, gGlobal and gColumns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "printing/TgStEtic.h"

namespace talvem {
namespace {

// A result grid: code, reference, material, count, two sizes, stock item, notes.
struct Row {
  // Fields fill source columns 0 to 7 in order; an empty count means the row has no pieces.
  std::string code, reference, material, count, l, h, panel, note;
};

// Row 0 holds the header, then one row per Row, then extraRows blank rows at the end so a test can
// check that trailing rows are dropped.
GridData Source(const std::vector<Row>& rows, int extraRows = 0) {
  GridData g(8, static_cast<int>(rows.size()) + 1 + extraRows);
  const std::vector<std::string> header = {"Codice", "Riferimento", "Materiale", "N.pz",
                                           "Largh.", "Alt.",        "Pannello",  "Note"};
  g.SetRowTexts(0, header);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    g.SetRowTexts(static_cast<int>(i) + 1, {r.code, r.reference, r.material, r.count, r.l, r.h, r.panel, r.note});
  }
  return g;
}

// Count reads the pieces column as text; it is "" once grouping or a filter has emptied that row.
const GridData& T() { return gStEtic.StringGrid3; }
std::string Count(int row) { return T().Cell(kLabelColPieces, row); }

TEST(LabelDataTable, BuiltFromTheSourceWithNotesSplitAndAPictureColumn) {
  // Rows 1 and 3 have counts 3 and 2, giving 5 pieces on 2 distinct rows. Row 2 has no count, so
  // it adds nothing to the totals, but it stays because a counted row follows it. The notes are
  // split on "##" into the four columns 8 to 11, and the picture column follows at 12.
  FillLabelDataGrid(Source({{"1", "A12", "MDF", "3", "100", "50", "2", "a##b"},
                            {"2", "B7", "MDF", "", "80", "40", "1", "nota intera"},
                            {"3", "C1", "PVC", "2", "10", "10", "1", "w##x##y##z##oltre"}},
                           2));
  const GridData& g = T();
  EXPECT_EQ(g.ColCount(), 8 + 5);
  EXPECT_EQ(g.RowCount(), 4);  // the blank rows after the last count are left out
  EXPECT_EQ(gStEtic.LabelNoteCol, 8);
  EXPECT_EQ(gStEtic.LabelImageCol, 12);
  // Column 0 holds the row number, so row 3 reads "3".
  EXPECT_EQ(g.Cell(0, 0), "N.");
  EXPECT_EQ(g.Cell(2, 0), "Riferimento");
  EXPECT_EQ(g.Cell(8, 0), "Note-1");
  EXPECT_EQ(g.Cell(11, 0), "Note-4");
  EXPECT_EQ(g.Cell(12, 0), "Immagine 4");
  EXPECT_EQ(g.Cell(0, 3), "3");
  EXPECT_EQ(g.Cell(2, 1), "A12");
  EXPECT_EQ(g.Cell(kLabelColPieces, 1), "3");
  EXPECT_EQ(g.RowTexts(1)[8], "a");
  EXPECT_EQ(g.RowTexts(1)[9], "b");
  EXPECT_EQ(g.RowTexts(1)[10], "");
  EXPECT_EQ(g.RowTexts(1)[11], "");
  EXPECT_EQ(g.Cell(8, 2), "nota intera");
  EXPECT_EQ(g.Cell(11, 3), "z##oltre");  // nothing of a long note is lost
  EXPECT_EQ(gStEtic.LabelTotalPieces, 5);
  EXPECT_EQ(gStEtic.LabelDistinctRows, 2);
  EXPECT_EQ(gStEtic.TotalsText, "Totale Pezzi 5 - Distinti 2");
  EXPECT_EQ(gStEtic.StringGrid_Iniz.Cell(2, 3), "C1");
}

// The only row has no count, so every row comes after the last count and is dropped, leaving the
// header alone.
TEST(LabelDataTable, ASourceWithoutCountsGivesTheHeaderOnly) {
  FillLabelDataGrid(Source({{"1", "A", "MDF", "", "1", "1", "", ""}}));
  EXPECT_EQ(T().RowCount(), 1);
  EXPECT_EQ(gStEtic.LabelTotalPieces, 0);
  EXPECT_EQ(gStEtic.LabelDistinctRows, 0);
}

TEST(LabelDataTable, GroupingAddsTheCountsAndDeletingNullRowsRemovesTheEmptiedOne) {
  // A and C share material MDF and the sizes 100 x 50, so C's 4 is added to A's 3. B has the same
  // sizes but is PVC, so it stays apart.
  const std::vector<Row> rows = {{"1", "A", "MDF", "3", "100", "50", "", ""},
                                 {"2", "B", "PVC", "1", "100", "50", "", ""},
                                 {"3", "C", "MDF", "4", "100", "50", "", ""}};
  FillLabelDataGrid(Source(rows));
  GroupEqualSizes();
  EXPECT_EQ(Count(1), "7");
  EXPECT_EQ(Count(3), "");
  EXPECT_EQ(T().Cell(2, 3), "C");  // the emptied row keeps its other cells
  EXPECT_TRUE(gStEtic.LabelDataGrouped);

  // The second pass repeats the build with null-row deletion on: after grouping, the emptied row 3
  // loses its texts and B keeps row 2, giving 7 + 1 = 8 pieces on 2 rows.
  gStEtic.Layout.ActDeleteNull = true;
  FillLabelDataGrid(Source(rows));
  GroupEqualSizes();
  EXPECT_EQ(Count(1), "7");
  EXPECT_EQ(T().Cell(2, 2), "B");
  EXPECT_EQ(T().Cell(2, 3), "");
  EXPECT_EQ(T().Cell(0, 3), "3");  // numbers and row count stay
  EXPECT_EQ(gStEtic.LabelTotalPieces, 8);
  EXPECT_EQ(gStEtic.LabelDistinctRows, 2);
}

TEST(LabelDataTable, ThreePlusFourIsSevenOnOneRow) {
  gStEtic.Layout.ActDeleteNull = true;
  FillLabelDataGrid(Source({{"1", "A", "MDF", "3", "100", "50", "", ""}, {"2", "B", "MDF", "4", "100", "50", "", ""}}));
  GroupEqualSizes();
  EXPECT_EQ(Count(1), "7");
  EXPECT_EQ(T().Cell(2, 2), "");
  EXPECT_EQ(gStEtic.LabelTotalPieces, 7);
  EXPECT_EQ(gStEtic.LabelDistinctRows, 1);
}

TEST(LabelDataTable, GroupingComparesTextsExactly) {
  // "10" and "10,0" are different texts, so grouping by sizes keeps the rows apart, while grouping
  // by codes joins them.
  FillLabelDataGrid(Source({{"1", "A", "MDF", "3", "10", "50", "", ""}, {"1", "A", "MDF", "4", "10,0", "50", "", ""}}));
  GroupEqualSizes();
  EXPECT_EQ(Count(1), "3");
  EXPECT_EQ(Count(2), "4");
  GroupEqualCodes();  // same code and material
  EXPECT_EQ(Count(1), "7");
}

TEST(LabelDataTable, BarModeGroupsOnOneSize) {
  // In bar mode only the first size is compared: the heights "x" and "y" differ, yet 3 + 4 are
  // joined.
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  FillLabelDataGrid(Source({{"1", "A", "AL", "3", "1000", "x", "", ""}, {"2", "B", "AL", "4", "1000", "y", "", ""}}));
  GroupEqualSizes();
  EXPECT_EQ(Count(1), "7");
}

TEST(LabelDataTable, FilterKeepsOrDeletesTheRowsHoldingTheText) {
  const std::vector<Row> rows = {{"1", "Anta", "Rovere", "3", "1", "1", "", ""},
                                 {"2", "Fianco", "MDF", "4", "1", "1", "", " rovere chiaro"}};
  FillLabelDataGrid(Source(rows));
  // The filter text is trimmed and compared without case, so it matches "Rovere" in row 1's
  // material and " rovere chiaro" in row 2's note; both rows keep their counts.
  gStEtic.Layout.FilterText = "  ROVERE ";
  FilterLabelRows();
  EXPECT_EQ(Count(1), "3");
  EXPECT_EQ(Count(2), "4");
  // "anta" is found only in row 1's reference, so row 2 is emptied.
  gStEtic.Layout.FilterText = "anta";
  FilterLabelRows();  // keep only
  EXPECT_EQ(Count(1), "3");
  EXPECT_EQ(Count(2), "");
  RestoreLabelData();
  // After the restore, FilterDelete empties the rows that match instead of keeping them, leaving
  // only row 2's 4 pieces.
  gStEtic.Layout.FilterDelete = true;
  FilterLabelRows();
  EXPECT_EQ(Count(1), "");
  EXPECT_EQ(Count(2), "4");
  EXPECT_EQ(gStEtic.TotalsText, "Totale Pezzi 4 - Distinti 1");
}

TEST(LabelDataTable, BlankFilterDoesNothingNotEvenTheTotals) {
  FillLabelDataGrid(Source({{"1", "A", "MDF", "3", "1", "1", "", ""}}));
  gStEtic.TotalsText = "prima";
  // The filter text is blank once trimmed, so FilterLabelRows returns before touching the counts
  // or recomputing TotalsText.
  gStEtic.Layout.FilterText = "   ";
  FilterLabelRows();
  EXPECT_EQ(Count(1), "3");
  EXPECT_EQ(gStEtic.TotalsText, "prima");
}

TEST(LabelDataTable, ActionSequenceDeletesNullRowsOnlyAtTheEnd) {
  const std::vector<Row> rows = {{"1", "A", "MDF", "3", "1", "1", "", ""},
                                 {"2", "B", "MDF", "4", "1", "1", "", ""},
                                 {"3", "C", "PVC", "2", "1", "1", "", ""}};
  FillLabelDataGrid(Source(rows));
  TLabelLayout& t = gStEtic.Layout;
  // Order traced: the "MDF" filter empties row 3 (PVC), grouping joins rows 1 and 2 (all 1 x 1,
  // MDF) into 7, and deletion runs last, clearing rows 2 and 3.
  t.ActFilter = true;
  t.FilterText = "MDF";
  t.ActGroupSizes = true;
  t.ActDeleteNull = true;
  ApplyLabelActions();
  EXPECT_TRUE(t.ActDeleteNull);
  EXPECT_EQ(Count(1), "7");
  EXPECT_EQ(T().Cell(2, 2), "");
  EXPECT_EQ(T().Cell(2, 3), "");
  // "Prova" starts again from the table as it was built.
  t.ActGroupSizes = false;
  // TryLabelActions rebuilds from the saved table and runs the filter alone: rows 1 and 2 keep 3
  // and 4, and the deleted row 3 stays blank.
  TryLabelActions();
  EXPECT_EQ(Count(1), "3");
  EXPECT_EQ(Count(2), "4");
  EXPECT_EQ(T().Cell(2, 3), "");
  EXPECT_FALSE(gStEtic.LabelDataGrouped);
}

TEST(LabelDataTable, RestoreBringsBackTheBuiltTableAndClearsGrouping) {
  FillLabelDataGrid(Source({{"1", "A", "MDF", "3", "1", "1", "", ""}, {"2", "B", "MDF", "4", "1", "1", "", ""}}));
  GroupEqualSizes();
  // The edit and the grouping are both undone by the restore, which also recomputes the totals
  // from the restored counts (3 + 4 = 7).
  gStEtic.StringGrid3.SetCell(2, 1, "cambiato");
  RestoreLabelData();
  EXPECT_EQ(Count(1), "3");
  EXPECT_EQ(Count(2), "4");
  EXPECT_EQ(T().Cell(2, 1), "A");
  EXPECT_FALSE(gStEtic.LabelDataGrouped);
  EXPECT_EQ(gStEtic.LabelTotalPieces, 7);
}

TEST(LabelDataTable, SortByPanelIsNumericOnTheStockItem) {
  // The panel column is set to source column 6. A numeric order gives 2, 9, 10 (C, B, A), where a
  // text order would put "10" before "2".
  gColumns.RisColPanel = 6;
  FillLabelDataGrid(Source({{"1", "A", "MDF", "1", "1", "1", "10", ""},
                            {"2", "B", "MDF", "1", "1", "1", "9", ""},
                            {"3", "C", "MDF", "1", "1", "1", "2", ""}}));
  SortLabelsByPanel();
  EXPECT_EQ(T().Cell(2, 1), "C");
  EXPECT_EQ(T().Cell(2, 2), "B");
  EXPECT_EQ(T().Cell(2, 3), "A");
  EXPECT_EQ(T().Cell(0, 1), "1");  // the row numbers stay in place
}

TEST(LabelDataTable, PlusTakesTheCellAbove) {
  FillLabelDataGrid(Source({{"1", "A", "MDF", "1", "1", "1", "", ""}, {"2", "B", "MDF", "1", "1", "1", "", ""}}));
  // A "+" cell takes the text from the same column one row up, here row 1's material. On row 1 the
  // row above is the header, so the call returns false.
  gStEtic.StringGrid3.SetCell(3, 2, "+");
  EXPECT_TRUE(CopyLabelCellAbove(3, 2));
  EXPECT_EQ(T().Cell(3, 2), "MDF");
  gStEtic.StringGrid3.SetCell(3, 1, "+");
  EXPECT_FALSE(CopyLabelCellAbove(3, 1));  // not the first row
}

}  // namespace
}  // namespace talvem
