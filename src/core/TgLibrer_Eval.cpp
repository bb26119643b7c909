/*
 * Evaluates arithmetic text for numeric fields by recursive descent over one shared ExprState.
 * Evaluate first rewrites the text (euro rate, blanks removed, upper case, EXP as ESP, ":" as "/",
 * "X" as "*", brackets and "PI"), then refuses bad parentheses or characters before any reading.
 * Reading climbs Sum, Term, Power, Signed and Factor, and a Factor is a number, a parenthesis or a
 * function. Every step reads st.ch and moves with AdvanceExprChar. Errors are stored in st.error
 * while reading goes on, and the caller gets 0 whenever one was set.
 */
#include "core/TgLibrer_Eval.h"

#include <cmath>

#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

// Past the last character the current character is a carriage return.
constexpr char kEndMark = '\r';

constexpr TExprError kEmptyParens = 1;
constexpr TExprError kUnexpectedClose = 2;
constexpr TExprError kMissingClose = 3;
constexpr TExprError kMissingOpen = 4;
constexpr TExprError kBadChar = 5;
constexpr TExprError kBadNumber = 6;
constexpr TExprError kDomain = 7;
// An operator, a parenthesis or the end where a value must stand: "2+*3", "5-".
constexpr TExprError kMissingOperand = 7;
constexpr TExprError kDivisionByZero = 8;
constexpr TExprError kOverflow = 9;
constexpr TExprError kLeftOver = 10;

constexpr double kPiDegrees = 3.1415926535897932385;

// The reading cursor is shared by every parse level. ch always mirrors text[pos - 1], or kEndMark
// once pos is past the end.
struct ExprState {
  std::string text;
  int pos = 0;  // from 1; text.size() + 1 at the end
  char ch = kEndMark;
  TExprError error = 0;
  bool percent = false;  // "%" takes the hundredths of the factor before it
};

// Clears the busy mark however the evaluation ends.
class BusyMark {
 public:
  // Keeps the earlier value and restores it on exit, so a nested evaluation leaves an outer one
  // still marked busy.
  BusyMark() : was_(gEval.Busy) { gEval.Busy = true; }
  ~BusyMark() { gEval.Busy = was_; }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  bool was_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ReplaceOnceInExpr(std::string& text, const std::string& pattern, const std::string& replacement) {
  const std::size_t p = text.find(pattern);
  if (p == std::string::npos) return false;
  text.replace(p, pattern.size(), replacement);
  return true;
}

// One occurrence of each per pass, until a pass changes nothing.
void NormalizeExpr(std::string& text) {
  static const char* const kPairs[][2] = {{"PI", "3.1415926536"}, {"[", "("}, {"{", "("},
                                          {"]", ")"},             {"}", ")"}, {",", "."}};
  bool changed = true;
  while (changed) {
    changed = false;
    for (const auto& pair : kPairs) changed = ReplaceOnceInExpr(text, pair[0], pair[1]) || changed;
  }
}

// For ")(" depth drops to -1 and comes back to 0, giving 2. For "(()" depth ends at 1, giving 3.
// For "())" the final -1 gives 4, which overrides the 2 seen on the way.
TExprError CheckExprParens(const std::string& text) {
  if (text.find("()") != std::string::npos) return kEmptyParens;
  if (text.find_first_of("()") == std::string::npos) return 0;
  TExprError error = 0;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth < 0) error = kUnexpectedClose;
  }
  if (depth > 0) error = kMissingClose;
  if (depth < 0) error = kMissingOpen;
  return error;
}

TExprError CheckExprChars(const std::string& text, bool percent) {
  static const std::string kAllowed = "()*+-./0123456789^ABCDEFGILMNOPQRSTUXZ";
  static const std::string kAllowedWithPercent = kAllowed + "%";
  return text.find_first_not_of(percent ? kAllowedWithPercent : kAllowed) == std::string::npos ? 0 : kBadChar;
}

