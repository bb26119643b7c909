/*
 * Checks the run values kept in gOtzVal: PrepareOtzRun turns gSysParams into cut limits, a trial
 * budget, a time limit in days and a fresh random seed, and clears the last run's flags. Later
 * tests cover ResetSolutions, the iteration counters, the texts built from those counters and from
 * the parameters, and the leftover lists filled by AddPanelNode. All tests share these globals, so
 * the fixture fixes the random flags first and frees the lists and the clock afterwards.
 */
#include "core/TgOtzVal.h"

#include <gtest/gtest.h>

#include "core/TgGlobal_Columns.h"

#include "core/TgGlobal_Units.h"

#include <string>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

class RunValues : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
  }
  // The clock pointer is cleared because one test installs a FakeClock that lives on its own
  // stack.
  void TearDown() override {
    FreeSolutionLists(true);
    SetClock(nullptr);
  }
};

// ---- Run preparation --------------------------------------------------------

TEST_F(RunValues, CutLimitsAddOneKerfOrMeanNoLimit) {
  struct Case {
    TDim kerf, width, height;
    TDim maxX, maxY;
  };
  // A limit is the maximum plus one kerf, applied only when the maximum is strictly above the
  // kerf: width 6 with kerf 5 gives 11, while width 5 with kerf 5 gives 100000000.
  const std::vector<Case> cases = {
      {5, 0, 0, 100000000, 100000000},
      {5, 5, 4, 100000000, 100000000},  // not above the kerf: no limit
      {5, 6, 2000, 11, 2005},
      {0, 1, 0, 1, 100000000},
      {3, 2500, 3, 2503, 100000000},
  };
  for (const Case& c : cases) {
    gSysParams.Kerf = c.kerf;
    gSysParams.MaxCutWidth = c.width;
    gSysParams.MaxCutHeight = c.height;
    PrepareOtzRun(1);
    EXPECT_EQ(gOtzVal.UsableMaxX, c.maxX) << c.width;
    EXPECT_EQ(gOtzVal.UsableMaxY, c.maxY) << c.height;
  }
}

TEST_F(RunValues, TheTrialBudgetCountsAtLeastOnePanel) {
  struct Case {
    double trials, panels, limit;
  };
  // The budget is MaxTrials × 100 × panels, with panels raised to at least one: 0, 0,5 and 1 panel
  // all give 300000, 2,5 panels give 750000, and −4 panels with 12 trials give 1200.
  const std::vector<Case> cases = {
      {3000, 0, 300000}, {3000, 0.5, 300000}, {3000, 1, 300000}, {3000, 2.5, 750000}, {12, -4, 1200},
  };
  for (const Case& c : cases) {
    gSysParams.MaxTrials = c.trials;
    PrepareOtzRun(c.panels);
    EXPECT_DOUBLE_EQ(gOtzVal.EngineTrialLimit, c.limit) << c.panels;
  }
}

TEST_F(RunValues, TheTimeLimitIsClampedAndKeptInDays) {
  struct Case {
    double minutes, clamped;
  };
  // MaxMinutes is clamped into 0,01 .. 2147483647 and written back; MaxRunTime is that value over
  // 1440, the minutes in a day.
  const std::vector<Case> cases = {
      {0, 0.01}, {-5, 0.01}, {0.01, 0.01}, {300, 300}, {3e9, 2147483647},
  };
  for (const Case& c : cases) {
    gSysParams.MaxMinutes = c.minutes;
    PrepareOtzRun(1);
    EXPECT_EQ(gSysParams.MaxMinutes, c.clamped) << c.minutes;
    EXPECT_DOUBLE_EQ(gOtzVal.MaxRunTime, c.clamped / 1440) << c.minutes;
  }
}

TEST_F(RunValues, PrepareOtzRunClearsTheFlagsOfTheLastRun) {
  gOtzVal.NoResultFlag = true;
  gOtzVal.ResultMaterialFilter = 3;
  gOtzVal.RunRandomPieceOrder = true;
  gOtzVal.RunRandomStripCounts = true;
  gOtzVal.RunRandomBestPiece = true;
  PrepareOtzRun(1);
  EXPECT_FALSE(gOtzVal.NoResultFlag);
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, 0);
  EXPECT_FALSE(gOtzVal.RunRandomPieceOrder);
  EXPECT_FALSE(gOtzVal.RunRandomStripCounts);
  EXPECT_FALSE(gOtzVal.RunRandomBestPiece);
}

