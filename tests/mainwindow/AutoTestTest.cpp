// The automatic test: the rows it draws, its rounds and the settings it
// gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_AutoTest.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "platform/base/Random.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class AutoTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gGlobal.LinearMode = false;
    gGlobal.PanelMode = true;
    SetGridColumnLayout();
    // A materials table of two sheets, already in memory.
    GridData& t = gTabMat.StringGrid1;
    t.SetRowCount(4);
    t.SetCell(1, 1, "MDF");
    t.SetCell(4, 1, "2800");
    t.SetCell(gTabMat.MatColH, 1, "2070");
    t.SetCell(1, 2, "Truciolare");
    t.SetCell(4, 2, "3050");
    t.SetCell(gTabMat.MatColH, 2, "1830");
    gTabMat.MatTableInGrid = true;
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);

    auto& h = gStartHooks;
    h.AskSavePlan = [this] {
      log.push_back("ask save");
      return keepPlan == false;
    };
    h.NewPlan = [this] {
      log.push_back("new plan");
      gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
      // A new plan starts from the saved parameters of the mode.
      gSysParams.SimpleParams = false;
      gSysParams.CoverageLevel = 2;
      gSysParams.PanelsNeededMode = false;
    };
    h.EnableTestControls = [this](bool on) { log.push_back(on ? "controls on" : "controls off"); };
    h.RunOptimise = [this](bool quick, std::int64_t kind) {
      log.push_back("optimise " + std::to_string(quick) + " " + std::to_string(kind));
      // The forced settings hold during the run.
      EXPECT_TRUE(gSysParams.SimpleParams);
      EXPECT_EQ(gSysParams.CoverageLevel, 0);
      EXPECT_TRUE(gSysParams.PanelsNeededMode);
      if (++runs == stopAt) gOtzVal.StopRequested = true;
    };
    gSysParams.SimpleParams = false;
    gSysParams.CoverageLevel = 2;
    gSysParams.PanelsNeededMode = false;
  }

  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }

  std::vector<std::string> log;
  int runs = 0;
  int stopAt = 0;
  bool keepPlan = false;  // the save question cancelled
};

TEST_F(AutoTestTest, OnceRunsOneRoundOfFiveToThirtyFourRows) {
  SetFixedRandomSeed(7);
  RunAutoTest(true);
  EXPECT_EQ(log, (std::vector<std::string>{"controls off", "ask save", "new plan", "optimise 0 3", "controls on"}));
  const GridData& g = gMainGrids.StringGrid_ord;
  int rows = 0;
  while (!g.Cell(3, rows + 1).empty()) ++rows;
  EXPECT_GE(rows, 5);
  EXPECT_LE(rows, 34);
  // Row 1 is always a new material: a dated reference and a material of the table.
  EXPECT_EQ(g.Cell(1, 1).rfind("P-", 0), 0u);
  EXPECT_TRUE(g.Cell(2, 1) == "MDF" || g.Cell(2, 1) == "Truciolare") << g.Cell(2, 1);
  for (int r = 1; r <= rows; ++r) {
    const std::int64_t q = ParseIntQuiet(g.Cell(3, r));
    const std::int64_t l = ParseIntQuiet(g.Cell(4, r));
    const std::int64_t maxL = g.Cell(2, r) == "MDF" ? 2800 : 3050;
    EXPECT_GE(q, 3) << r;
    EXPECT_LE(q, 76) << r;
    EXPECT_GE(l, 1) << r;
    EXPECT_LE(l, maxL) << r;
  }
  EXPECT_FALSE(gSysParams.SimpleParams);
  EXPECT_EQ(gSysParams.CoverageLevel, 2);
  EXPECT_FALSE(gSysParams.PanelsNeededMode);
}

TEST_F(AutoTestTest, CancellingTheSaveQuestionKeepsThePlan) {
  keepPlan = true;
  gMainGrids.StringGrid_ord.SetCell(1, 1, "Anta");
  RunAutoTest(false);
  EXPECT_EQ(log, (std::vector<std::string>{"controls off", "ask save", "controls on"}));
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
  EXPECT_FALSE(gSysParams.PanelsNeededMode);
}

TEST_F(AutoTestTest, RepeatsUntilStoppedAskingToSaveOnlyOnce) {
  stopAt = 3;
  RunAutoTest(false);
  EXPECT_EQ(Count("optimise 0 3"), 3);
  EXPECT_EQ(Count("new plan"), 3);
  EXPECT_EQ(Count("ask save"), 1);
  EXPECT_EQ(log.back(), "controls on");
}

TEST_F(AutoTestTest, ContinuationRowFollowsRowOne) {
  GridData& g = gMainGrids.StringGrid_ord;
  g.SetRowCount(4);
  g.SetCell(2, 1, "MDF");
  g.SetCell(3, 1, "1");  // Random(1) is always 0
  g.SetCell(4, 1, "1");
  g.SetCell(gColumns.OrdColH, 1, "1");
  gTabMat.RandomMatL = 3000;
  gTabMat.RandomMatH = 2000;
  g.SetCurrent(1, 2);
  AddContinuationTestRow("MDF");
  EXPECT_EQ(g.Cell(1, 2), "Rf-2");
  EXPECT_EQ(g.Cell(2, 2), "MDF");
  EXPECT_EQ(g.Cell(3, 2), "3");                       // 0 + 3
  EXPECT_EQ(g.Cell(4, 2), "100");                     // max(3000 div 30, min(0 + 100, 3000))
  EXPECT_EQ(g.Cell(gColumns.OrdColH, 2), "133");      // max(2000 div 15, min(0 + 100, 2000))
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 1);
}

TEST_F(AutoTestTest, WithoutARunTheRepeatingTestStopsAfterOneRound) {
  gStartHooks.RunOptimise = nullptr;
  RunAutoTest(false);
  EXPECT_EQ(Count("new plan"), 1);
}

}  // namespace
}  // namespace talvem
