/*
 * Tests for the cutting-plan summary table, the order recount over it, and the look of both tables
 * when printed or drawn. SummaryTable builds plans straight into the shared gListe lists, runs
 * BuildPlanSummary (and GroupEqualSummaryRows), then reads cells by their column constants.
 * OrderRecount writes summary rows by hand, places one piece per plan key, and sets the item's
 * nPez3i and nPez4t to that count, so each nPez5p result can be checked against a known start. The
 * tests share the globals gStRiep, gSysParams, gOtzVal and gListe, so each fixture resets the
 * parts it relies on before adding anything. The last group fills small grids directly and checks
 * the notes, the column alignment and the colours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanFixture.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "platform/base/Ui.h"
#include "printing/PrintingServices.h"
#include "printing/TgStRiep.h"

namespace talvem {
namespace {

// One placed piece: its item id, its net length and width (AddPlan adds the kerf of 5), and its x
// position on the panel.
struct Piece {
  std::int64_t item;
  TDim l, w, x;
};

// Plans built straight into the lists; sizes are net (the kerf 5 is added).
class SummaryTable : public ::testing::Test {
 protected:
  // Prepare runs before any option is set or any node is added. Options is replaced whole, so no
  // option a previous test changed can leak into this one. MergePieces is off, so each piece is
  // listed on its own unless a test turns merging back on.
  void SetUp() override {
    test::PlanFixture::Prepare();
    gSysParams.TolEnabled = false;
    gStRiep.Options = TSummaryOptions{};
    gStRiep.Options.MergePieces = false;
  }

  std::int64_t MatId(const std::string& name) { return GetMaterialId(name); }

  // A plan on stock item stockId with the pieces, one scrap and one remnant.
  void AddPlan(std::int64_t key, const std::string& material, const std::vector<Piece>& pieces, TDim remnantL = 900,
               std::int64_t stockId = 1) {
    // The panel is 3005x1505, which reads as 3000x1500 once the kerf is taken off. The scrap node
    // is 105x55, which reads as 100x50. The remnant is remnantL+5 by 305, so the default 900 reads
    // as 900x300. Together these give the "(100x50) [900x300]" part of the summary text.
    fx.AddPanel(3005, 1505, material, key, stockId);
    const std::int64_t mat = MatId(material);
    for (const Piece& p : pieces) {
      // An item record is created only the first time its id is seen, so plans that reuse a piece
      // share one record, with a quantity of 10.
      if (!FindItemRecord(gListe.PieceItemList, p.item)) fx.AddItem(p.item, "P" + std::to_string(p.item), p.l + 5, p.w + 5, 10);
      test::PlanFixture::Node(gListe.PlacedPieceList, p.l + 5, p.w + 5, p.item, key, p.x, 0, mat);
    }
    test::PlanFixture::Node(gListe.ScrapList, 105, 55, 0, key, 2900, 0, mat);
    test::PlanFixture::Node(gListe.FreePanelList, remnantL + 5, 305, 0, key, 0, 1200, mat);
  }

  // Rows are read from 1 up to rows inclusive; row 0 is the header row.
  std::vector<std::string> Column(int col, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(grid.Cell(col, r));
    return out;
  }

  test::PlanFixture fx;
  GridData grid;
};

// Plans 1 and 3 are ROVERE and plan 2 is NOCE. Under the filter only two rows are left, numbered 1
// and 2. Their tags keep the original keys -1- and -3-, and row 3 is empty.
TEST_F(SummaryTable, MaterialFilterLeavesRowsOfThatMaterialNumberedFromOne) {
  AddPlan(1, "ROVERE", {{1, 800, 400, 0}});
  AddPlan(2, "NOCE", {{2, 600, 300, 0}}, 900, 2);
  AddPlan(3, "ROVERE", {{1, 800, 400, 0}});
  gOtzVal.ResultMaterialFilter = MatId("ROVERE");
  BuildPlanSummary(grid, false);
  EXPECT_EQ(Column(kSumColNum, 3), (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(Column(kSumColTags, 3), (std::vector<std::string>{"-1-", "-3-", ""}));
  EXPECT_EQ(grid.Cell(kSumColMaterial, 1), "ROVERE");
  // The panel size is printed with a dot as the thousands separator (3.000x1.500), while the
  // piece, scrap and remnant sizes below 1000 are not.
  EXPECT_EQ(grid.Cell(kSumColText, 1), "3.000x1.500 ---> 800x400 (100x50) [900x300]");
}

// The two plans differ only in their remnant (900 and 700). They group into one row with count 2
// and tags -1-2- only when GroupPiecesOnly is set. Otherwise each keeps its own row and Grouping
// is turned off.
TEST_F(SummaryTable, EqualPiecesWithOtherRemnantsGroupOnlyWhenOnlyPiecesCount) {
  for (bool piecesOnly : {false, true}) {
    SCOPED_TRACE(piecesOnly);
    // Clearing the lists and PlanCount lets the second pass start again from keys 1 and 2.
    FreeSolutionLists(true);
    gOtzVal.PlanCount = 0;
    AddPlan(1, "ROVERE", {{1, 800, 400, 0}}, 900);
    AddPlan(2, "ROVERE", {{1, 800, 400, 0}}, 700);
    gStRiep.Options.GroupPiecesOnly = piecesOnly;
    gStRiep.Grouping = true;
    // The scripted messages are cleared so each pass compares only its own message.
    ui::Scripted().Clear();
    BuildPlanSummary(grid, true);
    if (piecesOnly) {
      EXPECT_EQ(Column(kSumColCount, 2), (std::vector<std::string>{"2", ""}));
      EXPECT_EQ(grid.Cell(kSumColTags, 1), "-1-2-");
      EXPECT_EQ(grid.Cell(kSumColText, 1).substr(0, 4), "2 x ");
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
                std::vector<std::string>{"Da 2 sono stati raggruppati in un solo piano di taglio"});
    } else {
      EXPECT_EQ(Column(kSumColCount, 2), (std::vector<std::string>{"1", "1"}));
      EXPECT_FALSE(gStRiep.Grouping);
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
                std::vector<std::string>{"Non vi sono piani di taglio uguali"});
    }
  }
}

// Records whether the wait window was still up when each message came.
class WaitWindowWitness : public ui::ScriptedBackend {
 public:
  // Records gMessag.Shown at the moment each message arrives, then passes the text on, so Texts
  // still lists it.
  void MessageBox(const std::string& text) override {
    waitShown.push_back(gMessag.Shown);
    ScriptedBackend::MessageBox(text);
  }
  std::vector<bool> waitShown;
};

// Plans 1 and 2 are equal and plan 3 differs. The first grouping turns 3 plans into 2 rows. The
// second call works on the already grouped grid and finds nothing equal. Both messages must arrive
// with the wait window already closed.
TEST_F(SummaryTable, TheGroupingOutcomeComesAfterTheWaitWindowHasClosed) {
  WaitWindowWitness witness;
  ui::SetBackend(&witness);
  AddPlan(1, "ROVERE", {{1, 800, 400, 0}});
  AddPlan(2, "ROVERE", {{1, 800, 400, 0}});
  AddPlan(3, "ROVERE", {{2, 600, 300, 0}});
  gStRiep.Grouping = true;
  BuildPlanSummary(grid, true);
  // Grouping is set again so the second grouping runs whatever the first call left in the flag.
  gStRiep.Grouping = true;
  GroupEqualSummaryRows(grid, true);
  // The local witness is detached before it goes out of scope.
  ui::SetBackend(nullptr);
  EXPECT_EQ(witness.Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Da 3 sono stati raggruppati in 2 piani di taglio distinti",
                                      "Non vi sono piani di taglio uguali"}));
  EXPECT_EQ(witness.waitShown, (std::vector<bool>{false, false}));
  EXPECT_FALSE(gMessag.Shown);
}

// Keys 2 and 5 both hold an 800x400 piece, while keys 1, 3 and 4 hold pieces of 100, 300 and 400
// by 400. With SortNum off, the group takes the row of its first member, row 2 with tags -2-5-.
// The rows after it move up, leaving row 5 empty. The grouped row's initial count becomes 2, and
// the total is still 5 plans.
TEST_F(SummaryTable, GroupedTagsJoinAndRowsMoveUp) {
  for (int key = 1; key <= 5; ++key)
    AddPlan(key, "ROVERE", {{1, key == 2 || key == 5 ? 800 : 100 * key, 400, 0}});
  gStRiep.Grouping = true;
  gStRiep.Options.SortNum = false;
  gSysParams.TolEnabled = true;
  BuildPlanSummary(grid, false);
  EXPECT_EQ(Column(kSumColTags, 5), (std::vector<std::string>{"-1-", "-2-5-", "-3-", "-4-", ""}));
  EXPECT_EQ(Column(kSumColCount, 5), (std::vector<std::string>{"1", "2", "1", "1", ""}));
  EXPECT_EQ(Column(kSumColNum, 5), (std::vector<std::string>{"1", "2", "3", "4", ""}));
  EXPECT_EQ(grid.Cell(kSumColInitial, 2), "2");
  EXPECT_EQ(gStRiep.PlanTotals.FinTot, "5");
  EXPECT_EQ(gStRiep.PlanTotals.Project, "5");
  EXPECT_EQ(gStRiep.PlanTotals.ProjectDiff, "");
  // Sorting on "Numero" puts the group first.
  gStRiep.Options.SortNum = true;
  BuildPlanSummary(grid, false);
  EXPECT_EQ(grid.Cell(kSumColTags, 1), "-2-5-");
}

// Item 1 (800x400) is placed at x 0 and 2010, and item 2 (1200x600) at 805 = 800+5, so the 1200+5
// wide piece ends at 2010. Merging gives 2 of the first measure and 1 of the second.
TEST_F(SummaryTable, MergedMeasuresCountAndFillTheirColumns) {
  AddPlan(1, "ROVERE", {{1, 800, 400, 0}, {2, 1200, 600, 805}, {1, 800, 400, 2010}});
  gStRiep.Options.MergePieces = true;
  // A measure reads as the product of its sizes, each read as a size cell
  // reads it: 800x400 is the smaller.
  for (bool ascending : {true, false}) {
    gStRiep.Options.SortPiecesAsc = ascending;
    BuildPlanSummary(grid, false);
    EXPECT_EQ(grid.Cell(kSumColPieces, 1),
              ascending ? "2=800x400   1=1.200x600   " : "1=1.200x600   2=800x400   ");
    // Each distinct measure gets one column from FirstSummaryMeasureCol on. Row 0 of that column
    // holds the measure and row 1 holds its count, so two measures give exactly two extra columns.
    const int first = FirstSummaryMeasureCol();
    ASSERT_EQ(grid.ColCount(), first + 2);
    for (int c = first; c < first + 2; ++c)
      EXPECT_EQ(grid.Cell(c, 1), grid.Cell(c, 0) == "800x400" ? "2" : "1") << grid.Cell(c, 0);
  }
}

TEST_F(SummaryTable, PrEmptyAtSortKeyTwoOrLess) {
  AddPlan(1, "ROVERE", {{1, 800, 400, 0}});
  // Each pair is a sort key on the loaded panel list and the Pr cell expected for it. Keys 1.0 and
  // 2.0 both leave the cell empty; keys above 2 fill it.
  for (auto [key, pr] : std::vector<std::pair<double, std::string>>{{2.0, ""}, {1.0, ""}, {2.5, "40000000"}, {3.0, "33333333"}}) {
    gListe.LoadedPanelList->SortKey = key;
    BuildPlanSummary(grid, false);
    EXPECT_EQ(grid.Cell(kSumColPr, 1), pr) << key;
  }
}

TEST_F(SummaryTable, DrawingOrderListsByBandsAndKeepsASinglePiece) {
  AddPlan(1, "ROVERE", {{1, 800, 400, 0}});
  gStRiep.Options.KeepOrder = true;
  // With KeepOrder and a single piece, the cell holds just its size, with no " + ".
  BuildPlanSummary(grid, false);
  EXPECT_EQ(grid.Cell(kSumColPieces, 1), "800x400");

  FreeSolutionLists(true);
  gOtzVal.PlanCount = 0;
  // Listed newest first (x 1610, 0, 805); drawn left to right.
  AddPlan(1, "ROVERE", {{1, 800, 400, 805}, {2, 600, 300, 0}, {3, 500, 300, 1610}});
  // In drawing order the pieces are sorted by x: 600x300 at 0, then 800x400 at 805, then 500x300
  // at 1610.
  BuildPlanSummary(grid, false);
  EXPECT_EQ(grid.Cell(kSumColPieces, 1), "600x300 + 800x400 + 500x300");
  gStRiep.Options.KeepOrder = false;
  // Without KeepOrder the same pieces come out smallest first: 500x300, then 600x300, then
  // 800x400.
  BuildPlanSummary(grid, false);
  EXPECT_EQ(grid.Cell(kSumColPieces, 1), "500x300 + 600x300 + 800x400");
  // Every placed node's Listed mark is expected back at 0 once the summary is built.
  for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) EXPECT_EQ(n->Listed, 0);
}

// Only the first plan goes through AddPlan, with no pieces. The other 10002 are bare used-panel
// nodes, and PlanCount is raised by hand for each one to keep the count in step. The grid must
// hold a row for every plan plus 6 more, and the tag of plan 10003 is printed with a thousands dot
// as -10.003-.
TEST_F(SummaryTable, EveryPlanGetsItsRowBeyondTenThousand) {
  const int plans = 10003;
  AddPlan(1, "ROVERE", {});
  for (int key = 2; key <= plans; ++key) {
    test::PlanFixture::Node(gListe.UsedPanelList, 3005, 1505, 1, key, 0, 0, MatId("ROVERE"));
    ++gOtzVal.PlanCount;
  }
  BuildPlanSummary(grid, false);
  EXPECT_EQ(grid.RowCount(), plans + 6);
  EXPECT_EQ(grid.Cell(kSumColTags, plans), "-10.003-");
}

// ---- Order recount: a summary table written by hand over placed pieces.

class OrderRecount : public ::testing::Test {
 protected:
  // Summary grid set up with 10 rows, one 3005x1505 ROVERE panel, and item 1 "Anta" at 805x405,
  // which reads as 800x400.
  void SetUp() override {
    test::PlanFixture::Prepare();
    gSysParams.TolEnabled = true;
    gStRiep.Recount = TRecountOptions{};
    gStRiep.Recount.Multiple = 1;
    SetupSummaryGrid(summary);
    summary.SetRowCount(10);
    fx.AddPanel(3005, 1505, "ROVERE", 1);
    fx.AddItem(1, "Anta", 805, 405, 0);
  }

  // A row for each group: its plan keys and its count.
  void Rows(const std::vector<std::pair<std::vector<int>, int>>& rows) {
    int r = 0;
    std::int64_t pieces = 0;
    for (const auto& [keys, count] : rows) {
      ++r;
      std::string tags;
      for (int k : keys) {
        tags += "-" + std::to_string(k) + "-";
        test::PlanFixture::Node(gListe.PlacedPieceList, 805, 405, 1, k, 0, 0, fx.mat);
        ++pieces;
      }
      summary.SetRowTexts(r, {std::to_string(r), "ROVERE", std::to_string(count), "3000x1500", "", "800x400", "",
                              "", "", "", tags, std::to_string(count)});
    }
    Item()->nPez3i = Item()->nPez4t = pieces;
  }
  rProdIniz* Item() { return FindItemRecord(gListe.PieceItemList, 1); }

  test::PlanFixture fx;
  GridData summary;
};

// The rows hold 1, 3 and 1 plans, which is 5 pieces. With MinPlans 2, rows 1 and 3 are starred and
// their 2 pieces are dropped, leaving nPez5p at 5 - 2 = 3. The minimum is also stored in
// gSysParams.
TEST_F(OrderRecount, MinimumStarsSmallGroupsAndDropsTheirPieces) {
  Rows({{{1}, 1}, {{2, 3, 4}, 3}, {{5}, 1}});
  gStRiep.Recount.MinPlans = 2;
  RecountOrderProduction(summary, false);
  EXPECT_EQ(summary.Cell(kSumColNum, 1), "*1");
  EXPECT_EQ(summary.Cell(kSumColNum, 2), "2");
  EXPECT_EQ(summary.Cell(kSumColNum, 3), "*3");
  EXPECT_EQ(Item()->nPez5p, 3);
  EXPECT_EQ(gSysParams.SumMinPlans, 2);
  EXPECT_EQ(gStRiep.PlanTotals.FinExcl, "2");
  EXPECT_EQ(gStRiep.PlanTotals.FinIncl, "3");

  // An unchanged recount is skipped with the flag.
  Item()->nPez5p = 99;
  RecountOrderProduction(summary, true);
  EXPECT_EQ(Item()->nPez5p, 99);
}

TEST_F(OrderRecount, ExtraPlanAddedTwiceUnstarsItsRow) {
  Rows({{{1}, 1}, {{2, 3, 4}, 3}, {{5}, 1}});
  gStRiep.Recount.MinPlans = 2;
  // The spaces around the plan number are dropped, as LastExtraPlans shows.
  gStRiep.Recount.ExtraPlans = "  5 ";
  gStRiep.Recount.ExtraCount = 2;
  RecountOrderProduction(summary, false);
  EXPECT_EQ(summary.Cell(kSumColNum, 1), "*1");
  EXPECT_EQ(summary.Cell(kSumColNum, 3), "3");
  EXPECT_EQ(Item()->nPez5p, 5 - 2 + 2);
  EXPECT_EQ(gStRiep.LastExtraPlans, "5");
}

// Each pass rebuilds rows with counts 5 and 7 and rounds them to multiples of 2. In mode 0, 5/2 =
// 2.5 gives 4 while 7/2 = 3.5 gives 8. Mode 1 rounds up (6 and 8) and mode 2 rounds down (4 and
// 6). The mode is stored in gSysParams.
TEST_F(OrderRecount, MultipleRoundsNormalUpAndDown) {
  const struct {
    int rounding;
    const char *five, *seven;
  } cases[] = {{0, "4", "8"}, {1, "6", "8"}, {2, "4", "6"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rounding);
    Rows({{{1}, 5}, {{2}, 7}});
    gStRiep.Recount.Multiple = 2;
    gStRiep.Recount.Rounding = c.rounding;
    RecountOrderProduction(summary, false);
    EXPECT_EQ(summary.Cell(kSumColCount, 1), c.five);
    EXPECT_EQ(summary.Cell(kSumColCount, 2), c.seven);
    EXPECT_EQ(gSysParams.SumRounding, c.rounding);
  }
}

// The row holds 2 plans, so 2 pieces are placed. Multiple 3 raises its count to 6, and the 4 extra
// copies come from the row's first plan, so nPez5p is 2 + 4.
TEST_F(OrderRecount, MultiplierAddsTheFirstPlanOfTheRowAgain) {
  Rows({{{1, 2}, 2}});
  gStRiep.Recount.Multiplier = true;
  gStRiep.Recount.Multiple = 3;
  RecountOrderProduction(summary, false);
  EXPECT_EQ(summary.Cell(kSumColCount, 1), "6");
  EXPECT_EQ(Item()->nPez5p, 2 + 4);
}

// Multiple 0 is written back as 1 in both Recount and gSysParams, so the count of 3 stays 3. The
// single placed piece is the only one produced.
TEST_F(OrderRecount, MultipleZeroCountsAsOne) {
  Rows({{{1}, 3}});
  gStRiep.Recount.Multiple = 0;
  RecountOrderProduction(summary, false);
  EXPECT_EQ(gStRiep.Recount.Multiple, 1);
  EXPECT_EQ(gSysParams.SumMultiple, 1);
  EXPECT_EQ(summary.Cell(kSumColCount, 1), "3");
  EXPECT_EQ(Item()->nPez5p, 1);
}

// A starred row whose count differs from its initial count keeps its star
// and its pieces are not taken off a second time.
TEST_F(OrderRecount, ExcludedRowWithChangedCountIsNotCountedAgain) {
  // Row 1 now shows count 1 against an initial count of 2. MinPlans 2 stars it, and only its one
  // piece is taken off the 3 placed.
  Rows({{{1}, 1}, {{2, 3}, 2}});
  summary.SetCell(kSumColInitial, 1, "2");  // recounted down earlier
  gStRiep.Recount.MinPlans = 2;
  RecountOrderProduction(summary, false);
  EXPECT_EQ(summary.Cell(kSumColNum, 1), "*1");
  EXPECT_EQ(Item()->nPez5p, 3 - 1);
}

// Anta has 4 placed pieces (1 in plan 1 and 3 in the group) and Fianco, ordered 2, has 1 placed in
// plan 1. MinPlans 2 excludes plan 1. The order grid has 2 item rows plus 3 more, and 13 columns.
TEST_F(OrderRecount, OrderTableTotalsAndNegativeCopy) {
  Rows({{{1}, 1}, {{2, 3, 4}, 3}});
  fx.AddItem(2, "Fianco", 605, 305, 0);
  FindItemRecord(gListe.PieceItemList, 2)->nPez3i = 2;
  FindItemRecord(gListe.PieceItemList, 2)->nPez4t = 2;
  test::PlanFixture::Node(gListe.PlacedPieceList, 605, 305, 2, 1, 0, 0, fx.mat);
  gStRiep.Recount.MinPlans = 2;
  gStRiep.Options.SortDiff = true;
  GridData order;
  FillSummaryOrderGrid(summary, order, false);
  EXPECT_EQ(order.RowCount(), 2 + 3);
  EXPECT_EQ(order.ColCount(), 13);
  // Sorted on "Differenza": "Fianco" misses 1 (2 - 1), "Anta" 1 (4 - 1 ... 3 produced of 4).
  EXPECT_EQ(order.Cell(kOrdColProduced, 1), order.Cell(kOrdColRef, 1) == "Anta" ? "3" : "1");
  // Initial 6 = 4 + 2, produced 4 = 3 + 1, and the difference is 4 - 6 = -2.
  EXPECT_EQ(gStRiep.OrderTotals.Initial, "6");
  EXPECT_EQ(gStRiep.OrderTotals.Produced, "4");
  EXPECT_EQ(gStRiep.OrderTotals.Removed, "2");
  EXPECT_EQ(gStRiep.OrderTotals.Diff, "-2");

  GridData scratch;
  int last = 0;
  // The rows with a negative difference are copied into a 7-column scratch grid, with last
  // pointing at its last filled row, 2.
  ASSERT_TRUE(CopyNegativeOrderRows(order, scratch, last));
  EXPECT_EQ(last, 2);
  EXPECT_EQ(scratch.Cell(2, 1), "1");
  EXPECT_EQ(scratch.ColCount(), 7);

  ui::Scripted().Clear();
  // With no minimum the order grid is rebuilt. The test then expects no negative rows to be
  // copied, and the error message to be shown instead.
  gStRiep.Recount.MinPlans = 0;
  FillSummaryOrderGrid(summary, order, false);
  EXPECT_FALSE(CopyNegativeOrderRows(order, scratch, last));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            std::vector<std::string>{"ERRORE: Non sono state trovate differenze negative"});
}

TEST_F(OrderRecount, DeleteExcludedPlansKeepsTheProducedQuantities) {
  Rows({{{1}, 1}, {{2, 3, 4}, 3}, {{5}, 1}});
  gStRiep.Recount.MinPlans = 2;
  RecountOrderProduction(summary, false);
  // Rows 1 and 3 were starred by the recount. Deleting them moves the group to row 1, renumbered
  // 1, and empties row 2, while nPez5p keeps the 3 from the recount.
  DeleteExcludedPlans(summary);
  EXPECT_EQ(summary.Cell(kSumColTags, 1), "-2--3--4-");
  EXPECT_EQ(summary.Cell(kSumColNum, 1), "1");
  EXPECT_EQ(summary.Cell(kSumColMaterial, 2), "");
  EXPECT_EQ(Item()->nPez5p, 3);
}

// ---- Printing and drawing of the tables

TEST(SummaryLook, NotesListTheScrapsAndRemnantsOfEveryRow) {
  // The grid has 12 columns and 5 rows, with row 0 as the header. The notes list each scrap as
  // "(header) size" and each remnant as "[header] size". The text passed in comes last, and every
  // part ends with "|".
  GridData g(12, 5);
  g.SetCell(kSumColScraps, 0, "Scarti");
  g.SetCell(kSumColRemnants, 0, "Resti");
  g.SetCell(kSumColScraps, 1, "990x600");
  g.SetCell(kSumColRemnants, 2, "3000x895");
  g.SetCell(kSumColText, 1, "3000x1500");
  g.SetCell(kSumColText, 2, "3000x1500");
  g.SetCell(kSumColScraps, 3, "ignorato");  // below the last row with a summary text
  EXPECT_EQ(BuildSummaryPrintNotes(g, "Commessa 4"), "(Scarti) 990x600|[Resti] 3000x895|Commessa 4|");
}

TEST(SummaryLook, PrintColumnsFollowTheTables) {
  // Each table's alignment is a per-column bitset. The summary has no right-aligned column, while
  // the order table puts its numeric columns on the right.
  const TSummaryPrintColumns s = SummaryPrintColumns();
  EXPECT_TRUE(s.left.test(4) && s.left.test(9) && s.left.test(10));
  EXPECT_TRUE(s.centred.test(0) && s.centred.test(3) && s.centred.test(8) && s.centred.test(11) && s.centred.test(40));
  EXPECT_FALSE(s.centred.test(4) || s.right.any());
  const TSummaryPrintColumns o = OrderPrintColumns();
  for (int c : {3, 4, 5, 6, 7, 10, 11}) EXPECT_TRUE(o.right.test(static_cast<size_t>(c))) << c;
  for (int c : {0, 2, 8}) EXPECT_TRUE(o.centred.test(static_cast<size_t>(c))) << c;
  for (int c : {1, 9, 12}) EXPECT_TRUE(o.left.test(static_cast<size_t>(c))) << c;
}

TEST(SummaryLook, CellColoursOfBothTables) {
  // In the order grid, row 2 holds a difference of -1 and row 3 a difference of 1, so rows 2 and 3
  // fall into the missing and surplus cases.
  GridData g(12, 4);
  g.SetCell(kOrdColDiff, 2, "-1");
  g.SetCell(kOrdColDiff, 3, "1");
  // foundCol and foundRow of -1 mean that no cell is marked as found.
  struct Case {
    bool order;
    int col, row, foundCol, foundRow;
    std::uint32_t background, text;
    bool centre, right;
  };
  const Case cases[] = {
      {false, 0, 1, -1, -1, 0xFFFFFF, 0, true, false},         // odd row white
      {false, 0, 2, -1, -1, 0xE3F0F2, 0, true, false},         // even row cream
      {false, 1, 1, -1, -1, 0xF0F0F0, 0, true, false},         // material column darker
      {false, 2, 2, -1, -1, 0xD4E1E3, 0, true, false},         // darker cream
      {false, 3, 1, -1, -1, 0xFFFFFF, 0x800000, true, false},  // size navy
      {false, 4, 1, -1, -1, 0xFFFFFF, 0x800000, false, false},
      {false, 5, 1, -1, -1, 0xFFFFFF, 0x000080, true, false},  // pieces maroon
      {false, 9, 1, -1, -1, 0xFFFFFF, 0x0000FF, false, false}, // summary red
      {false, 7, 1, 7, 1, 0x00F200, 0, true, false},           // the found cell
      {false, 1, 1, 7, 1, 0xA6FFA6, 0, true, false},           // and its row
      {true, 1, 1, -1, -1, 0xFFFFFF, 0, false, false},
      {true, 1, 2, -1, -1, 0xE1E1FF, 0, false, false},         // missing pieces: light red
      {true, 7, 2, -1, -1, 0xD2D2F0, 0x0000FF, false, true},   // darker, red
      {true, 7, 3, -1, -1, 0xFFFFFF - 0x0F0F0F, 0x008000, false, true},
      {true, 1, 4 - 2, 1, 2, 0x00F200, 0, false, false},
      {true, 0, 3, -1, -1, 0xFFFFFF, 0, true, false},
      {true, 3, 1, -1, -1, 0xFFFFFF, 0x800000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + " col " + std::to_string(c.col) + " row " + std::to_string(c.row));
    // The order flag picks the order table's look or the summary table's look, each called with
    // the same grid and found cell.
    const TSummaryCellLook look = c.order ? OrderCellLook(g, c.col, c.row, c.foundCol, c.foundRow)
                                          : SummaryCellLook(g, c.col, c.row, c.foundCol, c.foundRow);
    EXPECT_EQ(look.Background, c.background);
    EXPECT_EQ(look.Text, c.text);
    EXPECT_EQ(look.Centre, c.centre);
    EXPECT_EQ(look.Right, c.right);
  }
}

}  // namespace
}  // namespace talvem
