#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "mainwindow/OtzFixture.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "optimisation/TgScOttz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

using test::EngineStep;
using Strategies = std::vector<std::int64_t>;

// A complete solution without placed pieces: every pass ends after one
// iteration, which keeps the combined runs short.
EngineStep Quick(std::int64_t scrap1) {
  EngineStep s{true, scrap1};
  s.placed = false;
  return s;
}

class OtzKinds : public test::OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    engine_.Install();
  }
  void Job() {
    SmallJob();
    if (gGlobal.LinearMode) {
      gMainGrids.StringGrid_ord.SetCell(4, 1, "100");
      gMainGrids.StringGrid_pan.SetCell(4, 1, "6000");
    }
  }
  bool Run(std::int64_t kind, std::int32_t level = 1, bool simple = false) {
    gSysParams.SelectedOtzKind = kind;
    gSysParams.CoverageLevel = level;
    gSysParams.SimpleParams = simple;
    gOtzDriver.OtzRunLevel = level;
    gOtzDriver.OtzPanelsNeeded = 1;
    return RunOtzPerMaterial();
  }
  // The solution of every call by the strategy running: its plan-1 scrap.
  void ScrapByStrategy(const std::array<std::int64_t, 7>& scrap) {
    engine_.script = [scrap](std::int64_t) {
      return Quick(scrap[static_cast<std::size_t>(gOtzDriver.OtzStrategy)]);
    };
  }
  static std::int64_t KeptScrap1() { return SumPlanArea(gListe.ScrapList, 1); }
};

TEST_F(OtzKinds, StrategyOrderAndCountByModeKindAndLevel) {
  struct Case {
    bool bar;
    std::int64_t kind;
    bool simple;
    std::int32_t level;
    Strategies run;
  };
  const std::vector<Case> cases = {
      {false, 4, false, 1, {3, 5, 6, 4, 2, 1}},
      {false, 4, true, 0, {3, 5, 6, 4, 2, 1}},
      {false, 4, true, 1, {3, 5, 6}},
      {false, 4, true, 2, {3, 5, 6, 4, 2, 1}},
      {false, 3, false, 1, {0}},  // "Automatica" in panel mode is one pass
      {true, 4, false, 1, {1, 2, 5, 6, 3, 4}},
      {true, 4, true, 0, {1, 2, 5}},
      {true, 4, true, 1, {1, 2, 5, 6}},
      {true, 4, true, 2, {1, 2, 5, 6, 3, 4}},
      {true, 3, false, 1, {1, 2}},
      {true, 3, true, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bar ? "bar" : "panel") + " kind " + std::to_string(c.kind) + " simple " +
                 std::to_string(c.simple) + " level " + std::to_string(c.level));
    gGlobal.LinearMode = c.bar;
    gGlobal.PanelMode = !c.bar;
    gMainGrids.StringGrid_ord.ClearAll();
    gMainGrids.StringGrid_pan.ClearAll();
    Layout();
    Job();
    engine_.Clear();
    // 6 % waste: no strategy reaches the coverage.
    engine_.steps = {Quick(60000)};
    ASSERT_TRUE(Run(c.kind, c.level, c.simple));
    EXPECT_EQ(engine_.StrategiesRun(), c.run);
    if (c.run[0] != 0) {
      EXPECT_EQ(GetStrategyCount(c.kind), static_cast<std::int64_t>(c.run.size()));
    }
    EXPECT_EQ(gOtzDriver.OtzStrategy, 0);
    EXPECT_TRUE(TempFiles().empty());
    FreeSolutionLists(true);
  }
}

