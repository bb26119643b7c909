#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/TgLibrer_Eval.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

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

INSTANTIATE_TEST_SUITE_P(
    SignsPercentAndTimes, TryParseNumTable,
    ::testing::Values(
        // "+" stands for "000" under every setting; with "." as thousands
        // separator the zeros come before the point is looked at.
        ParseCase{0, "12+", 26, 12000}, ParseCase{2, "12++", 26, 12000000}, ParseCase{0, "-3+", 0, -3000},
        ParseCase{2, "1,5+", 26, 1.5}, ParseCase{0, "1,5+", 26, 1.5}, ParseCase{2, "1.5+", 26, 1.5},
        ParseCase{1, "1.5+", 26, 15000},
        // "%" is hundredths when no other operator stands in the text; the
        // evaluated value is not rounded to the code.
        ParseCase{1, "15%", 0, 0.15}, ParseCase{0, "15%", 0, 0.15}, ParseCase{2, "15%", 26, 0.15},
        ParseCase{1, "12,5%", 0, 0.125},
        // A span of time is its length in hours, whatever the code.
        ParseCase{1, "8:00-12:30", 0, 4.5}, ParseCase{0, "8:00-12:30", 26, 4.5}, ParseCase{2, "8:00-12:30", 20, 4.5},
        ParseCase{1, "23:00-1:00", 26, 2}, ParseCase{1, "8:15-9:45", 26, 1.5}, ParseCase{2, "1:2:3", 0, 3723}));

INSTANTIATE_TEST_SUITE_P(
    Expressions, TryParseNumTable,
    ::testing::Values(
        ParseCase{1, "2*3", 0, 6}, ParseCase{1, "1 23", 0, 123}, ParseCase{0, "12 34", 26, 1234},
        // Eight decimals are beyond the plain reader: evaluated, not rounded.
        ParseCase{1, "1,23456789", 26, 1.23456789}, ParseCase{1, "7/2", 0, 3.5},
        // Through the evaluator "1,2,3" is the literal 1.2.3, which the number
        // reader takes as 12,3 when "." separates thousands.
        ParseCase{1, "1,2,3", 26, 12.3},
        // An "x" is a "*".
        ParseCase{1, "3x4", 26, 12},
        // The word euro reaches the evaluator, the euro sign does not.
        ParseCase{1, "100*euro", 26, 193627}, ParseCase{0, "100*EURO", 26, 193627}, ParseCase{2, "100*Euro", 0, 193627},
        // The numbers of an expression read as a cell reads them: with "."
        // between thousands "2.800" is 2800 and "2.8" is 2,8; otherwise the
        // point is a decimal sign.
        ParseCase{1, "2.800-10", 0, 2790}, ParseCase{7, "2.800-10", 26, 2790}, ParseCase{1, "1.234,5*2", 26, 2469},
        ParseCase{1, "2.8*10", 26, 28}, ParseCase{1, "600-2*18.150", 26, -35700},
        ParseCase{0, "2.800-10", 26, -7.2}, ParseCase{2, "2.800-10", 26, -7.2}));

struct FailCase {
  int separator;
  const char* text;
};

class TryParseNumFails : public ::testing::TestWithParam<FailCase> {
 protected:
  void TearDown() override { gFormat.ThousandsSeparator = 1; }
};

TEST_P(TryParseNumFails, LeavesTheValueAlone) {
  gFormat.ThousandsSeparator = GetParam().separator;
  double v = 7;
  EXPECT_FALSE(TryParseNum(GetParam().text, v, 26));
  EXPECT_EQ(v, 7);
}

INSTANTIATE_TEST_SUITE_P(Texts, TryParseNumFails,
                         ::testing::Values(FailCase{1, "abc"}, FailCase{1, "2+#"}, FailCase{1, "(2"},
                                           FailCase{1, "1/0"}, FailCase{1, "y"}, FailCase{1, "SQRT(-1)"},
                                           FailCase{1, "1E999"},
                                           // A missing operand is no 0.
                                           FailCase{1, "1200+*25"}, FailCase{1, "--5"}, FailCase{1, "x"},
                                           FailCase{1, "600-"},
                                           // The euro sign does not reach the evaluator: "100*" is left.
                                           FailCase{1, "100*\x80"},
                                           // With an operator the "%" stays and is refused.
                                           FailCase{1, "-15%"}, FailCase{1, "3%+1"},
                                           // 1.2.3 is no number when "." is the decimal sign.
                                           FailCase{2, "1,2,3"}, FailCase{0, "1,2,3"}));

