#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/ResultFixture.h"
#include "mainwindow/Tg_pgm_CmdOtz.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "platform/base/Ui.h"

namespace talvem::test {
namespace {

// The figures of the box " Riepilogo ": used stock, pieces, offcuts, scrap,
// cuts, total waste and efficiency.
struct Box {
  std::string Label4, Label5, Label8, Label14, Label15, Label17, Label18, Label17t, Label18t, Label11, Label12,
      Label9;
  friend bool operator==(const Box&, const Box&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.Label4 << " | " << b.Label5 << " | " << b.Label8 << " | " << b.Label14 << " " << b.Label15
              << " | " << b.Label17 << " " << b.Label18 << " | " << b.Label17t << " " << b.Label18t << " | "
              << b.Label11 << " " << b.Label12 << " | " << b.Label9;
  }
};

Box ShownBox() {
  const auto& s = gSummary;
  return {gTotalsTexts.UsedStockCountCaption,
          s.UsedStock, s.PiecesQty, s.RemnantsA, s.RemnantsB, s.ScrapA, s.ScrapB, s.CutsA, s.CutsB, s.TotalA,
          s.TotalB, s.PiecesArea};
}

// Both plans: 7,796 mq used, 1,370 mq of pieces (17,57 %); offcut 4,368 mq
// (56,03 %), scrap 1,934 mq (24,81 %), cuts 0,031 mq (0,40 %). The solution
// made by hand does not cover its sheets, so the pieces' share is not 100
// less the waste.
const Box kAllPlans = {"Pannelli utilizzati (2)", "7,796 mq", "1,370 mq", "4,368 mq", "56,03%", "1,934 mq",
                       "24,81%", "0,031 mq", "0,40%", "6,333 mq", "81,24%", "17,57%"};
// Plan 1 alone: 5,796 mq used, 0,830 mq of pieces (14,32 %); offcut 75,36 %,
// scrap 0,554 mq (9,56 %), cuts 0,018 mq (0,31 %).
const Box kPlanOne = {"Pannelli utilizzati (1)", "5,796 mq", "0,830 mq", "4,368 mq", "75,36%", "0,554 mq",
                      "9,56%", "0,018 mq", "0,31%", "4,940 mq", "85,23%", "14,32%"};

class ResultTotals : public ResultSolution {
 protected:
  void SetUp() override {
    ResultSolution::SetUp();
    BuildSolution();
  }
  // A third plan, the newest of LAMINATO, with one "Anta".
  void AddThirdPlan() {
    UsedPanel(3, 1, 2800, 2070, lam_);
    Node(gListe.PlacedPieceList, 600, 400, 1, 1, 3, 0, 0, lam_);
  }
};

TEST_F(ResultTotals, TheBoxShowsTheWholeSolution) {
  int told = 0;
  gResultViews.TotalsChanged = [&] { ++told; };
  ShowOtzTotals(false);
  EXPECT_EQ(ShownBox(), kAllPlans);
  const auto& t = gTotalsTexts;
  // The one-line totals of the plan printout follow.
  EXPECT_EQ(t.PlanPrintTotalsText.rfind(
                "Totali: Tagli 0,031 mq 0,40%;   Resti 4,368 mq 56,03%;   Sfridi 1,934 mq 24,81%;   Totale 81,24%;   ", 0),
            0u)
      << t.PlanPrintTotalsText;
  EXPECT_DOUBLE_EQ(t.LastScrapPercent, 24.81);
  EXPECT_EQ(t.LastRemnantArea, 4368000);
  EXPECT_TRUE(gSummary.NoLastVisible);
  EXPECT_EQ(told, 1);
}

TEST_F(ResultTotals, SharesOfTheProducedPiecesLeaveTheEfficiencyEmpty) {
  gTotalsTexts.PppChecked = true;
  ShowOtzTotals(false);
  Box expected = kAllPlans;
  expected.Label15 = "318,83%";
  expected.Label18 = "141,17%";
  expected.Label18t = "2,26%";
  expected.Label12 = "462,26%";
  expected.Label9 = "";
  EXPECT_EQ(ShownBox(), expected);
}

TEST_F(ResultTotals, TheMaterialFilterKeepsOnlyItsPlans) {
  OfferMaterials();
  SetResultMaterialFilter(2);
  ShowOtzTotals(false);
  EXPECT_EQ(ShownBox(), (Box{"Pannelli utilizzati (1)", "2,000 mq", "0,540 mq", "0 mq", "0%", "1,380 mq", "69%",
                             "0,013 mq", "0,65%", "1,393 mq", "69,65%", "27%"}));
  SetResultMaterialFilter(1);
  ShowOtzTotals(false);
  EXPECT_EQ(ShownBox(), kPlanOne);
}

TEST_F(ResultTotals, LeavingOutTheLastPanelDropsTheNewestPlanOfEachMaterial) {
  AddThirdPlan();
  ShowOtzTotals(true);
  // Plan 3 is the newest of LAMINATO, plan 2 the only one of MDF; the count
  // says so, and so does the line of the printed summary.
  Box expected = kPlanOne;
  expected.Label4 = "Pannelli utilizzati (1, tranne l'ultimo di ogni materiale)";
  EXPECT_EQ(ShownBox(), expected);
  EXPECT_TRUE(gSummary.NoLastVisible);
  EXPECT_EQ(gSummary.PlansLeftOut, 2);
  EXPECT_EQ(gTotalsTexts.PlanPrintUsedText,
            "Pannelli utilizzati: 1   -   5,796 mq   (tranne l'ultimo di ogni materiale)");

  // Of one material only its newest plan.
  OfferMaterials();
  SetResultMaterialFilter(1);
  ShowOtzTotals(true);
  expected.Label4 = "Pannelli utilizzati (1, tranne l'ultimo)";
  EXPECT_EQ(ShownBox(), expected);
  EXPECT_EQ(gTotalsTexts.PlanPrintUsedText, "Pannelli utilizzati: 1   -   5,796 mq   (tranne l'ultimo)");

  // Every plan counted: nothing said.
  SetResultMaterialFilter(0);
  ShowOtzTotals(false);
  EXPECT_EQ(gTotalsTexts.UsedStockCountCaption, "Pannelli utilizzati (3)");
  EXPECT_EQ(gSummary.PlansLeftOut, 0);
  EXPECT_EQ(gTotalsTexts.PlanPrintUsedText, "Pannelli utilizzati: 3   -   13,592 mq");
}

TEST_F(ResultTotals, WithOnePlanTheLastPanelIsNeverLeftOut) {
  FreeNodeList(gListe.UsedPanelList);
  gOtzVal.PlanCount = 0;
  UsedPanel(1, 1, 2800, 2070, lam_);
  ShowOtzTotals(true);
  EXPECT_EQ(ShownBox(), kPlanOne);
  EXPECT_FALSE(gSummary.NoLastVisible);
}

TEST_F(ResultTotals, WithoutTheLastOffcutTheLargestOffcutCountsAsUnusedStock) {
  // A second offcut on plan 1, 1000 x 1000: the larger one (2800 x 1560) is
  // taken off the offcuts and off the stock used.
  Node(gListe.FreePanelList, 1000, 1000, 1, 1, 1, 0, 0, lam_);
  gSysParams.LastRemnantMinW = 1000;
  gSysParams.LastRemnantMinH = 1000;
  gTotalsTexts.NoRstVisible = true;
  gTotalsTexts.NoRstChecked = true;
  ShowOtzTotals(false);
  EXPECT_EQ(gSummary.RemnantsA, "1,000 mq");
  EXPECT_EQ(gSummary.UsedStock, "3,428 mq");
  // The count and the printed line say why the stock used is less than its sheets.
  EXPECT_EQ(gTotalsTexts.UsedStockCountCaption, "Pannelli utilizzati (2, tranne l'ultimo resto)");
  EXPECT_EQ(gTotalsTexts.PlanPrintUsedText, "Pannelli utilizzati: 2   -   3,428 mq   (tranne l'ultimo resto)");

  // An offcut below the limits stays.
  gSysParams.LastRemnantMinH = 1600;
  ShowOtzTotals(false);
  EXPECT_EQ(gSummary.RemnantsA, "5,368 mq");
  EXPECT_EQ(gSummary.UsedStock, "7,796 mq");
  EXPECT_EQ(gTotalsTexts.UsedStockCountCaption, "Pannelli utilizzati (2)");
}

using Areas = std::vector<std::int64_t>;
Areas AreasOf(const TSolutionTotals& t) {
  return {t.UsedArea, t.RemnantArea, t.ScrapArea, t.PieceArea, t.CutArea, t.PlanCount};
}

TEST_F(ResultTotals, ScoringRatesTheLastPlanLeftOutByItsLargestOffcut) {
  // Both plans are the newest of their material; plan 1, walked last, has an
  // offcut of 4,368 of 4,922 mq of waste, and is higher than that offcut.
  TSolutionTotals t = ComputeSolutionTotals(true, false);
  EXPECT_EQ(AreasOf(t), (Areas{0, 0, 0, 0, 0, 0}));
  EXPECT_NEAR(t.LastPlanRating, 88.7444 * 0.6, 1e-3);

  // With a material in several stock rows the offcut's share of the panel
  // (75,3623 %) weighs half.
  gOtzDriver.StockMaterialRepeated = true;
  t = ComputeSolutionTotals(true, false);
  EXPECT_NEAR(t.LastPlanRating, (75.3623 + 88.7444) / 2 * 0.6, 1e-3);

  // Nothing left out: no pieces counted in scoring mode.
  t = ComputeSolutionTotals(false, false);
  EXPECT_EQ(AreasOf(t), (Areas{7796000, 4368000, 1934000, 0, 31000, 2}));
  EXPECT_EQ(AreasOf(ComputeSolutionTotals(false, true)), (Areas{7796000, 4368000, 1934000, 1370000, 31000, 2}));
}

TEST_F(ResultTotals, ThePercentTextRoundsToTwoDecimals) {
  const struct {
    std::int64_t part, whole;
    double value;
    const char* text;
  } cases[] = {{1, 3, 33.33, "33,33%"}, {1, 2, 50, "50%"}, {5, 0, 0, "0%"}, {2, 1000, 0.2, "0,20%"}};
  for (const auto& c : cases) {
    double value = -1;
    const std::string text = ComputePercentText(value, c.part, c.whole);
    EXPECT_DOUBLE_EQ(value, c.value) << c.part << "/" << c.whole;
    EXPECT_EQ(text, c.text) << c.part << "/" << c.whole;
  }
}

std::string Line(const std::string& caption, const std::string& area, const std::string& percent) {
  return caption + std::string(24 - caption.size(), ' ') + std::string(12 - area.size(), ' ') + area +
         std::string(9 - percent.size(), ' ') + percent + "|";
}

TEST_F(ResultTotals, TheSummaryTextCountsEveryPlanAsPercentOfTheStockUsed) {
  // Neither option of the box changes it.
  gTotalsTexts.PppChecked = true;
  gSummary.NoLastChecked = true;
  const std::string expected = "|" + Line("Tagli", "0,031 mq", "0,40%") + Line("Resti utilizzabili", "4,368 mq", "56,03%") +
                               Line("Sfridi", "1,934 mq", "24,81%") + Line("", "____________", "_________") +
                               Line("Totale scarti", "6,333 mq", "81,24%") +
                               Line("Pezzi prodotti", "1,370 mq", "17,57%") +
                               Line("Pannelli utilizzati (2)", "7,796 mq", "");
  EXPECT_EQ(BuildResultSummaryText(), expected);
}

// A week of bars: three of 6000 and one of 6500, head and tail trims of 10;
// each bar (net 5980, 6480) has two pieces, two cuts of 5 and its scrap.
// Pieces 21,740 m, cuts 0,040 m, scrap 2,640 m, trims 0,080 m: 24,500 m.
TEST_F(ResultTotals, TheTrimsAreWasteAndTheLinesAddUpToWhatWasUsed) {
  FreeSolutionLists(true);
  gOtzVal.PlanCount = 0;
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  gSysParams.StockTrimLeft = gSysParams.StockTrimRight = 10;
  gSysParams.StockTrimTop = gSysParams.StockTrimBottom = 0;
  SetGridColumnLayout();
  SetPanelWords();
  const std::int64_t pvc = GetMaterialId("PVC");
  AddItemRecord(gListe.PanelItemList, "Profilo", "PVC", "", "", "", 1005, 5985, 3, 3, 1);
  AddItemRecord(gListe.PanelItemList, "Profilo lungo", "PVC", "", "", "", 1005, 6485, 1, 1, 2);
  const struct {
    std::int64_t item;
    TDim net, piece, scrap;
  } bars[] = {{1, 5980, 2700, 570}, {1, 5980, 2700, 570}, {1, 5980, 2700, 570}, {2, 6480, 2770, 930}};
  std::int64_t key = 0;
  for (const auto& b : bars) {
    UsedPanel(++key, b.item, b.net, 1000, pvc);
    Node(gListe.PlacedPieceList, b.piece, 1000, 1, 1, key, 0, 0, pvc);
    Node(gListe.PlacedPieceList, b.piece, 1000, 1, 1, key, b.piece + 5, 0, pvc);
    Node(gListe.CutList, 5, 1000, 0, 1, key, b.piece, 0, pvc);
    Node(gListe.CutList, 5, 1000, 0, 1, key, 2 * b.piece + 5, 0, pvc);
    Node(gListe.ScrapList, b.scrap, 1000, 0, 1, key, 2 * b.piece + 10, 0, pvc);
  }

  ShowOtzTotals(false);
  const auto& s = gSummary;
  EXPECT_EQ(ShownBox(), (Box{"Profili utilizzati (4)", "24,500 m", "21,740 m", "0 m", "0%", "2,640 m", "10,78%",
                             "0,040 m", "0,16%", "2,760 m", "11,27%", "88,73%"}));
  EXPECT_TRUE(s.TrimsVisible);
  EXPECT_EQ(s.TrimsA, "0,080 m");
  EXPECT_EQ(s.TrimsB, "0,33%");
  EXPECT_EQ(gTotalsTexts.PlanPrintTotalsText.rfind(
                "Totali: Tagli 0,040 m 0,16%;   Resti 0 m 0%;   Sfridi 2,640 m 10,78%;   Rifili 0,080 m 0,33%;   "
                "Totale 11,27%;   ",
                0),
            0u)
      << gTotalsTexts.PlanPrintTotalsText;
  GridData grid(3, 1);
  FillSummaryGrid(grid);
  bool trimsRow = false;
  for (int r = 0; r < grid.RowCount(); ++r)
    trimsRow = trimsRow || grid.RowTexts(r) == Row{"Rifili", "0,080 m", "0,33%"};
  EXPECT_TRUE(trimsRow);
  EXPECT_NE(BuildSummaryNotes().find("|Rifili" + std::string(29, ' ') + "0,080 m    0,33%|"), std::string::npos)
      << BuildSummaryNotes();

  const std::string expected = "|" + Line("Tagli", "0,040 m", "0,16%") + Line("Resti utilizzabili", "0 m", "0%") +
                               Line("Sfridi", "2,640 m", "10,78%") + Line("Rifili", "0,080 m", "0,33%") +
                               Line("", "____________", "_________") + Line("Totale scarti", "2,760 m", "11,27%") +
                               Line("Pezzi prodotti", "21,740 m", "88,73%") +
                               Line("Profili utilizzati (4)", "24,500 m", "");
  EXPECT_EQ(BuildResultSummaryText(), expected);
}

// One sheet 1000 x 1000 whose parts, each rounded to the last digit shown,
// would read 0,601 + 0,100 + 0,150 + 0,150 = 1,001 mq of a sheet of 1,000:
// pieces 600 600, cut 100 200, offcut 149 600, scrap 149 600 square mm. The
// waste is shown so that the figures add up: the offcut (the first of the two
// that lose most by rounding down) keeps 0,150, the scrap shows 0,149. The
// percentages are those of the exact areas.
TEST_F(ResultTotals, TheFiguresShownAddUpToTheStockUsed) {
  FreeSolutionLists(true);
  gOtzVal.PlanCount = 0;
  const std::int64_t mat = GetMaterialId("MDF");
  UsedPanel(1, 1, 1000, 1000, mat);
  Node(gListe.PlacedPieceList, 858, 700, 1, 1, 1, 0, 0, mat);
  Node(gListe.CutList, 501, 200, 0, 1, 1, 0, 700, mat);
  Node(gListe.FreePanelList, 748, 200, 1, 1, 1, 0, 800, mat);
  Node(gListe.ScrapList, 748, 200, 0, 1, 1, 0, 800, mat);
  ShowOtzTotals(false);
  EXPECT_EQ(ShownBox(), (Box{"Pannelli utilizzati (1)", "1,000 mq", "0,601 mq", "0,150 mq", "14,96%", "0,149 mq",
                             "14,96%", "0,100 mq", "10,02%", "0,399 mq", "39,94%", "60,06%"}));
  const std::string summary = BuildResultSummaryText();
  EXPECT_NE(summary.find(Line("Sfridi", "0,149 mq", "14,96%")), std::string::npos) << summary;
  EXPECT_NE(summary.find(Line("Totale scarti", "0,399 mq", "39,94%")), std::string::npos) << summary;
}

// Three sheets of 3 050 x 1 830 in tenths of a millimetre: 16,7445 mq used,
// an exact half of the last digit, shown 16,745. On each a piece 3 050 x
// 1 551 (14,19165 mq in all, shown 14,192) and a cut 3 050 x 3 (0,02745);
// on the first an offcut 1 100 x 276 (0,3036) and scrap 1 950 x 276, on the
// others scrap 3 050 x 276 (2,2218 in all). The waste shows the 2,553 mq the
// pieces leave of 16,745, the offcut 0,304; the shares make 100 % between
// them (84,7541 % of pieces shows 84,76, with 15,24 % of waste).
TEST_F(ResultTotals, AnOddNumberOfSheetsAddsUpToTheFigureOfTheStockUsed) {
  FreeSolutionLists(true);
  gOtzVal.PlanCount = 0;
  SetDecimals(1);
  const std::int64_t mat = GetMaterialId("MDF");
  for (std::int64_t key = 1; key <= 3; ++key) {
    UsedPanel(key, 1, 30500, 18300, mat);
    Node(gListe.PlacedPieceList, 30500, 15510, 1, 1, key, 0, 0, mat);
    Node(gListe.CutList, 30500, 30, 0, 1, key, 0, 15510, mat);
    if (key == 1) {
      Node(gListe.FreePanelList, 11000, 2760, 1, 1, key, 0, 15540, mat);
      Node(gListe.ScrapList, 19500, 2760, 0, 1, key, 11000, 15540, mat);
    } else {
      Node(gListe.ScrapList, 30500, 2760, 0, 1, key, 0, 15540, mat);
    }
  }
  ShowOtzTotals(false);
  EXPECT_EQ(ShownBox(), (Box{"Pannelli utilizzati (3)", "16,745 mq", "14,192 mq", "0,304 mq", "1,81%", "2,222 mq",
                             "13,27%", "0,027 mq", "0,16%", "2,553 mq", "15,24%", "84,76%"}));
  const std::string summary = BuildResultSummaryText();
  EXPECT_NE(summary.find(Line("Resti utilizzabili", "0,304 mq", "1,81%")), std::string::npos) << summary;
  EXPECT_NE(summary.find(Line("Totale scarti", "2,553 mq", "15,24%")), std::string::npos) << summary;
  EXPECT_NE(summary.find(Line("Pezzi prodotti", "14,192 mq", "84,76%")), std::string::npos) << summary;
  EXPECT_NE(summary.find(Line("Pannelli utilizzati (3)", "16,745 mq", "")), std::string::npos) << summary;
}

TEST_F(ResultTotals, TheMaterialFilterNeedsAMaterialItemOfAVisibleGroup) {
  OfferMaterials();
  const struct {
    std::int64_t item;
    bool lam, mdf;
  } cases[] = {{1, true, false}, {2, false, true}, {0, false, false}, {3, false, false}, {-1, false, false}};
  for (const auto& c : cases) {
    SetResultMaterialFilter(c.item);
    EXPECT_EQ(gOtzVal.ResultMaterialFilter, c.lam ? lam_ : c.mdf ? mdf_ : 0) << c.item;
  }
  gResultViews.MaterialItemsVisible = false;
  SetResultMaterialFilter(2);
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, 0);

