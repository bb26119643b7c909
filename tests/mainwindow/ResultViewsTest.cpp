#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/ResultFixture.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"

namespace talvem::test {
namespace {

class ResultViews : public ResultSolution {
 protected:
  void SetUp() override {
    ResultSolution::SetUp();
    BuildSolution();
  }
};

const Row kAnta = {"1", "Anta", "LAMINATO", "1", "600", "400", "2.800x2.070", "1", "Truciolare", "bordo"};
const Row kFianco = {"2", "Fianco", "LAMINATO", "1", "700", "500", "2.800x2.070", "1", "Truciolare", ""};
const Row kRipiano = {"3", "Ripiano", "MDF", "1", "900", "300", "2.000x1.000", "2", "Fibra", "ripiano"};

Row With(Row row, std::size_t col, const std::string& text) {
  row[col] = text;
  return row;
}

TEST_F(ResultViews, EveryGroupedViewListsItsNodesInTheOrderTheyWereMade) {
  const Row stock = {"1", "Truciolare", "LAMINATO", "3", "2.800", "2.070", "", "-0-", "", "scaffale A"};
  const struct {
    int view;
    Rows rows;
    std::string totals;
  } cases[] = {
      {kViewRemainingPanels, {stock}, "Totale: 3 Pz      17,388 mq"},
      {kViewProducedPieces,
       {With(With(kAnta, 3, "2"), 7, "-1-"), With(kFianco, 7, "-1-"), With(With(kRipiano, 3, "2"), 7, "-2-")},
       "Totale: 5 Pz      1,370 mq      Bordatura 11,200 m"},
      {kViewUsedPanels,
       {{"1", "Truciolare", "LAMINATO", "1", "2.800", "2.070", "2.800x2.070", "-1-", "Truciolare", "scaffale A"},
        {"2", "Fibra", "MDF", "1", "2.000", "1.000", "2.000x1.000", "-2-", "Fibra", ""}},
       "Totale: 2 Pz      7,796 mq"},
      {kViewUnproducedPieces,
       {{"4", "Cassetto", "MDF", "2", "300", "200", "", "-0-", "", "urgente"}},
       "Totale: 2 Pz      0,120 mq"},
      {kViewScrap,
       {{"0", "", "LAMINATO", "1", "1.200", "95", "2.800x2.070", "-1-", "Truciolare", ""},
        {"0", "", "LAMINATO", "1", "880", "500", "2.800x2.070", "-1-", "Truciolare", ""},
        {"0", "", "MDF", "1", "2.000", "690", "2.000x1.000", "-2-", "Fibra", ""}},
       "Totale: 3 Pz      1,934 mq"},
      {kViewCuts,
       {{"0", "", "LAMINATO", "1", "2.800", "5", "2.800x2.070", "-1-", "Truciolare", ""},
        {"0", "", "LAMINATO", "1", "5", "500", "2.800x2.070", "-1-", "Truciolare", ""},
        {"0", "", "LAMINATO", "1", "5", "300", "2.800x2.070", "-1-", "Truciolare", ""},
        {"0", "", "MDF", "1", "2.000", "5", "2.000x1.000", "-2-", "Fibra", ""},
        {"0", "", "MDF", "1", "5", "600", "2.000x1.000", "-2-", "Fibra", ""}},
       "Totale: 5 Tagli     0,031 mq      6,200 m"},
  };
  for (const auto& c : cases) {
    SwitchResultView(c.view, -1);
    EXPECT_EQ(Shown(), c.rows) << c.view;
    EXPECT_EQ(gSummary.TableTotals, c.totals) << c.view;
    EXPECT_EQ(gMainGrids.StringGrid_RisTot.RowCount(), 30) << c.view;
  }
}

TEST_F(ResultViews, TheNameHeaderFollowsTheView) {
  const GridData& grid = gMainGrids.StringGrid_RisTot;
  // Only the pieces have references; the used panels and bars are stock,
  // listed by their descriptions like the remaining ones.
  const struct {
    bool bar;
    const char* reference;
  } modes[] = {{false, "Riferimento-bordatura"}, {true, "Riferimento-Taglio a 45\xB0"}};
  for (const auto& m : modes) {
    gGlobal.LinearMode = m.bar;
    gGlobal.PanelMode = !m.bar;
    SetGridColumnLayout();
    const std::string headers[] = {"Descrizione", m.reference, "Descrizione", m.reference, "Descrizione",
                                   "Descrizione"};
    for (int view = 0; view < kResultViewCount; ++view) {
      SwitchResultView(view, -1);
      EXPECT_EQ(grid.Cell(1, 0), headers[view]) << m.bar << " " << view;
      EXPECT_EQ(grid.Cell(gColumns.RisColNote, 0), "Note") << m.bar << " " << view;
    }
  }
  gGlobal.LinearMode = false;
  gGlobal.PanelMode = true;
  SetGridColumnLayout();
  gSysParams.EdgeBanding = false;
  SwitchResultView(kViewProducedPieces, -1);
  EXPECT_EQ(grid.Cell(1, 0), "Riferimento");
}

TEST_F(ResultViews, ProducedPiecesUngroupedGroupedAndGroupedPerPanel) {
  gResultViews.GroupRows = false;
  SwitchResultView(kViewProducedPieces, -1);
  EXPECT_EQ(Shown(), (Rows{kAnta, kAnta, kFianco, kRipiano, kRipiano}));

  gResultViews.GroupRows = true;
  gResultViews.GroupPerPanel = true;
  SwitchResultView(-1, -1);
  EXPECT_EQ(Shown(), (Rows{With(kAnta, 3, "2"), kFianco, With(kRipiano, 3, "2")}));
  // Either way the totals count every piece.
  EXPECT_EQ(gSummary.TableTotals, "Totale: 5 Pz      1,370 mq      Bordatura 11,200 m");
}

TEST_F(ResultViews, RemainingPanelsFollowTheStockOrOffcutChoice) {
  const Row stock = {"1", "Truciolare", "LAMINATO", "3", "2.800", "2.070", "", "-0-", "", "scaffale A"};
  const Row offcut = {"1",   "Truciolare {R}", "LAMINATO",   "1", "2.800",
                      "1.560", "2.800x2.070",  "-1-", "Truciolare", "scaffale A"};
  const struct {
    int filter;
    bool group;
    Rows rows;
    std::string totals;
  } cases[] = {
      {kRemainingAll, true, {stock, offcut}, "Totale: 4 Pz      21,756 mq"},
      {kRemainingAll, false, {With(stock, 7, "0"), With(offcut, 7, "1")}, "Totale: 4 Pz      21,756 mq"},
      {kRemainingOffcuts, true, {offcut}, "Totale: 1 Pz      4,368 mq"},
      {kRemainingStock, true, {stock}, "Totale: 3 Pz      17,388 mq"},
  };
  for (const auto& c : cases) {
    gResultViews.RemainingFilter = c.filter;
    gResultViews.GroupRows = c.group;
    SwitchResultView(kViewRemainingPanels, -1);
    EXPECT_EQ(Shown(), c.rows) << c.filter << c.group;
    EXPECT_EQ(gSummary.TableTotals, c.totals) << c.filter << c.group;
  }
}

TEST_F(ResultViews, UsedPanelsShowTheStockSizesWithTheTrims) {
  gSysParams.StockTrimLeft = 10;
  gSysParams.StockTrimRight = 10;
  gSysParams.StockTrimTop = 15;
  gSysParams.StockTrimBottom = 5;
  SwitchResultView(kViewUsedPanels, -1);
  const Rows rows = Shown();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Row(rows[0].begin() + 4, rows[0].begin() + 7), (Row{"2.820", "2.090", "2.800x2.070"}));
  EXPECT_EQ(Row(rows[1].begin() + 4, rows[1].begin() + 7), (Row{"2.020", "1.020", "2.000x1.000"}));
  EXPECT_EQ(gSummary.TableTotals, "Totale: 2 Pz      7,954 mq");
}

TEST_F(ResultViews, NumberedCutsShowTheirOrderAndMarkCutsThroughThePanel) {
  gGlobal.CutSequenceMode = 1;
  gResultViews.GroupRows = false;
  SwitchResultView(kViewCuts, -1);
  EXPECT_TRUE(gMainLook.ResultCutNumbering);
  const GridData& grid = gMainGrids.StringGrid_RisTot;
  EXPECT_EQ(grid.Cell(gColumns.RisColNote, 0), "Ordine");
  EXPECT_EQ(Shown(),
            (Rows{{"0", "Taglio N.1 <<<", "LAMINATO", "1", "2.800", "5", "2.800x2.070", "1", "Truciolare", "1"},
                  {"0", "Taglio N.2", "LAMINATO", "1", "5", "500", "2.800x2.070", "1", "Truciolare", "2"},
                  {"0", "Taglio N.3", "LAMINATO", "1", "5", "300", "2.800x2.070", "1", "Truciolare", "3"},
                  {"0", "Taglio N.1 <<<", "MDF", "1", "2.000", "5", "2.000x1.000", "2", "Fibra", "1"},
                  {"0", "Taglio N.2", "MDF", "1", "5", "600", "2.000x1.000", "2", "Fibra", "2"}}));

  // Grouped, the cuts are not numbered.
  gResultViews.GroupRows = true;
  SwitchResultView(-1, -1);
  EXPECT_FALSE(gMainLook.ResultCutNumbering);
  EXPECT_EQ(grid.Cell(gColumns.RisColNote, 0), "Note");
  EXPECT_EQ(grid.Cell(1, 1), "");

  // Numbering switched on after the run: cuts not numbered yet show no number.
  for (TPlanNode* n = gListe.CutList; n; n = n->Next) n->Colour = 0;
  gResultViews.GroupRows = false;
  SwitchResultView(-1, -1);
  const Rows rows = Shown();
  ASSERT_EQ(rows.size(), 5u);
  for (const Row& r : rows) {
    EXPECT_EQ(r[1].rfind("Taglio", 0), 0u) << r[1];
    EXPECT_EQ(r[1].find("N."), std::string::npos) << r[1];
    EXPECT_EQ(r[static_cast<std::size_t>(gColumns.RisColNote)], "");
  }
}

TEST_F(ResultViews, TheMaterialFilterRestrictsTheViewAndItsTotals) {
  OfferMaterials();
  SwitchResultView(kViewProducedPieces, 2);
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, mdf_);
  EXPECT_EQ(Shown(), (Rows{With(With(kRipiano, 3, "2"), 7, "-2-")}));
  EXPECT_EQ(gSummary.TableTotals, "Totale: 2 Pz      0,540 mq      Bordatura 4,800 m");

