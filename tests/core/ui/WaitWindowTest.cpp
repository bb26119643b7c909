/*
 * Checks the single wait window that long work puts up, a TFormMessaggio reached through
 * WaitWindowForm. ShowWaitWindow, ShowWaitMessage and ShowStoppableWaitWindow show or reconfigure
 * the same form, UpdateWaitProgress moves its bar and runs pending events, CloseWaitWindow hides
 * it and FreeWaitWindow deletes it. Other tests open message boxes through test::OnNextDialog
 * handlers while the window is up, and check that each box is parented to it, kept clear of it and
 * leaves Stop pressable. The form, the wait cursor and the UI backend are shared by the whole
 * process, so TearDown resets all of them after every test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgMessag.h"
#include "core/ui/CoreUi.h"
#include "core/ui/TgMessag.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

class WaitWindow : public ::testing::Test {
 protected:
  // Every test needs the core UI installed before the wait window or a box is shown.
  void SetUp() override { InstallCoreUi(); }
  // The form is freed first, then the view and the backend are cleared, and every override cursor
  // still pushed is popped, so a test that stops midway leaves no wait cursor behind.
  void TearDown() override {
    FreeWaitWindow();
    SetWaitWindowView(nullptr);
    ui::SetBackend(nullptr);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }

  // Counts every top-level widget with the form's object name, hidden ones included, so a second
  // form is found even when only one is visible.
  static int FormsOnScreen() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FormMessaggio") ++n;
    return n;
  }
};

TEST_F(WaitWindow, ShowsTitleMessageAndBar) {
  // The window is not modal, stays on top and starts its bar at 0.
  ShowWaitWindow("Lettura del file", true);
  TFormMessaggio* form = WaitWindowForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isModal());
  EXPECT_EQ(FromQ(form->windowTitle()), "Messaggio");
  EXPECT_EQ(FromQ(test::Child<QLabel>(form, "LabelTitolo")->text()), "Attendere ...");
  EXPECT_EQ(FromQ(test::Child<QLabel>(form, "LabelMessaggio")->text()), "Lettura del file");
  auto* bar = test::Child<QProgressBar>(form, "ProgressBar1");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WaitWindow, UpdateMovesTheProgressBar) {
  ShowWaitWindow("Calcolo", true);
  auto* bar = test::Child<QProgressBar>(WaitWindowForm(), "ProgressBar1");
  ASSERT_NE(bar, nullptr);
  // 50 of 200 puts the bar at a quarter of its maximum.
  UpdateWaitProgress("Calcolo 50", 50, 200);
  EXPECT_EQ(bar->value(), bar->maximum() / 4);
  EXPECT_EQ(FromQ(test::Child<QLabel>(WaitWindowForm(), "LabelMessaggio")->text()), "Calcolo 50");
  // A position past the total is clamped to the maximum.
  UpdateWaitProgress("Calcolo 300", 300, 200);
  EXPECT_EQ(bar->value(), bar->maximum());
  // A total of 0 also fills the bar.
  UpdateWaitProgress("Fine", 10, 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(FromQ(test::Child<QLabel>(WaitWindowForm(), "LabelMessaggio")->text()), "Fine");
}

TEST_F(WaitWindow, UpdateProcessesPendingEvents) {
  ShowWaitMessage("Attesa");
  bool ran = false;
  // A zero-delay timer fires only when events are processed, so ran proves that UpdateWaitProgress
  // processed them.
  QTimer::singleShot(0, [&ran] { ran = true; });
  UpdateWaitProgress("Attesa", 1, 2);
  EXPECT_TRUE(ran);
}

TEST_F(WaitWindow, ShowingTwiceKeepsOneInstance) {
  ShowWaitWindow("Uno", true);
  TFormMessaggio* form = WaitWindowForm();
  // A second show reuses the form, and ShowWaitMessage hides the bar.
  ShowWaitMessage("Due");
  EXPECT_EQ(WaitWindowForm(), form);
  EXPECT_EQ(FormsOnScreen(), 1);
  EXPECT_FALSE(test::Child<QProgressBar>(form, "ProgressBar1")->isVisible());

  // Closing hides the form but keeps it for the next show.
  CloseWaitWindow();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(WaitWindowForm(), form) << "the form is kept after a close";
  ShowWaitMessage("Tre");
  EXPECT_EQ(WaitWindowForm(), form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(FromQ(form->LabelMessaggio->text()), "Tre");
  EXPECT_EQ(FormsOnScreen(), 1);
}

TEST_F(WaitWindow, TheCursorIsNormalAgainAfterTheClose) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  // Showing pushes the wait cursor once; the later show and update push nothing more, since a
  // single close pops it.
  ShowWaitWindow("Uno", true);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ShowWaitMessage("Due");
  UpdateWaitProgress("Tre", 1, 3);
  CloseWaitWindow();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A close of a hidden window leaves someone else's cursor alone.
  QApplication::setOverrideCursor(Qt::CrossCursor);
  CloseWaitWindow();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
}

TEST_F(WaitWindow, AnOrdinaryWindowWhenTheProgramIsMinimisedWhileRunning) {
  // While the program is minimised during work, the form is shown without its stay-on-top flag.
  gSysParams.MinimiseWhileRunning = true;
  ShowWaitMessage("Uno");
  TFormMessaggio* form = WaitWindowForm();
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible());
  gSysParams.MinimiseWhileRunning = false;
  // Turning the setting off brings the flag back at the next show; in Qt a change of window flags
  // hides the widget, so the form must be shown again.
  ShowWaitMessage("Due");
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible()) << "a change of the flags must not hide the window";
}

TEST_F(WaitWindow, StopAndTheCloseBoxAskTheWorkToStop) {
  ShowWaitWindow("Uno", true);
  TFormMessaggio* form = WaitWindowForm();
  // A plain wait window has no Stop button.
  EXPECT_FALSE(form->ButtonStop->isVisible());
  EXPECT_TRUE(form->isVisible());

  // The stoppable window is the same form, now modal, with Stop below the bar.
  ShowStoppableWaitWindow("PDF", true);
  EXPECT_TRUE(form->isVisible()) << "a change of modality must not hide the window";
  EXPECT_TRUE(form->ButtonStop->isVisible());
  EXPECT_EQ(FromQ(form->ButtonStop->text()), "Stop");
  EXPECT_TRUE(form->isModal()) << "nothing else can be started while the work runs";
  EXPECT_LT(form->ProgressBar1->geometry().bottom(), form->ButtonStop->geometry().top());

  // The close box only records the stop request; the work ends and then hides the window with
  // CloseWaitWindow.
  form->close();
  EXPECT_TRUE(form->isVisible()) << "the work closes the window, not the close box";
  EXPECT_TRUE(WaitStopRequested());
  CloseWaitWindow();

  ShowStoppableWaitWindow("Etichette", true);
  // A new stoppable show clears the earlier request.
  EXPECT_FALSE(WaitStopRequested());
  ASSERT_TRUE(form->ButtonStop->isEnabled());
  // The click is posted as a zero-delay timer, so it runs inside UpdateWaitProgress's event
  // processing, as a click during work would.
  QTimer::singleShot(0, form->ButtonStop, &QPushButton::click);
  UpdateWaitProgress("Pagina 1", 1, 3);
  EXPECT_TRUE(WaitStopRequested());
  // Stop disables itself after the first press.
  EXPECT_FALSE(form->ButtonStop->isEnabled()) << "pressed once";
  CloseWaitWindow();

  // A plain message afterwards hides Stop and drops the modality.
  ShowWaitMessage("Normale");
  EXPECT_FALSE(form->ButtonStop->isVisible());
  EXPECT_FALSE(form->isModal());
}

// Every kind of box the work may show while the wait window is up.
struct BoxCase {
  // Label for SCOPED_TRACE.
  const char* name;
  // Shows one kind of box; a handler set with test::OnNextDialog runs while the box is up.
  std::function<void()> show;
};
// The five kinds of box; each box test runs the same checks over all of them.
const BoxCase kBoxes[] = {
    {"message", [] { ShowMsg("Creato il file"); }},
    {"error",
     [] {
       gMessages.HasLastError = false;  // shown again however soon
       ShowError("Nella scrittura del file: /sola/lettura/1.dxf");
     }},
    {"question", [] { AskQuestion("", "I Profili a disposizione non sono sufficienti. Continuo?", false, true); }},
    {"notice", [] { ShowNotice("", "Pausa inserimento fogli"); }},
    {"confirmation", [] { ConfirmOkTr("Confermi?"); }},
};

// A box of work that can be stopped: in front of the wait window, clear of
// it, with the input; and Stop, on the wait window, is taken while the box
// waits for its answer.
TEST_F(WaitWindow, ABoxOfStoppableWorkIsInFrontAndStopStaysPressable) {
  for (const BoxCase& c : kBoxes) {
    SCOPED_TRACE(c.name);
    // Each pass shows the stoppable window again, because the previous pass closed it.
    ShowStoppableWaitWindow("Esporta in DXF", true);
    TFormMessaggio* form = WaitWindowForm();
    ASSERT_TRUE(form->isVisible());
    bool handled = false;
    // The handler runs while the box is on screen, and handled proves that it ran.
    test::OnNextDialog([&](QDialog& box) {
      handled = true;
      ASSERT_TRUE(box.isVisible());
      EXPECT_EQ(box.parentWidget(), form) << "a child is kept in front of the window it belongs to";
      ASSERT_NE(box.windowHandle(), nullptr);
      EXPECT_EQ(box.windowHandle()->transientParent(), form->windowHandle());
      // frameGeometry includes the window frame, so the box may not overlap even the form's title
      // bar.
      EXPECT_FALSE(box.frameGeometry().intersects(form->frameGeometry())) << "the progress and Stop stay in sight";
      EXPECT_EQ(QApplication::activeWindow(), &box) << "the box takes the keyboard";
      // A real click, which a window blocked by a modal one never gets.
      QTest::mouseClick(form->ButtonStop, Qt::LeftButton);
      EXPECT_TRUE(WaitStopRequested()) << "Stop is taken while the box is up";
      // Processing events lets any change of activation caused by the click happen before the
      // active window is checked again.
      QApplication::processEvents();
      EXPECT_EQ(QApplication::activeWindow(), &box) << "the box keeps the keyboard for its answer";
    });
    c.show();
    EXPECT_TRUE(handled);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isModal()) << "the main window stays blocked";
    CloseWaitWindow();
  }
}

// Work started from a window that is itself modal (labels, summary, print
// preview, costs, materials): the first box the work opens is in front of the
// wait window and clear of it, and Stop is pressed while it waits; a box
// opened from that box stays modal over it.
TEST_F(WaitWindow, ABoxOfWorkStartedFromAWindowLeavesStopPressable) {
  QDialog window;
  // The outer dialog is application-modal, as the windows that work is started from are.
  window.setWindowModality(Qt::ApplicationModal);
  window.resize(900, 700);
  bool started = false;
  // This handler runs inside ExecModal(window), so the whole sequence happens while that modal
  // window is up.
  test::OnNextDialog([&](QDialog& shown) {
    ASSERT_EQ(&shown, &window);
    started = true;
    ShowStoppableWaitWindow("Stampa Etichette", true);
    TFormMessaggio* form = WaitWindowForm();
    bool boxHandled = false, innerHandled = false;
    test::OnNextDialog([&](QDialog& box) {
      boxHandled = true;
      EXPECT_EQ(box.parentWidget(), form);
      ASSERT_NE(box.windowHandle(), nullptr);
      EXPECT_EQ(box.windowHandle()->transientParent(), form->windowHandle());
      EXPECT_FALSE(box.frameGeometry().intersects(form->frameGeometry()));
      EXPECT_EQ(QApplication::activeWindow(), &box);
      QTest::mouseClick(form->ButtonStop, Qt::LeftButton);
      EXPECT_TRUE(WaitStopRequested()) << "Stop is taken while the box is up";
      // A dialog owned by the box, run modally from the box's own handler.
      QDialog inner(&box);
      test::OnNextDialog([&](QDialog& d) {
        innerHandled = true;
        EXPECT_EQ(d.parentWidget(), &box) << "a box of the box stays over it";
      });
      ui::ExecModal(inner);
    });
    // ShowNotice opens the box whose handler is registered above.
    ShowNotice("", "Pausa inserimento fogli");
    EXPECT_TRUE(boxHandled);
    EXPECT_TRUE(innerHandled);
    EXPECT_TRUE(form->isModal());
    CloseWaitWindow();
  });
  // ExecModal blocks until the dialog ends, and started proves that its handler ran.
  ui::ExecModal(window);
  EXPECT_TRUE(started);
}

// A box over the plain wait window (work without Stop) holds the input of
// every window, in front of the wait window and clear of it.
TEST_F(WaitWindow, ABoxOverThePlainWaitWindowIsInFrontAndHoldsTheInput) {
  ShowWaitMessage("Elaboro");
  TFormMessaggio* form = WaitWindowForm();
  for (const BoxCase& c : kBoxes) {
    SCOPED_TRACE(c.name);
    bool handled = false;
    test::OnNextDialog([&](QDialog& box) {
      handled = true;
      EXPECT_EQ(box.parentWidget(), form);
      // Over the plain window the box is application-modal, so it blocks input to every window,
      // the wait form included.
      EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
      EXPECT_FALSE(box.frameGeometry().intersects(form->frameGeometry()));
      EXPECT_EQ(QApplication::activeWindow(), &box);
    });
    c.show();
    EXPECT_TRUE(handled);
    EXPECT_TRUE(form->isVisible());
  }
}

// A dialog shown over the wait window gets its own parent and modality back
// when it ends; without the wait window on the screen it keeps them.
TEST_F(WaitWindow, ADialogGetsItsOwnParentBack) {
  QWidget owner;
  QDialog dialog(&owner);
  dialog.setWindowModality(Qt::WindowModal);
  // The same dialog runs twice, first with the stoppable wait window up and then without it.
  for (const bool waiting : {true, false}) {
    SCOPED_TRACE(waiting);
    if (waiting) ShowStoppableWaitWindow("PDF", true);
    QWidget* shownUnder = nullptr;
    test::OnNextDialog([&](QDialog& d) { shownUnder = d.parentWidget(); });
    ui::ExecModal(dialog);
    // With the wait window up the dialog is shown under the form; without it, under its owner.
    EXPECT_EQ(shownUnder, waiting ? static_cast<QWidget*>(WaitWindowForm()) : &owner);
    // After ExecModal the owner, the window modality and the Dialog flag are all back; in Qt
    // setParent resets the window flags, which is why the Dialog flag is checked.
    EXPECT_EQ(dialog.parentWidget(), &owner);
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Dialog));
    // On the pass without a window this close has nothing to hide.
    CloseWaitWindow();
  }
}

TEST_F(WaitWindow, FreeingRemovesTheForm) {
  ShowWaitMessage("Uno");
  FreeWaitWindow();
  // The form is deleted only when the posted DeferredDelete events are delivered, which
  // sendPostedEvents does here before the checks.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(WaitWindowForm(), nullptr);
  EXPECT_EQ(FormsOnScreen(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace talvem
