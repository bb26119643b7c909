#include <gtest/gtest.h>

#include <cmath>

#include "core/TgLibrer_Eval.h"
#include "core/TgLibrer_Format.h"

namespace talvem {
namespace {

struct EvalCase {
  const char* text;
  double value;
  TExprError error;
  int position;  // in the rewritten text; 0 when refused before reading
};

void PrintTo(const EvalCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class EvalTable : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvalTable, ValueErrorAndPosition) {
  const EvalCase& c = GetParam();
  int position = -1;
  TExprError error = -1;
  const double v = EvalExpression(c.text, position, error);
  EXPECT_EQ(error, c.error);
  EXPECT_EQ(position, c.position);
  EXPECT_NEAR(v, c.value, 1e-9);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_FALSE(gEval.Busy);
}

INSTANTIATE_TEST_SUITE_P(
    Values, EvalTable,
    ::testing::Values(
        EvalCase{"2+3*4", 14, 0, 6}, EvalCase{"(2+3)*4", 20, 0, 8}, EvalCase{"[2+3]*{4}", 20, 0, 10},
        EvalCase{"2^3^2", 64, 0, 6}, EvalCase{"2*-3", -6, 0, 5}, EvalCase{"10/4", 2.5, 0, 5},
        EvalCase{"2X3", 6, 0, 4}, EvalCase{"2x3", 6, 0, 4}, EvalCase{"6:2", 3, 0, 4}, EvalCase{"8-2-1", 5, 0, 6},
        EvalCase{"2^-1", 0.5, 0, 5}, EvalCase{"-2+5", 3, 0, 5},
        // Commas are decimal points; blanks go; a leading point gets a 0 in
        // front and a leading "+" goes.
        EvalCase{"1,5+1,5", 3, 0, 8}, EvalCase{"1.5E3", 1500, 0, 6}, EvalCase{"2E-2", 0.02, 0, 5},
        EvalCase{".5", 0.5, 0, 4}, EvalCase{"+7", 7, 0, 2}, EvalCase{" 2 + 3 ", 5, 0, 4},
        // PI is written out as 3.1415926536 before reading.
        EvalCase{"PI*2", 6.2831853072, 0, 15}, EvalCase{"pi", 3.1415926536, 0, 13},
        // Functions take the factor that follows, with or without parentheses.
        EvalCase{"SSIN30", 0.5, 0, 7}, EvalCase{"scos 60", 0.5, 0, 7}, EvalCase{"SQRT(16)", 4, 0, 9},
        EvalCase{"SQRT16", 4, 0, 7}, EvalCase{"SQR 3", 9, 0, 5}, EvalCase{"FATT 5", 120, 0, 6},
        EvalCase{"FATT 5,7", 120, 0, 8}, EvalCase{"FATT0", 1, 0, 6}, EvalCase{"LOG 1000", 3, 0, 8},
        EvalCase{"POS(2-5)", 0, 0, 9}, EvalCase{"POS(5-2)", 3, 0, 9}, EvalCase{"ABS(2-5)", 3, 0, 9},
        EvalCase{"EXP 0", 1, 0, 5}, EvalCase{"esp1", 2.718281828459045, 0, 5}, EvalCase{"LN1", 0, 0, 4},
        EvalCase{"SIN0+COS0", 1, 0, 10}, EvalCase{"ARCTAN1*4", 3.14159265358979, 0, 10},
        // Empty texts.
        EvalCase{"", 0, 0, 0}, EvalCase{"   ", 0, 0, 0}));

INSTANTIATE_TEST_SUITE_P(
    Errors, EvalTable,
    ::testing::Values(
        // Refused before reading: position 0.
        EvalCase{"()", 0, 1, 0}, EvalCase{"(()", 0, 1, 0}, EvalCase{"2*[]", 0, 1, 0}, EvalCase{")2(", 0, 2, 0},
        EvalCase{"2+3)+(1", 0, 2, 0}, EvalCase{"(2+3", 0, 3, 0}, EvalCase{"((2)", 0, 3, 0},
        EvalCase{"2+3)", 0, 4, 0}, EvalCase{"2+#", 0, 5, 0}, EvalCase{"3%", 0, 5, 0}, EvalCase{"2;3", 0, 5, 0},
        EvalCase{"2+y", 0, 5, 0},
        // Found while reading: the position where the reading stopped.
        EvalCase{"1E", 0, 6, 3}, EvalCase{"1E999", 0, 6, 6}, EvalCase{"2*1E+", 0, 6, 6},
        EvalCase{"2/0", 0, 8, 4}, EvalCase{"2/(1-1)", 0, 8, 8}, EvalCase{"2+ABC", 0, 10, 3},
        EvalCase{"(2ABC)", 0, 10, 3},
        // An operator, a closing parenthesis or the end where a value must
        // stand: never read as a 0.
        EvalCase{"1200+*25", 0, 7, 9}, EvalCase{"2+*3", 0, 7, 5}, EvalCase{"100*", 0, 7, 5},
        EvalCase{"2+", 0, 7, 3}, EvalCase{"5-", 0, 7, 3}, EvalCase{"-", 0, 7, 2}, EvalCase{"+", 0, 7, 1},
        EvalCase{"2*+3", 0, 7, 5}, EvalCase{"--3", 0, 7, 4}, EvalCase{"2^*3", 0, 7, 5}, EvalCase{"(2+)*3", 0, 7, 7},
        EvalCase{"SQRT", 0, 7, 5}, EvalCase{"2/0+", 0, 8, 5},
        // Outside a function's domain; a negative base has no power of a
        // fractional exponent, and 0 none of a negative one.
        EvalCase{"SQRT(-4)", 0, 7, 9}, EvalCase{"LN0", 0, 7, 4}, EvalCase{"LOG(0-1)", 0, 7, 9},
        EvalCase{"(0-8)^(1/3)", 0, 7, 12}, EvalCase{"-2^0,5", 0, 7, 7}, EvalCase{"0^-1", 0, 8, 5},
        EvalCase{"0^(0-2)", 0, 8, 8},
        // Too large for a double: never an infinite value.
        EvalCase{"ESP1000", 0, 9, 8}, EvalCase{"FATT171", 0, 9, 8}, EvalCase{"FATT1000000", 0, 9, 12},
        EvalCase{"1E200*1E200", 0, 9, 12}, EvalCase{"1E300/1E-300", 0, 9, 13}, EvalCase{"1E308+1E308", 0, 9, 12},
        EvalCase{"-1E308-1E308", 0, 9, 13}, EvalCase{"SQR1E200", 0, 9, 9}, EvalCase{"2^1E10", 0, 9, 7},
        // A sine of an infinite angle has no value: no factorial of it either.
        EvalCase{"SSIN(1E308)", 0, 9, 12}, EvalCase{"FATT(SSIN(1E308))", 0, 9, 18}));

// The calculator's functions: nearest whole number with halves upwards, next
// whole number up, the decimals alone, the decimals dropped, 1 for a positive value.
INSTANTIATE_TEST_SUITE_P(
    CalculatorFunctions, EvalTable,
    ::testing::Values(EvalCase{"ARR2,5", 3, 0, 7}, EvalCase{"ARR 2,4", 2, 0, 7}, EvalCase{"arr(0-2,5)", -2, 0, 11},
                      EvalCase{"ARS2,1", 3, 0, 7}, EvalCase{"ARS3", 3, 0, 5}, EvalCase{"ARS(0-2,9)", -2, 0, 11},
                      EvalCase{"DCM7,25", 0.25, 0, 8}, EvalCase{"DCM(0-7,25)", -0.25, 0, 12},
                      EvalCase{"TRN7,9", 7, 0, 7}, EvalCase{"TRN(0-7,9)", -7, 0, 11}, EvalCase{"UZ3", 1, 0, 4},
                      EvalCase{"UZ0", 0, 0, 4}, EvalCase{"UZ(0-3)", 0, 0, 8}, EvalCase{"2*ARR(SQR1,5)+UZ1", 5, 0, 18},
                      // Their letters are no longer refused: what is left over is.
                      EvalCase{"2MM", 0, 10, 2}, EvalCase{"2+#", 0, 5, 0}));

// Powers are exact where the result is: a value that a cell or the
// calculator cuts to its whole part (TRN) or to its decimals (DCM) must not
// be a hair below it. A whole exponent takes any base; the sign before a
// number belongs to it, so -2^2 is (-2)^2.
TEST(EvalExpression, PowersAreExactWhereTheResultIs) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"2^3", 8},          {"TRN(2^3)", 8},       {"DCM(2^3)", 0},    {"10^2", 100},
               {"10^-2", 0.01},     {"3^4", 81},           {"2^10", 1024},     {"1,5^2", 2.25},
               {"0^2", 0},          {"0^0", 1},            {"5^0", 1},         {"(0-2)^3", -8},
               {"(0-2)^2", 4},      {"-2^2", 4},           {"-2^3", -8},       {"2^-1", 0.5},
               {"(0-2)^-2", 0.25},  {"2^3^2", 64},         {"9^0,5", 3},       {"2^0,5", std::sqrt(2.0)},
               {"TRN(10^3)", 1000}, {"7-2^2", 3},          {"2*3^2", 18},      {"ARR(2^3)", 8}};
  for (const auto& c : cases) {
    int position = -1;
    TExprError error = -1;
    const double v = EvalExpression(c.text, position, error);
    EXPECT_EQ(error, 0) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(EvalCalcExpression(c.text, position, error), c.value) << c.text << " in the calculator";
  }
}

