// The main window while long work runs (a plan being opened, an optimisation):
// the user's keys, menus and tool buttons reach nothing but the work's Stop
// and the close of the program. Each press is made while the work handles the
// window's events, as a person's press arrives then, or is left queued for
// whatever handles the events after the work.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/ui/TgMessag.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "materials/ui/TgPrezzo.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtUi.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgStEtic.h"
#include "printing/ui/TgStRiepUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class WorkInput : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
    InstallQtDrawTargets();
    gStartHooks.ShowAbout = [] { return false; };
    form = CreateMainForm({});
    form->resize(1366, 768);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    test::PumpEvents(5);
    // The work starts and pumps the window's events as in the program (the
    // messages stay scripted).
    ui::Scripted().onProcessEvents = [this] { qt.ProcessEvents(); };
    ui::Scripted().onBeginWork = [this] { qt.BeginWork(); };
    // What each command would start is written down instead.
    for (const auto& [handler, name] : std::vector<std::pair<std::string, std::string>>{
             {"LeggiSoluzione1Click", "Apri"},
             {"ToolButton20_OtzClick", "Avvia Ottimizzazione"},
             {"Materiali1Click", "Materiali"},
             {"Esci1Click", "Esci"}})
      form->BindHandler(handler, [this, name] { ran.push_back(name); });
    form->BindHandler("ToolButton_StopClick", [this] {
      ran.push_back("Stop");
      RequestOtzStop(false);
    });
    // A menu dropped counts, and is closed at once.
    for (QMenu* menu : form->findChildren<QMenu*>())
      QObject::connect(menu, &QMenu::aboutToShow, [this, menu] {
        ran.push_back("menu " + menu->objectName().toStdString());
        QTimer::singleShot(0, menu, &QMenu::close);
      });
  }
  void TearDown() override {
    ui::Scripted().onProcessEvents = nullptr;
    ui::Scripted().onBeginWork = nullptr;
    ui::ClearModalHandlers();
    form.reset();
    SetDrawTargets(nullptr);
  }

  QToolButton* Button(const char* item) const {
    for (QToolButton* b : form->findChildren<QToolButton*>())
      if (b->defaultAction() == form->Item(item)) return b;
    ADD_FAILURE() << item;
    return nullptr;
  }
  void Key(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : form.get(), key);
  }
  void Click(QToolButton* button) {
    if (button) QTest::mouseClick(button, Qt::LeftButton);
  }
  void ClickMenuBar(const char* menu) {
    QMenuBar* bar = form->menuBar();
    const QAction* action = form->findChild<QMenu*>(menu)->menuAction();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(const_cast<QAction*>(action)).center());
  }

  // The commands a person tries while work runs, and then the ones that must act.
  void PressCommands() {
    Key(Qt::Key_F3);
    Key(Qt::Key_F10);
    ClickMenuBar("Assistenza1");
    Click(Button("ToolButton_Mat"));
    Click(Button("ToolButton_Utl"));
  }
  void PressStopAndEsci() {
    Key(Qt::Key_F8);
    Click(Button("ToolButton_Stop"));
    Click(Button("ToolButton_Esci"));
  }

  // The presses run inside the next pass of the work over the window's
  // events (not in the wait window's own, which leaves input aside).
  void AtNextWorkPump(std::function<void()> presses) {
    QTimer::singleShot(0, form.get(), [this, presses] {
      if (!ui::WorkPumping()) return AtNextWorkPump(presses);
      presses();
      pressed = true;
    });
  }

  // Runs "Standard" on the typed job with the presses given at the first
  // pass of its work over the window's events; true when the run ended with a
  // stop asked.
  bool RunWithPressesInside(std::function<void()> presses) {
    bool stopAtEnd = false;
    gOtzDriver.Engine = [&](std::int64_t kind, double trials) {
      if (!pressed) {
        AtNextWorkPump(presses);
        ui::ProcessEvents();
        stopAtEnd = gOtzVal.StopRequested;
      }
      const OtzEngineCall self = gOtzDriver.Engine;
      gOtzDriver.Engine = nullptr;
      RunOtzEngine(kind, trials);
      gOtzDriver.Engine = self;
    };
    form->Item("Standard1")->trigger();
    gOtzDriver.Engine = nullptr;
    return stopAtEnd;
  }

  static void TypeJob() {
    GridData& stock = gMainGrids.StringGrid_pan;
    GridData& order = gMainGrids.StringGrid_ord;
    stock.SetRowTexts(1, {"1", "Pannello", "MDF", "5", "2000", "1000"});
    order.SetRowTexts(1, {"1", "Anta", "MDF", "6", "700", "400"});
    RefreshGridTotals();
    auto& p = gSysParams;
    p.AutoUpdateMaterials = false;
    gGlobal.AutoHistory = false;
    gGlobal.AutoPdf = false;
    SetFixedRandomSeed(3);
  }

  test::ScopedHome home;
  ui::QtBackend qt;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> ran;
  bool pressed = false;
};