  SwitchResultView(kViewScrap, 1);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(gSummary.TableTotals, "Totale: 2 Pz      0,554 mq");

  SwitchResultView(-1, 0);
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, 0);
  EXPECT_EQ(Shown().size(), 3u);
}

TEST_F(ResultViews, AMaterialWithAWeightFactorAddsItsWeightToTheTotals) {
  LoadMaterialsTable({});
  GridData& table = gTabMat.StringGrid1;
  table.SetRowTexts(1, {"1", "MDF", "Fibra", "1", "2.000", "1.000", "", "", "", "KG", "10"});
  gTabMat.MatTableInGrid = true;
  OfferMaterials();
  // Two pieces of 0,9 x 0,3 m at 10 kg per square metre.
  SwitchResultView(kViewProducedPieces, 2);
  EXPECT_EQ(gSummary.TableTotals, "Totale: 2 Pz      0,540 mq   5,40 Kg      Bordatura 4,800 m");
}

TEST_F(ResultViews, EqualPiecesOfSeveralPlansShareOneRowUnlessGroupedPerPanel) {
  // Only an "Anta" on each of three more panels, made in the order of plans
  // 10, 3 and 5: the list then runs 5, 3, 10.
  for (std::int64_t key : {10, 3, 5}) UsedPanel(key, 1, 2800, 2070, lam_);
  FreeNodeList(gListe.PlacedPieceList);
  for (std::int64_t key : {10, 3, 5}) Node(gListe.PlacedPieceList, 600, 400, 1, 1, key, 0, 0, lam_);

  SwitchResultView(kViewProducedPieces, -1);
  EXPECT_EQ(Shown(), (Rows{With(With(kAnta, 3, "3"), 7, "-10-3-5-")}));

  // Per panel and ungrouped the rows are sorted by plan as numbers.
  for (const bool perPanel : {true, false}) {
    gResultViews.GroupRows = perPanel;
    gResultViews.GroupPerPanel = perPanel;
    SwitchResultView(-1, -1);
    EXPECT_EQ(Shown(), (Rows{With(kAnta, 7, "3"), With(kAnta, 7, "5"), With(kAnta, 7, "10")})) << perPanel;
  }
}

