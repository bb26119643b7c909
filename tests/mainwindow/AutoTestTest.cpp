// The automatic test: the rows it draws, its rounds and the settings it
// gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgDatPwo_Users.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgOtzVal.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "core/TgTabMat.h"
#include "mainwindow/OtzFixture.h"
#include "mainwindow/Tg_pgm_AutoTest.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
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
      return true;
    };
    h.EnableTestControls = [this](bool on) { log.push_back(on ? "controls on" : "controls off"); };
    h.RunOptimise = [this](bool quick, std::int64_t kind) {
      log.push_back("optimise " + std::to_string(quick) + " " + std::to_string(kind));
      // The forced settings hold during the run.
      EXPECT_TRUE(gSysParams.SimpleParams);
      EXPECT_EQ(gSysParams.CoverageLevel, 0);
      EXPECT_TRUE(gSysParams.PanelsNeededMode);
      gOtzDriver.OtzEngineRan = engineRuns;
      if (++runs == stopAt) gOtzVal.StopRequested = true;
    };
    gSysParams.SimpleParams = false;
    gSysParams.CoverageLevel = 2;
    gSysParams.PanelsNeededMode = false;
    // Every pass of the window's events takes a tenth of a second.
    SetClock(&clock);
    ui::Scripted().onProcessEvents = [this] {
      clock.Advance(100);
      if (onEvents) onEvents();
    };
  }
  void TearDown() override {
    ui::Scripted().onProcessEvents = nullptr;
    SetClock(nullptr);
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
  bool engineRuns = true;  // the run reaches the engines
  FakeClock clock;
  std::function<void()> onEvents;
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

// Between two rounds the window's events are handled for a second; Stop
// pressed there ends the test at once, without another round and without
// waiting out the pause.
TEST_F(AutoTestTest, StopBetweenRoundsEndsTheTestAtOnce) {
  stopAt = 6;  // a stop the pause missed would end it here
  std::vector<std::int64_t> runAt;
  const auto run = gStartHooks.RunOptimise;
  gStartHooks.RunOptimise = [&](bool quick, std::int64_t kind) {
    runAt.push_back(clock.MonotonicMs());
    run(quick, kind);
  };
  std::int64_t stoppedAt = 0;
  onEvents = [&] {
    if (runs == 2 && stoppedAt == 0) {
      stoppedAt = clock.MonotonicMs();
      gOtzVal.StopRequested = true;  // as the Stop command does
    }
  };
  const std::int64_t start = clock.MonotonicMs();
  RunAutoTest(false);
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(runAt.size(), 2u);
  EXPECT_GE(runAt[1] - runAt[0], 1000);  // the pause after round 1, whole
  EXPECT_EQ(stoppedAt, start + 1100);    // the first pass of events after round 2
  EXPECT_EQ(clock.MonotonicMs(), stoppedAt);
  EXPECT_EQ(log.back(), "controls on");
  EXPECT_FALSE(gSysParams.PanelsNeededMode);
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

// A round whose run never reached the engines stops the test, and says so
// once the controls are back.
TEST_F(AutoTestTest, ARoundThatRanNothingStopsTheTestWithAMessage) {
  for (bool once : {false, true}) {
    SCOPED_TRACE(once);
    log.clear();
    runs = 0;
    ui::Scripted().Clear();
    engineRuns = false;
    RunAutoTest(once);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.back(), "controls on");
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"Test Automatico interrotto: l'ottimizzazione non \xE8 stata eseguita, i "
                                       "motivi sono nella Lista Errori"});
    EXPECT_FALSE(gOtzDriver.AutoTestRunning);
  }
}

// The rounds are runs: a user who may not run is refused with the message of
// the access control before the test asks about the plan or writes its rows
// over the order; a user who may run gets the test.
TEST_F(AutoTestTest, AUserWhoMayNotRunIsRefusedBeforeTheOrderIsTouched) {
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  gDatPwo.Users[0].UserName = "MARIO";
  gMainGrids.StringGrid_ord.SetCell(1, 1, "Anta");
  stopAt = 1;  // a round that does run ends the test
  for (const char* rights : {"BLLL", "NLLL"}) {
    SCOPED_TRACE(rights);
    gDatPwo.Users[0].Rights = rights;
    log.clear();
    runs = 0;
    ui::Scripted().Clear();
    RunAutoTest(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"Utente non autorizzato all'utilizzo del modulo \"Avvia Ottimizzazione\""});
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
    EXPECT_FALSE(gOtzDriver.AutoTestRunning);
  }
  gDatPwo.Users[0].Rights = "LBBB";
  log.clear();
  ui::Scripted().Clear();
  RunAutoTest(true);
  EXPECT_EQ(log, (std::vector<std::string>{"controls off", "ask save", "new plan", "optimise 0 3", "controls on"}));
}

TEST_F(AutoTestTest, WithoutARunTheRepeatingTestStopsAfterOneRound) {
  gStartHooks.RunOptimise = nullptr;
  RunAutoTest(false);
  EXPECT_EQ(Count("new plan"), 1);
}