struct PercentCase {
  const char* text;
  double value;
  TExprError error;
};

// The calculator's "%": the hundredths of the factor before it.
TEST(EvalCalcExpression, PercentTakesTheHundredthsOfItsFactor) {
  const PercentCase cases[] = {{"15%", 0.15, 0},        {"200*15%", 30, 0},      {"200+10%", 200.1, 0},
                               {"(2+3)%", 0.05, 0},     {"SQRT16%", 0.4, 0},     {"2%%", 0.0002, 0},
                               {"[50]% * 4", 2, 0},     {"2+3*4", 14, 0},        {"2/0%", 0, 8},
                               {"%", 0, 7},             {"5%3", 0, 10},          {"2+#", 0, 5},
                               {"2+*3", 0, 7},          {"200*%", 0, 7}};
  for (const PercentCase& c : cases) {
    int position = -1;
    TExprError error = -1;
    EXPECT_NEAR(EvalCalcExpression(c.text, position, error), c.value, 1e-12) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_FALSE(gEval.Busy);
  }
  // The number reader's evaluator keeps refusing it.
  int position = -1;
  TExprError error = -1;
  EXPECT_EQ(EvalExpression("200*15%", position, error), 0);
  EXPECT_EQ(error, 5);
}

TEST(EvalExpression, EuroIsTheRateOfTheLiraUnderEverySeparator) {
  for (int setting : {0, 1, 2}) {
    gFormat.ThousandsSeparator = setting;
    // "." separates thousands: the rate is written 1.936,27 and read back as
    // the literal 1.936.27, one character longer.
    const int end = setting == 1 ? 13 : 12;
    for (const std::string text : {"100*\x80", "100*euro", "100 * EURO"}) {
      int position = 0;
      TExprError error = -1;
      EXPECT_DOUBLE_EQ(EvalExpression(text, position, error), 193627) << text << " " << setting;
      EXPECT_EQ(error, 0);
      EXPECT_EQ(position, end) << text << " " << setting;
    }
  }
}