TEST_F(OtzKinds, EveryStrategyRunsItsKindWithItsRandomFlags) {
  Job();
  // Kind, random piece order and panel use, and the progress text of the
  // first call of each strategy.
  std::vector<std::string> seen;
  engine_.script = [&seen](std::int64_t) {
    const auto& p = gSysParams;
    const std::string s = std::to_string(gOtzDriver.OtzStrategy) + ":" + std::to_string(gOtzVal.RunOtzKind) +
                          (p.RandomPieceOrder ? "R" : "-") + (p.RandomPanelUse ? "R" : "-") + gOtzVal.OtzKindText;
    if (seen.empty() || seen.back().substr(0, 1) != s.substr(0, 1)) seen.push_back(s);
    return Quick(60000);
  };
  gSysParams.RandomPieceOrder = false;
  gSysParams.RandomPanelUse = true;
  ASSERT_TRUE(Run(4));
  // "Automatica" starts with its Elaborata phase.
  EXPECT_EQ(seen, std::vector<std::string>({"3:0-- (1 3-S ) ", "5:1-- (2 5-A ) ", "6:1RR (3 6-AR) ",
                                            "4:0RR (4 4-SR) ", "2:1RR (5 2-ER) ", "1:1-- (6 1-E ) "}));
  // The user's flags are back after the run.
  EXPECT_FALSE(gSysParams.RandomPieceOrder);
  EXPECT_TRUE(gSysParams.RandomPanelUse);
}

