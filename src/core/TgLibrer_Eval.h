#pragma once
// The expression evaluator behind every numeric field: the four operations,
// powers, a unary minus, three shapes of parentheses, "PI", the functions
// POS ABS SQRT SQR SIN COS ARCTAN LN ESP (or EXP) FATT LOG SSIN SCOS, the
// calculator's ARR (nearest whole number, halves upwards), ARS (next whole
// number up), DCM (the decimals alone), TRN (the decimals dropped) and UZ
// (1 for a positive value, else 0), and the euro as the rate of the lira.
// Problems come back as an error code, never as a message, and the value is
// then 0; no value is ever infinite or undefined.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

// 0 no error; 1 "()"; 2 a ")" before its "("; 3 a "(" never closed; 4 more
// ")" than "("; 5 a character outside the allowed set; 6 a number that cannot
// be read; 7 a function or power outside its domain (square root of a
// negative, logarithm or power base not positive); 8 division by 0; 9 a value
// too large for a double; 10 text left over after the expression.
using TExprError = int;

struct TgEvalState {
  // Set while an evaluation runs: the number reader then does not hand texts
  // back to the evaluator (it reads the evaluator's own number literals).
  bool Busy = false;
};
TALVEM_UNIT_STATE(TgEvalState, gEval);

// The euro rate: lire to one euro.
inline constexpr double kEuroRate = 1936.27;

// The value of the expression, or 0 when error is not 0. position is where
// the reading stopped, one past the end when all was read, counted from 1 in
// the rewritten text (upper case, blanks gone, "PI" written out, "," made
// ".", a "0" before a leading point, a leading "+" dropped); 0 when the
// parentheses or characters were refused before reading. An empty or blank
// text is 0 without error.
double EvalExpression(const std::string& text, int& position, TExprError& error);
// The calculator's evaluation: as EvalExpression, and a "%" after a factor
// takes its hundredths (200*15% is 30). The number reader keeps refusing a
// "%" that stands beside another operator, so it stays out of EvalExpression.
double EvalCalcExpression(const std::string& text, int& position, TExprError& error);
// The translated text of an error code; empty for 0 and unknown codes.
std::string GetExprErrorText(TExprError code);
// The first euro sign, then the first "EURO" in any case, become the rate
// written under format code 10.
std::string ReplaceEuroByRate(const std::string& text);
// x when x >= 0, else 0.
double PositivePart(double x);
// n!, 1 for n <= 0; infinite above 170, where a double has no room for it.
double Factorial(int n);

}  // namespace talvem
