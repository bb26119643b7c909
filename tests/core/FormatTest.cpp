/*
 * Checks how FormatNum turns a double into text for each format code, together with the rounding
 * and padding helpers around it. Decimals are written with ','. Grouping follows the global
 * gFormat.ThousandsSeparator: 1 is a point, 0 a blank, 2 none, and any other value a point. The
 * code table runs through a parameterised fixture and expects the point. FormatNumSeparator puts
 * the setting back to 1 after each test, while the other tests that change it leave their last
 * value. Infinite, NaN and overlong results give the text "Errore...".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/TgLibrer_Format.h"

namespace talvem {
namespace {

// One row of the code table: the format code, the blank-if-zero flag, the value and the exact text
// expected.
struct FormatCase {
  TNumFormatCode code;
  bool blankIfZero;
  double x;
  const char* expected;
};

// Lets gtest name a failing row by its code, flag and value.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << "code " << c.code << (c.blankIfZero ? " blank-if-zero " : " ") << c.x;
}

class FormatNumTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumTable, WritesTheExpectedText) {
  const FormatCase& c = GetParam();
  // Relies on the point as thousands separator, which the rows below are written for.
  EXPECT_EQ(FormatNum(c.code, c.blankIfZero, c.x), c.expected);
}

// Thousands separator "." (the setting at start).
INSTANTIATE_TEST_SUITE_P(
    Codes, FormatNumTable,
    ::testing::Values(
        // Integers round half up in the digit loop (a printf "%.0f" gives 2 and 0).
        FormatCase{0, false, 2.5, "3"}, FormatCase{0, false, 0.5, "1"}, FormatCase{0, false, 1.49, "1"},
        FormatCase{0, false, -2.5, "-3"}, FormatCase{1, false, 1234567, "1.234.567"},
        FormatCase{0, false, 0, "0"}, FormatCase{9, false, 2.5, "3"}, FormatCase{19, false, 1234.4, "1.234"},
        FormatCase{40, false, 7.5, "8"},
        // A lone zero never has a minus; blank-if-zero empties it and tiny values.
        FormatCase{0, false, -0.3, "0"}, FormatCase{0, true, 0.3, ""}, FormatCase{0, true, -0.3, ""},
        FormatCase{0, true, 0.00004, ""}, FormatCase{12, true, 0.00004, ""}, FormatCase{5, true, 0.00004, ""},
        FormatCase{20, true, -0.00005, ""}, FormatCase{10, true, 0.001, ""},
        // Tens, hundreds, thousands, and the same with ",00".
        FormatCase{2, false, 1234, "1.230"}, FormatCase{2, false, 25, "30"}, FormatCase{3, false, 1250, "1.300"},
        FormatCase{4, false, 1499, "1.000"}, FormatCase{5, false, 7, "7,00"},
        FormatCase{6, false, 1234, "1.230,00"}, FormatCase{8, false, 2500, "3.000,00"},
        FormatCase{7, false, -40, "0,00"},
        // Multiples of N.
        FormatCase{-5, false, 12, "10"}, FormatCase{-5, false, 13, "15"}, FormatCase{-5, false, 12.5, "15"},
        FormatCase{-5, false, -12.5, "-15"}, FormatCase{-250, false, 1100, "1.000"},
        // Two decimals: only when not zero, as needed, always.
        FormatCase{10, false, 2.001, "2"}, FormatCase{10, false, 2.996, "3"}, FormatCase{12, false, 2.996, "3,00"},
        FormatCase{11, false, 2.5, "2,5"}, FormatCase{10, false, 2.5, "2,50"}, FormatCase{12, false, 0.004, "0,00"},
        FormatCase{12, false, -1.5, "-1,50"}, FormatCase{12, false, -0.001, "-0,00"},
        // 2.675 is stored as 2.67499999999999982236...: u/2 added first gives a
        // fraction 0.6799999999999997, whose digits Trunc(67.99999999999997 + 0.001)
        // are 68 (printf writes 2.67). 0.285 likewise (printf 0.28); 1.005 + 0.005
        // leaves a fraction just under 0.01, so no decimal is written.
        FormatCase{12, false, 2.675, "2,68"}, FormatCase{12, false, 0.285, "0,29"},
        FormatCase{12, false, 1.005, "1,00"}, FormatCase{10, false, 1.005, "1"},
        // One decimal: 1.15 is stored below 1.15, printf writes 1.1.
        FormatCase{21, false, 1.15, "1,2"}, FormatCase{21, false, 3, "3"}, FormatCase{22, false, 3, "3,0"},
        // Three, four, six and eight decimals in their modes.
        FormatCase{15, false, 1, "1,000"}, FormatCase{14, false, 1.5, "1,5"}, FormatCase{13, false, 1.25, "1,250"},
        FormatCase{23, false, 2, "2,00"}, FormatCase{23, false, 2.5, "2,50"}, FormatCase{23, false, 2.125, "2,125"},
        FormatCase{18, false, 0, "0,0000"}, FormatCase{17, false, 1.2, "1,2"}, FormatCase{16, false, 1.2, "1,2000"},
        FormatCase{24, false, 1.23456, "1,2346"}, FormatCase{24, false, 1.5, "1,50"},
        FormatCase{26, false, 1234.5, "1.234,5"}, FormatCase{25, false, 1234.5, "1.234,500000"},
        FormatCase{27, false, 1234.5, "1.234,500000"}, FormatCase{28, false, 1234.5, "1.234,50"},
        FormatCase{27, false, 0, "0,000000"}, FormatCase{25, false, 0, "0"},
        FormatCase{30, false, 0.125, "0,125"}, FormatCase{31, false, 0, "0,00000000"},
        FormatCase{32, false, 3, "3,00"}, FormatCase{29, false, 0.125, "0,12500000"},
        // Hours and minutes.
        FormatCase{20, false, 1.5, "01:30"}, FormatCase{20, false, 0.5, "00:30"},
        FormatCase{20, false, 12.25, "12:15"}, FormatCase{20, false, 1.99, "01:59"},
        // 1.999 + 0.005 leaves a fraction of 0.004: ":00", and 1.999 rounds to 2.
        FormatCase{20, false, 1.999, "02:00"}, FormatCase{20, false, 9.996, "10:00"},
        FormatCase{20, false, 1234.5, "1.234:30"}, FormatCase{20, false, -1.5, "-01:30"}));

class FormatNumSeparator : public ::testing::Test {
 protected:
  // Every test in this fixture changes the separator, so it is reset to the point after each one.
  void TearDown() override { gFormat.ThousandsSeparator = 1; }
};

TEST_F(FormatNumSeparator, ThreeSettingsAndAnyOtherValueActsAsPoint) {
  struct Row {
    int setting;
    const char* code0;
    const char* code26;
  };
  // Setting 7 is none of the three values and falls back to the point.
  const Row rows[] = {{1, "1.234.567", "1.234.567,25"},
                      {0, "1 234 567", "1 234 567,25"},
                      {2, "1234567", "1234567,25"},
                      {7, "1.234.567", "1.234.567,25"}};
  for (const Row& r : rows) {
    gFormat.ThousandsSeparator = r.setting;
    EXPECT_EQ(FormatNum(0, false, 1234567), r.code0) << r.setting;
    EXPECT_EQ(FormatNum(1, false, 1234567), r.code0) << r.setting;
    EXPECT_EQ(FormatNum(26, false, 1234567.25), r.code26) << r.setting;
  }
}

TEST_F(FormatNumSeparator, LongNumbersLoseTheirSeparatorsOrBecomeAnError) {
  // Both powers of two are exact in a double, so their leading digits can be checked: 2^80 has 25
  // digits and 2^79 has 24.
  const double digits25 = std::ldexp(1.0, 80);  // 1208925819614629174706176
  const double digits24 = std::ldexp(1.0, 79);  // 604462909807314587353088

  // With no separator 24 characters still fit, while 25 give the error text.
  gFormat.ThousandsSeparator = 2;
  EXPECT_EQ(FormatNum(0, false, digits25), "Errore...");
  const std::string s24 = FormatNum(0, false, digits24);
  EXPECT_EQ(s24.size(), 24u);
  EXPECT_EQ(s24.substr(0, 8), "60446290");

  // With a separator, the 25 digits would take 33 characters grouped, so the number is written
  // without separators instead of as an error.
  for (int setting : {1, 0}) {
    gFormat.ThousandsSeparator = setting;
    const std::string s = FormatNum(0, false, digits25);
    EXPECT_EQ(s.size(), 25u) << setting;
    EXPECT_EQ(s.find_first_not_of("0123456789"), std::string::npos) << s;
    EXPECT_EQ(s.substr(0, 8), "12089258");
  }
  // Nineteen digits already reach 24 characters with their separators.
  gFormat.ThousandsSeparator = 1;
  // 1e18 has 19 digits, which take 25 characters grouped, so they go ungrouped. 1e17 grouped takes
  // 23 and keeps its points.
  EXPECT_EQ(FormatNum(0, false, 1e18).size(), 19u);
  EXPECT_EQ(FormatNum(0, false, 1e17), "100.000.000.000.000.000");
}

TEST(FormatNum, ValuesThatAreNotFiniteGiveAnErrorText) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Every separator setting and code, and blank-if-zero with NaN, still gives the error text.
  for (int setting : {0, 1, 2}) {
    gFormat.ThousandsSeparator = setting;
    for (TNumFormatCode code : {0, 5, 12, 20, 26, -5}) {
      EXPECT_EQ(FormatNum(code, false, inf), "Errore...") << code;
      EXPECT_EQ(FormatNum(code, false, -inf), "Errore...") << code;
      EXPECT_EQ(FormatNum(code, true, nan), "Errore...") << code;
    }
  }
}

TEST(RoundHalfUp, HalvesGoUpInsideTheIntegerRangeAndTruncateOutside) {
  // Inside the 32-bit range halves go up towards plus infinity, so -2.5 gives -2 while -2.6 gives
  // -3.
  EXPECT_EQ(RoundHalfUp(2.5), 3);
  EXPECT_EQ(RoundHalfUp(1.5), 2);
  EXPECT_EQ(RoundHalfUp(2.4999), 2);
  EXPECT_EQ(RoundHalfUp(-2.5), -2);
  EXPECT_EQ(RoundHalfUp(-2.6), -3);
  // Outside the 32-bit range: integer part of x + 0.49999.
  EXPECT_EQ(RoundHalfUp(3000000000.5), 3000000000.0);
  EXPECT_EQ(RoundHalfUp(3000000000.6), 3000000001.0);
  // For negatives the 0.49999 goes away from zero: -3000000000.5 stays -3000000000 and
  // -3000000000.6 reaches -3000000001.
  EXPECT_EQ(RoundHalfUp(-3000000000.5), -3000000000.0);
  EXPECT_EQ(RoundHalfUp(-3000000000.6), -3000000001.0);
}

TEST(RoundByFormat, RoundsToThePrecisionOfTheCode) {
  // Codes 0 and 5 round to a whole number, 2 to tens, 7 to hundreds, 4 to thousands, -5 to
  // multiples of 5, 21 to one decimal and 12 to two.
  EXPECT_DOUBLE_EQ(RoundByFormat(0, 2.5), 3);
  EXPECT_DOUBLE_EQ(RoundByFormat(5, 2.4), 2);
  EXPECT_DOUBLE_EQ(RoundByFormat(2, 1234), 1230);
  EXPECT_DOUBLE_EQ(RoundByFormat(7, 1250), 1300);
  EXPECT_DOUBLE_EQ(RoundByFormat(4, 2500), 3000);
  EXPECT_DOUBLE_EQ(RoundByFormat(-5, 12.5), 15);
  EXPECT_DOUBLE_EQ(RoundByFormat(21, 0.25), 0.3);
  EXPECT_DOUBLE_EQ(RoundByFormat(12, 1.234), 1.23);
  // 1.255 * 100 is 125.49999999999999; the added 0.00001 takes it up.
  EXPECT_DOUBLE_EQ(RoundByFormat(20, 1.255), 1.26);
  // Code 23 keeps three decimals, 24 four, 26 six and 30 eight.
  EXPECT_DOUBLE_EQ(RoundByFormat(23, 1.2345), 1.235);
  EXPECT_DOUBLE_EQ(RoundByFormat(24, 1.23456), 1.2346);
  EXPECT_DOUBLE_EQ(RoundByFormat(26, 1.2345678), 1.234568);
  EXPECT_DOUBLE_EQ(RoundByFormat(30, 0.123456785), 0.12345679);
  // Codes 9, 19 and 33 return the value unrounded, although FormatNum writes 9 and 19 as whole
  // numbers.
  EXPECT_EQ(RoundByFormat(9, 1.23456), 1.23456);
  EXPECT_EQ(RoundByFormat(19, 1.5), 1.5);
  EXPECT_EQ(RoundByFormat(33, 1.5), 1.5);
}

TEST(RoundByFormatDir, RoundsUpOrDownAtTheCodePrecision) {
  // Direction 1 rounds up and 2 down at the code's precision; a value already at that precision
  // stays.
  EXPECT_DOUBLE_EQ(RoundByFormatDir(12, 1, 1.231), 1.24);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(12, 2, 1.231), 1.23);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(12, 1, 1.23), 1.23);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(21, 2, 1.29), 1.2);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(0, 1, 1.2), 2);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(0, 2, 1.8), 1);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(0, 1, 2), 2);
  // The integer and multiple codes give a whole number; the caller's format
  // then applies the tens or the multiple.
  EXPECT_DOUBLE_EQ(RoundByFormatDir(2, 1, 12.2), 13);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(-5, 1, 12), 12);
  EXPECT_DOUBLE_EQ(RoundByFormatDir(-5, 2, 12.5), 12);
  // Any other direction, or a code with no precision, returns the value untouched.
  EXPECT_EQ(RoundByFormatDir(12, 3, 1.231), 1.231);
  EXPECT_EQ(RoundByFormatDir(9, 1, 1.5), 1.5);
}

TEST(FormatHelpers, FractionsAndTrailingZeros) {
  EXPECT_DOUBLE_EQ(FracOrZero(2.25), 0.25);
  // A fraction this close to 1 counts as 0.
  EXPECT_EQ(FracOrZero(1.99999999), 0);
  EXPECT_EQ(StripTrailingZeros(",500"), ",5");
  // A text of zeros keeps one. Keep2 stops at two decimals but leaves longer ones alone.
  EXPECT_EQ(StripTrailingZeros("000"), "0");
  EXPECT_EQ(StripTrailingZeros(""), "");
  EXPECT_EQ(StripTrailingZerosKeep2(",5000"), ",50");
  EXPECT_EQ(StripTrailingZerosKeep2(",123"), ",123");
  double x = 2.675;
  EXPECT_EQ(RoundAndFormatNum(x, false, 12), "2,68");
  // RoundAndFormatNum also writes the rounded value back into its argument.
  EXPECT_DOUBLE_EQ(x, 2.68);
}

TEST(FormatHelpers, IntegerTexts) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-1234), "-1.234");
  EXPECT_EQ(FormatIntOrBlank(0), "");
  EXPECT_EQ(FormatIntOrBlank(5), "5");
  EXPECT_EQ(FormatIntPad2(7), "07");
  EXPECT_EQ(FormatIntPad2(0), "00");
  EXPECT_EQ(FormatIntPad2(12), "12");
  // FormatIntPad2 does not pad negatives. FormatPlainPad2 writes them as "00" and never groups.
  EXPECT_EQ(FormatIntPad2(-3), "-3");
  EXPECT_EQ(FormatPlainPad2(-3), "00");
  EXPECT_EQ(FormatPlainPad2(0), "00");
  EXPECT_EQ(FormatPlainPad2(5), "05");
  EXPECT_EQ(FormatPlainPad2(12345), "12345");
  // Pads on the left to the width and keeps only the leftmost characters when the text is longer.
  // The result is at most 30 characters.
  EXPECT_EQ(PadLeftZeros("42", 5), "00042");
  EXPECT_EQ(PadLeftZeros("42", 1), "4");
  EXPECT_EQ(PadLeftZeros("42", 0), "");
  EXPECT_EQ(PadLeftZeros("", 40), std::string(30, '0'));
  // In these cases halves go to the even neighbour, a lone zero has no minus, and no grouping is
  // applied.
  EXPECT_EQ(FormatRounded(2.5), "2");
  EXPECT_EQ(FormatRounded(3.5), "4");
  EXPECT_EQ(FormatRounded(-2.5), "-2");
  EXPECT_EQ(FormatRounded(-0.4), "0");
  EXPECT_EQ(FormatRounded(1234567.4), "1234567");
}

// Numbers for files: no grouping whatever the setting, which stays as it is.
TEST(FormatHelpers, UngroupedNumbersLeaveTheSettingAlone) {
  for (int setting : {0, 1, 2, 7}) {
    gFormat.ThousandsSeparator = setting;
    // Ungrouped output ignores the setting, and FormatNumWithSeparator takes its own setting as
    // last argument; neither changes the global.
    EXPECT_EQ(FormatNumUngrouped(26, false, 1234567.25), "1234567,25");
    EXPECT_EQ(FormatNumUngrouped(26, true, 0), "");
    EXPECT_EQ(FormatNumWithSeparator(0, false, 1234567, 0), "1 234 567");
    EXPECT_EQ(gFormat.ThousandsSeparator, setting);
  }
  // A value too long to write gives the same text as FormatErrorText().
  EXPECT_EQ(FormatNumUngrouped(0, false, std::ldexp(1.0, 80)), FormatErrorText());
}

TEST(FormatHelpers, FormatIntDotsUsesThePointAndKeepsTheSetting) {
  for (int setting : {0, 1, 2}) {
    gFormat.ThousandsSeparator = setting;
    // The point is used whatever the setting, while FormatInt follows the setting.
    EXPECT_EQ(FormatIntDots(1234), "1.234");
    EXPECT_EQ(gFormat.ThousandsSeparator, setting);
  }
  gFormat.ThousandsSeparator = 0;
  EXPECT_EQ(FormatInt(1234), "1 234");
}

}  // namespace
}  // namespace talvem