TEST_F(OtzKinds, ACombinedRunStopsAtTheFirstStrategyWithinTheCoverage) {
  Job();
  // 2 % waste: efficiency 980000 >= Round(96 x 10000).
  engine_.steps = {{true, 20000}};
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(engine_.StrategiesRun(), Strategies({3}));
  EXPECT_EQ(gOtzVal.OtzKindShort, "STD");
  ASSERT_EQ(gOtzDriver.Improvements.size(), 2u);
  // The pass: its strategy label (tag and a blank), the kind and the work.
  EXPECT_EQ(gOtzDriver.Improvements[0], " > 3-S  Std *1 ^980.000 \xB0" "2,00");
  // The strategy kept: its number, the work of the earlier passes, the pass
  // score, the waste, and the kind and level of the request.
  EXPECT_EQ(gOtzDriver.Improvements[1], "iMax=3 *0 ^980.000 \xB0" "2,00  Scelta=Cmb-Med");
  EXPECT_EQ(KeptScrap1(), 20000);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(OtzKinds, TheStrategyWithTheLeastWasteIsKept) {
  Job();
  // By strategy 1..6; panel mode runs 3, 5, 6, 4, 2, 1.
  ScrapByStrategy({0, 54000, 52000, 60000, 58000, 50000, 55000});
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(engine_.StrategiesRun(), Strategies({3, 5, 6, 4, 2, 1}));
  EXPECT_EQ(gOtzDriver.BestStrategy, 5);
  EXPECT_EQ(gOtzVal.OtzKindShort, "AUT");
  EXPECT_EQ(KeptScrap1(), 50000);
  EXPECT_EQ(gOtzDriver.StrategyEfficiency[3], 940000);
  EXPECT_EQ(gOtzDriver.StrategyEfficiency[5], 950000);
  EXPECT_EQ(gOtzDriver.StrategyScore[5], 950000);
}

TEST_F(OtzKinds, EqualWasteGoesToTheHigherPassScoreThenToTheLowerStrategy) {
  Job();
  // Strategy 6 leaves an offcut in its last plan: the same waste (that plan
  // is left out of it), a higher score (rating 100 and one offcut:
  // 950000 + 5000 + 80).
  engine_.script = [](std::int64_t) {
    const std::int64_t s = gOtzDriver.OtzStrategy;
    EngineStep step = Quick(s == 3 ? 60000 : 50000);
    if (s == 6) step.free2 = 500;
    return step;
  };
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(gOtzDriver.StrategyEfficiency[5], gOtzDriver.StrategyEfficiency[6]);
  EXPECT_EQ(gOtzDriver.StrategyScore[6], 955080);
  EXPECT_EQ(gOtzDriver.BestStrategy, 6);
  EXPECT_EQ(gOtzVal.OtzKindShort, "AUT+");

  // All alike: the lowest number, though strategy 3 ran first.
  FreeSolutionLists(true);
  engine_.script = nullptr;
  engine_.steps = {Quick(50000)};
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(gOtzDriver.BestStrategy, 1);
  EXPECT_EQ(gOtzVal.OtzKindShort, "ELB");
}

TEST_F(OtzKinds, StrategyFilesLastUntilTheEndOfTheCombinedRun) {
  Job();
  bool seenFirst = false;
  engine_.script = [&seenFirst](std::int64_t) {
    if (gOtzDriver.OtzStrategy == 5) seenFirst = fs::FileExists(GetStrategyTempSolutionPath(3));
    return Quick(60000);
  };
  ASSERT_TRUE(Run(4));
  EXPECT_TRUE(seenFirst);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(OtzKinds, AStopBetweenStrategiesIsNotLostByTheNextEngineStart) {
  Job();
  gOtzDriver.RequestRunning = true;
  engine_.steps = {Quick(60000)};
  // The stop arrives while the second strategy prepares its pass, outside
  // any engine; the engine would clear the stop flag when it starts.
  int passes = 0;
  hooks_.onCall = [&passes](const std::string& call) {
    if (call == "ShowCutParamsStatus" && ++passes == 2) RequestOtzStop(false);
  };
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(engine_.StrategiesRun(), Strategies({3}));
  // The best of what ran is in the lists.
  EXPECT_EQ(gOtzDriver.BestStrategy, 3);
  EXPECT_EQ(KeptScrap1(), 60000);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(OtzKinds, EachMaterialRunsAloneAndItsPlansFollowThoseBefore) {
  OrderRow(1, "A", "10", "100", "100");
  OrderRow(2, "C", "", "100", "100");  // no quantity: no pass of its own
  OrderRow(3, "B", "5", "200", "100");
  OrderRow(4, "A", "4", "300", "100");
  StockRow(1, "A", "20", "2000", "1000");
  StockRow(2, "B", "20", "2000", "1000");
  StockRow(3, "C", "20", "2000", "1000");
  gGrids.Totals.OrderTotalPieces = 19;
  engine_.steps = {{true, 20000}};
  ASSERT_TRUE(Run(0));
  EXPECT_TRUE(gOtzDriver.OtzSeveralMaterials);
  ASSERT_EQ(engine_.materials.size(), 2u);
  EXPECT_EQ(engine_.materials[0], "A");
  EXPECT_EQ(engine_.materials[1], "B");
  EXPECT_EQ(gOtzVal.OtzKindShort, "MAT");
  // Plans of B numbered after those of A; the lists put back together.
  std::vector<std::string> plans;
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next)
    plans.push_back(GetMaterialName(u->MatId) + std::to_string(u->PlanKey));
  EXPECT_EQ(plans, std::vector<std::string>({"B4", "B3", "A2", "A1"}));
  EXPECT_EQ(SumPlanArea(gListe.ScrapList, 3), 20000);
  EXPECT_EQ(CountNodes(gListe.PlacedPieceList), 4);
  EXPECT_EQ(gListe.OrderPieceList, nullptr);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(OtzKinds, AStopBetweenMaterialsEndsTheRunWithTheMaterialsDone) {
  OrderRow(1, "A", "10", "100", "100");
  OrderRow(2, "B", "5", "200", "100");
  StockRow(1, "A", "20", "2000", "1000");
  StockRow(2, "B", "20", "2000", "1000");
  gOtzDriver.RequestRunning = true;
  engine_.steps = {{true, 20000}};
  // The stop arrives while the pass of B prepares, before its engine starts.
  int passes = 0;
  hooks_.onCall = [&passes](const std::string& call) {
    if (call == "ShowCutParamsStatus" && ++passes == 2) RequestOtzStop(false);
  };
  ASSERT_TRUE(Run(0));
  ASSERT_EQ(engine_.materials.size(), 1u);
  EXPECT_EQ(engine_.materials[0], "A");
  EXPECT_EQ(gOtzVal.OtzKindShort, "MAT");
  std::vector<std::string> plans;
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next)
    plans.push_back(GetMaterialName(u->MatId) + std::to_string(u->PlanKey));
  EXPECT_EQ(plans, std::vector<std::string>({"A2", "A1"}));
  EXPECT_TRUE(TempFiles().empty());
}

// The time limit, or a stop, reached while the first of three materials runs:
// the other two are never optimised, and their pieces are among those not
// produced, with their rows, so that nothing of the order goes unaccounted.
TEST_F(OtzKinds, TheMaterialsTheRunDidNotReachAreAmongThePiecesNotProduced) {
  for (const bool timeLimit : {true, false}) {
    SCOPED_TRACE(timeLimit ? "time limit" : "stop");
    FreeSolutionLists(true);
    engine_.Clear();
    OrderRow(1, "A", "10", "100", "100");
    OrderRow(2, "B", "5", "200", "100", "S");
    OrderRow(3, "C", "3", "300", "100");
    OrderRow(4, "B", "2", "250", "100");
    for (int r = 1; r <= 3; ++r) StockRow(r, std::string(1, static_cast<char>('A' + r - 1)), "20", "2000", "1000");
    gGrids.Totals.OrderTotalPieces = 20;
    engine_.script = [timeLimit](std::int64_t) {
      EngineStep s{true, 20000};
      s.stop = true;
      if (timeLimit) gOtzVal.TimeLimitReached = true;
      return s;
    };
    ASSERT_TRUE(Run(0));
    EXPECT_EQ(engine_.materials, std::vector<std::string>{"A"});
    std::vector<std::string> left;
    for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next)
      left.push_back(GetMaterialName(n->MatId) + " " + std::to_string(n->Qty) + " row " + std::to_string(n->ItemId));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, std::vector<std::string>({"B 2 row 4", "B 5 row 2", "C 3 row 3"}));
    // The rows are there to be named, once each.
    for (const std::int64_t row : {2, 3, 4}) EXPECT_NE(FindItemRecord(gListe.PieceItemList, row), nullptr) << row;
    // Only the plans of A.
    for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) EXPECT_EQ(GetMaterialName(u->MatId), "A");
  }
}