  gResultViews.MaterialItems = {kAllMaterialsItem, "MDF -> Fibra"};
  gResultViews.MaterialItemsVisible = true;
  SetResultMaterialFilter(1);
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, 0);
}

TEST_F(ResultTotals, ThePreviousResultShowsOnlyForAllMaterials) {
  OfferMaterials();
  SetPreviousResultText("81,24%");
  EXPECT_EQ(gTotalsTexts.Label12_Prec, "(81,24%)");

  gResultViews.MaterialItemIndex = 1;
  UpdatePreviousResultLabel();
  EXPECT_EQ(gTotalsTexts.Label12_Prec, "");

  gResultViews.MaterialItemIndex = 0;
  gResultViews.MaterialItemsVisible = false;
  UpdatePreviousResultLabel();
  EXPECT_EQ(gTotalsTexts.Label12_Prec, "");

  gResultViews.MaterialItemsVisible = true;
  SetPreviousResultText(" ");
  EXPECT_EQ(gTotalsTexts.Label12_Prec, "");
}

TEST_F(ResultTotals, ResultsAreShownAndIdleOnlyOutsideARunOnTheTotaliTab) {
  auto& rv = gResultViews;
  rv.ResultsShown = true;
  rv.TotaliTabVisible = true;
  EXPECT_TRUE(ResultsShownAndIdle());
  rv.OtzButtonEnabled = false;
  EXPECT_FALSE(ResultsShownAndIdle());
  rv.OtzButtonEnabled = true;
  rv.TotaliTabVisible = false;
  EXPECT_FALSE(ResultsShownAndIdle());
}