// The automatic test through the real request, its engine scripted: every
// round needs more panels than the materials table has.
class AutoTestRounds : public test::OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    GridData& t = gTabMat.StringGrid1;
    t.SetSize(gTabMat.MatColCount, 3);
    t.SetCell(1, 1, "MDF");
    t.SetCell(2, 1, "Pannello MDF");
    t.SetCell(3, 1, "2");
    t.SetCell(4, 1, "2800");
    t.SetCell(gTabMat.MatColH, 1, "2070");
    gTabMat.MatTableInGrid = true;

    engine_.Install();
    engine_.steps = {{true, 20000}};
    auto& h = gStartHooks;
    h.NewPlan = [] {
      gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
      gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 3);
      RefreshGridTotals();
      return true;
    };
    h.RunOptimise = [](bool quick, std::int64_t kind) { RunOtzRequest(quick, kind); };
    gGridsView.ShowOrderTotals = [this](const std::string& text) { orderTotals = text; };
    gGridsView.ShowStockTotals = [this](const std::string& text) { stockTotals = text; };
    hooks_.onCall = [this](const std::string& call) {
      if (call != "ShowOtzTotals") return;
      ++rounds;
      // The unlimited stock took three panels more than there are.
      AddNode(gListe.FreePanelList, kSortNone, 2800, 2070, 0, -3, 0, 0, 0, 1, 0, 0, 0);
      if (rounds == 6) RequestOtzStop(false);  // a stop the pauses missed
    };
    ui::Scripted().onProcessEvents = [this] {
      clock_.Advance(100);
      if (gOtzDriver.RequestRunning) return;
      controlsBetweenRounds.push_back(LastControlsCall());
      if (rounds == 2) RequestOtzStop(false);  // Stop pressed in the pause after round 2
    };
  }
  void TearDown() override {
    ui::Scripted().onProcessEvents = nullptr;
    OtzJob::TearDown();
  }
  std::string LastControlsCall() const {
    for (auto it = hooks_.calls.rbegin(); it != hooks_.calls.rend(); ++it)
      if (it->rfind("SetOtzControlsEnabled", 0) == 0) return *it;
    return {};
  }

  int rounds = 0;
  std::string orderTotals;
  std::string stockTotals;
  std::vector<std::string> controlsBetweenRounds;
};

// Nobody is there to answer a round: its notice of too few panels goes to
// the error log, no box waits, and the rounds go on until Stop, which is
// there to press between the rounds (and only it).
TEST_F(AutoTestRounds, ARoundsNoticeIsLoggedAndTheTestGoesOnUntilStop) {
  RunAutoTest(false);
  EXPECT_EQ(rounds, 2);
  EXPECT_TRUE(ui::Scripted().shown.empty());
  EXPECT_EQ(ui::Scripted().unanswered, 0);
  const std::string log = test::ReadBytes(GetErrorLogPath());
  std::size_t logged = 0;
  for (std::size_t at = log.find("MAGGIORE di quelli disponibili"); at != std::string::npos;
       at = log.find("MAGGIORE di quelli disponibili", at + 1))
    ++logged;
  EXPECT_EQ(logged, 2u);
  ASSERT_FALSE(controlsBetweenRounds.empty());
  for (const std::string& call : controlsBetweenRounds) EXPECT_EQ(call, "SetOtzControlsEnabled(0)");
  EXPECT_EQ(LastControlsCall(), "SetOtzControlsEnabled(1)");
  EXPECT_FALSE(gOtzDriver.AutoTestRunning);
}

// A new folder's materials table is empty: the round writes rows without a
// material, which the checks of the run refuse. The refusal goes to the error
// log, and the test stops there with a message instead of refusing a new
// round every second.
TEST_F(AutoTestRounds, ARoundTheChecksRefuseStopsTheTestWithAMessage) {
  gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 1);
  int pauses = 0;
  ui::Scripted().onProcessEvents = [this, &pauses] {
    clock_.Advance(100);
    if (!gOtzDriver.RequestRunning && ++pauses == 25) RequestOtzStop(false);  // the third pause
  };
  RunAutoTest(false);
  EXPECT_EQ(rounds, 0);
  EXPECT_LT(pauses, 10);  // no pause for another round
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            std::vector<std::string>{"Test Automatico interrotto: l'ottimizzazione non \xE8 stata eseguita, i "
                                     "motivi sono nella Lista Errori"});
  EXPECT_EQ(ui::Scripted().unanswered, 0);
  const std::string log = test::ReadBytes(GetErrorLogPath());
  std::size_t asked = 0;
  for (std::size_t at = log.find("Vuoi effettuare lo stesso"); at != std::string::npos;
       at = log.find("Vuoi effettuare lo stesso", at + 1))
    ++asked;
  EXPECT_EQ(asked, 1u);
  EXPECT_FALSE(gOtzDriver.AutoTestRunning);
  EXPECT_FALSE(gMessages.ToErrorLog);
}

// Outside the test the same run shows its notice.
TEST_F(AutoTestRounds, AnOrdinaryRunStillShowsTheNotice) {
  gSysParams.PanelsNeededMode = true;
  SmallJob();
  RunOtzRequest(false, 3);
  ASSERT_EQ(ui::Scripted().Texts(ui::Shown::kNotice).size(), 1u);
  EXPECT_NE(ui::Scripted().Texts(ui::Shown::kNotice)[0].find("MAGGIORE di quelli disponibili"), std::string::npos);
}

// The totals lines under the grids count the rows the test wrote and the run
// left.
TEST_F(AutoTestRounds, AfterTheTestTheOrderTotalsAgreeWithTheGrid) {
  SetFixedRandomSeed(11);
  RunAutoTest(true);
  GridData& order = gMainGrids.StringGrid_ord;
  std::int64_t pieces = 0;
  for (int r = 1; r < order.RowCount(); ++r) pieces += ParseIntQuiet(order.Cell(3, r));
  ASSERT_GT(pieces, 0);
  EXPECT_EQ(gGrids.Totals.OrderTotalQty, pieces);
  EXPECT_EQ(orderTotals.rfind("Totale: 0 ", 0), std::string::npos) << orderTotals;
  EXPECT_EQ(orderTotals, ComputeGridTotals(order));
  EXPECT_EQ(stockTotals, ComputeGridTotals(gMainGrids.StringGrid_pan));
}

}  // namespace
}  // namespace talvem
