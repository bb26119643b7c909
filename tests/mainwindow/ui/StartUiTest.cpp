// The main form's start and close through its own events, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class StartUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
    gStartHooks.SavePlan = [this](const std::string& name) { log.push_back("save " + name); };
    gStartHooks.AppendAccessLog = [this](const std::string& text) { log.push_back("log " + text); };
    gStartHooks.ShowAbout = [this] {
      log.push_back("about");
      return false;
    };
  }
  void TearDown() override { form.reset(); }

  test::ScopedHome home;
  std::vector<std::string> log;
  std::unique_ptr<TForm1> form;
};

TEST_F(StartUiTest, ShowAndCloseRunTheSequence) {
  form = CreateMainForm({});
  gGlobal.SaveOnExit = true;
  gGlinou.ShowAboutAtStart = false;
  gGlinou.TotalsWithoutLast = false;
  form->show();
  test::PumpEvents();
  EXPECT_TRUE(gStart.JobLoaded);
  EXPECT_FALSE(form->CheckBox_NoUltm->isChecked());
  form->CheckBox_NoUltm->setChecked(true);
  gAccess.CurrentUserName = "Anna";
  EXPECT_TRUE(form->close());
  EXPECT_EQ(log, (std::vector<std::string>{"save Ultimo.pdt", "log Fine:  Anna"}));
  EXPECT_TRUE(gGlinou.TotalsWithoutLast);
  EXPECT_TRUE(fs::FileExists(home.File(kSessionStateName)));
}

TEST_F(StartUiTest, FailedLoginClosesTheWindowWithoutWritingTheState) {
  form = CreateMainForm({});
  gAccess.AccessStartPolicy = true;
  gGlobal.SaveOnExit = true;
  gStartHooks.Login = [] { return false; };
  form->show();
  test::PumpEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(fs::FileExists(home.File(kSessionStateName)));
}

// A window manager that makes the window active only seconds after showing
// it, or only at the first click into a grid: the about box is up all the
// same before a key can reach the grids, and the late activation brings it
// no second time over the row being typed.
TEST_F(StartUiTest, TheAboutBoxComesWithTheShowingNotWithALateActivation) {
  class HoldActivation : public QObject {
   public:
    bool held = true;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      return held && (event->type() == QEvent::WindowActivate || event->type() == QEvent::ActivationChange);
    }
  };
  form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = true;
  HoldActivation hold;
  form->installEventFilter(&hold);
  gStartHooks.ShowAbout = [this] {
    log.push_back("about over the stock cell \"" + gMainGrids.StringGrid_pan.Cell(1, 1) + "\"");
    return false;
  };
  form->show();
  test::PumpEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"about over the stock cell \"\""}));

  // The person types the first stock row, then the window becomes active.
  TStringGrid* grid = form->StringGrid_pan;
  grid->Data().SetCurrent(1, 1);
  test::TypeInCell(grid, "Lastra", Qt::Key_Return);
  hold.held = false;
  QApplication::setActiveWindow(form.get());
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form.get(), &activate);
  test::PumpEvents();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(gMainGrids.StringGrid_pan.Cell(1, 1), "Lastra");
}

TEST_F(StartUiTest, CloseDuringARunIsHeldUntilTheRunEnds) {
  form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  form->show();
  test::PumpEvents();
  bool running = true;
  gStartHooks.RunInProgress = [&running] { return running; };
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(log.empty());
  running = false;
  EXPECT_TRUE(form->close());
  EXPECT_EQ(log.size(), 1u);  // the access log line; "Ultimo" is off
}