// With the extra columns every figure is the row's own: the position of
// what lies on a plan, nothing for a piece never placed or a sheet no plan
// cut (their nodes hold the engines' work values), and nothing for a row of
// pieces in several places. The panel's sizes only where there is a panel.
TEST_F(ResultViews, TheExtraColumnsShowAPositionOnlyWhereTheRowHasOne) {
  gGlobal.ShowExtraColumns = true;
  SetGridColumnLayout();
  const auto& c = gColumns;
  const auto extra = [&c](const Rows& rows) {
    Rows out;
    for (const Row& r : rows)
      out.push_back({r[1], r[static_cast<std::size_t>(c.RisColX)], r[static_cast<std::size_t>(c.RisColY)],
                     r[static_cast<std::size_t>(c.RisColPlacedL)], r[static_cast<std::size_t>(c.RisColPlacedH)]});
    return out;
  };
  // What the engines leave in the nodes they did not place.
  for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) n->X = 1212832, n->Y = 362504, n->PlanKey = 0;
  for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next)
    if (n->PlanKey == 0) n->X = 405216, n->Y = 216;

  for (const bool group : {true, false}) {
    SCOPED_TRACE(group ? "grouped" : "one row a node");
    gResultViews.GroupRows = group;
    SwitchResultView(kViewUnproducedPieces, -1);
    EXPECT_EQ(extra(Shown()), (Rows{{"Cassetto", "", "", "", ""}}));

    gResultViews.RemainingFilter = kRemainingAll;
    SwitchResultView(kViewRemainingPanels, -1);
    Rows remaining = extra(Shown());
    std::sort(remaining.begin(), remaining.end());
    EXPECT_EQ(remaining, (Rows{{"Truciolare", "", "", "", ""}, {"Truciolare {R}", "0", "510", "2.800", "2.070"}}));
  }

  // Grouped, two "Anta" of plan 1 and two "Ripiano" of plan 2 lie in two
  // places each; one row a node, each has its own.
  gResultViews.GroupRows = true;
  SwitchResultView(kViewProducedPieces, -1);
  EXPECT_EQ(extra(Shown()), (Rows{{"Anta", "", "", "2.800", "2.070"},
                                  {"Fianco", "1.210", "0", "2.800", "2.070"},
                                  {"Ripiano", "", "", "2.000", "1.000"}}));
  gResultViews.GroupRows = false;
  SwitchResultView(-1, -1);
  Rows single = extra(Shown());
  std::sort(single.begin(), single.end());
  EXPECT_EQ(single, (Rows{{"Anta", "0", "0", "2.800", "2.070"},
                          {"Anta", "605", "0", "2.800", "2.070"},
                          {"Fianco", "1.210", "0", "2.800", "2.070"},
                          {"Ripiano", "0", "0", "2.000", "1.000"},
                          {"Ripiano", "905", "0", "2.000", "1.000"}}));

  // Equal pieces at the same X and Y of two plans lie in two places: their
  // row names both plans and no position; so do the cuts and the scrap.
  FreeNodeList(gListe.PlacedPieceList);
  FreeNodeList(gListe.CutList);
  FreeNodeList(gListe.ScrapList);
  UsedPanel(3, 1, 2800, 2070, lam_);
  for (std::int64_t key : {1, 3}) {
    Node(gListe.PlacedPieceList, 600, 400, 1, 1, key, 0, 0, lam_);
    Node(gListe.CutList, 2800, 5, 0, 1, key, 0, 400, lam_);
    Node(gListe.ScrapList, 2200, 400, 0, 1, key, 605, 0, lam_);
  }
  gResultViews.GroupRows = true;
  for (const auto& [view, name] : std::vector<std::pair<std::int64_t, std::string>>{
           {kViewProducedPieces, "Anta"}, {kViewCuts, ""}, {kViewScrap, ""}}) {
    SCOPED_TRACE(view);
    SwitchResultView(view, -1);
    const Rows rows = Shown();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][static_cast<std::size_t>(c.RisColPanel)], "-1-3-");
    EXPECT_EQ(rows[0][static_cast<std::size_t>(c.RisColX)] + "|" + rows[0][static_cast<std::size_t>(c.RisColY)], "|");
  }
  // On one plan the row has its position.
  FreeNodeList(gListe.PlacedPieceList);
  Node(gListe.PlacedPieceList, 600, 400, 1, 2, 3, 0, 0, lam_);
  SwitchResultView(kViewProducedPieces, -1);
  EXPECT_EQ(extra(Shown()), (Rows{{"Anta", "0", "0", "2.800", "2.070"}}));
}