TEST(TryParseNum, TooManyDigitsForADoubleFail) {
  double v = 7;
  EXPECT_FALSE(TryParseNum(std::string(400, '9'), v, 26));
  EXPECT_FALSE(TryParseNum(std::string(400, '1') + ",5", v, 0));
  EXPECT_EQ(v, 7);
}

TEST(TryParseNum, NoEvaluationWhileTheEvaluatorIsBusy) {
  gEval.Busy = true;
  double v = 0;
  EXPECT_FALSE(TryParseNum("2*3", v, 26));
  EXPECT_TRUE(TryParseNum("1.936.27", v, 16));
  EXPECT_DOUBLE_EQ(v, 1936.27);
  gEval.Busy = false;
  EXPECT_TRUE(TryParseNum("2*3", v, 26));
  EXPECT_EQ(v, 6);
}

TEST(ParseReaders, FlagIsOnlyEverSet) {
  bool bad = false;
  EXPECT_DOUBLE_EQ(ParseNumFlag("1,5", bad, 26), 1.5);
  EXPECT_FALSE(bad);
  EXPECT_EQ(ParseNumFlag("abc", bad, 26), 0);
  EXPECT_TRUE(bad);
  EXPECT_DOUBLE_EQ(ParseNumFlag("2", bad, 26), 2);
  EXPECT_TRUE(bad);
  EXPECT_EQ(ParseNumQuiet("abc", 26), 0);
  EXPECT_DOUBLE_EQ(ParseNumQuiet("3,25", 21), 3.3);
}

TEST(ParseReaders, Integers) {
  EXPECT_EQ(ParseIntQuiet("1.234"), 1234);
  EXPECT_EQ(ParseIntQuiet("12,5"), 13);
  EXPECT_EQ(ParseIntQuiet("-7"), -7);
  EXPECT_EQ(ParseIntQuiet("abc"), 0);
  EXPECT_EQ(ParseIntQuiet("5/2"), 2);  // an evaluated 2,5 rounds half to even
  EXPECT_EQ(ParseIntQuiet("7/2"), 4);
  EXPECT_EQ(ParseIntQuiet("4+"), 4000);
  bool bad = false;
  EXPECT_EQ(ParseIntFlag("12", bad), 12);
  EXPECT_FALSE(bad);
  // A value past the 64-bit range is a bad number, not an overflow.
  EXPECT_EQ(ParseIntFlag("99999999999999999999999", bad), 0);
  EXPECT_TRUE(bad);
  EXPECT_EQ(ParseHmsSeconds("1:2:3"), 3723);
  EXPECT_EQ(ParseHmsSeconds("1:2"), 0);
  EXPECT_EQ(ParseHmsSeconds("1:y:3"), 3603);
  EXPECT_EQ(ParseHmsSeconds("9999999999999999:0:0"), 0);  // past the 64-bit range
}