// --- Remaining panels back into the materials table

class RemnantsToTable : public ResultTotals {
 protected:
  void SetUp() override {
    ResultTotals::SetUp();
    LoadMaterialsTable({});
    GridData& table = gTabMat.StringGrid1;
    table.SetRowCount(10);
    // The stock of the solution was taken from these rows.
    table.SetRowTexts(1, {"1", "LAMINATO", "Truciolare", "4", "2.800", "2.070", "12,50", "S", "", "", "",
                          "scaffale A", "1", "", ""});
    table.SetRowTexts(2, {"2", "MDF", "Fibra", "1", "2.000", "1.000", "8,00", "", "", "KG", "10", "", "", "", ""});
    table.SetRowTexts(3, {"3", "COMPENSATO", "Compensato", "2", "2.500", "1.250", "", "", "", "", "", "", "", "",
                          ""});
    SaveMaterialsTable();
    ui::Scripted().Clear();
  }
  // Material, description, quantity and sizes of the rows of the table file
  // (a quantity 0 reads back empty).
  static Rows TableRows() {
    LoadMaterialsTable({});
    Rows rows;
    const GridData& table = gTabMat.StringGrid1;
    for (int r = 1; r <= GetGridLastFilledRow(table, 1); ++r) {
      const Row cells = table.RowTexts(r);
      rows.push_back(Row(cells.begin() + 1, cells.begin() + 6));
    }
    return rows;
  }
  static std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
};