// Blanks are skipped, and pos stops at size + 1, so pos is exactly one past the end when all was
// read.
void AdvanceExprChar(ExprState& st) {
  const int n = static_cast<int>(st.text.size());
  do {
    ++st.pos;
  } while (st.pos <= n && st.text[static_cast<std::size_t>(st.pos - 1)] == ' ');
  if (st.pos > n) st.pos = n + 1;
  st.ch = st.pos <= n ? st.text[static_cast<std::size_t>(st.pos - 1)] : kEndMark;
}

// A result that is not finite becomes an error instead.
double Checked(ExprState& st, double v) {
  if (std::isfinite(v)) return v;
  st.error = kOverflow;
  return 0;
}

double ParseExprSum(ExprState& st);
double ParseExprFactor(ExprState& st);

// For "1.5E-3", digits and points are collected, then the E and one character for the sign, then
// the exponent's digits.
double ParseExprNumber(ExprState& st) {
  std::string s;
  while (IsDigit(st.ch) || st.ch == '.') {
    s += st.ch;
    AdvanceExprChar(st);
  }
  if (st.ch == 'E') {
    s += st.ch;
    AdvanceExprChar(st);
    if (st.ch != kEndMark) {  // the exponent's sign or first digit
      s += st.ch;
      AdvanceExprChar(st);
    }
    while (IsDigit(st.ch) || st.ch == '.') {
      s += st.ch;
      AdvanceExprChar(st);
    }
  }
  double v = 0;
  if (TryParseDecimalPoint(s, v)) return v;
  // Grouped digits such as the euro rate written as 1.936.27.
  if (TryParseNum(s, v, 16)) return v;
  st.error = kBadNumber;
  return 0;
}

// A missing ")" is not reported here, because CheckExprParens has already refused unbalanced text.
double ParseExprParen(ExprState& st) {
  AdvanceExprChar(st);  // the "("
  const double v = ParseExprSum(st);
  if (st.ch == ')') AdvanceExprChar(st);
  return v;
}

enum class Fn {
  kNone, kPos, kAbs, kSqrt, kSqr, kSin, kCos, kArctan, kLn, kEsp, kFatt, kLog, kSsin, kScos,
  kArr, kArs, kDcm, kTrn, kUz  // the calculator's own
};

struct FnName {
  const char* name;
  Fn fn;
};

// SQRT before SQR: the first name the text begins with wins.
constexpr FnName kFunctions[] = {{"POS", Fn::kPos},   {"ABS", Fn::kAbs},   {"SQRT", Fn::kSqrt},     {"SQR", Fn::kSqr},
                                 {"SIN", Fn::kSin},   {"COS", Fn::kCos},   {"ARCTAN", Fn::kArctan}, {"LN", Fn::kLn},
                                 {"ESP", Fn::kEsp},   {"FATT", Fn::kFatt}, {"LOG", Fn::kLog},       {"SSIN", Fn::kSsin},
                                 {"SCOS", Fn::kScos}, {"ARR", Fn::kArr},   {"ARS", Fn::kArs},       {"DCM", Fn::kDcm},
                                 {"TRN", Fn::kTrn},   {"UZ", Fn::kUz}};

// The table is tried in order, and only a prefix of the unread text has to match.
const FnName* MatchExprFunction(const ExprState& st) {
  if (st.pos > static_cast<int>(st.text.size())) return nullptr;
  const std::string rest = st.text.substr(static_cast<std::size_t>(st.pos - 1));
  for (const FnName& f : kFunctions)
    if (rest.rfind(f.name, 0) == 0) return &f;
  return nullptr;
}