TEST(ParseReaders, BoundedRounding) {
  std::int64_t n = 7;
  EXPECT_TRUE(TryRoundToInt64(2.5, n));
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(TryRoundToInt64(-9223372036854775808.0, n));
  EXPECT_EQ(n, INT64_MIN);
  n = 7;
  for (double bad : {1e300, -1e300, 9223372036854775808.0, std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(TryRoundToInt64(bad, n)) << bad;
    EXPECT_EQ(n, 7);
  }
  EXPECT_FALSE(TryRoundToInt64(11, n, 0, 10));
  EXPECT_TRUE(TryRoundToInt64(10.4, n, 0, 10));
  EXPECT_EQ(n, 10);
  EXPECT_EQ(ClampToInt64(1e300, -5, 5), 5);
  EXPECT_EQ(ClampToInt64(-1e300, -5, 5), -5);
  EXPECT_EQ(ClampToInt64(std::nan(""), -5, 5), -5);
  EXPECT_EQ(ClampToInt64(3.6, -5, 5), 4);
  EXPECT_EQ(ClampToInt64(1e300, INT64_MIN, INT64_MAX), INT64_MAX);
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
  EXPECT_EQ(ConvertTimeExpr("8:yy-12:30"), "8:yy-12:30");
  EXPECT_EQ(ConvertTimeExpr("1:2:3"), "3723");
  EXPECT_EQ(ConvertTimeExpr("12:30"), "12:30");
  EXPECT_EQ(ConvertTimeExpr("12"), "12");
}

// Minutes whose hundredths of an hour overflow a 64-bit integer: no number,
// from the evaluator as from every number line of a file.
TEST(ParseSteps, ATimeSpanTooLargeIsNoNumber) {
  EXPECT_EQ(ConvertTimeExpr("1:0-2:9000000000000000000"), "1:0-2:9000000000000000000");
  EXPECT_EQ(ConvertTimeExpr("1:9000000000000000000-2:0"), "1:9000000000000000000-2:0");
  double v = 7;
  EXPECT_FALSE(TryParseNum("1:0-2:9000000000000000000", v, 0));
  EXPECT_EQ(v, 7);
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

namespace talvem {
namespace {

// The readers that report: errors go to the scripted backend and the error log.
class ParseReports : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    SetClock(&clock_);
  }
  void TearDown() override { SetClock(nullptr); }
  // Errors of the same text are not shown twice within 3 seconds.
  void NextMoment() { clock_.Advance(5000); }
  std::vector<std::string> Boxes() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
  FakeClock clock_;
};

TEST_F(ParseReports, MsgReadersShowTheErrorOnlyOnFailure) {
  EXPECT_DOUBLE_EQ(ParseNumMsg("1.234,5", 26), 1234.5);
  EXPECT_EQ(ParseIntMsg("2*3,5"), 7);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ParseNumMsg("abc", 26), 0);
  NextMoment();
  EXPECT_EQ(ParseIntMsg("(2"), 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERRORE: Valore numerico errato", "ERRORE: Valore numerico errato"}));
}

TEST_F(ParseReports, BadNumbersAreReportedOnceWithWhere) {
  ReportBadNumbers(false);
  ReportBadNumbersIn(false, "Tg_Sys.dat");
  EXPECT_TRUE(Boxes().empty());
  ReportBadNumbers(true);
  NextMoment();
  ReportBadNumbersIn(true, "Tg_Sys.dat");
  NextMoment();
  ReportBadNumbersIn(true, "");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERRORE: Dati numerici errati",
                                               "ERRORE: Dati numerici errati in: Tg_Sys.dat",
                                               "ERRORE: Dati numerici errati"}));
}

TEST_F(ParseReports, ReformatNumText) {
  EXPECT_EQ(ReformatNumText("1234,5", false, 12), "1.234,50");
  EXPECT_EQ(ReformatNumText("0", true, 12), "");
  EXPECT_EQ(ReformatNumText("0", false, 12), "0,00");
  EXPECT_EQ(ReformatNumText("2*3", false, 0), "6");
  EXPECT_EQ(ReformatNumText("12+", false, 1), "12.000");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ReformatNumText(" abc ", false, 12), " abc ");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
}

TEST_F(ParseReports, ReformatNumTextQuoted) {
  EXPECT_EQ(ReformatNumTextQuoted("1234,5", 11), "1.234,5");
  EXPECT_EQ(ReformatNumTextQuoted("0", 12), "");
  EXPECT_EQ(ReformatNumTextQuoted("", 0), "");
  EXPECT_EQ(ReformatNumTextQuoted("15%", 12), "0,15");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ReformatNumTextQuoted("1,2#", 0), "1,2#");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERRORE: Numero \"1,2#\" errato"});
}

// A number too long for the formatter is kept and reported as a bad one: the
// formatter would write "Errore..." for it, or digits that read back as
// another number, written otherwise at each save and load.
TEST_F(ParseReports, ReformatNumTextQuotedKeepsANumberTooLongToWriteBack) {
  const struct {
    int separator;
    const char* text;
    const char* expected;
    bool reported;
  } cases[] = {
      {1, "12345678901234567890", "12345678901234567000", false},
      {2, "1234567890123456789012345", "1234567890123456789012345", true},
      {1, "2444444444444444444404440", "2444444444444444444404440", true},
      {0, "2444444444444444444404440", "2444444444444444444404440", true},
  };
  for (const auto& c : cases) {
    ui::Scripted().Clear();
    NextMoment();
    gFormat.ThousandsSeparator = c.separator;
    EXPECT_EQ(ReformatNumTextQuoted(c.text, 0), c.expected) << c.text;
    EXPECT_EQ(Boxes(), c.reported ? std::vector<std::string>{"ERRORE: Numero \"" + std::string(c.text) + "\" errato"}
                                  : std::vector<std::string>{})
        << c.text;
  }
}