TEST_F(RemnantsToTable, TheStockLeftAndTheMaterialsUsedUpAreWrittenBack) {
  gGlinou.StockTableUpdate = 1;
  UpdateRemnantsInMaterialsTable();
  // The three untouched LAMINATO panels; MDF used up; COMPENSATO untouched.
  EXPECT_EQ(TableRows(), (Rows{{"LAMINATO", "Truciolare", "3", "2.800", "2.070"},
                               {"MDF", "Fibra", "0", "2.000", "1.000"},
                               {"COMPENSATO", "Compensato", "2", "2.500", "1.250"}}));
  // The other data of each material stay.
  EXPECT_EQ(gTabMat.StringGrid1.Cell(6, 1), "12,50");
  EXPECT_EQ(gTabMat.StringGrid1.Cell(9, 2), "KG");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Le rimanenze sono state riportate nella Tabella dei Materiali (3)"}));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kConfirm).empty());
}

TEST_F(RemnantsToTable, WithTheOffcutsAsStockTheOffcutsGoBackToo) {
  gGlinou.StockTableUpdate = 3;
  gGlobal.RemnantsToMaterials = true;
  UpdateRemnantsInMaterialsTable();
  EXPECT_EQ(TableRows(), (Rows{{"LAMINATO", "Truciolare", "3", "2.800", "2.070"},
                               {"LAMINATO", "Truciolare {R}", "1", "2.800", "1.560"},
                               {"MDF", "Fibra", "0", "2.000", "1.000"},
                               {"COMPENSATO", "Compensato", "2", "2.500", "1.250"}}));
  // Written in silence in the automatic mode.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RemnantsToTable, AskedFirstWhenSetToConfirm) {
  gGlinou.StockTableUpdate = 2;
  ui::Scripted().QueueAnswer(ui::kCancel);
  UpdateRemnantsInMaterialsTable();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm),
            (std::vector<std::string>{"Confermi il riporto delle rimanenze nella Tabella dei Materiali?"}));
  EXPECT_EQ(TableRows()[0], (Row{"LAMINATO", "Truciolare", "4", "2.800", "2.070"}));
  EXPECT_TRUE(gResultViews.ResultViewsIdle);

  ui::Scripted().QueueAnswer(ui::kYes);
  UpdateRemnantsInMaterialsTable();
  EXPECT_EQ(TableRows()[0], (Row{"LAMINATO", "Truciolare", "3", "2.800", "2.070"}));
}