double Domain(ExprState& st) {
  st.error = kDomain;
  return 0;
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The argument is a single factor: "SQRT4+5" is 2+5. "SIN-1" fails with kMissingOperand, because
// "-" starts no factor, so a negative argument needs "SIN(-1)".
double ParseExprFunction(ExprState& st) {
  const FnName* f = MatchExprFunction(st);
  if (f == nullptr) {
    // A name that is no function is read no further and left over; a factor
    // with no value at all is an error of its own, never a silent 0.
    if (!IsLetter(st.ch) && st.error == 0) st.error = kMissingOperand;
    return 0;
  }
  for (const char* p = f->name; *p; ++p) AdvanceExprChar(st);
  const double x = ParseExprFactor(st);
  switch (f->fn) {
    case Fn::kPos: return PositivePart(x);
    case Fn::kAbs: return std::fabs(x);
    case Fn::kSqrt: return x < 0 ? Domain(st) : std::sqrt(x);
    case Fn::kSqr: return Checked(st, x * x);
    case Fn::kSin: return std::sin(x);
    case Fn::kCos: return std::cos(x);
    case Fn::kArctan: return std::atan(x);
    case Fn::kLn: return x <= 0 ? Domain(st) : std::log(x);
    case Fn::kEsp: return Checked(st, std::exp(x));
    case Fn::kFatt: {
      if (std::isnan(x)) return Checked(st, x);
      // FATT3.7 is 3! = 6, and a negative or zero argument gives 1.
      const double n = std::trunc(x);
      if (n <= 0) return 1;
      // Beyond 170 the factorial has no double; Factorial says so at once.
      return Checked(st, Factorial(n > 171 ? 171 : static_cast<int>(n)));
    }
    case Fn::kLog: return x <= 0 ? Domain(st) : std::log(x) / std::log(10.0);
    case Fn::kSsin: return std::sin(x * kPiDegrees / 180);
    case Fn::kScos: return std::cos(x * kPiDegrees / 180);
    case Fn::kArr: return RoundHalfUp(x);
    case Fn::kArs: return std::ceil(x);
    case Fn::kDcm: return x - std::trunc(x);
    case Fn::kTrn: return std::trunc(x);
    case Fn::kUz: return x > 0 ? 1 : 0;
    case Fn::kNone: break;
  }
  return 0;
}

double ParseExprFactor(ExprState& st) {
  double v = 0;
  if (IsDigit(st.ch) || st.ch == '.')
    v = ParseExprNumber(st);
  else if (st.ch == '(')
    v = ParseExprParen(st);
  else
    v = ParseExprFunction(st);
  // With "200*15%" the factor 15 becomes 0.15 and the product is 30. Each further "%" divides by
  // 100 again, so "50%%" is 0.005.
  while (st.percent && st.ch == '%') {
    AdvanceExprChar(st);
    v /= 100;
  }
  return v;
}

// The minus binds below the power, so "-2^2" is (-2)^2 = 4, while "2^-1" is 0.5. Only one minus is
// taken: "--2" is a missing operand.
double ParseExprSigned(ExprState& st) {
  if (st.ch != '-') return ParseExprFactor(st);
  AdvanceExprChar(st);
  return -ParseExprFactor(st);
}

// a ^ b, exact wherever the power is (2^3 is 8, never 7,999...): a whole
// exponent takes any base, 0 included; a negative base has no power of a
// fractional exponent, and 0 none of a negative one (it would divide by 0).
double Power(ExprState& st, double a, double b) {
  if (a == 0 && b < 0) {
    st.error = kDivisionByZero;
    return 0;
  }
  if (a < 0 && b != std::trunc(b)) return Domain(st);
  return Checked(st, std::pow(a, b));
}

double ParseExprPower(ExprState& st) {
  double v = ParseExprSigned(st);
  // Powers chain from the left: "2^3^2" is (2^3)^2 = 64.
  while (st.ch == '^') {
    AdvanceExprChar(st);
    const double b = ParseExprSigned(st);
    v = Power(st, v, b);
  }
  return v;
}

double ParseExprTerm(ExprState& st) {
  double v = ParseExprPower(st);
  // After a division by 0 the value keeps its left operand, and the error makes Evaluate return 0.
  while (st.ch == '*' || st.ch == '/') {
    const char op = st.ch;
    AdvanceExprChar(st);
    const double d = ParseExprPower(st);
    if (op == '*')
      v = Checked(st, v * d);
    else if (d == 0)
      st.error = kDivisionByZero;
    else
      v = Checked(st, v / d);
  }
  return v;
}

double ParseExprSum(ExprState& st) {
  double v = ParseExprTerm(st);
  while (st.ch == '+' || st.ch == '-') {
    const char op = st.ch;
    AdvanceExprChar(st);
    const double t = ParseExprTerm(st);
    v = Checked(st, op == '+' ? v + t : v - t);
  }
  return v;
}

// pos starts at 0 so that the first AdvanceExprChar lands on character 1. For "2ABC" the value 2
// is read, reading stops on "A" at position 2, and error 10 follows.
double EvalPreparedExpr(ExprState& st) {
  if (!st.text.empty() && st.text[0] == '.') st.text.insert(0, "0");
  if (!st.text.empty() && st.text[0] == '+') st.text.erase(0, 1);
  st.pos = 0;
  AdvanceExprChar(st);
  const double v = ParseExprSum(st);
  if (st.ch != kEndMark) st.error = kLeftOver;
  return v;
}

double Evaluate(const std::string& text, int& position, TExprError& error, bool percent) {
  BusyMark busy;
  ExprState st;
  st.percent = percent;
  // The euro is replaced before the blanks go, and it matches "euro" in any case on its own.
  st.text = RemoveBlanks(ReplaceEuroByRate(text));
  position = 0;
  error = 0;
  // A blank text is 0 with no error and position 0.
  if (st.text.empty()) return 0;

  st.text = UpperText(st.text);
  st.text = ReplaceRepeatedly(st.text, "EXP", "ESP");
  st.text = ReplaceChar(st.text, ':', '/');
  st.text = ReplaceChar(st.text, 'X', '*');
  NormalizeExpr(st.text);

  st.error = CheckExprParens(st.text);
  if (st.error == 0) st.error = CheckExprChars(st.text, st.percent);
  if (st.error != 0) {
    error = st.error;
    return 0;
  }
  // position is reported even when an error was set, so a caller can point at the stop.
  double v = EvalPreparedExpr(st);
  position = st.pos;
  if (st.error == 0 && !std::isfinite(v)) st.error = kOverflow;
  error = st.error;
  return error == 0 ? v : 0;
}

}  // namespace