// Outside work the same presses act: the test reaches the commands.
TEST_F(WorkInput, WithoutWorkEveryPressActs) {
  form->SetItemWanted("ToolButton_Stop", true);
  form->SetItemWanted("StopOttimizzazione1", true);
  PressStopAndEsci();
  PressCommands();
  EXPECT_EQ(ran, (std::vector<std::string>{"Stop", "Stop", "Esci", "Apri", "Avvia Ottimizzazione",
                                           "menu Assistenza1", "Materiali", "menu Utilit1"}));
}

TEST_F(WorkInput, DuringARunOnlyStopAndEsciAreTaken) {
  TypeJob();
  const bool stopAtEnd = RunWithPressesInside([this] {
    PressCommands();
    EXPECT_FALSE(form->Item("ToolButton_Mat")->isEnabled());
    EXPECT_FALSE(form->Item("ToolButton_Utl")->isEnabled());
    // Nothing else on the screen shows as a command either.
    std::vector<std::string> on;
    for (QToolButton* b : form->findChildren<QToolButton*>())
      if (b->isVisible() && b->isEnabled() && b->defaultAction() && b != Button("ToolButton_Esci"))
        on.push_back(b->defaultAction()->objectName().toStdString());
    for (QAction* a : form->menuBar()->actions())
      if (a->isEnabled() && a->isVisible()) on.push_back(a->menu()->objectName().toStdString());
    EXPECT_EQ(on, (std::vector<std::string>{"ToolButton_Stop", "Ottimizza1"}));
    PressStopAndEsci();
  });
  EXPECT_TRUE(pressed);
  EXPECT_EQ(ran, (std::vector<std::string>{"Stop", "Stop", "Esci"}));
  EXPECT_TRUE(stopAtEnd);
  // After the run, once the program's loop has its events again, the
  // commands are back.
  test::PumpEvents();
  ran.clear();
  PressCommands();
  EXPECT_EQ(ran.size(), 5u);
}

// The wait window takes the keyboard as it shows: F8 given there stops the run
// as it does in the main window.
TEST_F(WorkInput, F8GivenInTheWaitWindowStopsTheRun) {
  InstallWaitWindow();
  TypeJob();
  const bool stopAtEnd = RunWithPressesInside([this] {
    TFormMessaggio* wait = WaitWindowForm();
    ASSERT_TRUE(wait && wait->isVisible());
    wait->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wait));
    QTest::keyClick(wait, Qt::Key_F8);
  });
  FreeWaitWindow();
  SetWaitWindowView(nullptr);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(ran, std::vector<std::string>{"Stop"});
  EXPECT_TRUE(stopAtEnd);
}

TEST_F(WorkInput, DuringAPlanOpeningOnlyEsciIsTaken) {
  TypeJob();
  form->Item("Standard1")->trigger();
  ASSERT_GT(gOtzVal.PlanCount, 0);
  ASSERT_TRUE(SaveCutPlan("Prova"));
  ASSERT_TRUE(NewCutPlan());
  ran.clear();
  AtNextWorkPump([this] {
    PressCommands();
    PressStopAndEsci();
    // The menu bar's "Piano di taglio" with its "Apri" as well.
    ClickMenuBar("Pianoditaglio1");
  });
  EXPECT_TRUE(LoadCutPlan("Prova.pdt"));
  EXPECT_TRUE(pressed);
  EXPECT_EQ(ran, std::vector<std::string>{"Esci"});
  EXPECT_GT(gOtzVal.PlanCount, 0);
}

// When the person's presses are given: queued from inside each pass of the
// work over the window's events, so that whatever handles the events next
// takes them, or queued just after each pass, before the work goes on; for
// the costs window, which makes no pass, queued as the command starts or as
// the window is being closed.
enum class Given { kInEachPass, kAfterEachPass, kAsItStarts, kAsTheWindowCloses };

class WorkEnd;
struct LongWork {
  const char* name;
  Given given;
  void (*run)(WorkEnd&);
};

void PrintTo(const LongWork& w, std::ostream* out) { *out << w.name << " " << static_cast<int>(w.given); }

