/*
 * Drives the calculator dialog through its widgets by object name. Each test registers a handler
 * with test::OnNextDialog, which runs when ShowCalculator or the number question opens the dialog.
 * The test then checks what ShowCalculator returns, the tape file in the data folder and the
 * settings kept in gCalcol. Settings left in gCalcol carry into later tests, so tests that depend
 * on decimals or keypad set them first. Numbers show a decimal comma and a dot between thousands.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/ui/TgLegNum.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Shell.h"
#include "settings/SettingsServices.h"
#include "settings/TgCalcol.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class Calculator : public ::testing::Test {
 protected:
  // The tape lives in the data folder, here the temporary one, so a test starts without a tape
  // unless it writes one.
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }
  std::string Tape() const { return test::ReadBytes(tmp_.File("RotoloCalcolatrice.txt")); }
  bool TapeExists() const { return fs::FileExists(tmp_.File("RotoloCalcolatrice.txt")); }
  void WriteTape(const std::string& bytes) const { test::WriteBytes(tmp_.File("RotoloCalcolatrice.txt"), bytes); }
  test::TempFolder tmp_;
};

QComboBox* Expr(QDialog& d) { return test::Child<QComboBox>(&d, "ComboBox_Espr"); }
std::string Result(QDialog& d) { return FromQ(test::Child<QLineEdit>(&d, "Edit_Ris")->text()); }
std::string Expression(QDialog& d) { return FromQ(Expr(d)->currentText()); }
QPushButton* Button(QDialog& d, const char* name) { return test::Child<QPushButton>(&d, name); }

// A hidden or disabled button would take the click without effect, so each click first asserts
// both and a wrong layout cannot pass silently.
void Click(QDialog& d, const char* name) {
  QPushButton* b = Button(d, name);
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible()) << name;
  ASSERT_TRUE(b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// Types into the expression field after what is there (the field comes
// with its text selected).
void Type(QDialog& d, const char* text) {
  QTest::keyClick(Expr(d)->lineEdit(), Qt::Key_End);
  QTest::keyClicks(Expr(d)->lineEdit(), text);
}

void SetExpression(QDialog& d, const char* text) {
  // The clear key empties the field first, so the typed text does not follow the old one.
  Click(d, "Button_CancEspr");
  Type(d, text);
}

struct FunctionCase {
  const char* argument;
  const char* result;  // four decimals when not zero
};

TEST_F(Calculator, EveryFunctionOfTheListAndTheTapeItWrites) {
  // Scientific mode is set so the function list is there, and decimals index 4 gives the four
  // digits the cases expect.
  gCalcol.CalcScientific = true;
  gCalcol.CalcDecimalsIndex = 4;
  // In the order of the list.
  const FunctionCase cases[] = {
      {"2,5", "3"}, {"2,1", "3"}, {"7,25", "0,2500"}, {"2-5", "0"},     {"7,9", "7"},    {"3", "1"},
      {"0", "0"},   {"0", "1"},   {"30", "0,5000"},   {"60", "0,5000"}, {"1", "0,7854"}, {"-4", "4"},
      {"3", "9"},   {"16", "4"},  {"1000", "3"},      {"1", "0"},       {"0", "1"},      {"5", "120"},
  };
  std::string tape;
  // The handler runs while ShowCalculator holds the dialog open. The tape is captured by
  // reference, so the expected text built inside is read afterwards.
  test::OnNextDialog([&cases, &tape](QDialog& d) {
    auto* list = test::Child<QComboBox>(&d, "ComboBox_Funzioni");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 18);
    for (int i = 0; i < 18; ++i) {
      // The function's name is the item text up to its first blank, which is what the Funzione key
      // inserts, followed by an opening bracket.
      const std::string name = FromQ(list->itemText(i)).substr(0, FromQ(list->itemText(i)).find(' '));
      Click(d, "Button_CancEspr");
      EXPECT_EQ(Expression(d), "");
      list->setCurrentIndex(i);
      Click(d, "Button_Funzione");
      ASSERT_EQ(Expression(d), name + "(") << i;
      Type(d, cases[i].argument);
      Type(d, ")");
      Click(d, "Button_Uguale");
      EXPECT_EQ(Result(d), cases[i].result) << Expression(d);
      // The expected tape line is the expression, an equals sign, the shown result and CRLF, one
      // per calculation.
      tape += Expression(d) + "=" + cases[i].result + "\r\n";
    }
    Click(d, "BitBtn_Chiudi");
  });
  // Without the return flag the empty start text comes back. Nothing at all was shown, so none of
  // the 18 expressions failed.
  EXPECT_EQ(ShowCalculator("", false), "");
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "no expression failed";
  EXPECT_EQ(Tape(), tape);
  // The first 33 characters cover two 12-character lines and DCM(7,25), fixing both the list order
  // and the line format.
  EXPECT_EQ(tape.substr(0, 33), "ARR(2,5)=3\r\nARS(2,1)=3\r\nDCM(7,25)");
}

TEST_F(Calculator, TheFunctionKeysAppendTheirName) {
  gCalcol.CalcScientific = true;
  test::OnNextDialog([](QDialog& d) {
    // Each function key, like the list, inserts its name and an opening bracket.
    for (const char* f : {"SIN", "COS", "SSIN", "SCOS", "ARCTAN", "ABS", "SQR", "SQRT", "LOG", "LN", "EXP", "FATT"}) {
      Click(d, "Button_CancEspr");
      Click(d, (std::string("Button_") + f).c_str());
      EXPECT_EQ(Expression(d), std::string(f) + "(");
    }
    SetExpression(d, "");
    for (const char* k :
         {"Button_ParAperta", "Button_1", "Button_Virgola", "Button_5", "Button_ParChiusa", "Button_Potenza",
          "Button_2", "Button_Per", "Button_QuadAperta", "Button_PI", "Button_Meno", "Button_3", "Button_QuadChiusa",
          "Button_Diviso", "Button_GraffAperta", "Button_4", "Button_Piu", "Button_6", "Button_GraffChiusa"})
      Click(d, k);
    // The three bracket pairs, the power, PI and the operators all come from keys.
    EXPECT_EQ(Expression(d), "(1,5)^2*[PI-3]/{4+6}");
    Click(d, "Button_Calcola");
    // 2,25 * 0,1415926536 / 10
    EXPECT_EQ(Result(d), "0,0319");
    Click(d, "BitBtn_Chiudi");
  });
  // This is set after registering the handler but before the dialog opens, so the four decimals
  // apply to the 0,0319 above.
  gCalcol.CalcDecimalsIndex = 4;
  ShowCalculator("", false);
}

TEST_F(Calculator, PercentKeyTakesHundredths) {
  test::OnNextDialog([](QDialog& d) {
    for (const char* k : {"Button_2", "Button_0", "Button_0", "Button_Per", "Button_1", "Button_5", "Button_Percento"})
      Click(d, k);
    // The percent key appends %, which takes hundredths, so 200 times 15 hundredths is 30. Return
    // in the field evaluates it.
    EXPECT_EQ(Expression(d), "200*15%");
    QTest::keyClick(Expr(d)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Result(d), "30");
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
}

// Enter typed in the expression field, as the keyboard delivers it: to the
// combo box that holds the field, which hands it on to its line edit.
TEST_F(Calculator, EnterInTheExpressionCalculatesAsEqualsDoes) {
  test::OnNextDialog([](QDialog& d) {
    SetExpression(d, "7*6");
    for (QWidget* target : {static_cast<QWidget*>(Expr(d)), static_cast<QWidget*>(Expr(d)->lineEdit())}) {
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The result is cleared before each key, so every 42 comes from that very press.
        test::Child<QLineEdit>(&d, "Edit_Ris")->clear();
        QTest::keyClick(target, key);
        EXPECT_EQ(Result(d), "42") << target->metaObject()->className() << " " << key;
        EXPECT_TRUE(d.isVisible()) << "Enter does not close the calculator";
      }
    }
    EXPECT_EQ(Expr(d)->count(), 1) << "the expression goes into the list once";
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
}

TEST_F(Calculator, TapeGetsTheCalculationsAndTheErrors) {
  // A tape written earlier is shown in the memo at opening, without its final line ending.
  WriteTape("1+1=2\r\n");
  test::OnNextDialog([](QDialog& d) {
    auto* memo = test::Child<QPlainTextEdit>(&d, "Memo_Rotolo");
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(Button(d, "Button_CancRotolo")->isVisible());
    EXPECT_EQ(FromQ(memo->toPlainText()), "1+1=2");
    SetExpression(d, "2*3");
    // Return and the equals key both calculate, and both leave the expression in the field.
    QTest::keyClick(Expr(d)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Result(d), "6");
    EXPECT_EQ(Expression(d), "2*3") << "the expression stays for further work";
    SetExpression(d, "2/0");
    Click(d, "Button_Uguale");
    // Division by zero shows 0 as the result and writes an error line under the calculation on the
    // tape.
    EXPECT_EQ(Result(d), "0");
    SetExpression(d, "2*3");
    Click(d, "Button_Uguale");
    // Each expression once in the list.
    ASSERT_EQ(Expr(d)->count(), 2);
    // The latest expression comes first: calculating 2*3 again moves it above 2/0 instead of
    // adding it.
    EXPECT_EQ(FromQ(Expr(d)->itemText(0)), "2*3");
    EXPECT_EQ(FromQ(Expr(d)->itemText(1)), "2/0");
    // A blank expression is not written.
    SetExpression(d, "  ");
    // A blank expression calculates nothing and adds nothing to the tape.
    Click(d, "Button_Uguale");
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
  // Each calculation adds a line even when its expression is already listed, so 2*3=6 appears
  // twice. The division adds its result line and then the error line.
  EXPECT_EQ(Tape(), "1+1=2\r\n2*3=6\r\n2/0=0\r\n>>> Errore >>> divisione per 0\r\n2*3=6\r\n");
  // Only the division failed, so exactly one message was shown.
  const auto messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "ERRORE: Formula.\ndivisione per 0");
}

TEST_F(Calculator, AnUnchangedTapeIsNotRewritten) {
  WriteTape("1+1=2\n");  // LF only: a rewrite would show
  test::OnNextDialog([](QDialog& d) {
    SetExpression(d, "7");
    // Handing the result into the expression is not a calculation, so the tape is left as it was
    // read.
    Click(d, "Button_RiportaRis");
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
  EXPECT_EQ(Tape(), "1+1=2\n");

  // Without a tape and a calculation no file is made.
  fs::DeleteFile(tmp_.File("RotoloCalcolatrice.txt"));
  test::OnNextDialog([](QDialog& d) {
    EXPECT_FALSE(test::Child<QPlainTextEdit>(&d, "Memo_Rotolo")->isVisible()) << "hidden while empty";
    EXPECT_FALSE(Button(d, "Button_CancRotolo")->isVisible());
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
  // Closing with no tape and no calculation makes no file.
  EXPECT_FALSE(TapeExists());
}

TEST_F(Calculator, ClearingTheTapeWritesItEmpty) {
  WriteTape("1+1=2\r\n2+2=4\r\n");
  test::OnNextDialog([](QDialog& d) {
    // Clearing hides the memo. Closing by the window's own close still writes the emptied tape, so
    // the file exists with no bytes.
    Click(d, "Button_CancRotolo");
    EXPECT_FALSE(test::Child<QPlainTextEdit>(&d, "Memo_Rotolo")->isVisible());
    d.close();
  });
  ShowCalculator("", false);
  EXPECT_TRUE(TapeExists());
  EXPECT_EQ(Tape(), "");
}

TEST_F(Calculator, AnEditedTapeIsWritten) {
  WriteTape("1+1=2\r\n");
  test::OnNextDialog([](QDialog& d) {
    auto* memo = test::Child<QPlainTextEdit>(&d, "Memo_Rotolo");
    // Text typed at the end of the memo is saved at closing, the line ending in CRLF.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " ok");
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
  EXPECT_EQ(Tape(), "1+1=2 ok\r\n");
}

TEST_F(Calculator, StartTextIsEvaluatedAtOnceAndRiportaHandsTheResultBack) {
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Calcolatrice");
    EXPECT_EQ(Expression(d), "2*3");
    EXPECT_EQ(Result(d), "6");
    EXPECT_TRUE(Button(d, "BitBtn_Riporta")->isVisible());
    Click(d, "BitBtn_Chiudi");
  });
  // With the return flag the start text is evaluated at once, yet closing with Chiudi hands the
  // start text back.
  EXPECT_EQ(ShowCalculator("2*3", true), "2*3");
  EXPECT_FALSE(TapeExists()) << "evaluating is not calculating";

  test::OnNextDialog([](QDialog& d) {
    Type(d, "*1000");
    Click(d, "BitBtn_Riporta");
  });
  // Riporta returns the shown result, 2*3*1000 written with a dot between thousands.
  EXPECT_EQ(ShowCalculator("2*3", true), "6.000");

  // Without the return flag: an empty expression, no "Riporta", the start
  // text back whatever was done.
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(Expression(d), "");
    EXPECT_EQ(Result(d), "0");
    EXPECT_FALSE(Button(d, "BitBtn_Riporta")->isVisible());
    SetExpression(d, "5");
    Click(d, "Button_Uguale");
    Click(d, "BitBtn_Chiudi");
  });
  // Without the flag the start text comes back, whatever was calculated.
  EXPECT_EQ(ShowCalculator("9", false), "9");
}

TEST_F(Calculator, RiportaWithAWrongExpressionAsksFirst) {
  // The start text 2/0 cannot be calculated, so Riporta asks before leaving. Each answer is queued
  // ahead of its click.
  test::OnNextDialog([](QDialog& d) {
    ui::Scripted().QueueAnswer(ui::kNo);
    Click(d, "BitBtn_Riporta");
    EXPECT_TRUE(d.isVisible()) << "No keeps the window open";
    ui::Scripted().QueueAnswer(ui::kYes);
    Click(d, "BitBtn_Riporta");
    EXPECT_FALSE(d.isVisible());
  });
  // Accepted after Yes, Riporta hands back 0, the result of the failed expression. The question
  // was asked once per click.
  EXPECT_EQ(ShowCalculator("2/0", true), "0");
  const auto questions = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], "Errore formula: divisione per 0 Confermi uscita?");
}

TEST_F(Calculator, InsertingTheResultAppendsAfterAnOperatorElseReplaces) {
  // With one decimal, 1234,5 shows as 1.234,5, but the result inserted into the expression carries
  // no thousands dot.
  gCalcol.CalcDecimalsIndex = 1;
  test::OnNextDialog([](QDialog& d) {
    SetExpression(d, "1234,5");
    Click(d, "Button_Uguale");
    ASSERT_EQ(Result(d), "1.234,5");
    SetExpression(d, "12+");
    Click(d, "Button_RiportaRis");
    // After a trailing operator the result is appended; otherwise it replaces the expression.
    EXPECT_EQ(Expression(d), "12+1234,5");
    SetExpression(d, "12");
    Click(d, "Button_RiportaRis");
    EXPECT_EQ(Expression(d), "1234,5");
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
}

TEST_F(Calculator, Memory) {
  test::OnNextDialog([](QDialog& d) {
    // Clear and recall stay disabled while the memory holds zero.
    EXPECT_FALSE(Button(d, "Button_Mc")->isEnabled());
    EXPECT_FALSE(Button(d, "Button_Rm")->isEnabled());
    SetExpression(d, "5");
    Click(d, "Button_Uguale");
    Click(d, "Button_MPiu");
    EXPECT_TRUE(Button(d, "Button_Mc")->isEnabled());
    EXPECT_TRUE(Button(d, "Button_Rm")->isEnabled());
    Click(d, "Button_MPiu");
    SetExpression(d, "3,5");
    Click(d, "Button_Uguale");
    Click(d, "Button_MMeno");
    SetExpression(d, "2*");
    // The memory now holds 5 + 5 - 3,5 = 6,5, and recall appends it after the operator.
    Click(d, "Button_Rm");
    EXPECT_EQ(Expression(d), "2*6,50") << "the memory under the decimals chosen";
    SetExpression(d, "6,5");
    Click(d, "Button_Uguale");
    // Subtracting 6,5 brings the memory back to zero, which disables the keys again.
    Click(d, "Button_MMeno");
    EXPECT_FALSE(Button(d, "Button_Mc")->isEnabled()) << "the memory is zero again";
    Click(d, "Button_MPiu");
    // Adding 6,5 enables both keys, and clearing disables recall.
    Click(d, "Button_Mc");
    EXPECT_FALSE(Button(d, "Button_Rm")->isEnabled());
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
}

TEST_F(Calculator, DecimalsAndKeypadAreKept) {
  gCalcol.CalcScientific = false;
  // Index 2 means two digits, and the list runs from none at 0 to eight digits at 6.
  gCalcol.CalcDecimalsIndex = 2;
  test::OnNextDialog([](QDialog& d) {
    auto* decimals = test::Child<QCheckBox>(&d, "CheckBox_Decimali");
    auto* list = test::Child<QComboBox>(&d, "ComboBox_Decimali");
    EXPECT_TRUE(decimals->isChecked());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(FromQ(list->itemText(0)), " nessuna");
    EXPECT_EQ(FromQ(list->itemText(6)), " 8 cifre");
    SetExpression(d, "1/3");
    Click(d, "Button_Uguale");
    EXPECT_EQ(Result(d), "0,33");
    // Changing the decimals reformats the shown result without a new calculation.
    list->setCurrentIndex(6);
    EXPECT_EQ(Result(d), "0,33333333");
    decimals->setChecked(false);
    EXPECT_FALSE(list->isVisible());
    // With decimals off the result is whole, so 1/3 shows 0.
    EXPECT_EQ(Result(d), "0");
    decimals->setChecked(true);
    list->setCurrentIndex(3);
    EXPECT_EQ(Result(d), "0,333");

    // The simple keypad: no brackets, functions or list, wider keys.
    for (const char* hidden :
         {"Button_SIN", "Button_ParAperta", "Button_Potenza", "Button_PI", "Button_Calcola", "Button_Funzione"})
      EXPECT_FALSE(Button(d, hidden)->isVisible()) << hidden;
    EXPECT_FALSE(test::Child<QComboBox>(&d, "ComboBox_Funzioni")->isVisible());
    EXPECT_TRUE(Button(d, "Button_Percento")->isVisible());
    // The width is read before switching to scientific mode, whose extra keys make the digit keys
    // narrower.
    const int narrowBefore = Button(d, "Button_7")->width();
    test::Child<QCheckBox>(&d, "CheckBox_Scientifica")->setChecked(true);
    EXPECT_TRUE(Button(d, "Button_SIN")->isVisible());
    EXPECT_TRUE(Button(d, "Button_Calcola")->isVisible());
    EXPECT_LT(Button(d, "Button_7")->width(), narrowBefore);

    EXPECT_TRUE(Button(d, "BitBtn_Help")->isEnabled());
    EXPECT_EQ(Button(d, "BitBtn_Help")->toolTip(), QStringLiteral("Help"));
    Click(d, "BitBtn_Chiudi");
  });
  ShowCalculator("", false);
  // Closing keeps in gCalcol the keypad mode and the decimals index chosen in the dialog.
  EXPECT_TRUE(gCalcol.CalcScientific);
  EXPECT_EQ(gCalcol.CalcDecimalsIndex, 3);

  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(Button(d, "Button_SIN")->isVisible());
    // Unticked decimals are stored as index 0, and the next opening shows the box unticked and the
    // list hidden.
    test::Child<QCheckBox>(&d, "CheckBox_Decimali")->setChecked(false);
    d.close();
  });
  ShowCalculator("", false);
  EXPECT_EQ(gCalcol.CalcDecimalsIndex, 0) << "0 while decimali is off";
  test::OnNextDialog([](QDialog& d) {
    EXPECT_FALSE(test::Child<QCheckBox>(&d, "CheckBox_Decimali")->isChecked());
    EXPECT_FALSE(test::Child<QComboBox>(&d, "ComboBox_Decimali")->isVisible());
    d.close();
  });
  ShowCalculator("", false);
}

TEST_F(Calculator, CopyPutsTheResultOnTheClipboard) {
  // The clipboard is emptied first, so the text read back is what the dialog put there.
  shell::SetClipboardText("");
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(Button(d, "Button_CopiaRis")->toolTip()), "Copia il risultato negli \"Appunti di windows\"");
    // The copy key copies the current result, 12 from the start text, and leaves the dialog open.
    // Copia then copies 1200, formatted as 1.200, and closes.
    Click(d, "Button_CopiaRis");
    EXPECT_EQ(shell::ClipboardText(), "12");
    EXPECT_TRUE(d.isVisible());
    Type(d, "00");
    Click(d, "Button_Uguale");
    Click(d, "BitBtn_Copia");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(ShowCalculator("12", true), "12") << "Copia hands nothing back";
  EXPECT_EQ(shell::ClipboardText(), "1.200");
}

// The number question's "Calcolatrice": the calculator starts from the field
// and "Riporta" puts its result into it.
TEST_F(Calculator, RiportaPutsTheResultIntoTheNumberField) {
  // Two dialogs nest: the number question opens the calculator from its Calc button. The
  // calculator's handler is therefore registered inside the question's handler, before the click
  // that opens it.
  test::OnNextDialog([](QDialog& d) {
    auto* field = test::Child<QLineEdit>(&d, "Edit1");
    QTest::keyClicks(field, "12");
    test::OnNextDialog([](QDialog& calc) {
      EXPECT_EQ(Expression(calc), "12");
      EXPECT_EQ(Result(calc), "12");
      Type(calc, "*3,5");
      Click(calc, "BitBtn_Riporta");
    });
    Click(d, "Button1_Calc");
    // 12 times 3,5 is 42, which Riporta puts into the field.
    EXPECT_EQ(FromQ(field->text()), "42");
    test::OnNextDialog([](QDialog& calc) { Click(calc, "BitBtn_Chiudi"); });
    Click(d, "Button1_Calc");
    EXPECT_EQ(FromQ(field->text()), "42") << "closed without Riporta: the field stays";
    Click(d, "BitBtn1");
  });
  // The question returns the number left in its field when its OK button closes it.
  EXPECT_EQ(AskNumber("Quantit\xE0", 26, 0), 42);
}

}  // namespace
}  // namespace talvem