TEST_F(RemnantsToTable, TheViewShownBeforeComesBack) {
  OfferMaterials();
  auto& rv = gResultViews;
  rv.GroupRows = false;
  rv.RemainingFilter = kRemainingOffcuts;
  rv.MaterialItemIndex = 2;
  SwitchResultView(kViewProducedPieces, 2);
  gGlinou.StockTableUpdate = 3;
  UpdateRemnantsInMaterialsTable();
  EXPECT_EQ(rv.RadioGroup2Index, kViewProducedPieces);
  EXPECT_FALSE(rv.GroupRows);
  EXPECT_EQ(rv.RemainingFilter, kRemainingOffcuts);
  EXPECT_EQ(rv.MaterialItemIndex, 2);
  EXPECT_TRUE(rv.ResultViewsIdle);
  // The MDF pieces again, ungrouped.
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, mdf_);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0][1], "Ripiano");
}

// --- Remaining panels written back with stock trims

// Trims of 10 on every side, kerf 5. MDF: ten sheets 2800 x 2070 on file, 2780 x
// 2050 net, three of them cut (plans 1 to 3), seven untouched, and an offcut of
// plan 1 in the sheet's top right corner: 2175 x 1645 net, where 2185 x 1655
// can be measured. TRU: all three sheets cut (plans 4 to 6). COMPENSATO: on
// the stock grid, but no plan used it.
class TrimmedRemnantsToTable : public ResultSolution {
 protected:
  void SetUp() override {
    ResultSolution::SetUp();
    auto& p = gSysParams;
    p.StockTrimLeft = p.StockTrimRight = p.StockTrimTop = p.StockTrimBottom = 10;
    gGlinou.StockTableUpdate = 3;
    gGlobal.RemnantsToMaterials = true;
    mdf_ = GetMaterialId("MDF");
  }

