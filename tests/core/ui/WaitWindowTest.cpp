#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/TgGlobal_Params.h"
#include "core/TgMessag.h"
#include "core/ui/CoreUi.h"
#include "core/ui/TgMessag.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

class WaitWindow : public ::testing::Test {
 protected:
  void SetUp() override { InstallCoreUi(); }
  void TearDown() override {
    FreeWaitWindow();
    SetWaitWindowView(nullptr);
    ui::SetBackend(nullptr);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }

  static int FormsOnScreen() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FormMessaggio") ++n;
    return n;
  }
};

TEST_F(WaitWindow, ShowsTitleMessageAndBar) {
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
  UpdateWaitProgress("Calcolo 50", 50, 200);
  EXPECT_EQ(bar->value(), bar->maximum() / 4);
  EXPECT_EQ(FromQ(test::Child<QLabel>(WaitWindowForm(), "LabelMessaggio")->text()), "Calcolo 50");
  UpdateWaitProgress("Calcolo 300", 300, 200);
  EXPECT_EQ(bar->value(), bar->maximum());
  UpdateWaitProgress("Fine", 10, 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(FromQ(test::Child<QLabel>(WaitWindowForm(), "LabelMessaggio")->text()), "Fine");
}

TEST_F(WaitWindow, UpdateProcessesPendingEvents) {
  ShowWaitMessage("Attesa");
  bool ran = false;
  QTimer::singleShot(0, [&ran] { ran = true; });
  UpdateWaitProgress("Attesa", 1, 2);
  EXPECT_TRUE(ran);
}

TEST_F(WaitWindow, ShowingTwiceKeepsOneInstance) {
  ShowWaitWindow("Uno", true);
  TFormMessaggio* form = WaitWindowForm();
  ShowWaitMessage("Due");
  EXPECT_EQ(WaitWindowForm(), form);
  EXPECT_EQ(FormsOnScreen(), 1);
  EXPECT_FALSE(test::Child<QProgressBar>(form, "ProgressBar1")->isVisible());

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
  gSysParams.MinimiseWhileRunning = true;
  ShowWaitMessage("Uno");
  TFormMessaggio* form = WaitWindowForm();
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible());
  gSysParams.MinimiseWhileRunning = false;
  ShowWaitMessage("Due");
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(form->isVisible()) << "a change of the flags must not hide the window";
}

TEST_F(WaitWindow, StopAndTheCloseBoxAskTheWorkToStop) {
  ShowWaitWindow("Uno", true);
  TFormMessaggio* form = WaitWindowForm();
  EXPECT_FALSE(form->ButtonStop->isVisible());
  EXPECT_TRUE(form->isVisible());

  ShowStoppableWaitWindow("PDF", true);
  EXPECT_TRUE(form->isVisible()) << "a change of modality must not hide the window";
  EXPECT_TRUE(form->ButtonStop->isVisible());
  EXPECT_EQ(FromQ(form->ButtonStop->text()), "Stop");
  EXPECT_TRUE(form->isModal()) << "nothing else can be started while the work runs";
  EXPECT_LT(form->ProgressBar1->geometry().bottom(), form->ButtonStop->geometry().top());

  form->close();
  EXPECT_TRUE(form->isVisible()) << "the work closes the window, not the close box";
  EXPECT_TRUE(WaitStopRequested());
  CloseWaitWindow();

  ShowStoppableWaitWindow("Etichette", true);
  EXPECT_FALSE(WaitStopRequested());
  ASSERT_TRUE(form->ButtonStop->isEnabled());
  QTimer::singleShot(0, form->ButtonStop, &QPushButton::click);
  UpdateWaitProgress("Pagina 1", 1, 3);
  EXPECT_TRUE(WaitStopRequested());
  EXPECT_FALSE(form->ButtonStop->isEnabled()) << "pressed once";
  CloseWaitWindow();

  ShowWaitMessage("Normale");
  EXPECT_FALSE(form->ButtonStop->isVisible());
  EXPECT_FALSE(form->isModal());
}

TEST_F(WaitWindow, FreeingRemovesTheForm) {
  ShowWaitMessage("Uno");
  FreeWaitWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(WaitWindowForm(), nullptr);
  EXPECT_EQ(FormsOnScreen(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace talvem