TEST_F(OtzKinds, TooLittleStockIsAskedOncePerRunAndTheAnswerHoldsForEveryPass) {
  // Two materials, each with less stock than its pieces need: each is asked
  // about once, by name.
  OrderRow(1, "A", "10", "1000", "1000");
  OrderRow(2, "B", "10", "1000", "1000");
  StockRow(1, "A", "1", "2000", "1000");
  StockRow(2, "B", "1", "2000", "1000");
  gGrids.Totals.OrderTotalPieces = 20;
  const auto question = [](const std::string& material) {
    return "I Pannelli a disposizione non sono sufficienti per evadere la commessa del materiale " + material +
           ". Continuo?";
  };
  engine_.steps = {Quick(60000)};  // no strategy reaches the coverage: all six run
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kYes);
  ui::Scripted().QueueAnswer(ui::kYes);
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(engine_.StrategiesRun(), Strategies({3, 5, 6, 4, 2, 1, 3, 5, 6, 4, 2, 1}));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm), (std::vector<std::string>{question("A"), question("B")}));
  EXPECT_EQ(ui::Scripted().unanswered, 0);
  FreeSolutionLists(true);

  // The next run asks again; No ends it before any engine runs.
  ui::Scripted().Clear();
  engine_.Clear();
  ui::Scripted().QueueAnswer(ui::kNo);
  ASSERT_TRUE(Run(4));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm), std::vector<std::string>{question("A")});
  EXPECT_EQ(engine_.Calls(), 0u);
}

// An order of one material is optimised with every stock row loaded; the
// stock of another material holds none of its pieces and does not keep the
// question from being asked.
TEST_F(OtzKinds, TheStockOfAnotherMaterialDoesNotMakeUpForTooLittleOfTheOrdersOwn) {
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bars" : "panels");
    if (bars) BarMode();
    gMainGrids.StringGrid_ord.ClearAll();
    gMainGrids.StringGrid_pan.ClearAll();
    FreeSolutionLists(true);
    engine_.Clear();
    ui::Scripted().Clear();
    // Ten pieces that need two sheets of MDF, or four bars; one of MDF and
    // five of PLY in stock.
    OrderRow(1, "MDF", "10", "1000", "1000");
    StockRow(1, "MDF", "1", "2800", "2070");
    StockRow(2, "PLY", "5", "2800", "2070");
    gGrids.Totals.OrderTotalPieces = 10;
    engine_.steps = {{true, 20000}};
    ui::Scripted().QueueAnswer(ui::kNo);
    ASSERT_TRUE(Run(0));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm),
              std::vector<std::string>{std::string(bars ? "I Profili" : "I Pannelli") +
                                       " a disposizione non sono sufficienti per evadere la commessa del materiale "
                                       "MDF. Continuo?"});
    EXPECT_EQ(engine_.Calls(), 0u);
    EXPECT_TRUE(gOtzDriver.OtzInputRefused);
  }
}