  void BuildPanelSolution() {
    auto& l = gListe;
    const std::int64_t tru = GetMaterialId("TRU");
    AddItemRecord(l.PanelItemList, "Fibra", "MDF", "", "", "", 2055, 2785, 10, 10, 1);
    AddItemRecord(l.PanelItemList, "Truciolare", "TRU", "", "", "", 2055, 2785, 3, 3, 2);
    for (std::int64_t plan = 1; plan <= 6; ++plan)
      UsedPanel(plan, plan <= 3 ? 1 : 2, 2780, 2050, plan <= 3 ? mdf_ : tru);
    Node(l.FreePanelList, 2780, 2050, 1, 7, 0, 0, 0, mdf_);
    Node(l.FreePanelList, 2175, 1645, 1, 1, 1, 605, 405, mdf_);

    GridData& stock = gMainGrids.StringGrid_pan;
    stock.SetSize(gColumns.PanColCount, 10);
    stock.SetRowTexts(1, {"1", "Fibra", "MDF", "10", "2.800", "2.070"});
    stock.SetRowTexts(2, {"2", "Truciolare", "TRU", "3", "2.800", "2.070"});
    stock.SetRowTexts(3, {"3", "Compensato", "COMPENSATO", "2", "2.500", "1.250"});
  }
  static void InstallPanelTable() {
    InstallTable({{"MDF", "Fibra", "10", "2.800", "2.070", "8,00", "", "", "", "", "", "", "", ""},
                  {"TRU", "Truciolare", "3", "2.800", "2.070", "6,00", "", "", "", "", "", "", "", ""},
                  {"COMPENSATO", "Compensato", "2", "2.500", "1.250", "", "", "", "", "", "", "", "", ""}});
  }

  void UseBarMode() {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    gSysParams.StockTrimTop = gSysParams.StockTrimBottom = 0;
    SetGridColumnLayout();
    SetPanelWords();
  }

  // Rows 1 .. last of the table (cells 1 to last) before the save.
  static void InstallTable(const Rows& rows) {
    LoadMaterialsTable({});
    GridData& table = gTabMat.StringGrid1;
    ClearGrid(table, 1);
    table.SetRowCount(static_cast<int>(rows.size()) + 10);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Row cells = {std::to_string(i + 1)};
      cells.insert(cells.end(), rows[i].begin(), rows[i].end());
      table.SetRowTexts(static_cast<int>(i) + 1, cells);
    }
    SaveMaterialsTable();
  }

  // Material, description, quantity and the sizes of the rows of the table
  // file (a quantity 0 reads back empty).
  static Rows SizesOnFile() {
    LoadMaterialsTable({});
    const GridData& table = gTabMat.StringGrid1;
    const int sizes = gGlobal.LinearMode ? 1 : 2;
    Rows rows;
    for (int r = 1; r <= GetGridLastFilledRow(table, 1); ++r) {
      const Row cells = table.RowTexts(r);
      rows.push_back(Row(cells.begin() + 1, cells.begin() + 4 + sizes));
    }
    return rows;
  }

  std::int64_t mdf_ = 0;
};

TEST_F(TrimmedRemnantsToTable, WholeSheetsKeepTheTableSizeAndOnlyOffcutsFollowTheMarginOption) {
  // The whole sheets, the material used up and the unused stock row keep
  // their sizes whatever the option; the corner offcut, after its material's
  // rows, is net without it and gets the right and the top trim with it.
  const struct {
    bool margin;
    Row offcut;
  } cases[] = {{false, {"MDF", "Fibra {R}", "1", "2.175", "1.645"}},
               {true, {"MDF", "Fibra {R}", "1", "2.185", "1.655"}}};
  BuildPanelSolution();
  for (const auto& c : cases) {
    gSysParams.MarginOnCarryBack = c.margin;
    InstallPanelTable();
    const Rows expected = {{"MDF", "Fibra", "7", "2.800", "2.070"},
                           c.offcut,
                           {"TRU", "Truciolare", "0", "2.800", "2.070"},
                           {"COMPENSATO", "Compensato", "2", "2.500", "1.250"}};
    UpdateRemnantsInMaterialsTable();
    EXPECT_EQ(SizesOnFile(), expected) << c.margin;
    // Another write-back of the same solution asks first; No changes nothing.
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kNo);
    UpdateRemnantsInMaterialsTable();
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u) << c.margin;
    EXPECT_EQ(SizesOnFile(), expected) << c.margin;
  }
}

// "Riporta nella tabella dei Pannelli" on the remaining panels: the stock
// grid gets the same sizes as the materials table would, and the stock of a
// material no plan used comes back as it was.
TEST_F(TrimmedRemnantsToTable, TheStockGridGetsTheRemainingPanelsAtTheSizesMeasuredOnThem) {
  const struct {
    bool margin;
    Row offcut;
  } cases[] = {{false, {"Fibra {R}", "MDF", "1", "2.175", "1.645"}},
               {true, {"Fibra {R}", "MDF", "1", "2.185", "1.655"}}};
  BuildPanelSolution();
  auto& rv = gResultViews;
  rv.RemainingFilter = kRemainingAll;
  for (const auto& c : cases) {
    gSysParams.MarginOnCarryBack = c.margin;
    SwitchResultView(kViewRemainingPanels, -1);
    ui::Scripted().QueueAnswer(ui::kYes);
    gCurrentFiles.StockModified = false;  // nothing unsaved to ask about
    ASSERT_TRUE(ReturnResultViewToInput()) << c.margin;
    const GridData& stock = gMainGrids.StringGrid_pan;
    Rows rows;
    for (int r = 1; r <= GetGridLastFilledRow(stock, 3); ++r) {
      const Row cells = stock.RowTexts(r);
      rows.push_back({cells[1], cells[2], cells[3], cells[4], cells[gColumns.PanColH]});
    }
    EXPECT_EQ(rows, (Rows{{"Fibra", "MDF", "7", "2.800", "2.070"}, c.offcut,
                          {"Compensato", "COMPENSATO", "2", "2.500", "1.250"}}))
        << c.margin;
  }
}

