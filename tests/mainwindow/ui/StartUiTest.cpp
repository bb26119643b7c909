// The main form's start and close through its own events, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/OtzFixture.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Look.h"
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
#include "settings/TgDatPwo.h"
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
    gStartHooks.SavePlan = [this](const std::string& name) {
      log.push_back("save " + name);
      return true;
    };
    gStartHooks.AppendAccessLog = [this](const std::string& text) { log.push_back("log " + text); };
    gStartHooks.ShowAbout = [this] {
      log.push_back("about");
      return false;
    };
  }
  void TearDown() override { form.reset(); }
  // The main window shown as at a start, without the about box.
  void ShowForm() {
    form = CreateMainForm({});
    gGlinou.ShowAboutAtStart = false;
    form->show();
    test::PumpEvents();
  }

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
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560"});  // a job to keep
  // The name the last use kept: nobody logged in (access control is off),
  // so the access log names nobody.
  gAccess.CurrentUserName = "Anna";
  EXPECT_TRUE(form->close());
  EXPECT_EQ(log, (std::vector<std::string>{"save Ultimo.pdt"}));
  EXPECT_TRUE(gGlinou.TotalsWithoutLast);
  EXPECT_TRUE(fs::FileExists(home.File(kSessionStateName)));
}

// "Salvare i dati all'uscita" with an "Ultimo" that cannot be written: the
// person sees the error and keeps the program, and the job in it; once the
// save works again the program closes.
TEST_F(StartUiTest, APersonKeepsTheProgramWhenUltimoCannotBeSaved) {
  gStartHooks.SavePlan = nullptr;  // the program's own save
  form = CreateMainForm({});
  gGlobal.SaveOnExit = true;
  gGlinou.ShowAboutAtStart = false;
  form->show();
  test::PumpEvents();
  // A folder where the plan's file goes: the save cannot put it there.
  const std::string ultimo = home.File("Archivi/Ultimo.pdt");
  ASSERT_TRUE(fs::CreateDirectories(ultimo));
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560"});  // a job to keep
  const std::string plan = GetCurrentCutPlanFile();
  const TgCurrentFilesState files = gCurrentFiles;
  EXPECT_FALSE(form->close());
  test::PumpEvents();
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(gStart.MainFormClosing);
  // The job is not "Ultimo": it keeps its name and captions.
  EXPECT_EQ(GetCurrentCutPlanFile(), plan);
  EXPECT_EQ(gCurrentFiles.StockFileLabel, files.StockFileLabel);
  EXPECT_EQ(gCurrentFiles.OrderFileLabel, files.OrderFileLabel);
  const std::vector<std::string> errors = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("Ultimo.pdt"), std::string::npos) << errors.front();
  EXPECT_FALSE(fs::FileExists(home.File(kSessionStateName))) << "the close went on";

  ASSERT_TRUE(fs::RemoveDirectory(ultimo));
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(fs::FileExists(ultimo));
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
  ShowForm();
  gAccess.CurrentUserName = "MARIO";
  gAccess.LoggedIn = true;
  bool running = true;
  gStartHooks.RunInProgress = [&running] { return running; };
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(log.empty());
  running = false;
  EXPECT_TRUE(form->close());
  EXPECT_EQ(log, (std::vector<std::string>{"log Fine:  MARIO"}));  // "Ultimo" is off
}

std::vector<std::string> Questions() { return ui::Scripted().Texts(ui::Shown::kQuestion); }
const char* const kSavePlanQuestion = "Vuoi salvare le modifiche fatte sul piano di taglio attivo?";