TEST_F(RunValues, EveryRunSeedsTheGeneratorAfresh) {
  // xoshiro256** seeded through splitmix64, mapped by the high half of the
  // 128-bit product; values worked out from the algorithm for these seeds.
  SetFixedRandomSeed(12345);
  // These draws move the generator on; the expected values below hold only because PrepareOtzRun
  // seeds it again from the fixed seed.
  Random(1000);
  Random(1000);
  PrepareOtzRun(1);
  EXPECT_EQ(Random(100000000), 74380816);
  EXPECT_EQ(Random(100000000), 13004553);
  EXPECT_EQ(Random(100000000), 96333449);

  SetFixedRandomSeed(2026);
  PrepareOtzRun(1);
  EXPECT_EQ(Random(100000000), 57373150);
  // A second run repeats the first draw, and the sequence then continues from there.
  PrepareOtzRun(1);
  EXPECT_EQ(Random(100000000), 57373150);
  EXPECT_EQ(Random(100000000), 28367946);
  EXPECT_EQ(Random(100000000), 81250942);
}

TEST_F(RunValues, WithoutAFixedSeedTheClockSeedsTheRun) {
  FakeClock clock;
  SetClock(&clock);
  PrepareOtzRun(1);
  const std::int64_t a = Random(100000000);
  PrepareOtzRun(1);
  EXPECT_EQ(Random(100000000), a);  // same instant, same draws
  // One unit later the clock gives another seed, so the first draw changes.
  clock.Advance(1);
  PrepareOtzRun(1);
  EXPECT_NE(Random(100000000), a);
}

// ---- Passes and iterations --------------------------------------------------