// With one material chosen under " Visualizza/Stampa ", only its rows give
// way to its remaining panels, where its first row was; the other materials'
// rows, and its own deactivated row, stay. The question names the material
// and what comes back; No changes nothing.
TEST_F(TrimmedRemnantsToTable, ACarryBackOfOneMaterialKeepsTheRowsOfTheOthers) {
  BuildPanelSolution();
  GridData& stock = gMainGrids.StringGrid_pan;
  stock.SetRowTexts(1, {"1", "Truciolare", "TRU", "3", "2.800", "2.070"});
  stock.SetRowTexts(2, {"2", "Fibra", "MDF", "10", "2.800", "2.070"});
  stock.SetRowTexts(3, {"*3", "Fibra vecchia", "MDF", "2", "2.800", "2.070"});
  stock.SetRowTexts(4, {"4", "Compensato", "COMPENSATO", "2", "2.500", "1.250"});
  auto& rv = gResultViews;
  rv.MaterialItems = {kAllMaterialsItem, "MDF -> Fibra", "TRU -> Truciolare"};
  rv.MaterialItemsVisible = true;
  SwitchResultView(kViewRemainingPanels, 1);
  ASSERT_EQ(gOtzVal.ResultMaterialFilter, mdf_);
  const auto rows = [&stock] {
    Rows out;
    for (int r = 1; r <= GetGridLastFilledRow(stock, 3); ++r) {
      const Row cells = stock.RowTexts(r);
      out.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[gColumns.PanColH]});
    }
    return out;
  };
  const Rows before = rows();
  const struct {
    int filter;
    const char* question;
  } cases[] = {
      {kRemainingAll, "Materiale MDF: vuoi sostituire le sue righe nella tabella dei Pannelli con tutte le sue "
                      "rimanenze: i Pannelli senza tagli e i Resti?"},
      {kRemainingStock, "Materiale MDF: vuoi sostituire le sue righe nella tabella dei Pannelli con solo i Pannelli "
                        "senza tagli, lasciando fuori i Resti?"},
  };
  for (const auto& c : cases) {
    rv.RemainingFilter = c.filter;
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kNo);
    EXPECT_FALSE(ReturnResultViewToInput());
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm), std::vector<std::string>{c.question});
    EXPECT_EQ(rows(), before);
  }

  rv.RemainingFilter = kRemainingAll;
  ui::Scripted().QueueAnswer(ui::kYes);
  ASSERT_TRUE(ReturnResultViewToInput());
  EXPECT_EQ(rows(), (Rows{{"1", "Truciolare", "TRU", "3", "2.800", "2.070"},
                          {"2", "Fibra", "MDF", "7", "2.800", "2.070"},
                          {"3", "Fibra {R}", "MDF", "1", "2.175", "1.645"},
                          {"*4", "Fibra vecchia", "MDF", "2", "2.800", "2.070"},
                          {"5", "Compensato", "COMPENSATO", "2", "2.500", "1.250"}}));
  EXPECT_TRUE(gCurrentFiles.StockModified);
}

// The pieces not produced of one material go back as its remaining panels
// do: only its active rows give way, where its first row was, each with its
// notes; the other materials' rows, and its deactivated row, stay. Over all
// materials they take the whole order's place.
TEST_F(ResultTotals, PiecesNotProducedOfOneMaterialKeepTheRowsOfTheOthers) {
  GridData& order = gMainGrids.StringGrid_ord;
  const auto& c = gColumns;
  const auto fill = [&order] {
    order.SetSize(gColumns.OrdColCount, 10);
    order.SetRowTexts(1, {"1", "Anta", "LAMINATO", "2", "600", "400"});
    order.SetRowTexts(2, {"2", "Ripiano", "MDF", "2", "900", "300"});
    order.SetRowTexts(3, {"*3", "Vecchio", "MDF", "1", "500", "300"});
    order.SetRowTexts(4, {"4", "Cassetto", "MDF", "2", "300", "200"});
    order.SetRowTexts(5, {"5", "Fianco", "LAMINATO", "1", "700", "500"});
  };
  const auto rows = [&order, &c] {
    Rows out;
    for (int r = 1; r <= GetGridLastFilledRow(order, 3); ++r) {
      const Row cells = order.RowTexts(r);
      out.push_back({cells[0], cells[1], cells[2], cells[3], cells[static_cast<std::size_t>(c.OrdColNote)]});
    }
    return out;
  };
  fill();
  OfferMaterials();
  SwitchResultView(kViewUnproducedPieces, 2);
  ASSERT_EQ(gOtzVal.ResultMaterialFilter, mdf_);
  gCurrentFiles.OrderModified = false;
  EXPECT_FALSE(ReturnResultViewToInput());
  EXPECT_EQ(rows(), (Rows{{"1", "Anta", "LAMINATO", "2", ""},
                          {"2", "Cassetto", "MDF", "2", "urgente"},
                          {"*3", "Vecchio", "MDF", "1", ""},
                          {"4", "Fianco", "LAMINATO", "1", ""}}));
  EXPECT_TRUE(gCurrentFiles.OrderModified);

  fill();
  SwitchResultView(kViewUnproducedPieces, 0);
  gCurrentFiles.OrderModified = false;
  ReturnResultViewToInput();
  EXPECT_EQ(rows(), (Rows{{"1", "Cassetto", "MDF", "2", "urgente"}}));
}

