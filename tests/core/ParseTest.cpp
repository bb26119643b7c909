#include <gtest/gtest.h>

#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

struct ParseCase {
  int separator;
  const char* text;
  TNumFormatCode code;
  double expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << "\"";
  for (const char* p = c.text; *p; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b >= 32 && b < 127) {
      *os << *p;
    } else {
      const char* hex = "0123456789ABCDEF";
      *os << "\\x" << hex[b >> 4] << hex[b & 15];
    }
  }
  *os << "\" code " << c.code << " separator " << c.separator;
}

class TryParseNumTable : public ::testing::TestWithParam<ParseCase> {
 protected:
  void TearDown() override { gFormat.ThousandsSeparator = 1; }
};

TEST_P(TryParseNumTable, ReadsTheValue) {
  const ParseCase& c = GetParam();
  gFormat.ThousandsSeparator = c.separator;
  double v = -999;
  ASSERT_TRUE(TryParseNum(c.text, v, c.code));
  EXPECT_DOUBLE_EQ(v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlainNumbers, TryParseNumTable,
    ::testing::Values(
        // With "." as thousands separator a point before one or two final
        // digits, or at the start, is the decimal sign.
        ParseCase{1, "1.234", 26, 1234}, ParseCase{1, "1.23", 26, 1.23}, ParseCase{1, "1.2", 26, 1.2},
        ParseCase{1, "0.123", 26, 0.123}, ParseCase{1, "1.234,5", 26, 1234.5}, ParseCase{1, ".5", 26, 0.5},
        ParseCase{1, "12.345.678", 26, 12345678}, ParseCase{1, "-0.5", 26, -0.5},
        ParseCase{7, "1.234", 26, 1234},
        // Other settings: the point is a decimal sign.
        ParseCase{2, "1.234", 26, 1.234}, ParseCase{0, "1.234", 26, 1.234}, ParseCase{2, ".5", 26, 0.5},
        ParseCase{0, "12 345", 26, 12345}, ParseCase{1, "12 345", 26, 12345}, ParseCase{2, "12 345", 26, 12345},
        ParseCase{0, "1 234 567,5", 26, 1234567.5},
        // Each trailing "+" is "000".
        ParseCase{1, "12+", 26, 12000}, ParseCase{1, "12++", 26, 12000000}, ParseCase{1, "-3+", 26, -3000},
        ParseCase{1, "1,5+", 26, 1.5},
        // Rounded to the code.
        ParseCase{1, "2,5", 0, 3}, ParseCase{1, "2,5", 26, 2.5}, ParseCase{1, "1,2345678", 26, 1.234568},
        ParseCase{1, "1,26", 21, 1.3}, ParseCase{1, "1250", 3, 1300}, ParseCase{1, "-2,5", 0, -3},
        // Hours and minutes, durations.
        ParseCase{1, "1:30", 20, 1.5}, ParseCase{1, "2:15", 20, 2.25}, ParseCase{1, "1:2:3", 26, 3723},
        ParseCase{1, "0:1:0", 0, 60},
        // Blank texts read 0; blanks around and characters above 128 go.
        ParseCase{1, "", 26, 0}, ParseCase{1, "   ", 26, 0}, ParseCase{1, " 42 \t", 0, 42},
        ParseCase{1, "4\xE8"
                     "2",
                  0, 42}));

TEST(TryParseNum, TextsThatAreNoPlainNumberFail) {
  double v = 7;
  EXPECT_FALSE(TryParseNum("abc", v, 26));
  EXPECT_FALSE(TryParseNum("12 34", v, 26));  // a blank only after groups of three
  EXPECT_FALSE(TryParseNum("1,2,3", v, 26));
  EXPECT_FALSE(TryParseNum("--5", v, 26));
  EXPECT_EQ(v, 7);
}

TEST(ParseReaders, FlagIsOnlyEverSet) {
  bool bad = false;
  EXPECT_DOUBLE_EQ(ParseNumFlag("1,5", bad, 26), 1.5);
  EXPECT_FALSE(bad);
  EXPECT_EQ(ParseNumFlag("x", bad, 26), 0);
  EXPECT_TRUE(bad);
  EXPECT_DOUBLE_EQ(ParseNumFlag("2", bad, 26), 2);
  EXPECT_TRUE(bad);
  EXPECT_EQ(ParseNumQuiet("x", 26), 0);
  EXPECT_DOUBLE_EQ(ParseNumQuiet("3,25", 21), 3.3);
}

TEST(ParseReaders, Integers) {
  EXPECT_EQ(ParseIntQuiet("1.234"), 1234);
  EXPECT_EQ(ParseIntQuiet("12,5"), 13);
  EXPECT_EQ(ParseIntQuiet("-7"), -7);
  EXPECT_EQ(ParseIntQuiet("x"), 0);
  EXPECT_EQ(ParseIntQuiet("4+"), 4000);
  bool bad = false;
  EXPECT_EQ(ParseIntFlag("12", bad), 12);
  EXPECT_FALSE(bad);
  // A value past the 64-bit range is a bad number, not an overflow.
  EXPECT_EQ(ParseIntFlag("99999999999999999999999", bad), 0);
  EXPECT_TRUE(bad);
  EXPECT_EQ(ParseHmsSeconds("1:2:3"), 3723);
  EXPECT_EQ(ParseHmsSeconds("1:2"), 0);
  EXPECT_EQ(ParseHmsSeconds("1:x:3"), 3603);
}

TEST(ParseSteps, PrintableCharacters) {
  EXPECT_EQ(KeepPrintableAscii("100*€"_cp), "100*");
  EXPECT_EQ(KeepPrintableAscii("100*euro"), "100*euro");
  EXPECT_EQ(KeepPrintableAscii("1\t2\xE0~"), "12~");
}

TEST(ParseSteps, TimeExpressions) {
  EXPECT_EQ(ConvertTimeExpr("8:00-12:30"), "12,50-8,00");
  EXPECT_EQ(ConvertTimeExpr("23:00-1:00"), "25,00-23,00");
  EXPECT_EQ(ConvertTimeExpr("7:05-7:10"), "7,17-7,08");
  EXPECT_EQ(ConvertTimeExpr("8:xx-12:30"), "8:xx-12:30");
  EXPECT_EQ(ConvertTimeExpr("1:2:3"), "3723");
  EXPECT_EQ(ConvertTimeExpr("12:30"), "12:30");
  EXPECT_EQ(ConvertTimeExpr("12"), "12");
}

TEST(ParseSteps, PercentAndDecimalPoint) {
  EXPECT_EQ(PercentToDiv("15%"), "15/100");
  EXPECT_EQ(PercentToDiv("2+3%"), "2+3%");
  EXPECT_EQ(PercentToDiv("15"), "15");

  EXPECT_EQ(NormalizeDecimalPoint(".5"), "0,5");
  EXPECT_EQ(NormalizeDecimalPoint("0.123"), "0,123");
  EXPECT_EQ(NormalizeDecimalPoint("-0.1234"), "-0,1234");
  EXPECT_EQ(NormalizeDecimalPoint("1.2"), "1,2");
  EXPECT_EQ(NormalizeDecimalPoint("1.23"), "1,23");
  EXPECT_EQ(NormalizeDecimalPoint("1.234"), "1234");
  EXPECT_EQ(NormalizeDecimalPoint("1.234.567,5"), "1234567,5");
  EXPECT_EQ(NormalizeDecimalPoint("12"), "12");
  gFormat.ThousandsSeparator = 2;
  EXPECT_EQ(NormalizeDecimalPoint("1.234"), "1.234");
  gFormat.ThousandsSeparator = 0;
  EXPECT_EQ(NormalizeDecimalPoint("1.234"), "1.234");
}

// What the formatter writes under each separator setting reads back.
TEST(ParseReaders, FormattedNumbersReadBack) {
  for (int setting : {0, 1, 2}) {
    gFormat.ThousandsSeparator = setting;
    for (double x : {0.0, 7.0, 1234.5, -1234567.25, 0.125}) {
      double v = 0;
      ASSERT_TRUE(TryParseNum(FormatNum(26, false, x), v, 26)) << FormatNum(26, false, x);
      EXPECT_DOUBLE_EQ(v, x) << setting;
    }
  }
}

}  // namespace
}  // namespace talvem