TEST(EvalExpression, ReplaceEuroByRate) {
  EXPECT_EQ(ReplaceEuroByRate("100*\x80"), "100*1.936,27");
  EXPECT_EQ(ReplaceEuroByRate("Euro+euro"), "1.936,27+euro");
  EXPECT_EQ(ReplaceEuroByRate("\x80+\x80+eUrO"), "1.936,27+\x80+1.936,27");
  EXPECT_EQ(ReplaceEuroByRate("2+3"), "2+3");
  gFormat.ThousandsSeparator = 0;
  EXPECT_EQ(ReplaceEuroByRate("\x80"), "1 936,27");
  gFormat.ThousandsSeparator = 2;
  EXPECT_EQ(ReplaceEuroByRate("\x80"), "1936,27");
}

TEST(EvalExpression, ErrorTexts) {
  EXPECT_EQ(GetExprErrorText(1), "coppia di parentesi nulla \"()\"");
  EXPECT_EQ(GetExprErrorText(2), " \")\" inattesa");
  EXPECT_EQ(GetExprErrorText(3), "manca \")\"");
  EXPECT_EQ(GetExprErrorText(4), "manca \"(\"");
  EXPECT_EQ(GetExprErrorText(5), "carattere non riconosciuto");
  EXPECT_EQ(GetExprErrorText(6), "valore numerico non corretto");
  EXPECT_EQ(GetExprErrorText(7), "espressione errata");
  EXPECT_EQ(GetExprErrorText(8), "divisione per 0");
  EXPECT_EQ(GetExprErrorText(9), "espressione errata");
  EXPECT_EQ(GetExprErrorText(10), "nell'espressione");
  EXPECT_EQ(GetExprErrorText(0), "");
  EXPECT_EQ(GetExprErrorText(11), "");
}

TEST(EvalExpression, FactorialAndPositivePart) {
  EXPECT_EQ(Factorial(5), 120);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(-3), 1);
  EXPECT_TRUE(std::isfinite(Factorial(170)));
  EXPECT_FALSE(std::isfinite(Factorial(171)));
  EXPECT_FALSE(std::isfinite(Factorial(2000000000)));  // at once, no deep recursion
  EXPECT_EQ(PositivePart(2.5), 2.5);
  EXPECT_EQ(PositivePart(-2.5), 0);
}

}  // namespace
}  // namespace talvem