// The switch to the other mode starts a new plan on empty grids: the status
// bar no longer shows the yield of the plan of the mode left.
TEST_F(StartUiTest, SwitchingTheModeClearsTheYieldOfTheStatusBar) {
  form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  form->show();
  test::PumpEvents();
  const bool bars = gGlobal.LinearMode;
  gSummary.TotalB = "80,03%";
  ASSERT_TRUE(gResultViews.TotalsChanged);
  gResultViews.TotalsChanged();
  ASSERT_EQ(FromQ(form->StatusPanel[1]->text()), "80,03%");
  test::OnNextDialog([bars](QDialog& d) {
    d.findChild<QPushButton*>(bars ? "Tasto_Rct" : "Tasto_Lin")->click();
    d.findChild<QPushButton*>("Button1_si")->click();
  });
  form->Item("OttLineareRettangolare1")->trigger();
  test::PumpEvents();
  ASSERT_NE(gGlobal.LinearMode, bars);
  EXPECT_EQ(FromQ(form->StatusPanel[1]->text()), "");
  EXPECT_EQ(FromQ(form->Label12->text()), "");
}

TEST_F(StartUiTest, AutoTestCommandsNeedTheRun) {
  form = std::make_unique<TForm1>();
  BindAutoTestCommands(*form);
  EXPECT_FALSE(form->IsHandlerBound("TestAutomatico1Click"));
  form.reset();
  // The program connects the run, so its form has them.
  form = CreateMainForm({});
  EXPECT_TRUE(gStartHooks.RunOptimise);
  EXPECT_TRUE(form->IsHandlerBound("TestAutomatico1Click"));
  EXPECT_TRUE(form->IsHandlerBound("ToolButton_TestVexoClick"));
}

// Ctrl+A on a typed order, its last cell still open: the test asks about the
// unsaved work first, and Cancel keeps it.
TEST_F(StartUiTest, TheAutomaticTestAsksBeforeReplacingTypedWork) {
  int runs = 0;
  gStartHooks.RunOptimise = [&runs](bool, std::int64_t) { ++runs; };
  form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  form->show();
  test::PumpEvents();
  TStringGrid* grid = form->StringGrid_ord;
  grid->Data().SetCurrent(1, 1);
  grid->setFocus();
  QTest::keyClicks(grid, "A");
  QTest::keyClicks(QApplication::focusWidget(), "nta");
  ASSERT_TRUE(grid->EditorMode());
  ui::Scripted().QueueAnswer(ui::kCancel);
  form->Item("TestAutomatico1")->trigger();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
}

TEST_F(StartUiTest, TheProgramsFormHasEveryUnitConnected) {
  form = CreateMainForm({});
  const auto& h = gStartHooks;
  // The test's own steps are kept.
  h.SavePlan("x");
  EXPECT_EQ(log, (std::vector<std::string>{"save x"}));
  for (bool set : {bool(h.OpenPlan), bool(h.NewPlan), bool(h.AskSavePlan), bool(h.ClearPlanModified),
                   bool(h.RunOptimise), bool(h.RunInProgress), bool(h.StopForClose), bool(h.Login),
                   bool(h.ClearPreviousResult), bool(h.BindCommands), bool(gPgmModeHooks.NewCutPlan),
                   bool(gCmdInputHooks.NewCutPlan), bool(h.ShowParameters)})
    EXPECT_TRUE(set);
  EXPECT_TRUE(h.ImportGrid);
  const auto& p = gPlanFilesHooks;
  for (bool set : {bool(p.ShowResults), bool(p.SelectResultViews), bool(p.ShowResultHeaders),
                   bool(p.SetPreviousResultText), bool(p.FillResultMaterialFilter), bool(p.ShowCutPlanByIndex),
                   bool(p.ResetPlanZoom), bool(gTagli.FillPlanTable), bool(gResultViews.ViewChanged),
                   bool(gResultViews.TotalsChanged), bool(gResultViews.FitGridColumns)})
    EXPECT_TRUE(set);
  // One handler of each unit's commands.
  for (const char* handler : {"Nuovo_pan1Click", "Nuovo2Click", "ToolButton_SuccClick",
                              "OttLineareRettangolare1Click", "ManualeinPDF1Click", "TestAutomatico1Click",
                              "ToolButton67Click"})
    EXPECT_TRUE(form->IsHandlerBound(handler)) << handler;
  EXPECT_EQ(gOtzDriver.Hooks, &OtzHooks());
  EXPECT_NE(gOtzDriver.Hooks, nullptr);
  form.reset();
  EXPECT_EQ(gOtzDriver.Hooks, nullptr);
}

}  // namespace
}  // namespace talvem
