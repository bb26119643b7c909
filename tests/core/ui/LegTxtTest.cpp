/*
 * Checks the text question (AskText) and the grid phrase searches that ask through the same
 * dialog. The fixture installs the dialog before each test and removes it with
 * SetAskTextDialog(nullptr) afterwards. An empty answer, or ticking CheckBox1, turns the value
 * into the marker "[...]", and a value equal to the marker reopens ticked with an empty field.
 * FindGridPhraseByRow and FindGridPhraseByCell open the dialog only when asked to; otherwise they
 * go on with the remembered phrase and move the grid's current cell.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "core/TgLegTxt.h"
#include "core/ui/TgLegTxt.h"
#include "platform/base/GridData.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Shell.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

class TextInput : public ::testing::Test {
 protected:
  void SetUp() override { InstallAskTextDialog(); }
  void TearDown() override { SetAskTextDialog(nullptr); }
};

// Dialog parts are found by object name: the text field here, and the hide box in HideBox.
QLineEdit* Field(QDialog& d) { return test::Child<QLineEdit>(&d, "LabeledEdit1"); }
QCheckBox* HideBox(QDialog& d) { return test::Child<QCheckBox>(&d, "CheckBox1"); }

void Click(QDialog& d, const char* name) {
  auto* b = test::Child<QPushButton>(&d, name);
  ASSERT_NE(b, nullptr) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Types the text into the field and confirms with Enter.
void AnswerNext(const std::string& text) {
  test::OnNextDialog([text](QDialog& d) {
    QLineEdit* f = Field(d);
    ASSERT_NE(f, nullptr);
    // The field is cleared first because the dialog opens with the current value already in it.
    f->clear();
    QTest::keyClicks(f, ToQ(text));
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible()) << "Enter confirms";
  });
}

TEST_F(TextInput, ReturnsTheTypedText) {
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Ricerca");
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "LabeledEdit1Label")->text()), "Frase da ricercare");
    EXPECT_EQ(FromQ(Field(d)->text()), "vecchio");
    EXPECT_EQ(d.focusWidget(), Field(d));
    EXPECT_FALSE(HideBox(d)->isVisible()) << "offered only when hiding is allowed";
    EXPECT_EQ(test::Child<QPushButton>(&d, "BitBtn1")->text(), QStringLiteral("OK"));
    EXPECT_EQ(test::Child<QPushButton>(&d, "BitBtn2")->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(FromQ(test::Child<QPushButton>(&d, "Button_IncVai")->toolTip()),
              "\"Incolla e vai\" - Incolla il contenuto degli appunti e conferma con \"OK\"");
    Field(d)->clear();
    QTest::keyClicks(Field(d), "Citt");
    Field(d)->insert(ToQ("\xE0 nuova"));  // typed with a key QTest has no name for
    Click(d, "BitBtn1");
  });
  // Passing false for the last argument leaves the hide box out, as the callback checks.
  EXPECT_EQ(AskText("Ricerca", "Frase da ricercare", "vecchio", false), "Citt\xE0 nuova");
}

TEST_F(TextInput, AnEmptyAnswerIsTheHiddenMarker) {
  AnswerNext("");
  // An empty answer becomes the marker even when hiding is not offered.
  EXPECT_EQ(AskText("Leggi", "Nome", "vecchio", false), "[...]");
}

TEST_F(TextInput, CancelGivesTheValueBack) {
  test::OnNextDialog([](QDialog& d) {
    QTest::keyClicks(Field(d), "altro");
    Click(d, "BitBtn2");
  });
  // Cancel returns the value passed in, even after text was typed in the field.
  EXPECT_EQ(AskText("Leggi", "Nome", "vecchio", true), "vecchio");
  test::OnNextDialog([](QDialog& d) { d.close(); });
  EXPECT_EQ(AskText("Leggi", "Nome", "[...]", true), "[...]");
}

TEST_F(TextInput, TheHiddenFieldChoice) {
  // A hidden value starts ticked with an empty field, and stays hidden on OK.
  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(HideBox(d)->isVisible());
    EXPECT_TRUE(HideBox(d)->isChecked());
    EXPECT_EQ(Field(d)->text(), QString());
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(AskText("Leggi", "Nome", "[...]", true), "[...]");

  // Typing unticks it.
  test::OnNextDialog([](QDialog& d) {
    QTest::keyClicks(Field(d), "R");
    EXPECT_FALSE(HideBox(d)->isChecked());
    QTest::keyClicks(Field(d), "ossi");
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(AskText("Leggi", "Nome", "[...]", true), "Rossi");

  // Ticking it hides a value that is there.
  test::OnNextDialog([](QDialog& d) {
    EXPECT_FALSE(HideBox(d)->isChecked());
    EXPECT_EQ(FromQ(Field(d)->text()), "Rossi");
    HideBox(d)->setChecked(true);
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(AskText("Leggi", "Nome", "Rossi", true), "[...]");
}

TEST_F(TextInput, PasteAndPasteAndGo) {
  // Button_Inc replaces the field's "x" with the clipboard text and leaves the dialog open;
  // Button_IncVai does the same and confirms at once.
  shell::SetClipboardText("dagli appunti");
  test::OnNextDialog([](QDialog& d) {
    Click(d, "Button_Inc");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(FromQ(Field(d)->text()), "dagli appunti");
    QTest::keyClicks(Field(d), "!");
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(AskText("Leggi", "Nome", "x", false), "dagli appunti!");

  test::OnNextDialog([](QDialog& d) {
    Click(d, "Button_IncVai");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(AskText("Leggi", "Nome", "x", false), "dagli appunti");
}

// Row 0 holds the captions. The quantity in column 3 is empty on row 4, which is where the row
// search stops.
GridData SmallGrid() {
  GridData g(4, 5);
  g.SetRowTexts(0, {"Codice", "Descrizione", "Materiale", "Numero"});
  g.SetRowTexts(1, {"A1", "Anta cucina", "Rovere", "2"});
  g.SetRowTexts(2, {"B2", "Fianco", "Noce", "1"});
  g.SetRowTexts(3, {"C3", "Ripiano", "rovere", "4"});
  g.SetRowTexts(4, {"D4", "Anta bagno", "Rovere", ""});
  return g;
}

TEST_F(TextInput, PhraseSearchByRowAsksThroughTheWindowAndGoesOn) {
  GridData g = SmallGrid();
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Ricerca frase");
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "LabeledEdit1Label")->text()), "Frase da ricercare");
    EXPECT_FALSE(HideBox(d)->isVisible());
    QTest::keyClicks(Field(d), "ROVERE");
    Click(d, "BitBtn1");
  });
  // The match ignores case: "ROVERE" finds "Rovere" at column 2, row 1. The next call skips "Noce"
  // on row 2 and finds "rovere" on row 3.
  EXPECT_TRUE(FindGridPhraseByRow(g, true));
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(FindGridPhraseByRow(g, false));  // no window
  EXPECT_EQ(g.Row(), 3);
  // Row 4 has no quantity: the search ends below row 3.
  EXPECT_FALSE(FindGridPhraseByRow(g, false));
  // A failed search leaves the current cell at column 1, row 4.
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.Col(), 1);

  // Asking again shows the remembered phrase.
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(Field(d)->text()), "ROVERE");
    Click(d, "BitBtn2");
  });
  // Even after Cancel the search runs with the remembered phrase and finds row 1 again.
  EXPECT_TRUE(FindGridPhraseByRow(g, true));
  EXPECT_EQ(g.Row(), 1);
}

TEST_F(TextInput, PhraseSearchByCellAsksThroughTheWindowAndGoesOn) {
  GridData g = SmallGrid();
  AnswerNext("anta");
  // "anta" matches "Anta cucina" on row 1 and "Anta bagno" on row 4 in column 1. After those two,
  // the search fails and LastFindRow is reset to -1.
  EXPECT_TRUE(FindGridPhraseByCell(true, g, 1, 0));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_FALSE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(gLegTxt.LastFindRow, -1);

  // An empty answer looks for the marker.
  g.SetCell(2, 2, "[...]");
  AnswerNext("");
  // The empty answer is stored as "[...]" and is found at column 2, outside column 1.
  EXPECT_TRUE(FindGridPhraseByCell(true, g, 1, 0));
  EXPECT_EQ(gLegTxt.CellFindText, "[...]");
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 2);
}

}  // namespace
}  // namespace talvem
