#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "mainwindow/OtzFixture.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

using test::EngineStep;

// ---- Score of a solution, built by hand

class SolutionScore : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = 5;
    gSysParams.Coverage = 96;
  }
  void TearDown() override { FreeSolutionLists(true); }

  // A 1000 x 1000 net plan of the material; the newest plan is added last.
  static void Plan(std::int64_t key, std::int64_t mat = 1) {
    AddNode(gListe.UsedPanelList, kSortNone, 1005, 1005, 1, 1, key, 0, 0, mat, 0, 0, 0);
  }
  // Net sizes.
  static void Node(TPlanNode*& list, std::int64_t key, TDim l, TDim w, std::int64_t mode = kSortNone) {
    AddNode(list, mode, l + 5, w + 5, 0, 1, key, 0, 0, 1, 0, 0, 0);
  }
  static std::int64_t Score(bool excludeLast) {
    gOtzVal.PlanCount = CountNodes(gListe.UsedPanelList);
    return static_cast<std::int64_t>(std::nearbyint(ScoreSolution(excludeLast) * 10000));
  }
};

TEST_F(SolutionScore, TableOfSolutions) {
  // The newest plan (2) is left out and rates its leftover; U is the 1000000
  // of plan 1; every division by 0 gives 0.
  struct Case {
    const char* what;
    std::function<void()> build;
    std::int64_t expected;
  };
  auto& l = gListe;
  const std::vector<Case> cases = {
      {"scrap 2 %: (U - S) / U", [&] { Plan(1), Plan(2), Node(l.ScrapList, 1, 1000, 20); }, 980000},
      // A = 85, + 0.0005 x 100000 / 150000, + 0.004 x (1 + 1) / 1 offcut.
      {"offcut and scrap", [&] { Plan(1), Plan(2), Node(l.FreePanelList, 1, 1000, 100, kSortPanels),
                                 Node(l.ScrapList, 1, 1000, 50); }, 850083},
      // Cuts count three times their area: (1000000 - 20000 - 3 x 10000) / 1000000.
      {"cuts", [&] { Plan(1), Plan(2), Node(l.ScrapList, 1, 1000, 20), Node(l.CutList, 1, 1000, 10); }, 950000},
      // The plan left out: offcut 500000 of a leftover of 1000000 rates 50,
      // + 0.005 x 50, + 0.004 x 2 for the one offcut.
      {"rated last plan", [&] { Plan(1), Plan(2), Node(l.ScrapList, 1, 1000, 20),
                                Node(l.FreePanelList, 2, 500, 1000, kSortPanels), Node(l.ScrapList, 2, 500, 1000); },
       982580},
      // The same offcut half as wide as the panel rates 0.6 of it: 30.
      {"narrow last offcut", [&] { Plan(1), Plan(2), Node(l.ScrapList, 1, 1000, 20),
                                   Node(l.FreePanelList, 2, 1000, 500, kSortPanels), Node(l.ScrapList, 2, 1000, 500); },
       981580},
      // One plan: Coverage - 1 + rating / 100 = 95 + 50 / 100.
      {"one plan", [&] { Plan(1), Node(l.FreePanelList, 1, 500, 1000, kSortPanels), Node(l.ScrapList, 1, 500, 1000); },
       955000},
      {"one plan, nothing left over", [&] { Plan(1); }, 950000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeSolutionLists(true);
    c.build();
    EXPECT_EQ(Score(true), c.expected);
  }
}

// The totals gather each list once: nodes go to the plan of their key, keys
// far apart (a solution read from elsewhere) as well as close ones, and a plan
// of key 0 takes every node of a list, as the sum by plan always did.
TEST_F(SolutionScore, TotalsTakeEachNodeForItsOwnPlan) {
  auto& l = gListe;
  for (const std::int64_t far : {std::int64_t{3}, std::int64_t{5000000}}) {
    Plan(1);
    Plan(far);
    Node(l.FreePanelList, 1, 100, 100);
    Node(l.FreePanelList, far, 200, 100);
    Node(l.FreePanelList, 7, 50, 50);  // a plan that is not in the solution
    Node(l.ScrapList, 1, 10, 10);
    Node(l.CutList, far, 4, 1000);
    Node(l.PlacedPieceList, far, 300, 300);
    gOtzVal.PlanCount = 2;
    TSolutionTotals t = ComputeSolutionTotals(false, true);
    EXPECT_EQ(t.UsedArea, 2000000) << far;
    EXPECT_EQ(t.RemnantArea, 30000) << far;
    EXPECT_EQ(t.ScrapArea, 100) << far;
    EXPECT_EQ(t.CutArea, 4000) << far;
    EXPECT_EQ(t.PieceArea, 90000) << far;
    // The newest plan is left out of the sums and rated.
    t = ComputeSolutionTotals(true, false);
    EXPECT_EQ(t.RemnantArea, 10000) << far;
    EXPECT_EQ(t.CutArea, 0) << far;
    EXPECT_DOUBLE_EQ(t.LastPlanRating, 60) << far;  // all its leftover is one offcut, narrower than the plan

    Plan(0);
    gOtzVal.PlanCount = 3;
    t = ComputeSolutionTotals(false, false);
    EXPECT_EQ(t.RemnantArea, 30000 + 32500) << far;
    EXPECT_EQ(t.CutArea, 4000 + 4000) << far;
    FreeSolutionLists(true);
  }
}

TEST_F(SolutionScore, RemnantWeightAndPriority) {
  auto build = [] {
    FreeSolutionLists(true);
    Plan(1), Plan(2);
    Node(gListe.FreePanelList, 1, 1000, 100, kSortPanels);
    Node(gListe.ScrapList, 1, 1000, 50);
  };
  // Weight 40 %: R = Round(0.6 x 100000) = 60000, A = 89, + 0.0005 x 60000 / 110000 + 0.008.
  build();
  gSysParams.RemnantWeightPct = 40;
  EXPECT_EQ(Score(true), 890083);
  // Priority to offcuts: half of R counts as waste, A = 90.
  build();
  gSysParams.RemnantWeightPct = 0;
  gSysParams.RemnantPriority = true;
  EXPECT_EQ(Score(true), 900083);
}

TEST_F(SolutionScore, OnePlanScoresBelowTheCoverageAndNeverReachesAFullTarget) {
  Plan(1);
  Node(gListe.FreePanelList, 1, 500, 1000, kSortPanels);
  Node(gListe.ScrapList, 1, 500, 1000);
  gSysParams.Coverage = 100;
  EXPECT_EQ(Score(true), 995000);  // 99 + 50 / 100
  gSysParams.Coverage = 90;
  EXPECT_EQ(Score(true), 895000);
}

TEST_F(SolutionScore, BarModeAndRepeatedStockRateTheLastPlanAlsoByThePanel) {
  // Leftover of plan 2: offcut 500000 and scrap 250000: 66.67 of the
  // leftover, 50 of the panel; bar mode takes the mean, 58.33.
  auto build = [] {
    FreeSolutionLists(true);
    Plan(1), Plan(2);
    Node(gListe.ScrapList, 1, 1000, 20);
    Node(gListe.FreePanelList, 2, 500, 1000, kSortPanels);
    Node(gListe.ScrapList, 2, 250, 1000);
  };
  build();
  EXPECT_EQ(Score(true), 983413);  // 98 + 0.005 x 66.667 + 0.008
  build();
  gGlobal.LinearMode = true;
  EXPECT_EQ(Score(true), 982997);  // 98 + 0.005 x 58.333 + 0.008
  gGlobal.LinearMode = false;
  build();
  gOtzDriver.StockMaterialRepeated = true;
  EXPECT_EQ(Score(true), 982997);
}

TEST_F(SolutionScore, WithEveryPlanCountedOrProducingOnlyTheMinimum) {
  Plan(1), Plan(2);
  Node(gListe.ScrapList, 1, 1000, 20);
  Node(gListe.ScrapList, 2, 1000, 10);
  // Second score: U = 2000000, S = 30000.
  EXPECT_EQ(Score(false), 985000);
  EXPECT_EQ(Score(true), 980000);
  // Producing only the minimum: no plan is left out.
  gSysParams.TolEnabled = true;
  gSysParams.TolProduceMin = true;
  EXPECT_EQ(Score(true), 985000);
}

TEST_F(SolutionScore, TotalsLeaveOutTheNewestPlanOfEachMaterial) {
  // Plans newest first: 2 (material 1), 3 (material 2), 1 (material 1).
  Plan(1, 1), Plan(3, 2), Plan(2, 1);
  Node(gListe.ScrapList, 1, 1000, 10);
  Node(gListe.ScrapList, 2, 1000, 20);
  Node(gListe.ScrapList, 3, 1000, 40);
  const TSolutionTotals left = ComputeSolutionTotals(true, false);
  EXPECT_EQ(left.PlanCount, 1);
  EXPECT_EQ(left.UsedArea, 1000000);
  EXPECT_EQ(left.ScrapArea, 10000);
  const TSolutionTotals all = ComputeSolutionTotals(false, false);
  EXPECT_EQ(all.PlanCount, 3);
  EXPECT_EQ(all.ScrapArea, 70000);
  // The material filter of the result views.
  gOtzVal.ResultMaterialFilter = 2;
  EXPECT_EQ(ComputeSolutionTotals(false, true).ScrapArea, 40000);
}

TEST_F(SolutionScore, WasteIsTheSumOfTheRoundedPercentages) {
  Plan(1), Plan(2);
  Node(gListe.FreePanelList, 1, 1000, 100, kSortPanels);  // 10 %
  Node(gListe.ScrapList, 1, 1000, 50);                    // 5 %
  Node(gListe.CutList, 1, 15, 823);                       // 12345: 1.2345 %, shown 1,23 %
  EXPECT_NEAR(ComputeWastePct(), 16.23, 1e-9);
  double value = 0;
  EXPECT_EQ(ComputePercentText(value, 12345, 1000000), "1,23%");
  EXPECT_NEAR(value, 1.23, 1e-12);
  EXPECT_EQ(ComputePercentText(value, 5, 0), "0%");
}

// ---- One pass over the scripted engine

class OtzPass : public test::OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    SmallJob();
    engine_.Install();
  }
  std::int64_t Run(std::int64_t kind) {
    gOtzVal.RunOtzKind = kind;
    gOtzVal.ElbSingleIterFlag = true;
    PrepareOtzRun(1);
    gOtzDriver.OtzPanelsNeeded = 1;
    return RunOtzIterations("", true);
  }
  // Scrap of plan 1 in the lists: which step's solution they hold.
  static std::int64_t KeptScrap1() { return SumPlanArea(gListe.ScrapList, 1); }
  static std::int64_t KeptScrap2() { return SumPlanArea(gListe.ScrapList, 2); }
};