// An order typed on a new installation, then the window closed: with
// "Salvare i dati all'uscita del programma" off the plan's save question
// comes first, and "Annulla" keeps the program and the work; with it on the
// close keeps the job as "Ultimo" without a question.
TEST_F(StartUiTest, ClosingWithTypedWorkAsksUnlessTheJobIsKeptAsUltimo) {
  for (const bool saveOnExit : {false, true}) {
    SCOPED_TRACE(saveOnExit);
    form = CreateMainForm({});
    gGlinou.ShowAboutAtStart = false;
    gGlobal.SaveOnExit = saveOnExit;
    form->show();
    test::PumpEvents();
    form->StringGrid_ord->Data().SetCurrent(1, 1);
    test::TypeInCell(form->StringGrid_ord, "Anta");
    ASSERT_TRUE(gCurrentFiles.OrderModified);
    if (!saveOnExit) {
      ui::Scripted().QueueAnswer(ui::kCancel);
      EXPECT_FALSE(form->close());
      EXPECT_TRUE(form->isVisible());
      EXPECT_EQ(Questions(), (std::vector<std::string>{kSavePlanQuestion}));
      EXPECT_TRUE(log.empty()) << log.front();
      EXPECT_FALSE(gStart.MainFormClosing);
      EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
      EXPECT_TRUE(gCurrentFiles.OrderModified);
      ui::Scripted().QueueAnswer(ui::kNo);
      EXPECT_TRUE(form->close());
      EXPECT_EQ(Questions().size(), 2u);
      EXPECT_TRUE(log.empty()) << log.front();
    } else {
      EXPECT_TRUE(form->close());
      EXPECT_TRUE(Questions().empty());
      EXPECT_EQ(log, (std::vector<std::string>{"save Ultimo.pdt"}));
    }
    form.reset();
    ResetAllUnits();
    ui::Scripted().Clear();
    log.clear();
    SetUp();
  }
}

// "Metti in Pausa": until a login succeeds nothing of the window is used (its
// grids, tool bars, menus and their keys); a login given up asks about the
// unsaved work, whose "Annulla" goes back to the login, never to the window.
// The pause and the return are in the access log.
TEST_F(StartUiTest, APauseLeavesNothingUsableUntilALogin) {
  ShowForm();
  form->StringGrid_ord->Data().SetCurrent(1, 1);
  test::TypeInCell(form->StringGrid_ord, "Anta");
  ASSERT_TRUE(gCurrentFiles.OrderModified);
  gAccess.CurrentUserName = "MARIO";
  gAccess.LoggedIn = true;
  const auto usable = [this] {
    std::vector<std::string> parts;
    if (form->StringGrid_ord->isEnabled()) parts.push_back("grid");
    if (form->Item("ToolButton_Apri")->isEnabled()) parts.push_back("tool");
    if (form->Item("Disponibilit1")->isEnabled()) parts.push_back("F4");
    if (form->MainMenu1->isEnabled()) parts.push_back("menus");
    return parts;
  };
  ASSERT_EQ(usable(), (std::vector<std::string>{"grid", "tool", "F4", "menus"}));
  ui::Scripted().Clear();
  std::vector<std::vector<std::string>> seen;
  std::vector<bool> logins = {false, true};
  SetAskLoginDialog([&](std::string& name, std::string& password) {
    seen.push_back(usable());
    const bool ok = logins.front();
    logins.erase(logins.begin());
    name = "AMMINISTRATORE";
    password = gAccess.AdminDefaultPassword;
    return ok;
  });
  ui::Scripted().QueueAnswer(ui::kCancel);  // the save question of the close
  form->Item("MettiinPausa1")->trigger();
  test::PumpEvents();
  EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{}, {}})) << "locked at both logins";
  EXPECT_EQ(Questions(), (std::vector<std::string>{kSavePlanQuestion}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(usable(), (std::vector<std::string>{"grid", "tool", "F4", "menus"}));
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
  const std::string accessLog = test::ReadBytes(home.File("Archivi/QelLog.dat"));
  EXPECT_NE(accessLog.find(" - Inizio pausa: MARIO\r\n"), std::string::npos) << accessLog;
  EXPECT_NE(accessLog.find(" - Pausa: AMMINISTRATORE\r\n"), std::string::npos) << accessLog;

  // Given up again, and answered: the program ends without being unlocked.
  ui::Scripted().Clear();
  logins = {false};
  seen.clear();
  ui::Scripted().QueueAnswer(ui::kNo);
  form->Item("MettiinPausa1")->trigger();
  EXPECT_TRUE(usable().empty());
  test::PumpEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Questions(), (std::vector<std::string>{kSavePlanQuestion})) << "asked once";
  EXPECT_EQ(log, (std::vector<std::string>{"log Fine:  AMMINISTRATORE"}));
  SetAskLoginDialog(nullptr);
}