// Too little stock of one material of two, the question answered No: the run
// stops there, before any engine, whichever material comes first in the
// order. Nothing is optimised: the whole order is among the pieces not
// produced, each row once.
TEST_F(OtzKinds, ANoToACheckOfAnyMaterialStopsTheWholeRunBeforeAnyEngine) {
  for (const bool shortFirst : {false, true}) {
    SCOPED_TRACE(shortFirst ? "short material first" : "short material second");
    FreeSolutionLists(true);
    engine_.Clear();
    ui::Scripted().Clear();
    OrderRow(shortFirst ? 2 : 1, "A", "4", "800", "600");
    OrderRow(shortFirst ? 1 : 2, "B", "4", "1500", "1200", "S");
    StockRow(1, "A", "10", "2800", "2070");
    StockRow(2, "B", "1", "2800", "2070");
    gGrids.Totals.OrderTotalPieces = 8;
    engine_.steps = {{true, 20000}};
    ui::Scripted().QueueAnswer(ui::kNo);
    ASSERT_TRUE(Run(0));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm),
              std::vector<std::string>{"I Pannelli a disposizione non sono sufficienti per evadere la commessa del "
                                       "materiale B. Continuo?"});
    EXPECT_EQ(engine_.Calls(), 0u);
    EXPECT_TRUE(gOtzDriver.OtzInputRefused);
    EXPECT_FALSE(gOtzDriver.OtzEngineRan);
    EXPECT_EQ(gListe.UsedPanelList, nullptr);
    EXPECT_EQ(gListe.PlacedPieceList, nullptr);
    GridData view(1, 1);
    FillResultGrid(view, gListe.OrderPieceList, true, kViewUnproducedPieces, -1, false, false, true, false, false,
                   false, true);
    std::vector<std::string> left;
    for (int r = 1; r < view.RowCount() && !view.Cell(2, r).empty(); ++r)
      left.push_back(view.Cell(0, r) + " " + view.Cell(2, r) + " " + view.Cell(3, r) + " " + view.Cell(4, r));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, shortFirst ? std::vector<std::string>({"1 B 4 1.500", "2 A 4 800"})
                               : std::vector<std::string>({"1 A 4 800", "2 B 4 1.500"}));
  }
}

// A confirmation that stays open a while before it is answered.
class SlowAnswers : public ui::ScriptedBackend {
 public:
  SlowAnswers(FakeClock& clock, std::int64_t ms) : clock_(clock), ms_(ms) {}
  bool ConfirmOk(const std::string& text) override {
    clock_.Advance(ms_);
    return ScriptedBackend::ConfirmOk(text);
  }

 private:
  FakeClock& clock_;
  std::int64_t ms_;
};

