/*
 * Tests the dialog that picks linear (bars) or rectangular (panels) optimisation, and the
 * main-form command bound to it. AnswerModeDialog queues a handler that plays the user's clicks on
 * the next modal dialog, so each test queues its answer before it calls ChooseWorkMode, triggers
 * OttLineareRettangolare1 or double-clicks Label28. The ModeUi fixture writes a mode into the
 * stored settings through StoreMode and counts calls of the NewCutPlan hook. The checks read the
 * global mode flags, the mode indicator's text, the column counts of the input grids and the mode
 * read back from storage.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <string>
#include <vector>

#include "MainFormFixture.h"
#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/ui/Tg_pgm_Mode.h"
#include "mainwindow/ui/Tg_pgm_Utility.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

using test::Child;

// What the dialog showed when its buttons were pressed.
struct DialogSeen {
  std::string caption, group, okCaption, linText, linHint;
  // Stays -1 when the handler never ran, so a dialog that did not open is told apart from one
  // showing page 0.
  int page = -1;
  bool linPicture = false, rctPicture = false;
  QString linStyle, rctStyle;
};

// Answers the next mode dialog: clicks the mode buttons named, then OK or Annulla.
void AnswerModeDialog(std::vector<const char*> clicks, bool ok, DialogSeen* seen = nullptr) {
  // The click list and the OK flag are copied into the handler; seen is only a pointer, so the
  // caller keeps its DialogSeen alive until the dialog has closed, as each caller here does with a
  // local.
  test::OnNextDialog([clicks, ok, seen](QDialog& d) {
    auto* form = qobject_cast<TFormLinRct*>(&d);
    // A failed ASSERT here ends only this handler, not the test that queued it.
    ASSERT_NE(form, nullptr);
    // The clicks come before the texts are read, so seen records the dialog as the clicks left it,
    // which is the state OK or Annulla acts on.
    for (const char* name : clicks) Child<QPushButton>(form, name)->click();
    if (seen) {
      seen->caption = FromQ(form->windowTitle());
      seen->group = FromQ(form->GroupBox1->title());
      seen->okCaption = FromQ(form->Button1_si->text());
      seen->linText = FromQ(form->Tasto_Lin->text());
      seen->linHint = FromQ(form->Tasto_Lin->toolTip());
      seen->page = form->PageControl1->currentIndex();
      seen->linPicture = !form->Image_Lin->isHidden();
      seen->rctPicture = !form->Image_Rct->isHidden();
      seen->linStyle = form->Tasto_Lin->styleSheet();
      seen->rctStyle = form->Tasto_Rct->styleSheet();
    }
    // Button1_si accepts the selection shown; Button4_annulla cancels the dialog.
    Child<QPushButton>(form, ok ? "Button1_si" : "Button4_annulla")->click();
  });
}

class ModeUi : public test::MainFormTest {
 protected:
  // The mode stored in the settings, as the program would have it.
  void StoreMode(bool bars) {
    // The two flags are set opposite each other before the write, so the settings always name
    // exactly one mode.
    gGlobal.LinearMode = bars;
    gGlobal.PanelMode = !bars;
    // ASSERT_TRUE in a void helper ends only the helper; a failed write still fails the test.
    ASSERT_TRUE(WriteDirLavoro());
  }
  // Counted by the NewCutPlan hooks that some tests install; a confirmed switch of mode shows here
  // as 2 calls.
  int newPlans_ = 0;
};

TEST_F(ModeUi, TheDialogShowsTheCurrentModeAndAnswersTrueOnlyForAnotherOne) {
  struct Case {
    bool bars;
    std::vector<const char*> clicks;
    bool ok;
    bool expected;
    // The value left in gGlobal.ModeChoice: 0 when Tasto_Lin was the last button pressed, or the
    // dialog opened on bars with no click; 1 for the rectangular choice.
    int choice;
  };
  const std::vector<Case> cases = {
      {false, {"Tasto_Lin"}, true, true, 0},
      {false, {}, true, false, 1},
      {false, {"Tasto_Lin"}, false, false, 0},  // the click is kept, nothing switches
      {false, {"Tasto_Lin", "Tasto_Rct"}, true, false, 1},
      {true, {"Tasto_Rct"}, true, true, 1},
      {true, {}, true, false, 0},
  };
  // Each case stores its mode afresh, so no case depends on the ones before it.
  for (const Case& c : cases) {
    StoreMode(c.bars);
    AnswerModeDialog(c.clicks, c.ok);
    // The streamed values name the failing case, since the cases carry no names. First case:
    // settings on panels, Tasto_Lin clicked, then OK, so a different mode was chosen and the call
    // answers true.
    EXPECT_EQ(ChooseWorkMode(), c.expected) << c.bars << " " << c.clicks.size() << " " << c.ok;
    EXPECT_EQ(gGlobal.ModeChoice, c.choice);
    // The dialog itself never switches.
    EXPECT_EQ(gGlobal.LinearMode, c.bars);
  }
}

TEST_F(ModeUi, TheDialogTextsFollowTheSelectedMode) {
  // The dialog is opened twice on panel settings, once untouched and once after Tasto_Lin; both
  // are closed with Annulla, so only the texts shown are compared.
  StoreMode(false);
  DialogSeen rct;
  AnswerModeDialog({}, false, &rct);
  ChooseWorkMode();
  EXPECT_EQ(rct.caption, "Ottimizzazione Lineare o Rettangolare");
  EXPECT_EQ(rct.group, " Selezionare il tipo di ottimizzazione ");
  EXPECT_EQ(rct.linText, " Lineare");
  EXPECT_EQ(rct.linHint, "Per scegliere l'ottimizzazione Lineare");
  EXPECT_EQ(rct.okCaption, "OK -> Rettangolare");
  EXPECT_EQ(rct.page, 1);
  EXPECT_FALSE(rct.linPicture);
  EXPECT_TRUE(rct.rctPicture);
  // The selected mode's button is styled red and the other navy; only the colour names in the
  // style sheets are checked.
  EXPECT_TRUE(rct.rctStyle.contains("red"));
  EXPECT_TRUE(rct.linStyle.contains("navy"));

  DialogSeen lin;
  AnswerModeDialog({"Tasto_Lin"}, false, &lin);
  ChooseWorkMode();
  EXPECT_EQ(lin.okCaption, "OK -> Lineare");
  EXPECT_EQ(lin.page, 0);
  EXPECT_TRUE(lin.linPicture);
  EXPECT_FALSE(lin.rctPicture);
  EXPECT_TRUE(lin.linStyle.contains("red"));
  EXPECT_TRUE(lin.rctStyle.contains("navy"));
}

TEST_F(ModeUi, ThePagesDescribeEachMode) {
  // A dialog constructed without being shown is enough to read the labels of each page.
  TFormLinRct form;
  auto texts = [&form](int page) {
    std::string all;
    // The label texts are joined, each followed by a bar, in the order findChildren returns them,
    // so the expected strings also fix that order.
    for (QLabel* l : form.PageControl1->widget(page)->findChildren<QLabel*>()) all += FromQ(l->text()) + "|";
    return all;
  };
  EXPECT_EQ(texts(0), "Ottimizzazione Lineare|per : - profili|- barre|- travi|- tubi|- ecc. ...|");
  EXPECT_EQ(texts(1), "Ottimizzazione Rettangolare|per : - pannelli |- lamiere|- fogli|- grate|- ecc. ...|");
  EXPECT_EQ(FromQ(form.Button4_annulla->text()), "Annulla");
}

TEST_F(ModeUi, TheModeCommandWaitsForTheNewPlanStep) {
  TForm1& form = Make(false);
  // BindModeCommands reads the NewCutPlan hook when it binds; with no hook the command is
  // disabled, so it is bound again after the hook is set.
  BindModeCommands(form);
  EXPECT_FALSE(Enabled("OttLineareRettangolare1"));
  gPgmModeHooks.NewCutPlan = [] { return true; };
  BindModeCommands(form);
  EXPECT_TRUE(Enabled("OttLineareRettangolare1"));
}

TEST_F(ModeUi, TheModeCommandSwitchesTheFormAndTheNextStartKeepsTheMode) {
  TForm1& form = Make(false);
  // Lays the input grids out for panels, the 9-column order grid the checks below start from.
  ResetInputGrids(false);
  StoreMode(false);
  gPgmModeHooks.NewCutPlan = [this] {
    ++newPlans_;
    return true;
  };
  BindModeCommands(form);
  ASSERT_EQ(FromQ(form.Label28->text()), " R");
  ASSERT_EQ(form.StringGrid_ord->Data().ColCount(), 9);

  AnswerModeDialog({"Tasto_Lin"}, true);
  form.Item("OttLineareRettangolare1")->trigger();
  EXPECT_EQ(newPlans_, 2);
  EXPECT_TRUE(gGlobal.LinearMode);
  EXPECT_EQ(FromQ(form.Label28->text()), " L");
  const GridData& order = form.StringGrid_ord->Data();
  // Switching to bars takes the order grid from 9 columns to 7, and its header row no longer holds
  // a Rot column.
  EXPECT_EQ(order.ColCount(), 7);
  for (int c = 0; c < order.ColCount(); ++c) EXPECT_NE(order.Cell(c, 0), "Rot");
  EXPECT_EQ(form.StringGrid_pan->Data().ColCount(), 7);

  // The whole global state is wiped and the settings read back, to show that the switch was
  // written and not only held in memory.
  gGlobal = TgGlobalState{};
  ReadDirLavoro();
  EXPECT_TRUE(gGlobal.LinearMode);
}

// A job of bars started by another program under settings that say panels:
// the dialog offers the session's mode, OK on it or Annulla leaves the work
// as it is, and only a switch the user makes is stored for the next start.
TEST_F(ModeUi, AJobOfTheOtherModeIsTheModeTheDialogOffers) {
  StoreMode(false);
  // The form is made for bars while the stored settings say panels, as for a job started
  // elsewhere.
  TForm1& form = Make(true);
  gPgmModeHooks.NewCutPlan = [this] {
    ++newPlans_;
    return true;
  };
  BindModeCommands(form);
  // Both Annulla and OK on the offered mode are tried; neither starts a new plan, changes the mode
  // or touches the stored settings.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Annulla");
    DialogSeen seen;
    AnswerModeDialog({}, ok, &seen);
    form.Item("OttLineareRettangolare1")->trigger();
    EXPECT_EQ(seen.okCaption, "OK -> Lineare");
    EXPECT_EQ(seen.page, 0);
    EXPECT_EQ(newPlans_, 0);
    EXPECT_TRUE(gGlobal.LinearMode);
    EXPECT_FALSE(gGlobal.PanelMode);
    EXPECT_EQ(form.StringGrid_ord->Data().ColCount(), 7);
    EXPECT_FALSE(ReadStoredLinearMode());
  }
  // Only now does the user switch: two new-plan calls, and panels in memory.
  AnswerModeDialog({"Tasto_Rct"}, true);
  form.Item("OttLineareRettangolare1")->trigger();
  EXPECT_EQ(newPlans_, 2);
  EXPECT_TRUE(gGlobal.PanelMode);
  EXPECT_EQ(FromQ(form.Label28->text()), " R");
  AnswerModeDialog({"Tasto_Lin"}, true);
  form.Item("OttLineareRettangolare1")->trigger();
  EXPECT_TRUE(gGlobal.LinearMode);
  EXPECT_TRUE(ReadStoredLinearMode()) << "the switch the user made is the next start's mode";
}

TEST_F(ModeUi, ConfirmingTheCurrentModeChangesNothing) {
  TForm1& form = Make(false);
  StoreMode(false);
  gPgmModeHooks.NewCutPlan = [this] {
    ++newPlans_;
    return true;
  };
  BindModeCommands(form);
  // With no button clicked, OK confirms the mode already stored.
  AnswerModeDialog({}, true);
  form.Item("OttLineareRettangolare1")->trigger();
  EXPECT_EQ(newPlans_, 0);
  EXPECT_FALSE(gGlobal.LinearMode);
  EXPECT_EQ(FromQ(form.Label28->text()), " R");
}

TEST_F(ModeUi, ADoubleClickOnTheModeIndicatorOpensTheDialog) {
  TForm1& form = Make(true);
  StoreMode(true);
  gPgmModeHooks.NewCutPlan = [this] {
    ++newPlans_;
    return true;
  };
  BindModeCommands(form);
  AnswerModeDialog({"Tasto_Rct"}, true);
  // A real double-click on the mode indicator, not a menu trigger, opens the dialog here.
  QTest::mouseDClick(form.Label28, Qt::LeftButton);
  EXPECT_EQ(newPlans_, 2);
  EXPECT_TRUE(gGlobal.PanelMode);
  EXPECT_EQ(FromQ(form.Label28->text()), " R");
}

}  // namespace
}  // namespace talvem