// The pause is offered as soon as the login at start is made, with the
// setting the login has just read.
TEST_F(StartUiTest, PauseIsOfferedRightAfterTheLoginAtStart) {
  gFolders.ArchiveFolder = home.File("Archivi/");
  gAccess.AccessStartPolicy = true;
  ASSERT_TRUE(SaveAccessUsers());
  gAccess.AccessStartPolicy = false;
  SetAskLoginDialog([](std::string& name, std::string& password) {
    name = "AMMINISTRATORE";
    password = gAccess.AdminDefaultPassword;
    return true;
  });
  ShowForm();
  ASSERT_TRUE(gAccess.AdminLoggedIn);
  EXPECT_TRUE(form->Item("MettiinPausa1")->isVisible());
  SetAskLoginDialog(nullptr);
  // Who logged in is named at the close.
  EXPECT_TRUE(form->close());
  EXPECT_EQ(log, (std::vector<std::string>{"log Fine:  AMMINISTRATORE"}));
}

// "Si" at the close saves as "Salva" does: a job that no file of this run
// holds asks for its name, the sample one proposed; a cancelled choice keeps
// the program open, a name saves the plan there and the window closes.
TEST_F(StartUiTest, YesAtTheCloseAsksForTheNameOfANeverSavedJob) {
  std::vector<std::string> proposed;
  std::string pick;
  gPgmFilesHooks.ChooseFile = [&](const std::string&, const std::string&, const std::string& defaultName, bool,
                                  const std::string&, const std::string&, const std::string&, const std::string&) {
    proposed.push_back(defaultName);
    gSceltaFile.LastChosenFile = pick;
    return !pick.empty();
  };
  ShowForm();
  form->StringGrid_ord->Data().SetCurrent(1, 1);
  test::TypeInCell(form->StringGrid_ord, "Anta");
  // With its quantity: a row without one would be named before the save.
  form->StringGrid_ord->Data().SetCurrent(3, 1);
  test::TypeInCell(form->StringGrid_ord, "2");

  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(proposed, (std::vector<std::string>{"Esempio.pdt"}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(fs::FileExists(ResolveArchiveFilePath("Esempio.pdt")));
  EXPECT_TRUE(log.empty());

  pick = ResolveArchiveFilePath("Primo.pdt");
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(proposed.size(), 2u);
  for (const char* ext : {"pdt", "pdp", "pdo"})
    EXPECT_TRUE(fs::FileExists(ResolveArchiveFilePath(std::string("Primo.") + ext))) << ext;
  EXPECT_FALSE(fs::FileExists(ResolveArchiveFilePath("Esempio.pdt")));
  EXPECT_TRUE(log.empty()) << log.front();
}

// The run ends with a solution the user has not saved: the close asked for
// during the run waits for its end, then asks.
TEST_F(StartUiTest, CloseDuringARunAsksOnceTheRunHasEnded) {
  ShowForm();
  bool running = true;
  gStartHooks.RunInProgress = [&running] { return running; };
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(Questions().empty());
  running = false;
  gCurrentFiles.PlanModified = true;
  ui::Scripted().QueueAnswer(ui::kNo);
  for (int i = 0; i < 50 && form->isVisible(); ++i) QTest::qWait(20);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Questions(), (std::vector<std::string>{kSavePlanQuestion}));
  EXPECT_TRUE(log.empty()) << log.front();
}

// Esci during a run, then "Annulla" at the plan's question once the run has
// stopped: the window stays, the run Esci stopped stays stopped, and the
// commands work as before: F10 optimises, and a later Esci asks again.
TEST_F(StartUiTest, AnnullaAtTheCloseAfterARunGivesTheCommandsBack) {
  ShowForm();
  gGlobal.SaveOnExit = false;
  GridData& order = gMainGrids.StringGrid_ord;
  GridData& stock = gMainGrids.StringGrid_pan;
  order.SetRowTexts(1, {"1", "Anta", "A", "10", "100", "100"});
  stock.SetRowTexts(1, {"1", "Lastra", "A", "20", "2000", "1000"});
  test::ScriptedEngine engine;
  engine.script = [this](std::int64_t call) {
    if (call == 0) EXPECT_FALSE(form->close()) << "held until the run ends";
    return test::EngineStep{true, 20000};
  };
  engine.Install();
  gCurrentFiles.OrderModified = true;
  ui::Scripted().QueueAnswer(ui::kCancel);
  form->Item("AvviaOttimizzazione1")->trigger();
  for (int i = 0; i < 50 && Questions().empty(); ++i) QTest::qWait(20);
  ASSERT_EQ(Questions(), (std::vector<std::string>{kSavePlanQuestion}));
  test::PumpEvents();
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(gOtzDriver.RequestRunning);
  const std::size_t stopped = engine.Calls();
  EXPECT_GE(stopped, 1u);
  QTest::qWait(300);  // the close's retry has come and gone
  EXPECT_EQ(engine.Calls(), stopped) << "the stopped run does not go on";
  EXPECT_EQ(Questions().size(), 1u);

  form->Item("AvviaOttimizzazione1")->trigger();
  EXPECT_GT(engine.Calls(), stopped) << "F10 optimises again";
  EXPECT_TRUE(form->isVisible());
  gOtzDriver.Engine = nullptr;
}

// The unattended optimise-and-close has nobody to answer: its changed plan
// closes without a question.
TEST_F(StartUiTest, TheUnattendedCloseAsksNothing) {
  // A folder set up for the job: the state of the last use is there, with
  // the name of whoever logged in last.
  SetSessionStateDefaults();
  gAccess.CurrentUserName = "ADMINISTRATOR";
  test::WriteBytes(home.File(kSessionStateName), test::CrLf(WriteSessionStateLines()));
  test::WriteBytes(home.File("AutoImport.dat"), test::CrLf({"Talvem", "N", "stock.txt", "order.txt"}));
  test::WriteBytes(home.File("stock.txt"), "Lastra\tMDF\t5\t2.8\t2.07\r\n");
  test::WriteBytes(home.File("order.txt"), "Anta\tMDF\t4\t0.5\t0.3\r\n");
  gStartHooks.ImportGrid = [](GridData&, std::string&) { return false; };
  gStartHooks.RunOptimise = [this](bool, std::int64_t) {
    log.push_back("optimise");
    gCurrentFiles.PlanModified = true;
  };
  form = CreateMainForm({"AUTOIMPORT"});
  auto& g = gGlinou;
  g.ShowAboutAtStart = false;
  g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
  form->show();
  test::PumpEvents();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(Questions().empty());
  // Nobody logged in: the access log names nobody.
  EXPECT_EQ(log, (std::vector<std::string>{"optimise"}));
}

// The switch to the other mode starts a new plan on empty grids: the status
// bar no longer shows the yield of the plan of the mode left.
TEST_F(StartUiTest, SwitchingTheModeClearsTheYieldOfTheStatusBar) {
  ShowForm();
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

// The first start in English asks the measuring unit after the options were
// shown: the status bar shows the unit and the blade chosen there, not those
// the program started with.
TEST_F(StartUiTest, TheStatusBarShowsTheUnitChosenAtTheFirstStart) {
  gStartHooks.AskMode = [] {};
  gStartHooks.ShowParameters = [](int page) {
    EXPECT_EQ(page, 4);
    SetDecimals(1);
    gUnits.MeasureUnit = 1;
    gSysParams.Kerf = 5;
  };
  test::WriteBytes(home.File("Lingua.dat"), std::to_string(kEnglish) + "\r\n");
  form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  gStart.FirstStart = true;
  form->show();
  test::PumpEvents();
  ASSERT_EQ(GetUnitName(), "cm");
  EXPECT_EQ(FromQ(form->StatusPanel[0]->text()), UnitStatusText());
  EXPECT_NE(FromQ(form->StatusPanel[0]->text()).find("cm"), std::string::npos);
  EXPECT_NE(FromQ(form->StatusPanel[2]->text()).find("(S=0,5)"), std::string::npos)
      << FromQ(form->StatusPanel[2]->text());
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
  ShowForm();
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

// The text of a cell typed without Enter: the cell's editor stays open.
void TypeWithoutEnter(TStringGrid* grid, const std::string& text) {
  grid->setFocus();
  QTest::keyClicks(grid, ToQ(text.substr(0, 1)));
  QTest::keyClicks(QApplication::focusWidget(), ToQ(text.substr(1)));
  ASSERT_TRUE(grid->EditorMode());
}

// Keys as a person types them into whatever has the keyboard ("\t" Tab,
// "\n" Enter).
void TypeAtOnce(const std::string& text) {
  for (const char ch : text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << "nothing takes the keys";
    if (ch == '\t')
      QTest::keyClick(target, Qt::Key_Tab);
    else if (ch == '\n')
      QTest::keyClick(target, Qt::Key_Return);
    else
      QTest::keyClicks(target, ToQ(std::string(1, ch)));
  }
}

// A stock row typed as soon as the window is up, without a click into a
// cell: every field lands in its column, on the row after the list.
TEST_F(StartUiTest, ARowTypedAtOnceLandsInItsColumnsBelowTheList) {
  form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  GridData list(gColumns.PanColCount, 5);
  list.SetRowTexts(1, {"1", "Truciolare", "TRU", "2", "2800", "2070", "", ""});
  list.SetRowTexts(2, {"2", "Laminato", "LAM", "1", "3050", "1830", "", ""});
  const std::string file = home.File("Archivi/Lastre.pnl");
  ASSERT_TRUE(SaveGridFile(list, file, 3));
  gGlinou.StockFileName = file;
  form->show();
  test::PumpEvents();
  QApplication::setActiveWindow(form.get());
  test::PumpEvents();

  TypeAtOnce("Sheet\tMDF\t5\t2800\t2070\n");
  const GridData& g = gMainGrids.StringGrid_pan;
  EXPECT_EQ(g.Cell(1, 1), "Truciolare");
  EXPECT_EQ(g.Cell(1, 2), "Laminato");
  // The sizes as the grid writes them again, without the thousands blank.
  auto digits = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  };
  EXPECT_EQ((std::vector<std::string>{g.Cell(1, 3), g.Cell(2, 3), g.Cell(3, 3), digits(g.Cell(4, 3)),
                                      digits(g.Cell(5, 3))}),
            (std::vector<std::string>{"Sheet", "MDF", "5", "2800", "2070"}));
}

// A cell still being typed (no Enter) when a command that saves, replaces or
// asks about the grids comes, or the window closes: the text counts. The
// commands that replace the job ask about it, and "Annulla" keeps it; "Salva"
// writes it.
TEST_F(StartUiTest, TheCellBeingTypedCountsForEveryCommand) {
  struct Case {
    const char* name;
    std::function<void(TForm1&)> command;
  } cases[] = {
      {"close box", [](TForm1& f) { f.close(); }},
      {"File > Esci", [](TForm1& f) { f.Item("Esci1")->trigger(); }},
      {"plan > Nuovo", [](TForm1& f) { f.Item("Nuovo2")->trigger(); }},
      {"order > Importa", [](TForm1& f) { f.Item("Importa_ord1")->trigger(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form = CreateMainForm({});
    gGlinou.ShowAboutAtStart = false;
    form->show();
    test::PumpEvents();
    form->StringGrid_ord->Data().SetCurrent(1, 1);
    TypeWithoutEnter(form->StringGrid_ord, "Anta");
    ui::Scripted().QueueAnswer(ui::kCancel);
    c.command(*form);
    test::PumpEvents();
    EXPECT_EQ(Questions(), (std::vector<std::string>{kSavePlanQuestion}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
    form.reset();
    ResetAllUnits();
    ui::Scripted().Clear();
    SetUp();
  }

  gPgmFilesHooks.ChooseFile = [this](const std::string&, const std::string&, const std::string&, bool,
                                     const std::string&, const std::string&, const std::string&,
                                     const std::string&) {
    gSceltaFile.LastChosenFile = home.File("Archivi/Primo.pdt");
    return true;
  };
  ShowForm();
  // A grid file keeps the rows with a quantity.
  form->StringGrid_ord->Data().SetCurrent(3, 1);
  TypeWithoutEnter(form->StringGrid_ord, "12");
  form->Item("ToolButton_Salva")->trigger();
  GridData saved(gColumns.OrdColCount, 2);
  LoadGridFile(saved, home.File("Archivi/Primo.pdo"), false, 3, false);
  EXPECT_EQ(saved.Cell(3, 1), "12");
}

}  // namespace
}  // namespace talvem
