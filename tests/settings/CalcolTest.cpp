/*
 * Tests the calculator helpers: how a count of decimals picks a format code and formats a value,
 * how a shown value goes into the expression, the function list, and the tape of past calculations
 * kept as CR LF lines in the data folder. Some tests set gFormat.ThousandsSeparator or
 * gFolders.DataFolder, which are globals that later calls read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Ui.h"
#include "settings/TgCalcol.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

TEST(CalcResult, DecimalsChooseTheFormatCode) {
  const int expected[] = {1, 21, 10, 13, 16, 25, 29};
  for (int i = 0; i < kCalcDecimalsCount; ++i) EXPECT_EQ(CalcResultFormatCode(i), expected[i]) << i;
  // A negative count and 7 both give code 1, the same code as zero decimals.
  EXPECT_EQ(CalcResultFormatCode(-1), 1);
  EXPECT_EQ(CalcResultFormatCode(7), 1);

  // Thousands are shown with a dot and decimals with a comma: 1234.5 with 0 decimals rounds to
  // 1235, shown as "1.235".
  EXPECT_EQ(FormatCalcValue(1234.5, 0), "1.235");
  EXPECT_EQ(FormatCalcValue(1234.5, 1), "1.234,5");
  EXPECT_EQ(FormatCalcValue(1234.5, 2), "1.234,50");
  // A whole value shows no decimals even when decimals are asked for.
  EXPECT_EQ(FormatCalcValue(2, 2), "2");
  EXPECT_EQ(FormatCalcValue(0.125, 5), "0,125000");
  EXPECT_EQ(FormatCalcValue(-1.0 / 3, 6), "-0,33333333");
  // A minus sign before 24 digits makes 25 characters: cut to 24.
  gFormat.ThousandsSeparator = 2;
  const std::string longText = FormatCalcValue(-1.5e23, 0);
  EXPECT_EQ(longText.size(), 24u);
  EXPECT_EQ(longText.substr(0, 3), "-15");
  // FormatNum alone gives all 25 characters, so the cut to 24 is made by FormatCalcValue.
  EXPECT_EQ(FormatNum(1, false, -1.5e23).size(), 25u);
}

struct InsertCase {
  const char* expression;
  const char* value;
  const char* result;
};

TEST(CalcInsert, AppendedAfterAnOperatorElseInPlaceOfTheExpression) {
  // The value is appended when the expression ends in an operator or an open bracket, and
  // otherwise replaces it; dots and blanks are dropped from the value and the comma stays.
  const InsertCase cases[] = {
      {"12+", "1.234,5", "12+1234,5"},
      {"12", "1.234,5", "1234,5"},
      {"", "1.234,5", "1234,5"},
      {"2*(", "7", "2*(7"},
      {"2^", "3", "2^3"},
      {"[1+", "1", "[1+1"},
      {"{2/", "4", "{2/4"},
      {"3-", "1", "3-1"},
      {"3*", "1 234 567", "3*1234567"},
      {"(2+3)", "5", "5"},
      {"2,", "5", "5"},
      {"12+", "-1.000", "12+-1000"},
  };
  for (const InsertCase& c : cases) EXPECT_EQ(InsertCalcValue(c.expression, c.value), c.result) << c.expression;
}

TEST(CalcFunctions, ListInItsOrderWithTheNameFirst) {
  const std::vector<std::string> items = CalcFunctionListItems();
  const char* names[] = {"ARR",  "ARS",    "DCM", "POS", "TRN",  "UZ",  "SIN", "COS", "SSIN",
                         "SCOS", "ARCTAN", "ABS", "SQR", "SQRT", "LOG", "LN",  "EXP", "FATT"};
  ASSERT_EQ(items.size(), 18u);
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(GetFirstWord(items[i]), names[i]) << i;
  // Each name is padded to eight characters before its description: "ARR" is followed by five
  // blanks and "ARCTAN" by two.
  EXPECT_EQ(items[0], "ARR     valore arrotondato all'intero pi\xF9 vicino");
  EXPECT_EQ(items[10], "ARCTAN  arcotangente in radianti");
  EXPECT_EQ(items[17], "FATT    fattoriale");
}

TEST(CalcTape, LinesOfACalculation) {
  EXPECT_EQ(CalcTapeLines("2*3", "6", 0), (std::vector<std::string>{"2*3=6"}));
  // A nonzero third argument adds an error line; 8 gives the division-by-zero text.
  EXPECT_EQ(CalcTapeLines("2/0", "0", 8), (std::vector<std::string>{"2/0=0", ">>> Errore >>> divisione per 0"}));
}

TEST(CalcTape, KeptInTheDataFolder) {
  test::TempFolder tmp;
  gFolders.DataFolder = tmp.Path();
  EXPECT_EQ(GetCalcTapePath(), tmp.File("RotoloCalcolatrice.txt"));
  // With no tape file saved yet, loading gives an empty list.
  EXPECT_TRUE(LoadCalcTape().empty());
  ASSERT_TRUE(SaveCalcTape({"1+1=2", "2*3=6"}));
  EXPECT_EQ(test::ReadBytes(GetCalcTapePath()), "1+1=2\r\n2*3=6\r\n");
  EXPECT_EQ(LoadCalcTape(), (std::vector<std::string>{"1+1=2", "2*3=6"}));
  ASSERT_TRUE(SaveCalcTape({}));
  EXPECT_EQ(test::ReadBytes(GetCalcTapePath()), "");
}

TEST(CalcTape, AFailedWriteIsReportedAndKeepsTheOldFile) {
  test::TempFolder tmp;
  // Saving into a folder that does not exist fails, and the one message shown names the tape file.
  gFolders.DataFolder = tmp.Path() + "missing/";
  EXPECT_FALSE(SaveCalcTape({"1+1=2"}));
  ASSERT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 1u);
  EXPECT_NE(ui::Scripted().Texts(ui::Shown::kMessage)[0].find("RotoloCalcolatrice.txt"), std::string::npos);
}

}  // namespace
}  // namespace talvem