TEST(ParseHelpers, ScientificNumbersFromOtherPrograms) {
  bool bad = false;
  EXPECT_DOUBLE_EQ(ParseNumSciFlag("1.2345678901E-05", bad), 1.2345678901e-05);
  EXPECT_DOUBLE_EQ(ParseNumSciFlag("1,5E3", bad), 1500);  // through the evaluator
  EXPECT_DOUBLE_EQ(ParseNumSciFlag("12345678901", bad), 12345678901.0);
  EXPECT_DOUBLE_EQ(ParseNumSciFlag("1,2345678E5", bad), 123456.78);  // "E" 10th: the ordinary reader
  EXPECT_FALSE(bad);
  EXPECT_EQ(ParseNumSciFlag("1,23456789E5", bad), 0);  // "E" 11th: the platform reader wants a point
  EXPECT_TRUE(bad);
  bad = false;
  EXPECT_EQ(ParseNumSciFlag("1.2345678901E-0x", bad), 0);
  EXPECT_TRUE(bad);
}

TEST(ParseHelpers, PlatformDecimalReader) {
  double v = 0;
  EXPECT_TRUE(TryParseDecimalPoint(" -1.5E-3 ", v));
  EXPECT_DOUBLE_EQ(v, -0.0015);
  EXPECT_TRUE(TryParseDecimalPoint("+.5", v));
  EXPECT_DOUBLE_EQ(v, 0.5);
  EXPECT_TRUE(TryParseDecimalPoint("2e+2", v));
  EXPECT_DOUBLE_EQ(v, 200);
  v = 9;
  for (const char* text : {"", "1,5", "1.2.3", "inf", "nan", "0x10", "1E", "E5", ".", "1E400", "1 2"})
    EXPECT_FALSE(TryParseDecimalPoint(text, v)) << text;
  EXPECT_EQ(v, 9);
}

TEST(ParseHelpers, NumberTextArithmetic) {
  EXPECT_EQ(AddNumTexts("1.234", "1", 0), "1.235");
  EXPECT_EQ(AddNumTexts("1,25", "abc", 26), "1,25");
  EXPECT_EQ(AddNumTexts("2", "-2", 26), "");
  EXPECT_EQ(MulNumTexts("2,5", "4", 26), "10");
  EXPECT_EQ(MulNumTexts("1,5", "1,5", 12), "2,25");
  EXPECT_EQ(MulNumTexts("1,5", "1,5", 0), "4");  // each read under code 0: 2 x 2
  EXPECT_EQ(AddIntToNumText("1.234", 1), "1.235");
  EXPECT_EQ(AddIntToNumText("2,6", 1), "4");
  EXPECT_EQ(AddIntToNumText("", 0), "");
  EXPECT_EQ(AddIntToNumText("3", -5), "-2");
}

TEST(ParseHelpers, GuardedDivisionsAndZeroTests) {
  EXPECT_EQ(SafeDiv(5, 0), 0);
  EXPECT_EQ(SafeDiv(0, 0), 0);
  EXPECT_DOUBLE_EQ(SafeDiv(5, 2), 2.5);
  EXPECT_EQ(SafeIntDiv(7, -2), -3);
  EXPECT_EQ(SafeIntDiv(-7, 2), -3);
  EXPECT_EQ(SafeIntDiv(7, 0), 0);
  EXPECT_EQ(SafeIntDiv(INT_MIN, -1), INT_MAX);
  EXPECT_TRUE(IsZeroFloat(0.00004));
  EXPECT_TRUE(IsZeroFloat(-0.00005));
  EXPECT_FALSE(IsZeroFloat(0.00006));
  EXPECT_FALSE(IsZeroFloat(-0.00006));
  EXPECT_TRUE(IsNonZeroFloat(0.00006));
  EXPECT_FALSE(IsNonZeroFloat(0));
  EXPECT_EQ(PowerOf10(0), 1);
  EXPECT_EQ(PowerOf10(-3), 1);
  EXPECT_EQ(PowerOf10(3), 1000);
  EXPECT_EQ(PowerOf10(6), 1000000);
}

}  // namespace
}  // namespace talvem