TEST_F(OtzPass, EndsWhenTheBestReachesTheCoverage) {
  engine_.steps = {{true, 50000}, {true, 30000}, {true, 10000}};
  EXPECT_EQ(Run(0), 970000);  // 970000 >= Round(96 x 10000)
  EXPECT_EQ(engine_.Calls(), 2u);
  EXPECT_EQ(KeptScrap1(), 30000);
  EXPECT_TRUE(TempFiles().empty());
  ASSERT_EQ(gOtzDriver.Improvements.size(), 1u);
  // Material, progress text, best with "." and the waste by format code 12.
  EXPECT_EQ(gOtzDriver.Improvements[0], " > Std *1 ^970.000 \xB0" "3,00");
}

TEST_F(OtzPass, TiesAndIncompleteIterationsCountTowardsTheStop) {
  struct Case {
    const char* what;
    std::function<EngineStep(std::int64_t)> script;
    std::size_t calls;
  };
  // One-plan solutions score 950000 and have no second score.
  EngineStep best{true};
  best.onePlan = true;
  const EngineStep lower{true, 60000};
  const EngineStep open{false};
  const std::vector<Case> cases = {
      // The improvement, then 29 iterations of exactly the best score.
      {"29 ties", [=](std::int64_t) { return best; }, 30},
      // A lower score starts the count again: 1 + 9 ties, 1 lower, 29 ties.
      {"a lower score in between", [=](std::int64_t n) { return n == 10 ? lower : best; }, 40},
      // An incomplete iteration leaves the count: 1 + 5 ties, 1 open, 24 ties.
      {"an incomplete one in between", [=](std::int64_t n) { return n == 6 ? open : best; }, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.kinds.clear();
    engine_.script = c.script;
    EXPECT_EQ(Run(0), 950000);
    EXPECT_EQ(engine_.Calls(), c.calls);
  }
}

TEST_F(OtzPass, ATieIsWonOnlyByAHigherSecondScore) {
  // Plan 1 alike, so every score is 950000; the second score (both plans)
  // is 1000000 - (50000 + scrap2) / 2. None is kept before the first tie,
  // so the first tie wins with any second score, even a worse one.
  engine_.script = [](std::int64_t n) {
    const std::int64_t scrap2[] = {20000, 40000, 10000, 30000};
    return EngineStep{true, 50000, n < 4 ? scrap2[n] : 30000};
  };
  EXPECT_EQ(Run(0), 950000);
  EXPECT_EQ(KeptScrap2(), 10000);
  // Calls 2 and 3 won their ties and started the count again: 3 + 29 ties.
  EXPECT_EQ(engine_.Calls(), 32u);

  // Alike from the start: the first tie wins (975000 > 0), the next ones
  // equal it and count: 2 + 29.
  engine_.kinds.clear();
  engine_.script = nullptr;
  engine_.steps = {{true, 50000}};
  Run(0);
  EXPECT_EQ(engine_.Calls(), 31u);
}

TEST_F(OtzPass, IncompleteIterationsEndThePhaseAfterTheirLimit) {
  engine_.steps = {{false}};
  EXPECT_EQ(Run(0), 0);
  EXPECT_EQ(engine_.Calls(), 1001u);
  EXPECT_NE(gListe.OrderPieceList, nullptr);  // the last iteration's pieces, not produced

  engine_.kinds.clear();
  gOtzDriver.OtzDataCheckFailed = true;
  Run(0);
  EXPECT_EQ(engine_.Calls(), 31u);
}

TEST_F(OtzPass, TheBudgetRunsFromTheLastImprovement) {
  gSysParams.Coverage = 99;
  // 9000 units for fewer than 300 pieces; 1000 per call. Improvement at
  // 1000: the bound is 10000, passed by the 11th call.
  engine_.script = [](std::int64_t n) {
    EngineStep s{true, n == 0 ? 50000 : 60000};
    s.work = 1000;
    return s;
  };
  Run(0);
  EXPECT_EQ(engine_.Calls(), 11u);
  // A second improvement at 5000 grants the budget afresh: bound 14000.
  engine_.kinds.clear();
  engine_.script = [](std::int64_t n) {
    EngineStep s{true, n == 0 ? 50000 : n == 4 ? 40000 : 60000};
    s.work = 1000;
    return s;
  };
  EXPECT_EQ(Run(0), 960000);
  EXPECT_EQ(engine_.Calls(), 15u);
}

TEST_F(OtzPass, AFixedNumberOfTrialsSetsTheBudget) {
  gSysParams.Coverage = 99;
  gSysParams.FixMaxTrials = true;
  struct Case {
    double trials;
    std::int64_t work;
    std::size_t calls;
  };
  // 5 trials: 500 units, raised to 1000: bound 1100 passed at the 12th call
  // of 100. 30 trials: 3000: bound 4000 passed at the 5th call of 1000.
  for (const Case& c : {Case{5, 100, 12}, Case{30, 1000, 5}}) {
    SCOPED_TRACE(c.trials);
    gSysParams.MaxTrials = c.trials;
    engine_.kinds.clear();
    engine_.script = [&c](std::int64_t n) {
      EngineStep s{true, n == 0 ? 50000 : 60000};
      s.work = c.work;
      return s;
    };
    Run(0);
    EXPECT_EQ(engine_.Calls(), c.calls);
  }
}

TEST_F(OtzPass, ASolutionFinishedAfterAStopIsNotKept) {
  EngineStep better{true, 45000};
  better.stop = true;
  engine_.steps = {{true, 60000}, {true, 55000}, better};
  EXPECT_EQ(Run(0), 945000);
  EXPECT_EQ(engine_.Calls(), 3u);
  EXPECT_EQ(KeptScrap1(), 55000);  // the best stored, read back
  EXPECT_TRUE(gOtzVal.StopRequested);
}

TEST_F(OtzPass, QuickRunEndsAtItsFirstCompleteIteration) {
  gOtzDriver.OtzQuickRun = true;
  engine_.steps = {{false}, {false}, {false}, {true, 80000}};
  EXPECT_EQ(Run(0), 920000);
  EXPECT_EQ(engine_.Calls(), 4u);
}

TEST_F(OtzPass, NothingPlacedInACompleteIterationEndsThePass) {
  EngineStep empty{true, 50000};
  empty.placed = false;
  engine_.steps = {empty, {true, 10000}};
  Run(0);
  EXPECT_EQ(engine_.Calls(), 1u);
}

TEST_F(OtzPass, AnElaborataPassOfKind1RunsOnceUnlessTheSearchDrewAtRandom) {
  engine_.steps = {{true, 50000}};
  Run(1);
  EXPECT_EQ(engine_.kinds, std::vector<std::int64_t>({1}));

  engine_.kinds.clear();
  EngineStep random{true};
  random.onePlan = true;
  random.clearSingleIter = true;
  engine_.steps = {random};
  Run(1);
  EXPECT_EQ(engine_.Calls(), 30u);  // then it ends by the ties
}

TEST_F(OtzPass, AutomaticaRunsElaborataThenStandardFromTheSameBest) {
  // The Elaborata phase ends after its one iteration; the Standard phase
  // carries the best and the tie count: 29 equal scores end it.
  EngineStep one{true};
  one.onePlan = true;
  engine_.steps = {one};
  EXPECT_EQ(Run(3), 950000);
  ASSERT_EQ(engine_.Calls(), 30u);
  EXPECT_EQ(engine_.kinds[0], 1);
  for (std::size_t i = 1; i < engine_.kinds.size(); ++i) EXPECT_EQ(engine_.kinds[i], 0);
}

TEST_F(OtzPass, AutomaticaWithManyPiecesRunsStandardOnly) {
  gGrids.Totals.OrderTotalPieces = 301;
  EngineStep one{true};
  one.onePlan = true;
  engine_.steps = {one};
  gOtzVal.RunOtzKind = 3;
  PrepareOtzRun(1);
  gOtzDriver.OtzPanelsNeeded = 3.5;
  RunOtzIterations("", true);
  EXPECT_EQ(engine_.kinds, std::vector<std::int64_t>(30, 0));
  // Not with 3 panels needed.
  engine_.kinds.clear();
  gOtzVal.RunOtzKind = 3;
  gOtzDriver.OtzPanelsNeeded = 3;
  RunOtzIterations("", true);
  EXPECT_EQ(engine_.kinds[0], 1);
}

TEST_F(OtzPass, WithCutPriorityMixedStripsCountThreeQuarters) {
  gSysParams.CutPriority = 1;
  EngineStep mixed{true, 10000};
  mixed.mixedStrip = true;
  // 990000 mixed is kept as 742500, below the 950000 before it.
  engine_.steps = {{true, 50000}, mixed, {true, 20000}};
  EXPECT_EQ(Run(0), 980000);
  EXPECT_EQ(engine_.Calls(), 3u);
}

TEST_F(OtzPass, FailedInputChecksEndThePassBeforeAnyEngine) {
  gMainGrids.StringGrid_ord.SetCell(3, 1, "");
  engine_.steps = {{true, 50000}};
  EXPECT_EQ(Run(0), 0);
  EXPECT_EQ(engine_.Calls(), 0u);
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).back(), "ERRORE: Non esistono pezzi da produrre");
}

TEST_F(OtzPass, SimpleParametersRunTheLowerLevelsWhileTheyImprove) {
  gSysParams.SimpleParams = true;
  gOtzDriver.OtzRunLevel = 1;  // "Med": coverage 97, then "Min": 95
  // Level 1 stalls at 940000: the improvement, the first tie (won), 29
  // ties. Level 0 inherits the end of the phase: its first iteration that
  // does not improve ends it.
  engine_.steps = {{true, 60000}};
  Run(0);
  EXPECT_EQ(engine_.Calls(), 32u);

  // An improvement below level 0's target keeps that level going until its
  // own stop rule: 945000, a tie won (second score 972500 above the 970000
  // kept), then 29 ties.
  engine_.kinds.clear();
  engine_.steps.clear();
  engine_.script = [](std::int64_t n) { return EngineStep{true, n < 31 ? 60000 : 55000}; };
  EXPECT_EQ(Run(0), 945000);
  EXPECT_EQ(engine_.Calls(), 62u);
  EXPECT_EQ(gSysParams.CoverageLevel, 1);
}

}  // namespace
}  // namespace talvem
