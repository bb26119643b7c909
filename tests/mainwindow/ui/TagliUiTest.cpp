/*
 * Tests for the main form's cut-plan ("Tagli") tab, plus one check of how run times are formatted.
 * The TagliUi fixture builds plans through PlanFixture and replaces gTagli.FillPlanTable with a
 * recorder that lists the shown plan's pieces. It binds the commands, shows the form and opens
 * plan 1. Each test then triggers named actions, clicks or tab switches and reads back the counter
 * label, which items are enabled, the drawn pixmap, the status lines or the recorded table views.
 * This covers moving between plans, the lazy first drawing, language changes, the counter dialog,
 * the clipboard, clicks on pieces and hiding the table.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe.h"
#include "support/TestEnv.h"
#include "platform/base/FileSystem.h"
#include "mainwindow/ui/Tg_pgm_Utility.h"
#include "core/TgInterp.h"
#include "core/TgInterp_Window.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_OtzWindow.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/Shell.h"
#include "printing/PlanFixture.h"
#include "printing/TgGrafic.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

// The main form with plans of PlanFixture.h, its "Tagli" commands bound and
// the Qt drawing devices.
class TagliUi : public test::MainFormTest {
 protected:
  // The base setup runs first, so the form exists before the Qt drawing targets are installed for
  // every test of the fixture.
  void SetUp() override {
    test::MainFormTest::SetUp();
    InstallQtDrawTargets();
    gFormat.ThousandsSeparator = 2;
  }
  // The drawing targets are cleared after the base teardown, so tests outside this fixture start
  // without them.
  void TearDown() override {
    test::MainFormTest::TearDown();
    SetDrawTargets(nullptr);
  }

  // count plans: 1 and 2 the panel plan, the others one piece each.
  TForm1& Plans(int count) {
    TForm1& form = Make(false);
    test::PlanFixture::Prepare();
    gGlobal.GroupEqualPlansNow = true;
    // Loop index k is the plan key; Plans(4) gives plans 1 and 2 from BuildPanelPlan and plans 3
    // and 4 each as a 3005x1505 LAMINATO panel holding one 1005x605 piece.
    for (int k = 1; k <= count; ++k) {
      if (k <= 2) {
        f_.BuildPanelPlan(k);
      } else {
        f_.AddPanel(3005, 1505, "LAMINATO", k);
        test::PlanFixture::Node(gListe.PlacedPieceList, 1005, 605, 1, k, 0, 0, f_.mat);
      }
    }
    // The table lists the pieces of the shown plan by their codes.
    gTagli.FillPlanTable = [this](GridData& grid, TPlanNode* list, bool, std::int64_t view, bool, bool, bool, bool) {
      // Each fill records its view argument in order, so tests can count fills and check which
      // view was asked for.
      views_.push_back(view);
      grid.SetSize(12, 10);
      // The pre-increment puts the first piece of the shown plan on row 1, the second on row 2,
      // and so on; pieces of other plans are skipped.
      int row = 0;
      for (const TPlanNode* n = list; n; n = n->Next)
        if (n->PlanKey == gOtzVal.ShownPlanKey) grid.SetCell(0, ++row, std::to_string(n->ItemId));
    };
    // The commands are bound before BindAll and before the form is shown, and results are enabled
    // before plan 1 is opened, so the counter starts at "1/count".
    BindTagliCommands(form);
    BindAll();
    form.resize(1024, 700);
    form.show();
    test::PumpEvents(5);
    form.EnableResultCommands(true);
    ShowCutPlanByIndex(form, true, 1);
    return form;
  }

  // Only a release is sent, with no press, and sendEvent delivers it synchronously; the default
  // point (2,2) lies just inside the widget.
  void Release(QWidget* widget, QPoint at = {2, 2}) {
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  }
  // The counter reads "shown/total", for example "2/4".
  std::string Counter() { return FromQ(Form().Label3->text()); }
  // The plan is drawn only once this tab has been shown, and the pumped events let that drawing
  // happen before the caller reads the pixmap.
  void ShowTagliTab() {
    Form().PageControl1->setCurrentWidget(Form().TabSheet2_Tagl);
    test::PumpEvents(3);
  }

  test::PlanFixture f_;
  // Holds the view argument of every table fill, in order; it stays empty until the Tagli tab is
  // first shown.
  std::vector<std::int64_t> views_;
};

// Run times are given in days. 1.5/24 of a day is 1.5 hours, so "01:30:00"; negative and NaN
// inputs give zero.
TEST(RunTime, ShownAsHoursMinutesSecondsAndBoundedForDamagedFiles) {
  const struct {
    double days;
    const char* text;
  } cases[] = {
      {0.0, "00:00:00"},
      {1.5 / 24, "01:30:00"},
      {-1.0, "00:00:00"},
      {std::nan(""), "00:00:00"},
      {1e22, "8784000:00:00"},  // a thousand years at most
  };
  // 8784000 hours is 366000 days, that is a thousand years of 366 days; streaming c.days names the
  // failing case.
  for (const auto& c : cases) EXPECT_EQ(FormatRunTime(c.days), c.text) << c.days;
}

TEST_F(TagliUi, ButtonsMoveThroughThePlansAndFollowTheShownOne) {
  TForm1& form = Plans(4);
  EXPECT_EQ(Counter(), "1/4");
  // On the first plan, the moves back are disabled while the move forward is enabled.
  EXPECT_FALSE(Enabled("ToolButton_Iniz"));
  EXPECT_FALSE(Enabled("Precedentediverso1"));
  EXPECT_TRUE(Enabled("ToolButton_Succ"));
  form.Item("ToolButton_Succ")->trigger();
  EXPECT_EQ(Counter(), "2/4");
  EXPECT_TRUE(Enabled("ToolButton_Prec"));
  form.Item("ToolButton_Fine")->trigger();
  EXPECT_EQ(Counter(), "4/4");
  EXPECT_FALSE(Enabled("Successivodiverso1"));
  EXPECT_FALSE(Enabled("ToolButton_Fine"));
  form.Item("ToolButton_Iniz")->trigger();
  EXPECT_EQ(Counter(), "1/4");
  // Plan 2 is plan 1 again and plan 4 is plan 3 again.
  form.Item("ToolButton_SuccDiv")->trigger();
  // From plan 1 the jump to the next different plan skips plan 2, which is equal, and lands on
  // plan 3.
  EXPECT_EQ(Counter(), "3/4");
  form.Item("Successivodiverso1")->trigger();
  EXPECT_EQ(Counter(), "4/4");
  // From plan 4 the jump back passes plan 3, which is equal to plan 4, and stops on plan 2, the
  // last plan of the group made of plans 1 and 2.
  form.Item("ToolButton_PrecDiv")->trigger();
  EXPECT_EQ(Counter(), "2/4");
  form.Item("Precedente1")->trigger();
  EXPECT_EQ(Counter(), "1/4");
}

TEST_F(TagliUi, OnePlanDisablesTheOutputsOfAllPlansOnly) {
  Plans(1);
  // With a single plan, only the commands that act on all plans and the move forward are disabled;
  // the outputs of the shown plan stay enabled.
  for (const char* name : {"ToolButton27", "ToolButton39", "ToolButton89", "PDFdituttiidisegni1",
                           "Stampatuttiidisegni1", "DXFdituttiidisegni1", "Anteprima1", "ToolButton_Succ"})
    EXPECT_FALSE(Enabled(name)) << name;
  for (const char* name : {"ToolButton26", "ToolButton38", "PDFdelsolodisegnovisualizzato1", "ToolButton90"})
    EXPECT_TRUE(Enabled(name)) << name;
}

TEST_F(TagliUi, WithoutAResultNoMoveNorOutputOfPlansIsEnabled) {
  TForm1& form = Plans(3);
  // Plan 2 of 3 sits in the middle, so both moves are enabled before the results are freed.
  ShowCutPlanByIndex(form, true, 2);
  EXPECT_TRUE(Enabled("ToolButton_Prec") && Enabled("ToolButton_Succ") && Enabled("Anteprima1"));
  // After the solution lists are freed, enabling the result commands again hides the Tagli tab and
  // disables every move and every all-plans output listed.
  FreeSolutionLists(false);
  form.EnableResultCommands(true);
  EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.TabSheet2_Tagl)));
  for (const char* name : {"ToolButton_Prec", "ToolButton_Succ", "Finale1", "Iniziale1", "ToolButton27",
                           "PDFdituttiidisegni1", "Anteprima1"})
    EXPECT_FALSE(Enabled(name)) << name;
}

TEST_F(TagliUi, PlanIsDrawnOnlyOnceTheTabHasBeenShown) {
  TForm1& form = Plans(3);
  // Before the tab is shown there is no pixmap and no table fill.
  EXPECT_TRUE(form.Image1->pixmap().isNull());
  EXPECT_TRUE(views_.empty());
  ShowTagliTab();
  const QPixmap first = form.Image1->pixmap();
  ASSERT_FALSE(first.isNull());
  EXPECT_GT(first.width(), 100);
  EXPECT_EQ(views_.back(), 4);  // the tab's default view, "Sfridi"
  // Status panel 0 names the material of the shown plan.
  EXPECT_NE(FromQ(form.StatusBar2Panel[0]->text()).find("LAMINATO"), std::string::npos);
  // Plan 3 has one piece where plan 1 has two: the drawing changes.
  form.Item("ToolButton_Fine")->trigger();
  const QImage second = form.Image1->pixmap().toImage();
  EXPECT_NE(second, first.toImage());
}

// The lines under the drawing speak the language chosen as soon as it is
// confirmed, without waiting for the plan to be drawn again.
TEST_F(TagliUi, TheLinesUnderThePlanFollowTheLanguageAtOnce) {
  TForm1& form = Plans(1);
  BindUtilityCommands(form);
  ShowTagliTab();
  // rfind with position 0 tests whether the text starts with "Tagli "; this holds before the
  // language change.
  ASSERT_EQ(FromQ(form.StatusBar2Panel[1]->text()).rfind("Tagli ", 0), 0u);
  // The dictionary is copied to the place where GetDictionaryPath looks, so English texts can be
  // found.
  fs::CopyFile(test::SourceDir() + "/share/Dizionario.dat", GetDictionaryPath(true));
  SetLanguageDialog([](bool) {
    ConfirmLanguage(kEnglish);
    return true;
  });
  form.Item("Lingua1")->trigger();
  // The scripted dialog is removed so later tests get the default behaviour.
  SetLanguageDialog(nullptr);
  // The status line is read right after the command, with no events pumped and no redraw.
  const std::string parts = FromQ(form.StatusBar2Panel[1]->text());
  EXPECT_EQ(parts.rfind("Cuts ", 0), 0u) << parts;
  EXPECT_NE(parts.find("Offcuts "), std::string::npos) << parts;
  EXPECT_NE(parts.find("Scrap "), std::string::npos) << parts;
  EXPECT_NE(parts.find("Total "), std::string::npos) << parts;
}

TEST_F(TagliUi, DrawingOptionsReachTheDrawing) {
  TForm1& form = Plans(1);
  ShowTagliTab();
  const QImage with = form.Image1->pixmap().toImage();
  form.CheckBox_VisPez->click();
  const QImage without = form.Image1->pixmap().toImage();
  // The sizes must match, so the inequality below compares content only.
  ASSERT_EQ(with.size(), without.size());
  EXPECT_NE(with, without);
}

TEST_F(TagliUi, CounterClickAsksThePlanAndClampsTheAnswer) {
  TForm1& form = Plans(4);
  struct Case {
    const char* typed;
    const char* counter;
  } cases[] = {{"3", "3/4"}, {"0", "1/4"}, {"99", "4/4"}, {"2,4", "2/4"}};
  for (const Case& c : cases) {
    // The handler is queued before the release, because the release on the counter opens the
    // dialog that the handler fills and confirms.
    test::OnNextDialog([&c](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("Edit1")->setText(ToQ(c.typed));
      dialog.findChild<QPushButton*>("BitBtn1")->click();
    });
    Release(form.Label3);
    EXPECT_EQ(Counter(), c.counter) << c.typed;
  }
}

TEST_F(TagliUi, PiecesOfTheTableGoToTheClipboard) {
  TForm1& form = Plans(2);
  // Row 1 is filled by hand; column 0 holds "1" and is not part of the copied text.
  GridData& table = gMainGrids.StringGrid_TgRis;
  table.SetSize(12, 4);
  table.SetCell(0, 1, "1");
  table.SetCell(1, 1, "Anta");
  table.SetCell(2, 1, "LAMINATO");
  table.SetCell(3, 1, "2");
  table.SetCell(4, 1, "1000");
  table.SetCell(5, 1, "600");
  form.Item("CopiaidatinegliappuntidiWindows1")->trigger();
  // The 26 characters are the five cells from column 1 onward, each followed by a tab, plus the
  // tab of the empty column 6.
  EXPECT_EQ(shell::ClipboardText().substr(0, 26), "Anta\tLAMINATO\t2\t1000\t600\t\t");

  // Column 3 is emptied and the message log cleared, so the copy's "no pieces found" message is
  // the last one shown.
  table.SetCell(3, 1, "");
  ui::Scripted().shown.clear();
  form.Item("CopiaidatinegliappuntidiWindows1")->trigger();
  ASSERT_FALSE(ui::Scripted().shown.empty());
  EXPECT_NE(ui::Scripted().shown.back().text.find("Non sono statie trovati pezzi"), std::string::npos);
}

TEST_F(TagliUi, ClickOnAPieceInLabelModeMakesItsRowCurrentAndPrintsItsLabel) {
  TForm1& form = Plans(1);
  gGlobal.LabelPrintMode = 1;
  // The run controls' window of the form, with the label window counted.
  struct LabelWindow : TOtzWindow {
    using TOtzWindow::TOtzWindow;
    void ShowLabelPrinting(GridData&, bool) override { ++printed; }
    int printed = 0;
  };
  auto* window = new LabelWindow(form);
  const int& printed = window->printed;
  ShowTagliTab();
  // The piece of item 2 as the drawing recorded it.
  const PlanHitRegion* piece = nullptr;
  // The loop keeps the last region recorded for a piece with Id1 2.
  for (const PlanHitRegion& r : gGrafic.PlanHitRegions)
    if (r.Kind == kHitPiece && r.Id1 == 2) piece = &r;
  ASSERT_NE(piece, nullptr);
  const QMargins m = form.Image1->contentsMargins();
  // Region coordinates are taken on the pixmap, so the label's content margins are added to hit
  // the centre of the piece on the widget.
  const QPoint at(m.left() + static_cast<int>(piece->X1 + piece->X2) / 2,
                  m.top() + static_cast<int>(piece->Y1 + piece->Y2) / 2);
  Release(form.Image1, at);  // the first release only arms the click
  EXPECT_EQ(printed, 0);
  Release(form.Image1, at);
  EXPECT_EQ(printed, 1);
  // The click fills the table with view 1 and makes item 2's row current.
  EXPECT_EQ(views_.back(), 1);
  EXPECT_EQ(gMainGrids.StringGrid_TgRis.Cell(0, gMainGrids.StringGrid_TgRis.Row()), "2");

  // With mode 0 a click shows the preview, so the label count stays at 1.
  gGlobal.LabelPrintMode = 0;  // the preview instead, not labels
  Release(form.Image1, at);
  EXPECT_EQ(printed, 1);
}

TEST_F(TagliUi, TheTabIsRedrawnOnItsFirstThreeShowingsOnly) {
  TForm1& form = Plans(1);
  QTabWidget* tabs = form.PageControl1;
  views_.clear();
  // Five round trips between the Tagli tab and the data tab give only three table fills; the show
  // counter stops at 3 as well.
  for (int i = 0; i < 5; ++i) {
    tabs->setCurrentWidget(form.TabSheet2_Tagl);
    tabs->setCurrentWidget(form.TabSheet1_Dat);
  }
  EXPECT_EQ(views_.size(), 3u);
  EXPECT_EQ(gTagli.TagliShowCount, 3);
}

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// "Nascondi tabella": the drawing takes the room of the table; shown again,
// the table, the drawing and the plan's tool bar are as they were. With
// TALVEM_SCREENSHOT_DIR set the two layouts are written there.
TEST_F(TagliUi, HidingTheTableEnlargesTheDrawingAndShowingItBringsAllBack) {
  TForm1& form = Plans(2);
  ShowTagliTab();
  // The height of the bar and the sizes its buttons take (how many fit on
  // the bar depends on its width only).
  const auto bar = [&form] {
    // The set is seeded with the bar height and keeps distinct button sizes, so the number of
    // buttons that fit does not matter; Qt's overflow button is left out.
    std::set<std::pair<int, int>> sizes{{0, form.ToolBar4->height()}};
    for (QToolButton* b : form.ToolBar4->findChildren<QToolButton*>())
      if (b->isVisible() && b->objectName() != QLatin1String("qt_toolbar_ext_button"))
        sizes.insert({b->width(), b->height()});
    return sizes;
  };
  const auto barBefore = bar();
  const int viewBefore = form.ScrollBox1->height();
  const QSize drawingBefore = form.Image1->pixmap().size();
  const int tableBefore = form.Panel_Tg->height();

  // The first trigger hides the table, and the second, further down, shows it again.
  form.Item("ToolButton_RidIngr")->trigger();
  test::PumpEvents(3);
  EXPECT_LT(form.Panel_Tg->height(), 60);
  EXPECT_GT(form.ScrollBox1->height(), viewBefore + 100);
  // The drawing is made for the larger room at once.
  EXPECT_GT(form.Image1->pixmap().height(), drawingBefore.height());
  const QSize drawingLarge = form.Image1->pixmap().size();
  // More events must not change the enlarged pixmap, so no later redraw resizes it.
  test::PumpEvents(3);
  EXPECT_EQ(form.Image1->pixmap().size(), drawingLarge);
  // The screenshot is written only when the variable is set and not empty.
  if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR"); dir && *dir)
    form.grab().save(QString::fromLocal8Bit(dir) + "/tagli-senza-tabella.png");

  form.Item("ToolButton_RidIngr")->trigger();
  test::PumpEvents(3);
  // Showing the table again restores every height and pixmap size captured before it was hidden.
  EXPECT_EQ(form.Panel_Tg->height(), tableBefore);
  EXPECT_EQ(form.ScrollBox1->height(), viewBefore);
  EXPECT_EQ(form.Image1->pixmap().size(), drawingBefore);
  EXPECT_EQ(bar(), barBefore);
  if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR"); dir && *dir)
    form.grab().save(QString::fromLocal8Bit(dir) + "/tagli-con-tabella.png");
}

}  // namespace
}  // namespace talvem