TEST_F(ResultViews, ThePlanTableShowsTheShownPlanWithoutTheTotalsGridsSpecials) {
  gOtzVal.ShownPlanKey = 1;
  gResultViews.RemainingFilter = kRemainingStock;
  GridData& grid = gMainGrids.StringGrid_TgRis;
  gSummary.TableTotals = "unchanged";
  FillResultGrid(grid, gListe.FreePanelList, false, kViewRemainingPanels, -1, false, false, true, false, false,
                 false, false);
  // The offcut of plan 1, without the offcut mark; the stock choice of the
  // totals grid does not apply.
  EXPECT_EQ(Filled(grid), (Rows{{"1", "Truciolare", "LAMINATO", "1", "2.800", "1.560", "2.800x2.070", "-1-",
                                 "Truciolare", "scaffale A"}}));
  EXPECT_EQ(gSummary.TableTotals, "unchanged");

  gOtzVal.ShownPlanKey = 2;
  FillResultGrid(grid, gListe.PlacedPieceList, false, kViewProducedPieces, -1, false, false, false, false, false,
                 false, true);
  EXPECT_EQ(Filled(grid), (Rows{kRipiano, kRipiano}));

  // The tab's own entry: the used panels of every plan, with the trims, and
  // the totals grid left alone.
  gSysParams.StockTrimLeft = 10;
  GridData& totals = gMainGrids.StringGrid_RisTot;
  totals.SetCell(1, 1, "kept");
  FillPlanTableGrid(kViewUsedPanels, true, true);
  const Rows rows = Filled(grid);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][4], "2.810");
  EXPECT_EQ(rows[1][4], "2.010");
  EXPECT_EQ(totals.Cell(1, 1), "kept");
  EXPECT_EQ(gSummary.TableTotals, "unchanged");
}

