/*
 * Tests the question and notice dialog. Each test queues a handler with test::OnNextDialog that
 * inspects or operates the next dialog, then makes the blocking call that opens it (AskQuestion,
 * ConfirmYesTr, ShowNotice or ShowWarning) and checks what the call returns. The handler is queued
 * first because the call returns only after its dialog has been answered or closed. The fixture
 * installs the core UI before each test and resets the backend to null afterwards. The last test
 * drives a TFormDomand directly, without going through those calls.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "core/TgLibrer_Messages.h"
#include "core/ui/CoreUi.h"
#include "core/ui/TgDomand.h"
#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

// Object names of the four answer buttons, in the order whose clicks answer 1, 2, 3 and 0. The
// index into this array is also the index of Placement::left.
const char* const kButtons[] = {"Button1_si", "Button2_no", "Button3_tutti", "Button4_annulla"};

class Domand : public ::testing::Test {
 protected:
  void SetUp() override { InstallCoreUi(); }
  void TearDown() override { ui::SetBackend(nullptr); }
};

QPushButton* Button(QDialog& d, const char* name) { return test::Child<QPushButton>(&d, name); }

// Clicks a button of the next question dialog, as the user would.
void ClickOnNextDialog(const char* name) {
  // The name pointer is captured by value. Callers pass literals or kButtons entries, which
  // outlive the queued handler.
  test::OnNextDialog([name](QDialog& d) {
    QPushButton* b = Button(d, name);
    // An ASSERT_ failure inside the lambda returns from the lambda only, not from the test, so the
    // click below is then skipped.
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isVisible()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  });
}

TEST_F(Domand, EachButtonGivesItsAnswer) {
  // Indexed like kButtons: the first three buttons answer 1 to 3, and the fourth answers 0.
  const int expected[] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i) {
    // Queued anew for each call, since each AskQuestion consumes one handler for the one dialog it
    // opens.
    ClickOnNextDialog(kButtons[i]);
    EXPECT_EQ(AskQuestion("", "Salvare le modifiche?", true, true), expected[i]) << kButtons[i];
  }
  // After the last dialog has closed, whichever button closed it, QuestionOpen is false again.
  EXPECT_FALSE(gMessages.QuestionOpen);
}

TEST_F(Domand, ClosingTheWindowAnswersCancel) {
  // Closing the window and pressing Esc both answer 0, the same as the fourth button. The second
  // call offers neither the third nor the fourth button and still gets 0.
  test::OnNextDialog([](QDialog& d) { d.close(); });
  EXPECT_EQ(AskQuestion("", "Salvare?", true, true), 0);
  test::OnNextDialog([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(AskQuestion("", "Salvare?", false, false), 0);
}

TEST_F(Domand, ConfirmYesThroughTheDialog) {
  // Button1_si makes ConfirmYesTr true and Button2_no makes it false.
  ClickOnNextDialog("Button1_si");
  EXPECT_TRUE(ConfirmYesTr("Cancello la riga?"));
  ClickOnNextDialog("Button2_no");
  EXPECT_FALSE(ConfirmYesTr("Cancello la riga?"));
}

// One row of the layout table: the two flags passed to AskQuestion and, for each button in
// kButtons order, its expected x in the dialog.
struct Placement {
  bool showAll, showCancel;
  int left[4];  // -1: hidden
};

TEST_F(Domand, ButtonsArePlacedByTheAnswersOffered) {
  // In every row the first button sits at 11 and the rightmost shown one at 245, with any others
  // spread between them. A button that is not offered is hidden rather than moved.
  const Placement cases[] = {{false, false, {11, 245, -1, -1}},
                             {false, true, {11, 129, -1, 245}},
                             {true, false, {11, 129, 245, -1}},
                             {true, true, {11, 89, 167, 245}}};
  for (const Placement& c : cases) {
    // c is captured by reference; this is sound because the handler runs inside the AskQuestion
    // call below, while c is still in scope.
    test::OnNextDialog([&c](QDialog& d) {
      for (int i = 0; i < 4; ++i) {
        QPushButton* b = Button(d, kButtons[i]);
        ASSERT_NE(b, nullptr);
        if (c.left[i] < 0) {
          EXPECT_FALSE(b->isVisible()) << kButtons[i];
        } else {
          EXPECT_TRUE(b->isVisible()) << kButtons[i];
          EXPECT_EQ(b->x(), c.left[i]) << kButtons[i] << " all " << c.showAll << " cancel " << c.showCancel;
          EXPECT_EQ(b->y(), 8);
        }
      }
      // Button2_no is shown in all four cases and answers 2, so the same click ends every dialog.
      QTest::mouseClick(Button(d, "Button2_no"), Qt::LeftButton);
    });
    EXPECT_EQ(AskQuestion("", "?", c.showAll, c.showCancel), 2);
  }
}

TEST_F(Domand, TheFormShowsTheTextCaptionsAndPicture) {
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Talvem"));
    // The default size of the form when the question is short.
    EXPECT_EQ(d.size(), QSize(328, 139));
    auto* label1 = test::Child<QLabel>(&d, "Label1");
    auto* label2 = test::Child<QLabel>(&d, "Label2");
    auto* image = test::Child<QLabel>(&d, "Image1");
    ASSERT_TRUE(label1 && label2 && image);
    EXPECT_EQ(label1->text(), QString::fromUtf8("Sovrascrivo Città?"));
    EXPECT_FALSE(label2->isVisible());
    // The text label keeps its fixed box of 277 x 73 at (16, 24).
    EXPECT_EQ(label1->geometry(), QRect(16, 24, 277, 73));
    // A short text: the picture stands just after it.
    ASSERT_LT(label2->width(), label1->width());
    // With label2 narrower than label1, the picture goes 13 past label2's right edge, counted from
    // the 16 left margin. For example, a label2 width of 120 puts the picture at 16 + 120 + 13 =
    // 149.
    EXPECT_EQ(image->x(), 16 + label2->width() + 13);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(Button(d, "Button1_si")->text(), QStringLiteral("Si"));
    EXPECT_EQ(Button(d, "Button4_annulla")->text(), QStringLiteral("Annulla"));
    auto* panel = test::Child<QWidget>(&d, "Panel1n");
    ASSERT_NE(panel, nullptr);
    // The bottom panel spans the whole 328 width, 41 high, from y 98, and holds the gradient
    // widget.
    EXPECT_EQ(panel->geometry(), QRect(0, 98, 328, 41));
    EXPECT_NE(test::Child<QWidget>(panel, "JvGradient1"), nullptr);
    // reject() closes the dialog without a button, so the answer is not checked here.
    d.reject();
  });
  AskQuestion("", "Sovrascrivo Città?"_cp, true, true);

  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Piano di Taglio"));
    // A text longer than the label leaves the picture in its place.
    EXPECT_EQ(test::Child<QLabel>(&d, "Image1")->x(), 291);
    d.reject();
  });
  // 200 'x' characters: one line far wider than the label.
  AskQuestion("Piano di Taglio", std::string(200, 'x'), false, false);
}

// A question of several lines, one of them a file's full name, is not cut:
// the form widens to that line and grows downwards, the answers below the
// whole text and the picture in the right-hand corner.
TEST_F(Domand, ALongQuestionGrowsTheFormInsteadOfBeingCut) {
  const std::string path = "/home/officina/Talvem/Archivi/Materiali.TdM";
  const std::string text = "Il file \xE8 stato modificato da un'altra copia del programma dopo l'ultima lettura:\n" +
                           path + "\n\nVuoi sostituirlo con i dati di questa copia\nSi: sostituisci il file\n"
                           "No: tieni il file e rileggi i suoi dati, le modifiche fatte qui si perdono\n"
                           "Annulla: non salvare";
  test::OnNextDialog([&](QDialog& d) {
    auto* label1 = test::Child<QLabel>(&d, "Label1");
    auto* image = test::Child<QLabel>(&d, "Image1");
    auto* panel = test::Child<QWidget>(&d, "Panel1n");
    ASSERT_TRUE(label1 && image && panel);
    // Both dimensions grow past the 328 x 139 default checked in the previous test.
    EXPECT_GT(d.width(), 328);
    EXPECT_GT(d.height(), 139);
    // heightForWidth gives the height the wrapped text needs at the label's current width. A label
    // at least that tall shows every line.
    EXPECT_GE(label1->height(), label1->heightForWidth(label1->width()));
    // The path is the widest line and cannot be broken, so the label must be at least as wide as
    // that line in the label's own font.
    EXPECT_GE(label1->width(), label1->fontMetrics().horizontalAdvance(ToQ(path)));
    EXPECT_LE(label1->geometry().bottom(), panel->y());
    // The panel keeps its height of 41 and follows the bottom and full width of the grown form.
    EXPECT_EQ(panel->geometry(), QRect(0, d.height() - 41, d.width(), 41));
    // The picture keeps 37 from the right edge, while the fourth button stays at 245 whatever the
    // form's width.
    EXPECT_EQ(image->x(), d.width() - 37);
    EXPECT_EQ(Button(d, "Button4_annulla")->x(), 245);
    d.reject();
  });
  // Cancel is offered but the third button is not, and reject() answers 0.
  EXPECT_EQ(AskQuestion("", text, false, true), 0);
}

TEST_F(Domand, AQuestionFromInsideTheDialogIsAnsweredCancelWithoutAWindow) {
  int inner = -1;
  test::OnNextDialog([&inner](QDialog& d) {
    // A question asked while another is open returns 0 and shows no window, so this handler needs
    // no second queued handler. The notice below returns the same way.
    inner = AskQuestion("", "Un'altra?", true, true);
    ShowNotice("", "Avviso");
    QTest::mouseClick(Button(d, "Button3_tutti"), Qt::LeftButton);
  });
  // The outer dialog still answers from the click on the third button.
  EXPECT_EQ(AskQuestion("", "Prima?", true, true), 3);
  EXPECT_EQ(inner, 0);
}

TEST_F(Domand, AWarningIsANoticeWithOneCentredOkButton) {
  test::OnNextDialog([](QDialog& d) {
    QPushButton* ok = Button(d, "Button1_si");
    // The '&' marks the shortcut letter, as Qt button texts do.
    EXPECT_EQ(ok->text(), QStringLiteral("&Ok"));
    // Centred: (328 - 75) / 2 = 126, with the button 75 wide.
    EXPECT_EQ(ok->x(), (328 - 75) / 2);
    for (const char* name : {"Button2_no", "Button3_tutti", "Button4_annulla", "Image1"})
      EXPECT_FALSE(test::Child<QWidget>(&d, name)->isVisible()) << name;
    // ShowWarning puts "Attenzione: " before the given text.
    EXPECT_EQ(test::Child<QLabel>(&d, "Label1")->text(), QStringLiteral("Attenzione: Manca il materiale"));
    QTest::mouseClick(ok, Qt::LeftButton);
    // The Ok click hides the dialog before the handler returns.
    EXPECT_FALSE(d.isVisible());
  });
  ShowWarning("Manca il materiale");
}

TEST_F(Domand, ALongOneLineNoticeWidensTheForm) {
  // 120 characters on one line, with no place to wrap.
  const std::string text(120, 'm');
  test::OnNextDialog([](QDialog& d) {
    auto* label2 = test::Child<QLabel>(&d, "Label2");
    auto* label1 = test::Child<QLabel>(&d, "Label1");
    // The form grows by the ratio of the text's width to the standard 277. For example, a label2
    // width of 554 gives lround(390 * 554 / 277) = 780.
    const int expected = static_cast<int>(std::lround(390.0 * label2->width() / 277));
    EXPECT_GT(label2->width(), 277);
    EXPECT_EQ(d.width(), expected);
    // Label1 gets the form width less 16 and 35: 729 in that example.
    EXPECT_EQ(label1->width(), expected - 16 - 35);
    auto* panel = test::Child<QWidget>(&d, "Panel1n");
    EXPECT_EQ(panel->width(), expected);
    // The single Ok button is centred again in the wider form: (780 - 75) / 2 = 352.
    EXPECT_EQ(Button(d, "Button1_si")->x(), (expected - 75) / 2);
    d.reject();
  });
  ShowNotice("Avviso", text);
}

// A warning listing many rows is never cut: ten rows lengthen the form to
// hold them all; a list longer than the screen keeps the form within the
// screen and scrolls to its last row.
TEST_F(Domand, ANoticeOfManyRowsCanBeReadWhole) {
  // Ten rows fit on the screen and stay in the label itself. Sixty rows do not, and put the label
  // inside a scroll area named ScrollBox1.
  for (const int rows : {10, 60}) {
    SCOPED_TRACE(rows);
    std::string text = "Codice a barre non creato per le etichette:";
    for (int k = 1; k <= rows; ++k) text += "\nriga " + std::to_string(k) + " (Anta-" + std::to_string(k) + "): CITT\x80";
    test::OnNextDialog([rows](QDialog& d) {
      auto* label1 = test::Child<QLabel>(&d, "Label1");
      auto* panel = test::Child<QWidget>(&d, "Panel1n");
      ASSERT_TRUE(label1 && panel);
      // The label shows every line at its width.
      EXPECT_GE(label1->height(), label1->heightForWidth(label1->width()));
      EXPECT_EQ(panel->geometry(), QRect(0, d.height() - 41, d.width(), 41));
      EXPECT_LE(d.height(), d.screen()->availableGeometry().height());
      auto* box = d.findChild<QScrollArea*>("ScrollBox1");
      // Whichever widget holds the text, label or scroll box, must end above the panel.
      const QWidget* shownIn = box ? static_cast<QWidget*>(box) : label1;
      EXPECT_LE(shownIn->geometry().bottom(), panel->y());
      if (rows == 10) {
        EXPECT_EQ(box, nullptr);
        EXPECT_TRUE(label1->isVisible());
      } else {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->widget(), label1);
        EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
        // Scrolled to the end, the last row lies inside the box.
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        // Maps the label's last pixel row into viewport coordinates after scrolling to the
        // maximum. A y below the viewport height means that row is visible.
        const QPoint last = label1->mapTo(box->viewport(), QPoint(0, label1->height() - 1));
        EXPECT_LT(last.y(), box->viewport()->height());
        // The label fills the box width except for the scroll bar, within one pixel.
        EXPECT_GE(label1->width() + box->verticalScrollBar()->width(), box->width() - 1);
      }
      d.reject();
    });
    ShowWarning(text);
  }
}

// Without the dialog calls, the form itself records the clicked button's answer and hides. A fresh
// form for each button keeps one answer from carrying into the next.
TEST(TFormDomand, TheAnswerOfEachHandler) {
  for (int i = 0; i < 4; ++i) {
    TFormDomand form;
    form.PrepareQuestion("", "?", true, true);
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(kButtons[i]), Qt::LeftButton);
    // Buttons 0 to 2 answer i + 1, and the fourth answers 0.
    EXPECT_EQ(form.Answer(), i == 3 ? 0 : i + 1);
    EXPECT_FALSE(form.isVisible());
  }
}

}  // namespace
}  // namespace talvem