// The run's clock starts with its engines: a question of the checks before
// them, left open 70 seconds with a limit of one minute, costs the run
// nothing. The time the engines take is counted. Orders of one material and
// of two (checked before any engine), and a run refused after the wait.
TEST_F(OtzKinds, TheTimeAQuestionStaysOpenIsNoTimeOfTheRun) {
  constexpr std::int64_t kWaitMs = 70000;
  constexpr std::int64_t kEngineMs = 2000;
  SlowAnswers answers(clock_, kWaitMs);
  ui::SetBackend(&answers);
  const struct Restore {
    ~Restore() { ui::SetBackend(nullptr); }
  } restore;
  const double msPerDay = 86400000.0;
  std::vector<double> seenAtCall;  // the run's elapsed time each engine call starts at, in ms
  engine_.script = [&](std::int64_t) {
    seenAtCall.push_back((RunClockDays() - gOtzVal.RunStartTime) * msPerDay);
    clock_.Advance(kEngineMs);
    return Quick(20000);
  };
  const struct {
    const char* what;
    bool twoMaterials;
    int answer;
  } cases[] = {{"one material", false, ui::kYes}, {"two materials", true, ui::kYes}, {"refused", false, ui::kNo}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeSolutionLists(true);
    engine_.Clear();
    seenAtCall.clear();
    answers.Clear();
    gMainGrids.StringGrid_ord.ClearAll();
    gMainGrids.StringGrid_pan.ClearAll();
    gOtzRun.OtzOrderLastRow = gOtzRun.OtzStockLastRow = 0;
    // Too little stock of A: the question.
    OrderRow(1, "A", "10", "1000", "1000");
    StockRow(1, "A", "1", "2000", "1000");
    if (c.twoMaterials) {
      OrderRow(2, "B", "2", "500", "500");
      StockRow(2, "B", "5", "2000", "1000");
    }
    gGrids.Totals.OrderTotalPieces = 12;
    gSysParams.MaxMinutes = 1;
    answers.QueueAnswer(c.answer);
    ASSERT_TRUE(Run(0));
    ASSERT_EQ(answers.Texts(ui::Shown::kConfirm).size(), 1u);
    const double elapsedMs = gOtzVal.RunStartTime * msPerDay;  // the time the run took, once it ended
    if (c.answer == ui::kNo) {
      EXPECT_EQ(engine_.Calls(), 0u);
      EXPECT_LT(elapsedMs, 1000) << "the question's wait counted";
      continue;
    }
    ASSERT_FALSE(seenAtCall.empty());
    EXPECT_LT(seenAtCall.front(), 1000) << "the first engine starts with the question's wait on the clock";
    EXPECT_FALSE(gOtzVal.TimeLimitReached);
    EXPECT_NEAR(elapsedMs, static_cast<double>(engine_.Calls() * kEngineMs), 1000);
    if (c.twoMaterials) {
      ASSERT_EQ(engine_.Calls(), 2u);
      // The second material goes on from the clock of the first.
      EXPECT_NEAR(seenAtCall[1], kEngineMs, 1000);
    }
  }
}

TEST_F(OtzKinds, AppendMaterialListMovesThePlanKeysOnAndPutsTheListInFront) {
  TPlanNode* accumulated = nullptr;
  TPlanNode* list = nullptr;
  AddNode(list, kSortNone, 10, 10, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  AddNode(list, kSortNone, 10, 10, 1, 1, 0, 0, 0, 1, 0, 0, 0);  // no plan: keeps 0
  AppendMaterialList(accumulated, list, 0);
  AddNode(list, kSortNone, 10, 10, 2, 1, 2, 0, 0, 2, 0, 0, 0);
  AppendMaterialList(accumulated, list, MaxPlanKeyOf(accumulated));
  EXPECT_EQ(list, nullptr);
  std::vector<std::int64_t> keys;
  for (const TPlanNode* n = accumulated; n; n = n->Next) keys.push_back(n->PlanKey);
  EXPECT_EQ(keys, Strategies({3, 0, 1}));
  FreeNodeList(accumulated);
}

TEST_F(OtzKinds, QuickSettingsByLevelModeAndPieces) {
  struct Case {
    bool bar;
    std::int32_t level;
    std::int64_t pieces, factor;
    double coverage, trials;
  };
  const std::vector<Case> cases = {
      {false, 0, 150, 1, 95, 1203},
      {false, 0, 150, 93, 95, 1203.0 / 93},  // two active rows of 150 pieces
      {false, 0, 150, 0, 95, 10},            // no factor: at least 10
      {false, 1, 1199, 1, 97, 2406},
      {false, 2, 4499, 1, 99, 12009},
      {false, 7, 9000, 1, 99, 6009},         // any other level acts as "Max"
      {true, 0, 300, 1, 98, 603},
      {true, 1, 8999, 1, 99, 456},
      {true, 2, 10, 1, 100, 24009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.pieces));
    gGlobal.LinearMode = c.bar;
    gSysParams.CoverageLevel = c.level;
    gGrids.Totals.OrderTotalPieces = c.pieces;
    gGrids.Totals.OrderRowFactor = c.factor;
    ApplyQuickSettings();
    EXPECT_EQ(gSysParams.Coverage, c.coverage);
    EXPECT_DOUBLE_EQ(gSysParams.MaxTrials, c.trials);
  }
}