// A run stopped before its engines leaves each piece that may turn beside its
// turned twin: the pieces not produced are the order rows, each once, with
// its own code and its sizes as ordered, grouped or not.
TEST_F(ResultViews, APieceNotProducedIsItsOrderRowOnceAlsoWhenItMayTurn) {
  auto& l = gListe;
  Node(l.OrderPieceList, 200, 300, -4, 2, 0, 0, 0, mdf_);  // "Cassetto" turned, beside the row
  AddItemRecord(l.PieceItemList, "Zoccolo", "MDF", "S", "", "", 155, 805, 3, 3, 5);
  Node(l.OrderPieceList, 150, 800, -5, 3, 0, 0, 0, mdf_);  // "Zoccolo" turned, alone
  for (const bool group : {true, false}) {
    SCOPED_TRACE(group ? "grouped" : "one row a node");
    gResultViews.GroupRows = group;
    SwitchResultView(kViewUnproducedPieces, -1);
    Rows rows = Shown();
    std::sort(rows.begin(), rows.end());
    const std::string plan = group ? "-0-" : "0";
    EXPECT_EQ(rows, Rows({{"4", "Cassetto", "MDF", "2", "300", "200", "", plan, "", "urgente"},
                          {"5", "Zoccolo", "MDF", "3", "800", "150", "", plan, "", ""}}));
    EXPECT_EQ(gSummary.TableTotals, "Totale: 5 Pz      0,480 mq");
  }
}

TEST_F(ResultViews, AnEmptyListGivesThirtyEmptyRowsAndZeroTotals) {
  FreeNodeList(gListe.OrderPieceList);
  GridData& grid = gMainGrids.StringGrid_RisTot;
  grid.SetRowCount(200);
  grid.SetCell(1, 150, "old");
  SwitchResultView(kViewUnproducedPieces, -1);
  EXPECT_EQ(grid.RowCount(), 30);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(gSummary.TableTotals, "Totale: 0 Pz      0 mq");
}

