/*
 * Drives the number question (AskNumber) and the rounding-code dialog (ChooseNumFormatCode)
 * through their real Qt widgets, found by object name. Each test first registers a callback with
 * test::OnNextDialog, then makes the call that opens the dialog. The callback runs on that dialog,
 * types, clicks or closes it, and the call's return value is checked afterwards. User messages are
 * captured by ui::Scripted and read back through Messages(), so tests can count reports as well as
 * read them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "core/TgLibrer_Folders.h"
#include "core/ui/TgLegNum.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class LegNumForms : public ::testing::Test {
 protected:
  // Set before each test so anything the dialogs write lands under tmp_ instead of a shared
  // folder.
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }  // the error log
  // Message-box texts recorded by the scripted UI; tests compare its size to count how many
  // reports a step produced.
  std::vector<std::string> Messages() const { return ui::Scripted().Texts(ui::Shown::kMessage); }
  test::TempFolder tmp_;
};

// Uses EXPECT, not ASSERT, because gtest's ASSERT macros only work in functions returning void.
// Callers that go on to use the pointer must check it for null themselves, as the first test does.
QLineEdit* Edit(QDialog& d, const char* name) {
  auto* e = test::Child<QLineEdit>(&d, name);
  EXPECT_NE(e, nullptr) << name;
  return e;
}

// Checks visibility before clicking, so a test fails when the dialog hides a button it was
// supposed to offer.
void Click(QDialog& d, const char* name) {
  auto* b = test::Child<QAbstractButton>(&d, name);
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// --- The number question

TEST_F(LegNumForms, AskNumberReadsTheTypedExpressionOnEnter) {
  // The callback runs on the dialog that AskNumber opens below, so it has to be registered before
  // that call.
  test::OnNextDialog([](QDialog& d) {
    QLineEdit* e = Edit(d, "Edit1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QString()) << "zero shows an empty field";
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label1")->text()), "Quanti pezzi?");
    // Enter in the field confirms the dialog, and the result 6 shows that the text is evaluated as
    // an expression, not parsed as a literal.
    QTest::keyClicks(e, "2*3");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(AskNumber("Quanti pezzi?", 12, 0), 6);
}

TEST_F(LegNumForms, AskNumberShowsTheInitialValueAndRoundsToTheCode) {
  test::OnNextDialog([](QDialog& d) {
    // The initial 1234.5 under code 12 is shown with a thousands dot and two decimals.
    EXPECT_EQ(FromQ(Edit(d, "Edit1")->text()), "1.234,50");
    Edit(d, "Edit1")->setText("2,345");
    Click(d, "BitBtn1");
  });
  // The typed "2,345" uses a decimal comma and comes back as 2.35, rounded by the same code that
  // formats the field.
  EXPECT_DOUBLE_EQ(AskNumber("Prezzo", 12, 1234.5), 2.35);
}

// Three ways out without OK: the cancel button, closing the window, and Escape. Each one discards
// the typed 99, returns the initial 7.5 and reports nothing.
TEST_F(LegNumForms, AskNumberCancelledGivesTheInitialValue) {
  test::OnNextDialog([](QDialog& d) {
    Edit(d, "Edit1")->setText("99");
    Click(d, "BitBtn2");
  });
  EXPECT_EQ(AskNumber("Numero", 26, 7.5), 7.5);
  test::OnNextDialog([](QDialog& d) {
    Edit(d, "Edit1")->setText("99");
    d.close();
  });
  EXPECT_EQ(AskNumber("Numero", 26, 7.5), 7.5);
  test::OnNextDialog([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
  EXPECT_EQ(AskNumber("Numero", 26, 7.5), 7.5);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LegNumForms, AskNumberReportsABadNumber) {
  test::OnNextDialog([](QDialog& d) {
    Edit(d, "Edit1")->setText("dodici");
    Click(d, "BitBtn1");
  });
  // Unparsable text returns 0, not the initial value, and produces exactly one message.
  EXPECT_EQ(AskNumber("Numero", 26, 7.5), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Valore numerico errato"), std::string::npos);
}

TEST_F(LegNumForms, AskNumberCentresAShortQuestionBesideTheField) {
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(d.size(), QSize(395, 145));
    auto* label = test::Child<QLabel>(&d, "Label1");
    QLineEdit* e = Edit(d, "Edit1");
    // The label plus the 57-wide field and 12 more pixels is centred in the 395-wide dialog. For
    // example, a 100-pixel label gives (395 - 169) / 2 = 113, and the field then starts at 113 +
    // 100 + 8.
    const int left = (395 - (label->width() + 57 + 12)) / 2;
    EXPECT_GE(left, 2);
    EXPECT_EQ(label->pos(), QPoint(left, 43));
    EXPECT_EQ(e->geometry(), QRect(left + label->width() + 8, 40, 57, 22));
    EXPECT_EQ(test::Child<QPushButton>(&d, "BitBtn1")->text(), QStringLiteral("OK"));
    EXPECT_EQ(test::Child<QPushButton>(&d, "BitBtn2")->text(), QStringLiteral("Annulla"));
    auto* calc = test::Child<QPushButton>(&d, "Button1_Calc");
    EXPECT_EQ(calc->text(), QStringLiteral("Calcolatrice"));
    EXPECT_EQ(calc->toolTip(), QStringLiteral("Visualizza la calcolatrice interna al programma"));
    // Focus starts in the field, so typing goes straight into it.
    EXPECT_EQ(d.focusWidget(), e);
  });
  AskNumber("Spessore:", 0, 0);

  test::OnNextDialog([](QDialog& d) {
    // Too long to stand beside the field: above it.
    EXPECT_EQ(test::Child<QLabel>(&d, "Label1")->pos(), QPoint(16, 20));
    EXPECT_EQ(Edit(d, "Edit1")->pos(), QPoint(272, 40));
  });
  // A 120-character question cannot fit beside the field, so the label moves up to (16, 20) and
  // the field stays at x 272.
  AskNumber(std::string(120, 'x'), 0, 0);
}

// --- The rounding dialog

TRadioGroup* Group(QDialog& d, const char* name) {
  // Child looks for a QGroupBox, and the cast yields null when the box is not a TRadioGroup; that
  // case is reported here and checked again by callers.
  auto* g = dynamic_cast<TRadioGroup*>(test::Child<QGroupBox>(&d, name));
  EXPECT_NE(g, nullptr) << name;
  return g;
}

void ClickItem(QDialog& d, const char* group, int index) {
  TRadioGroup* g = Group(d, group);
  ASSERT_NE(g, nullptr);
  QRadioButton* item = g->Item(index);
  ASSERT_NE(item, nullptr) << group << " " << index;
  ASSERT_TRUE(item->isVisible()) << group << " " << index;
  // On the round mark: the item's box is wider than its text.
  QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}

// Edit3 shows the sample number from Edit2 formatted by the current choices; it stays empty when
// the sample cannot be read.
std::string Example(QDialog& d) { return FromQ(Edit(d, "Edit3")->text()); }

// One code and where the dialog should open for it: the tab page, the radio group and item
// selected, and the example text shown.
struct OpenCase {
  TNumFormatCode code;
  int page;
  const char* group;  // the choice shown
  int index;
  const char* example;
};

TEST_F(LegNumForms, RoundingDialogOpensOnTheChoiceOfTheCodeAndOkKeepsIt) {
  // For example, code 6 opens on the integer page with item 2 and the example "1.260,00", while
  // code -5 opens on item 5 ("Altro") with 1263,4264 shown to a multiple of 5 as "1.265".
  const OpenCase cases[] = {
      {26, 1, "RadioGroup2", 4, "1.263,4264"}, {6, 0, "RadioGroup1", 2, "1.260,00"},
      {-5, 0, "RadioGroup1", 5, "1.265"},      {0, 0, "RadioGroup1", 0, "1.263"},
      {23, 1, "RadioGroup3", 3, "1.263,426"},  {21, 1, "RadioGroup2", 0, "1.263,4"},
      {3, 0, "RadioGroup1", 3, "1.300"},       {12, 1, "RadioGroup3", 2, "1.263,43"},
  };
  for (const OpenCase& c : cases) {
    test::OnNextDialog([&c](QDialog& d) {
      EXPECT_EQ(FromQ(d.windowTitle()), "Arrotondamento: Prezzo");
      auto* pages = test::Child<QTabWidget>(&d, "PageControl1");
      ASSERT_NE(pages, nullptr);
      EXPECT_EQ(pages->currentIndex(), c.page) << c.code;
      EXPECT_EQ(test::Child<QCheckBox>(&d, "CheckBox1")->isChecked(), c.page == 1);
      // CheckBox1 follows the page, ticked only on page 1, but it is never shown.
      EXPECT_FALSE(test::Child<QCheckBox>(&d, "CheckBox1")->isVisible());
      EXPECT_EQ(Group(d, c.group)->ItemIndex(), c.index) << c.code;
      EXPECT_EQ(FromQ(Edit(d, "Edit2")->text()), "1263,4264");
      EXPECT_EQ(Example(d), c.example) << c.code;
      Click(d, "BitBtn1");
    });
    // OK without any change must give back the code the dialog was opened with.
    EXPECT_EQ(ChooseNumFormatCode("Prezzo", c.code), c.code);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LegNumForms, RoundingDialogShowsTheFieldsOfTheChoice) {
  test::OnNextDialog([](QDialog& d) {
    // Code 6 opens with item 2 of RadioGroup1 and item 1 of RadioGroup4 selected.
    EXPECT_EQ(Group(d, "RadioGroup1")->ItemIndex(), 2);
    EXPECT_EQ(Group(d, "RadioGroup4")->ItemIndex(), 1);
    EXPECT_TRUE(Group(d, "RadioGroup4")->isVisible());
    EXPECT_FALSE(Edit(d, "Edit1")->isVisible());
    EXPECT_FALSE(test::Child<QLabel>(&d, "Label2")->isVisible());
    EXPECT_FALSE(test::Child<QPushButton>(&d, "BitBtn3")->isVisible());
    // "Altro": the multiple, and no ",00" choice.
    ClickItem(d, "RadioGroup1", 5);
    EXPECT_TRUE(Edit(d, "Edit1")->isVisible());
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label2")->text()), "Arrotondare esattamente di");
    EXPECT_FALSE(Group(d, "RadioGroup4")->isVisible());
    EXPECT_EQ(Example(d), "1.263");  // a multiple of 1
    Edit(d, "Edit1")->setText("25");
    // Enter in each field refreshes the example, and 1263,4264 taken to a multiple of 25 reads
    // "1.275".
    QTest::keyClick(Edit(d, "Edit1"), Qt::Key_Return);
    QTest::keyClick(Edit(d, "Edit2"), Qt::Key_Return);
    EXPECT_EQ(Example(d), "1.275");
    ClickItem(d, "RadioGroup1", 0);
    EXPECT_FALSE(Edit(d, "Edit1")->isVisible());
    EXPECT_FALSE(Group(d, "RadioGroup4")->isVisible());
    ClickItem(d, "RadioGroup1", 5);
    Click(d, "BitBtn1");
  });
  // "Altro" with a multiple of 25 is returned as -25, matching how code -5 opens on "Altro".
  EXPECT_EQ(ChooseNumFormatCode("Prezzo", 6), -25);
}

TEST_F(LegNumForms, RoundingDialogBuildsTheCodeFromTheChoices) {
  test::OnNextDialog([](QDialog& d) {
    ClickItem(d, "RadioGroup1", 3);  // Centinaia
    EXPECT_EQ(Example(d), "1.300");
    ClickItem(d, "RadioGroup4", 1);  // ,00
    EXPECT_EQ(Example(d), "1.300,00");
    Click(d, "BitBtn1");
  });
  // Centinaia alone is code 3 (see the table above), and adding ",00" turns it into 7.
  EXPECT_EQ(ChooseNumFormatCode("Prezzo", 0), 7);

  test::OnNextDialog([](QDialog& d) {
    test::Child<QTabWidget>(&d, "PageControl1")->setCurrentIndex(1);
    EXPECT_TRUE(test::Child<QCheckBox>(&d, "CheckBox1")->isChecked());
    ClickItem(d, "RadioGroup2", 0);  // uno
    TRadioGroup* modes = Group(d, "RadioGroup3");
    // The mode choices depend on the number of decimals: two for one decimal, four for four
    // decimals.
    ASSERT_EQ(modes->Count(), 2);
    EXPECT_EQ(FromQ(modes->Item(0)->text()), "se serve");
    EXPECT_EQ(FromQ(modes->Item(1)->text()), "sempre");
    EXPECT_EQ(modes->ItemIndex(), 0);
    EXPECT_EQ(Example(d), "1.263,4");
    ClickItem(d, "RadioGroup2", 3);  // quattro
    ASSERT_EQ(modes->Count(), 4);
    EXPECT_EQ(FromQ(modes->Item(3)->text()), "minimo due");
    EXPECT_EQ(Example(d), "1.263,4264");
    ClickItem(d, "RadioGroup3", 3);
    Edit(d, "Edit2")->setText("2,5");
    // Changing Edit2 alone reformats the example: 2,5 under "minimo due" shows as "2,50".
    EXPECT_EQ(Example(d), "2,50");
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(ChooseNumFormatCode("Prezzo", 0), 24);

  // Back on the integer page the integer choice counts again.
  test::OnNextDialog([](QDialog& d) {
    test::Child<QTabWidget>(&d, "PageControl1")->setCurrentIndex(0);
    EXPECT_FALSE(test::Child<QCheckBox>(&d, "CheckBox1")->isChecked());
    EXPECT_EQ(Example(d), "1.263");
    Click(d, "BitBtn1");
  });
  // Opened at 26 on the decimal page, switching back to page 0 returns 0, the integer choice left
  // on item 0.
  EXPECT_EQ(ChooseNumFormatCode("Prezzo", 26), 0);
}

TEST_F(LegNumForms, RoundingDialogCancelledKeepsTheCode) {
  test::OnNextDialog([](QDialog& d) {
    ClickItem(d, "RadioGroup3", 2);
    Click(d, "BitBtn2");
  });
  // Cancel returns the code passed in, even after the choice was changed.
  EXPECT_EQ(ChooseNumFormatCode("Prezzo", 26), 26);
  test::OnNextDialog([](QDialog& d) { d.close(); });
  EXPECT_EQ(ChooseNumFormatCode("Prezzo", -5), -5);
}

TEST_F(LegNumForms, RoundingDialogReportsABadExample) {
  test::OnNextDialog([](QDialog& d) {
    Edit(d, "Edit2")->setText("12a");
    // An unreadable sample empties the example, and the error is reported even though the dialog
    // is then cancelled.
    EXPECT_EQ(Example(d), "");
    Click(d, "BitBtn2");
  });
  ChooseNumFormatCode("Prezzo", 26);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages()[0].find("Il numero dell'esempio \xE8 errato"), std::string::npos);
}

}  // namespace
}  // namespace talvem