TEST_F(OtzKinds, LabelsTagsAndLevelSuffix) {
  EXPECT_EQ(GetStrategyTag(1), "1-E ");
  EXPECT_EQ(GetStrategyTag(6), "6-AR");
  EXPECT_EQ(GetStrategyLabel(4), "4-SR ");
  gSysParams.SimpleParams = true;
  gSysParams.CoverageLevel = 0;
  EXPECT_EQ(GetLevelSuffix(), " Min");
  EXPECT_EQ(GetStrategyLabel(2), "2-ER Min ");
  EXPECT_EQ(GetStrategyLabel(0), " Min ");
}

TEST_F(OtzKinds, MaterialsOfTheGridsAndTheElaborataKind) {
  OrderRow(1, "A", "1", "10", "10");
  OrderRow(2, "A", "1", "10", "10");
  OrderRow(3, "B", "1", "10", "10");
  gMainGrids.StringGrid_ord.SetCell(0, 3, "*3");  // deactivated: not counted
  EXPECT_FALSE(OrderHasSeveralMaterials());
  OrderRow(4, "B", "1", "10", "10");
  EXPECT_TRUE(OrderHasSeveralMaterials());

  StockRow(1, "A", "1", "10", "10");
  StockRow(2, "B", "1", "10", "10");
  StockRow(3, "B", "1", "20", "10");
  EXPECT_FALSE(StockHasRepeatedMaterial("A"));
  EXPECT_EQ(DecideElaborataKind("A"), 1);
  EXPECT_TRUE(StockHasRepeatedMaterial("B"));
  EXPECT_EQ(DecideElaborataKind(""), 2);
  EXPECT_TRUE(gOtzDriver.StockMaterialRepeated);
}

TEST_F(OtzKinds, TheKindDialogChoosesTheKindAndTheLevelOrCancelsTheRun) {
  Job();
  engine_.steps = {{true, 20000}};
  const double coverage = gSysParams.Coverage;
  SetScOttzDialog([] { return false; });
  EXPECT_FALSE(Run(5));
  EXPECT_EQ(engine_.Calls(), 0u);
  EXPECT_EQ(gSysParams.Coverage, coverage);

  SetScOttzDialog([] {
    gOtzVal.RunOtzKind = 0;
    gSysParams.CoverageLevel = 2;
    return true;
  });
  EXPECT_TRUE(Run(5));
  EXPECT_EQ(engine_.kinds, Strategies({0}));
  EXPECT_EQ(gOtzDriver.OtzRunLevel, 2);
  EXPECT_EQ(gOtzDriver.RunKindAtStart, 0);
  SetScOttzDialog(nullptr);
}

TEST_F(OtzKinds, TheRunParametersComeBackAfterASimpleParametersRun) {
  Job();
  auto& p = gSysParams;
  p.Coverage = 91;
  p.MaxMinutes = 3;
  p.MaxTrials = 700;
  p.FixMaxTrials = false;
  p.RandomPanelUse = false;
  p.RandomPieceOrder = false;
  p.StandardIfManyPieces = true;
  engine_.steps = {{true, 20000}};
  double minutesDuringRun = 0;
  hooks_.onCall = [&minutesDuringRun](const std::string& call) {
    if (call == "ShowCutParamsStatus") minutesDuringRun = gSysParams.MaxMinutes;
  };
  ASSERT_TRUE(Run(0, 1, true));
  EXPECT_EQ(minutesDuringRun, 8640);
  EXPECT_EQ(p.Coverage, 91);
  EXPECT_EQ(p.MaxMinutes, 3);
  EXPECT_EQ(p.MaxTrials, 700);
  EXPECT_FALSE(p.FixMaxTrials);
  EXPECT_FALSE(p.RandomPanelUse);
  EXPECT_FALSE(p.RandomPieceOrder);
  EXPECT_TRUE(p.StandardIfManyPieces);
}

}  // namespace
}  // namespace talvem