// The order rows the run could not cut (a size of 0 shows blank) follow the
// pieces not produced, and their pieces count in the totals line.
TEST_F(ResultViews, OrderRowsWithoutASizeCountInTheTotalsOfThePiecesNotProduced) {
  const auto& c = gColumns;
  std::vector<std::string> row(static_cast<std::size_t>(c.OrdColCount));
  row[0] = "7", row[1] = "Vuoto", row[2] = "MDF", row[3] = "2", row[4] = "400";
  gOtzDriver.UnreadableOrderRows = {row};
  row[0] = "8", row[1] = "Illeggibile", row[3] = "due";
  gOtzDriver.UnreadableOrderRows.push_back(row);
  SwitchResultView(kViewUnproducedPieces, -1);
  const Rows shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1][1], "Vuoto");
  EXPECT_EQ(shown[2][1], "Illeggibile");
  EXPECT_EQ(gSummary.TableTotals, "Totale: 4 Pz      0,120 mq");
}

// A large job ungrouped (as the labels of the produced pieces take it): a
// row for every node, the first made as well as the last, and the rows add
// up to the totals.
TEST_F(ResultViews, TheGridHoldsARowForEveryNodeOfALargeJob) {
  FreeNodeList(gListe.ScrapList);
  for (int i = 0; i < 16584; ++i) Node(gListe.ScrapList, 100, 10, 0, 1, 2, 0, i, mdf_);
  gResultViews.GroupRows = false;
  SwitchResultView(kViewScrap, -1);
  const GridData& grid = gMainGrids.StringGrid_RisTot;
  EXPECT_EQ(grid.RowCount(), 16585);
  std::int64_t pieces = 0;
  for (int r = 1; r < grid.RowCount(); ++r) pieces += std::stoll(grid.Cell(3, r));
  EXPECT_EQ(pieces, 16584);
  EXPECT_EQ(grid.Cell(2, 16584), "MDF");
  EXPECT_EQ(gSummary.TableTotals, "Totale: 16.584 Pz      16,584 mq");
}

TEST_F(ResultViews, InBarModeTheCutsViewListsOnlyTheCrossCuts) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetGridColumnLayout();
  FreeNodeList(gListe.CutList);
  Node(gListe.CutList, 5, 95, 0, 1, 1, 3000, 0, lam_);     // across the bar
  Node(gListe.CutList, 3000, 5, 0, 1, 1, 0, 45, lam_);     // along it
  // Across the bar's last 2, less than a blade: the cut that frees the last
  // piece takes them, and is counted among the waste.
  Node(gListe.CutList, 2, 95, 0, 1, 1, 2798, 0, lam_);
  SwitchResultView(kViewCuts, -1);
  EXPECT_EQ(Shown(), (Rows{{"0", "", "LAMINATO", "1", "5", "2.800", "-1-", "Truciolare", ""},
                           {"0", "", "LAMINATO", "1", "2", "2.800", "-1-", "Truciolare", ""}}));
  EXPECT_EQ(gSummary.TableTotals, "Totale: 2 Tagli     ");
}

TEST_F(ResultViews, StockOfMaterialsNoPlanUsedIsAppendedWithTheStockGridsTotals) {
  GridData& stock = gMainGrids.StringGrid_pan;
  stock.SetSize(gColumns.PanColCount, 5);
  stock.SetRowTexts(1, {"1", "Compensato", "COMPENSATO", "2", "2.500", "1.250"});
  stock.SetRowTexts(2, {"2", "Truciolare", "LAMINATO", "4", "2.800", "2.070"});
  SwitchResultView(kViewRemainingPanels, -1);
  const Rows rows = Shown();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][2], "COMPENSATO");
  EXPECT_EQ(rows[1][gColumns.PanColCount - 1], "-m-");
  // Totalled as a stock grid: 3 x 2,8 x 2,07 + 2 x 2,5 x 1,25 square metres.
  EXPECT_EQ(gSummary.TableTotals, "Totale: 5 Pz      23,638 mq");

  // Not for the offcuts alone, nor under a material filter.
  for (const auto& [filter, item] : {std::pair{kRemainingOffcuts, -1}, std::pair{kRemainingStock, 1}}) {
    OfferMaterials();
    gResultViews.RemainingFilter = filter;
    SwitchResultView(kViewRemainingPanels, item);
    EXPECT_EQ(Shown().size(), 1u) << filter;
  }
}

