/*
 * Checks how number format codes are described in words and how they map onto the rounding dialog
 * and back. DescribeNumFormatCode builds a "kind/digits/mode" text, with each part translated on
 * its own through the dictionary chosen in Lingua.dat. ArroScChoiceOfCode fills a TArroScChoice
 * with the dialog's controls, and NumFormatCodeOfChoice turns them back into a code.
 * DecimalModeItems gives the mode list for a digits choice, so a ModeIndex counts into that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLegNum.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// One code paired with the Italian text expected for it.
struct DescribeCase {
  TNumFormatCode code;
  std::string text;
};

TEST(DescribeNumFormatCode, EveryKindOfCode) {
  // Codes 0 to 8 are integer kinds, 9 and 41 wrap onto them, 10 to 32 are decimal kinds, 33 and 40
  // give no text, and a negative code is a multiple, written with a thousands dot.
  const DescribeCase cases[] = {
      {0, "Intero/Senza punti migliaia"},
      {1, "Intero/Unit\xE0"},
      {3, "Intero/Centinaia"},
      {4, "Intero/Migliaia"},
      {5, "Intero/Unit\xE0,00"},
      {6, "Intero/Decine,00"},
      {8, "Intero/Migliaia,00"},
      {9, "Intero/Senza punti migliaia"},  // 9 mod 9
      {41, "Intero/Unit\xE0,00"},          // 41 mod 9
      {10, "Decimale/due cifre/se diverse da zero"},
      {11, "Decimale/due cifre/quante ne servono"},
      {12, "Decimale/due cifre/sempre"},
      {14, "Decimale/tre cifre/quante ne servono"},
      {18, "Decimale/quattro cifre/sempre"},
      {21, "Decimale/una cifra/se serve"},
      {22, "Decimale/una cifra/sempre"},
      {23, "Decimale/tre cifre/minimo due"},
      {24, "Decimale/quattro cifre/minimo due"},
      {25, "Decimale/sei cifre/se diverse da zero"},
      {26, "Decimale/sei cifre/quante ne servono"},
      {28, "Decimale/sei cifre/minimo due"},
      {29, "Decimale/otto cifre/se diverse da zero"},
      {32, "Decimale/otto cifre/minimo due"},
      {33, ""},
      {40, ""},
      {-25, "Intero/di 25"},
      {-1500, "Intero/di 1.500"},
  };
  for (const DescribeCase& c : cases) EXPECT_EQ(DescribeNumFormatCode(c.code), c.text) << c.code;
}

TEST(DescribeNumFormatCode, EachWordIsTranslatedOnItsOwn) {
  test::TempFolder tmp;
  // All three folders are the same temp folder, so Dizionario.dat and Lingua.dat are both found
  // there.
  gFolders.DataFolder = gFolders.SysFolder = gFolders.AltriFolder = tmp.Path();
  test::WriteBytes(tmp.File("Dizionario.dat"),
                   test::CrLf({"Decimale|Decimal|", "tre cifre|three digits|", "quante ne servono|as needed|",
                               "Intero|Integer|", "di|by|"}));
  // "2" selects the English column, the second of the dictionary lines above.
  test::WriteBytes(tmp.File("Lingua.dat"), test::CrLf({"2"}));
  LoadLanguageSetting();
  EXPECT_EQ(DescribeNumFormatCode(14), "Decimal/three digits/as needed");
  // Only "di" is translated; the multiple 25 is kept as it is.
  EXPECT_EQ(DescribeNumFormatCode(-25), "Integer/by 25");
  // A word the dictionary lacks stays Italian.
  EXPECT_EQ(DescribeNumFormatCode(2), "Integer/Decine");
}

// Every code the dialog can show comes back unchanged from its controls.
TEST(ArroScChoice, CodesComeBackFromTheirChoice) {
  // Negative multiples and the integer and decimal codes the dialog offers must survive a round
  // trip unchanged.
  std::vector<TNumFormatCode> codes = {0, -5, -1, -250};
  for (int c = 1; c <= 8; ++c) codes.push_back(c);
  for (int c = 10; c <= 18; ++c) codes.push_back(c);
  for (int c = 21; c <= 32; ++c) codes.push_back(c);
  for (TNumFormatCode code : codes) EXPECT_EQ(NumFormatCodeOfChoice(ArroScChoiceOfCode(code)), code) << code;
  // 9 comes back as 0, the code with the same description.
  EXPECT_EQ(NumFormatCodeOfChoice(ArroScChoiceOfCode(9)), 0);
}

TEST(ArroScChoice, ControlsOfACode) {
  TArroScChoice c = ArroScChoiceOfCode(26);
  EXPECT_TRUE(c.Decimals);
  EXPECT_EQ(c.DigitsIndex, kArroSix);
  // Mode 1 of the six-digit list is "quante ne servono", matching the description of code 26.
  EXPECT_EQ(c.ModeIndex, 1);
  EXPECT_EQ(c.Multiple, "1");

  c = ArroScChoiceOfCode(6);
  EXPECT_FALSE(c.Decimals);
  EXPECT_EQ(c.IntegerIndex, kArroTens);
  EXPECT_TRUE(c.TwoZeros);

  c = ArroScChoiceOfCode(-5);
  EXPECT_FALSE(c.Decimals);
  EXPECT_EQ(c.IntegerIndex, kArroOther);
  EXPECT_EQ(c.Multiple, "5");

  c = ArroScChoiceOfCode(23);
  EXPECT_EQ(c.DigitsIndex, kArroThree);
  // Mode 3 is "minimo due", the fourth item for three digits.
  EXPECT_EQ(c.ModeIndex, 3);
  c = ArroScChoiceOfCode(22);
  EXPECT_EQ(c.DigitsIndex, kArroOne);
  // With one digit the list has only "se serve" and "sempre", so mode 1 is "sempre", as code 22
  // describes.
  EXPECT_EQ(c.ModeIndex, 1);
  // 33 to 40 use the decimals page, with no choice of their own.
  EXPECT_TRUE(ArroScChoiceOfCode(35).Decimals);
}

TEST(ArroScChoice, OtherMultipleIsReadAsAWholeNumber) {
  test::TempFolder tmp;  // the error log
  gFolders.DataFolder = tmp.Path();
  TArroScChoice c;
  c.IntegerIndex = kArroOther;
  c.Multiple = "2,6";
  // A comma is read as the decimal mark and the value brought to a whole number: "2,6" gives -3.
  EXPECT_EQ(NumFormatCodeOfChoice(c), -3);
  c.Multiple = "1.000";
  // A dot is read as a thousands separator, so "1.000" gives -1000.
  EXPECT_EQ(NumFormatCodeOfChoice(c), -1000);
  c.Multiple = "99999999999";
  EXPECT_EQ(NumFormatCodeOfChoice(c), -2147483647) << "kept at the edge of a code, never wrapped";
  // The clamped value raises no message; only text that is not a number does.
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
  c.Multiple = "abc";
  EXPECT_EQ(NumFormatCodeOfChoice(c), 0);
  ASSERT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 1u);
  EXPECT_NE(ui::Scripted().Texts(ui::Shown::kMessage)[0].find("Valore numerico errato"), std::string::npos);
}

TEST(ArroScChoice, DisplayModesFollowTheDigits) {
  EXPECT_EQ(DecimalModeItems(kArroOne), (std::vector<std::string>{"se serve", "sempre"}));
  EXPECT_EQ(DecimalModeItems(kArroTwo),
            (std::vector<std::string>{"se diverse da zero", "quante ne servono", "sempre"}));
  for (int d : {kArroThree, kArroFour, kArroSix, kArroEight})
    EXPECT_EQ(DecimalModeItems(d),
              (std::vector<std::string>{"se diverse da zero", "quante ne servono", "sempre", "minimo due"}));
}

}  // namespace
}  // namespace talvem