class WorkEnd : public WorkInput, public ::testing::WithParamInterface<LongWork> {
 public:
  void Command(const char* item) {
    QAction* a = form->Item(item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
  }
  TForm1& Form() { return *form; }
  void PostPresses() {
    ++posted;
    QMetaObject::invokeMethod(
        form.get(),
        [this] { PressCommands(); },
        Qt::QueuedConnection);
  }

  Given given = Given::kAsItStarts;
  bool giving = false;
  int posted = 0;
};

TEST_P(WorkEnd, InputGivenDuringTheWorkRunsNothingAfterIt) {
  TypeJob();
  form->Item("Standard1")->trigger();
  ASSERT_GT(gOtzVal.PlanCount, 0);
  ASSERT_TRUE(SaveCutPlan("Prova"));
  test::PumpEvents();
  ran.clear();
  given = GetParam().given;
  ui::Scripted().onProcessEvents = [this] {
    if (giving && given == Given::kInEachPass) QTimer::singleShot(0, form.get(), [this] { PostPresses(); });
    qt.ProcessEvents();
    if (giving && given == Given::kAfterEachPass) PostPresses();
  };
  giving = true;
  if (given == Given::kAsItStarts) PostPresses();
  GetParam().run(*this);
  giving = false;
  // The program's loop takes the events again.
  test::PumpEvents();
  EXPECT_GT(posted, 0);
  EXPECT_EQ(ran, std::vector<std::string>{});
  EXPECT_FALSE(ui::InWork());

  // A key and a click given now act.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Key(Qt::Key_F3);
  Click(Button("ToolButton_Mat"));
  EXPECT_EQ(ran, (std::vector<std::string>{"Apri", "Materiali"}));
}

void RunPrintToFile(WorkEnd&) {
  gGlobal.AutoPdf = true;
  gCurrentFiles.OrderFileName = "Prova";
  EXPECT_TRUE(ExportPlansToPdf(true, false, true, ""));
  gGlobal.AutoPdf = false;
}

// Sheets of labels with the reference of each piece, printed on the
// recording printer.
void RunLabels(WorkEnd& t) {
  SetDrawTargets(nullptr);
  ResetLabelLayout();
  RecParEtc2& reference = gStEtic.Layout.FieldSlots[2];
  reference.Lung1 = 40;
  reference.Size1 = 10;
  reference.Cart1 = "Arial";
  ASSERT_TRUE(SaveLabelLayout("Articoli"));
  test::OnNextDialog([](QDialog& d) {
    auto& labels = static_cast<TFormStEtic&>(d);
    labels.RadioButton_Esatt->setChecked(true);
    labels.SpinEdit_Copie->setValue(100);
    test::OnNextDialog([](QDialog& printer) { printer.accept(); });
    labels.BitBtn_Stampa->click();
  });
  t.Command("Etichette1");
}

void RunOpening(WorkEnd&) {
  ASSERT_TRUE(NewCutPlan());
  EXPECT_TRUE(LoadCutPlan("Prova.pdt"));
}

void RunExport(WorkEnd& t) { t.Command("EsportatuttiiRisultati1"); }

// A view of "Totali" chosen, and the plan table's of "Tagli".
void RunResultView(WorkEnd& t) {
  const auto views = RadioGroupItems(t.Form().RadioGroup2);
  ASSERT_GT(views.size(), static_cast<std::size_t>(kViewCuts));
  views[kViewCuts]->click();
  EXPECT_EQ(gResultViews.RadioGroup2Index, kViewCuts);
}

void RunPlanTableView(WorkEnd& t) {
  const auto views = RadioGroupItems(t.Form().RadioGroup1);
  ASSERT_GT(views.size(), static_cast<std::size_t>(kViewProducedPieces));
  views[kViewProducedPieces]->click();
}

void RunSummary(WorkEnd& t) {
  test::OnNextDialog([](QDialog& d) { EXPECT_NE(dynamic_cast<TFormStRiep*>(&d), nullptr); });
  t.Command("StampaRiepilogo1");
}

void RunCosts(WorkEnd& t) {
  test::OnNextDialog([&t](QDialog& d) {
    EXPECT_NE(dynamic_cast<TFormPrezzo*>(&d), nullptr);
    if (t.given == Given::kAsTheWindowCloses) t.PostPresses();
    d.reject();
  });
  t.Command("AnalisideiCosti1");
}

INSTANTIATE_TEST_SUITE_P(, WorkEnd,
                         ::testing::Values(LongWork{"print to a file", Given::kInEachPass, &RunPrintToFile},
                                           LongWork{"print to a file", Given::kAfterEachPass, &RunPrintToFile},
                                           LongWork{"labels", Given::kInEachPass, &RunLabels},
                                           LongWork{"labels", Given::kAfterEachPass, &RunLabels},
                                           LongWork{"opening", Given::kInEachPass, &RunOpening},
                                           LongWork{"opening", Given::kAfterEachPass, &RunOpening},
                                           LongWork{"export", Given::kInEachPass, &RunExport},
                                           LongWork{"export", Given::kAfterEachPass, &RunExport},
                                           LongWork{"summary", Given::kInEachPass, &RunSummary},
                                           LongWork{"summary", Given::kAfterEachPass, &RunSummary},
                                           LongWork{"costs", Given::kAsItStarts, &RunCosts},
                                           LongWork{"result view", Given::kAsItStarts, &RunResultView},
                                           LongWork{"plan table view", Given::kAsItStarts, &RunPlanTableView},
                                           LongWork{"costs", Given::kAsTheWindowCloses, &RunCosts}));

}  // namespace
}  // namespace talvem