TEST_F(ResultViews, SwitchingTheViewSetsItsCommandsHintsAndChoices) {
  auto& rv = gResultViews;
  SwitchResultView(kViewRemainingPanels, -1);
  EXPECT_EQ(gGlinou.LastResultView, 0);
  EXPECT_TRUE(rv.RemainingFilterVisible);
  EXPECT_FALSE(rv.GroupPerPanelVisible);
  EXPECT_TRUE(rv.Commands.SaveTableEnabled);
  EXPECT_TRUE(rv.Commands.LoadRemainingVisible);
  EXPECT_TRUE(rv.Commands.ReturnToInputVisible);
  EXPECT_EQ(rv.Commands.ReturnToInputHint, "Riporta i Pannelli rimanenti nella tabella dei Pannelli");
  EXPECT_EQ(rv.Commands.ReturnToInputCaption, "Riporta nella tabella dei Pannelli");
  EXPECT_EQ(rv.TableTitle, "Pannelli Rimanenti");
  EXPECT_EQ(rv.Commands.SaveTableHint, "Salva la tabella \"Pannelli Rimanenti\"");
  EXPECT_EQ(rv.Commands.PrintTableHint, "Stampa la tabella \"Pannelli Rimanenti\"");
  EXPECT_EQ(rv.Commands.PrintTableSummaryHint, "Stampa la tabella \"Pannelli Rimanenti\" con il riepilogo");
  EXPECT_EQ(rv.Commands.ExportCaption, "Esporta: \"Pannelli Rimanenti\"");

  // 7 is view 1 again.
  SwitchResultView(7, -1);
  EXPECT_EQ(rv.RadioGroup2Index, 1);
  EXPECT_FALSE(rv.RemainingFilterVisible);
  EXPECT_TRUE(rv.GroupPerPanelVisible);
  EXPECT_FALSE(rv.Commands.ReturnToInputVisible);
  rv.GroupRows = false;
  SwitchResultView(-1, -1);
  EXPECT_EQ(rv.RadioGroup2Index, 1);
  EXPECT_FALSE(rv.GroupPerPanelVisible);

  SwitchResultView(kViewUnproducedPieces, -1);
  EXPECT_TRUE(rv.Commands.LoadUnproducedVisible);
  EXPECT_TRUE(rv.Commands.ReturnToInputVisible);
  EXPECT_EQ(rv.Commands.ReturnToInputHint, "Riporta i pezzi non prodotti nella commessa");
  EXPECT_EQ(rv.Commands.ReturnToInputCaption, "Riporta i pezzi nella commessa");

  SwitchResultView(kViewCuts, -1);
  EXPECT_FALSE(rv.Commands.SaveTableEnabled);

  // Nothing left to load or return.
  FreeNodeList(gListe.OrderPieceList);
  SwitchResultView(kViewUnproducedPieces, -1);
  EXPECT_FALSE(rv.Commands.LoadUnproducedVisible);
  EXPECT_FALSE(rv.Commands.ReturnToInputVisible);
}

TEST_F(ResultViews, TheWindowIsToldAfterEverySwitch) {
  int views = 0, totals = 0, fitted = 0;
  gResultViews.ViewChanged = [&] { ++views; };
  gResultViews.TotalsChanged = [&] { ++totals; };
  gResultViews.FitGridColumns = [&](GridData&) { ++fitted; };
  SwitchResultView(kViewScrap, -1);
  EXPECT_EQ(views, 1);
  EXPECT_EQ(totals, 1);
  EXPECT_EQ(fitted, 1);
  // Column widths the user fixed stay.
  gMainGrids.StringGrid_RisTot.HelpContext = 1;
  SwitchResultView(-1, -1);
  EXPECT_EQ(fitted, 1);
}

}  // namespace
}  // namespace talvem::test