double EvalExpression(const std::string& text, int& position, TExprError& error) {
  return Evaluate(text, position, error, false);
}

double EvalCalcExpression(const std::string& text, int& position, TExprError& error) {
  return Evaluate(text, position, error, true);
}

// Codes 7 and 9 share one text.
std::string GetExprErrorText(TExprError code) {
  switch (code) {
    case 1: return Translate("coppia di parentesi nulla \"()\"");
    case 2: return Translate(" \")\" inattesa");
    case 3: return Translate("manca \")\"");
    case 4: return Translate("manca \"(\"");
    case 5: return Translate("carattere non riconosciuto");
    case 6: return Translate("valore numerico non corretto");
    case 7:
    case 9: return Translate("espressione errata");
    case 8: return Translate("divisione per 0");
    case 10: return Translate("nell'espressione");
    default: return {};
  }
}

std::string ReplaceEuroByRate(const std::string& text) {
  const std::string rate = FormatNum(10, false, kEuroRate);
  std::string s = text;
  ReplaceOnceInExpr(s, "\x80", rate);
  // The position found in the upper-cased copy is applied to the original text, and only the first
  // "EURO" is replaced.
  if (const std::size_t p = UpperText(s).find("EURO"); p != std::string::npos) s.replace(p, 4, rate);
  return s;
}

double PositivePart(double x) { return x >= 0 ? x : 0; }

// Above 170 the result is HUGE_VAL, which FATT's Checked turns into error 9: FATT200 is capped at
// 171 and ends as an overflow.
double Factorial(int n) {
  if (n <= 0) return 1;
  if (n > 170) return HUGE_VAL;
  return n * Factorial(n - 1);
}

}  // namespace talvem