TEST_F(RunValues, ResetSolutionsZeroesThePlanCountersAndFreesTheLists) {
  gSysParams.Kerf = 3;
  gOtzVal.PlanKeyCounter = 4;
  gOtzVal.ShownPlanKey = 3;
  gOtzVal.PlanCount = 4;
  gOtzVal.ShownPlanIndex = 2;
  AddNode(gListe.PlacedPieceList, kSortNone, 103, 103, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  AddNode(gListe.LoadedPanelList, kSortNone, 1003, 503, 1, 1, 0, 0, 0, 1, 0, 0, 0);
  GetMaterialId("Noce");

  // With false only the plan counters and the placed pieces go; the loaded panels and the material
  // entry stay.
  ResetSolutions(false);
  EXPECT_EQ(gOtzVal.PlanKeyCounter, 0);
  EXPECT_EQ(gOtzVal.ShownPlanKey, 0);
  EXPECT_EQ(gOtzVal.PlanCount, 0);
  EXPECT_EQ(gOtzVal.ShownPlanIndex, 0);
  EXPECT_EQ(gListe.PlacedPieceList, nullptr);
  EXPECT_NE(gListe.LoadedPanelList, nullptr);
  EXPECT_EQ(LiveMaterialEntries(), 1);

  // With true the loaded panels, the materials and all plan nodes are freed too.
  ResetSolutions(true);
  EXPECT_EQ(gListe.LoadedPanelList, nullptr);
  EXPECT_EQ(LiveMaterialEntries(), 0);
  EXPECT_EQ(LivePlanNodes(), 0);
}

TEST_F(RunValues, AccumulateIterationsStartsTheCounterOfAPassAgain) {
  gOtzVal.IterationsTotal = 1000;
  gOtzVal.IterationCounter = 250;
  gOtzVal.IterationsPerSecond = 7000;
  gOtzVal.NextProgressAt = 7250;
  // The counter is added to the total, 1000 + 250 = 1250, then restarts at zero, and both progress
  // figures go back to 100.
  AccumulateIterations();
  EXPECT_EQ(gOtzVal.IterationsTotal, 1250);
  EXPECT_EQ(gOtzVal.IterationCounter, 0);
  EXPECT_EQ(gOtzVal.IterationsPerSecond, 100);
  EXPECT_EQ(gOtzVal.NextProgressAt, 100);
}

TEST_F(RunValues, IterationTextsCountHundredsAndNeverShowZero) {
  gFormat.ThousandsSeparator = 0;  // the counts always take "."
  struct Case {
    std::int64_t total, counter;
    std::string totalText, counterText;
  };
  // Counts show in hundreds with a floor of one: the total text uses total + counter, so 100000 +
  // 50 gives 1.000 and 40 + 80 gives 1; the counter alone turns 250 into 2 and 50 into 1.
  const std::vector<Case> cases = {
      {0, 250, "2", "2"},
      {0, 50, "1", "1"},
      {0, 0, "1", "1"},
      {100000, 50, "1.000", "1"},
      {40, 80, "1", "1"},
      {0, 123456789, "1.234.567", "1.234.567"},
  };
  for (const Case& c : cases) {
    gOtzVal.IterationsTotal = c.total;
    gOtzVal.IterationCounter = c.counter;
    EXPECT_EQ(FormatTotalIterations(), c.totalText) << c.total << "+" << c.counter;
    EXPECT_EQ(FormatIterations(), c.counterText) << c.counter;
  }
}

TEST_F(RunValues, TheIterationLimitIsShownOnlyWithAFixedNumberOfTrials) {
  gOtzVal.MaxIterations = 300000;
  EXPECT_EQ(FormatIterationLimit(), "");
  gSysParams.FixMaxTrials = true;
  // Once FixMaxTrials is set, the limit is MaxIterations in hundreds after a slash, and 99 is
  // raised to /1.
  EXPECT_EQ(FormatIterationLimit(), "/3.000");
  gOtzVal.MaxIterations = 99;
  EXPECT_EQ(FormatIterationLimit(), "/1");
}

// ---- Status line ------------------------------------------------------------

TEST_F(RunValues, TimeOfDayText) {
  struct Case {
    double days;
    std::string text;
  };
  // Whole days are dropped, so 1,25 days shows 06:00:00; 0,01 minutes is 0,6 seconds and shows
  // 00:00:00.
  const std::vector<Case> cases = {
      {0, "00:00:00"},         {0.5, "12:00:00"},        {300.0 / 1440, "05:00:00"},
      {90.5 / 1440, "01:30:30"}, {0.01 / 1440, "00:00:00"}, {1.25, "06:00:00"},
      {59.0 / 86400, "00:00:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeOfDayText(c.days), c.text) << c.days;
}

TEST_F(RunValues, TheStatusLineShowsTheLimitsAndTheKind) {
  struct Case {
    const char* what;
    double minutes, coverage, trials;
    bool fixTrials, simple;
    std::int32_t level;
    std::int64_t kind;
    std::string line;
  };
  // Coverage keeps two decimals unless it is whole (96,5 gives 96,50%); Iter. appears only with
  // FixMaxTrials, with 12345,6 rounded to 12.346; the bracketed level appears only with
  // SimpleParams, and level 7 shows (Max); kind 9 has no name and shows ?.
  const std::vector<Case> cases = {
      {"defaults", 300, 96, 3000, false, true, 1, 4, "Tempo 05:00:00   Cop. 96%   Ott. Combinata  (Med)"},
      {"trials fixed", 90.5, 97.25, 12345.6, true, false, 1, 2,
       "Tempo 01:30:30   Cop. 97,25%   Iter. 12.346   Ott. Elaborata +"},
      {"lowest level", 60, 96.5, 3000, false, true, 0, 0, "Tempo 01:00:00   Cop. 96,50%   Ott. Standard  (Min)"},
      {"highest level", 60, 90, 3000, false, true, 2, 3, "Tempo 01:00:00   Cop. 90%   Ott. Automatica  (Max)"},
      {"other level", 60, 90, 3000, false, true, 7, 9, "Tempo 01:00:00   Cop. 90%   Ott. ?  (Max)"},
  };
  gColumns.PanelWordPlural = "Pannelli";
  for (const Case& c : cases) {
    gSysParams.MaxMinutes = c.minutes;
    gSysParams.Coverage = c.coverage;
    gSysParams.MaxTrials = c.trials;
    gSysParams.FixMaxTrials = c.fixTrials;
    gSysParams.SimpleParams = c.simple;
    gSysParams.CoverageLevel = c.level;
    gOtzVal.RunOtzKind = c.kind;
    PrepareOtzRun(1);
    BuildOtzStatusLine();
    EXPECT_EQ(gOtzVal.OtzStatusLine, c.line) << c.what;
  }
}

// ---- Leftovers --------------------------------------------------------------

TEST_F(RunValues, AddPanelNodePutsOneUnitIntoScrapOrFreeStock) {
  gSysParams.Kerf = 3;
  // Net sizes are the given ones less one kerf, 203 − 3 = 200 and 103 − 3 = 100; the ninth
  // argument lands in Aux2 and the tenth in Aux1.
  TPlanNode* scrap = AddPanelNode(true, 203, 103, 7, 2, 40, 50, 1, 22, 11);
  EXPECT_EQ(gListe.ScrapList, scrap);
  EXPECT_EQ(scrap->Qty, 1);
  EXPECT_EQ(scrap->SortKey, 0.0);
  EXPECT_EQ(scrap->NetL, 200);
  EXPECT_EQ(scrap->NetW, 100);
  EXPECT_EQ(scrap->ItemId, 7);
  EXPECT_EQ(scrap->PlanKey, 2);
  EXPECT_EQ(scrap->X, 40);
  EXPECT_EQ(scrap->Y, 50);
  EXPECT_EQ(scrap->MatId, 1);
  EXPECT_EQ(scrap->Aux2, 22);
  EXPECT_EQ(scrap->Aux1, 11);
  EXPECT_EQ(scrap->Colour, 0);

  // Free stock is kept smallest first.
  TPlanNode* big = AddPanelNode(false, 1003, 503, 7, 2, 0, 0, 1, 0, 0);
  TPlanNode* small = AddPanelNode(false, 603, 403, 7, 2, 0, 0, 1, 0, 0);
  EXPECT_EQ(gListe.FreePanelList, small);
  EXPECT_EQ(small->Next, big);
  EXPECT_EQ(big->Qty, 1);
  // Neither free-stock node joined the scrap list.
  EXPECT_EQ(gListe.ScrapList->Next, nullptr);
}

}  // namespace
}  // namespace talvem