// The remaining panels carried back over a stock list with unsaved changes,
// and the pieces not produced over an order with unsaved changes, ask that
// list's save question first: Annulla replaces nothing, No goes ahead.
TEST_F(TrimmedRemnantsToTable, ACarryBackOverAChangedListAsksItsQuestionFirst) {
  BuildPanelSolution();
  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  order.SetSize(gColumns.OrdColCount, 10);
  order.SetRowTexts(1, {"1", "Anta", "MDF", "4", "600", "400"});
  stock.SetRowTexts(4, {"4", "MioPannello", "MDF", "2", "3.000", "2.000"});
  const auto rowsOf = [](const GridData& g) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r <= 5; ++r) rows.push_back(g.RowTexts(r));
    return rows;
  };
  gResultViews.RemainingFilter = kRemainingAll;
  const struct {
    const char* name;
    int view;
    GridData* grid;
    bool* modified;
    std::vector<int> confirm;  // the carry-back's own question, when it has one
    std::string question;
  } cases[] = {
      {"remaining panels", kViewRemainingPanels, &stock, &gCurrentFiles.StockModified, {ui::kYes},
       "Vuoi salvare le modifiche fatte alla tabella dei Pannelli?"},
      {"pieces not produced", kViewUnproducedPieces, &order, &gCurrentFiles.OrderModified, {},
       "Vuoi salvare le modifiche fatte sulla commessa?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchResultView(c.view, -1);
    const auto before = rowsOf(*c.grid);
    for (const int answer : {ui::kCancel, ui::kNo}) {
      *c.modified = true;
      ui::Scripted().Clear();
      for (const int a : c.confirm) ui::Scripted().QueueAnswer(a);
      ui::Scripted().QueueAnswer(answer);
      ReturnResultViewToInput();
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), std::vector<std::string>{c.question});
      if (answer == ui::kCancel) {
        EXPECT_EQ(rowsOf(*c.grid), before) << "Annulla: the list stays";
        EXPECT_TRUE(*c.modified);
      } else {
        EXPECT_NE(rowsOf(*c.grid), before) << "No: the list is replaced";
      }
    }
  }
}

TEST_F(TrimmedRemnantsToTable, EachEdgeOfTheSheetGivesBackItsOwnTrim) {
  // Trims left 2, right 3, bottom 5 (at Y 0), top 7: the sheet is 2795 x 2058
  // net, 2800 x 2063 with its kerf.
  auto& p = gSysParams;
  p.FourSideTrims = true;
  p.StockTrimLeft = 2;
  p.StockTrimRight = 3;
  p.StockTrimBottom = 5;
  p.StockTrimTop = 7;
  p.MarginOnCarryBack = true;
  const struct {
    const char* where;
    TDim x, y, netL, netW;
    const char *first, *second;
  } cases[] = {
      {"the whole length at the top", 0, 505, 2795, 1553, "2.800", "1.560"},
      {"bottom right corner", 1215, 0, 1580, 500, "1.583", "505"},
      {"bottom left corner", 0, 0, 300, 200, "302", "205"},
      {"top right corner", 2000, 1000, 795, 1058, "798", "1.065"},
      {"inside", 605, 200, 400, 300, "400", "300"},
  };
  AddItemRecord(gListe.PanelItemList, "Fibra", "MDF", "", "", "", 2063, 2800, 1, 1, 1);
  UsedPanel(1, 1, 2795, 2058, mdf_);
  for (const auto& c : cases) {
    FreeNodeList(gListe.FreePanelList);
    Node(gListe.FreePanelList, c.netL, c.netW, 1, 1, 1, c.x, c.y, mdf_);
    InstallTable({{"MDF", "Fibra", "1", "2.800", "2.070", "", "", "", "", "", "", "", "", ""}});
    UpdateRemnantsInMaterialsTable();
    EXPECT_EQ(SizesOnFile(), (Rows{{"MDF", "Fibra {R}", "1", c.first, c.second}})) << c.where;
  }
}

TEST_F(TrimmedRemnantsToTable, ABarOffcutGetsTheTailTrimItStillHasWhateverTheDecimals) {
  // A bar of 6000 with trims of 10 at each end, 5980 net; the pieces and
  // their kerfs take 5760, leaving 220 net before the tail trim: 230 of bar.
  UseBarMode();
  for (const bool margin : {false, true}) {
    for (const int decimals : {0, 1, 2}) {
      SetDecimals(decimals);
      const TDim f = gUnits.UnitsFactor;
      gSysParams.StockTrimLeft = gSysParams.StockTrimRight = 10 * f;
      gSysParams.MarginOnCarryBack = margin;
      FreeSolutionLists(true);
      gOtzVal.PlanCount = 0;
      const std::int64_t pvc = GetMaterialId("PVC");
      AddItemRecord(gListe.PanelItemList, "Profilo", "PVC", "", "", "", 1000 * f + 5, 5980 * f + 5, 4, 4, 1);
      UsedPanel(1, 1, 5980 * f, 1000 * f, pvc);
      Node(gListe.FreePanelList, 5980 * f, 1000 * f, 1, 3, 0, 0, 0, pvc);
      Node(gListe.FreePanelList, 220 * f, 1000 * f, 1, 1, 1, 5760 * f, 0, pvc);
      InstallTable({{"PVC", "Profilo", "4", "6.000", "4,50", "", "", "", "", "", "", ""}});
      UpdateRemnantsInMaterialsTable();
      EXPECT_EQ(SizesOnFile(), (Rows{{"PVC", "Profilo", "3", "6.000"}, {"PVC", "Profilo {R}", "1", margin ? "230" : "220"}}))
          << margin << " " << decimals;
    }
  }
}

}  // namespace
}  // namespace talvem::test
