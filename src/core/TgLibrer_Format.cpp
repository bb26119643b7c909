/*
 * Formats numbers as text under a format code and rounds values to the same precisions.
 * FormatNumWithSeparator does all the formatting. It blanks near-zero values and takes off the
 * sign. Next it either rounds the magnitude to a multiple (scale and negative codes), or writes
 * the decimal or minutes part and takes that fraction off. Last, it puts the integer digits in
 * front from the right, grouped, and this step also rounds half up at the units. RoundByFormat,
 * RoundingStepOf and RoundByFormatDir read the same tables (DecimalsOf, IntegerScaleOf), so a
 * rounded value matches its text. The only shared state read is gFormat.ThousandsSeparator.
 */
#include "core/TgLibrer_Format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace talvem {
namespace {

// Text for a number that cannot be written: not finite, or still 24 characters long once its
// separators are dropped.
const char* const kTooLong = "Errore...";

enum class DecimalMode { kNone, kNonZero, kAsNeeded, kAlways, kAtLeastTwo };

struct DecimalCode {
  int digits = 0;
  DecimalMode mode = DecimalMode::kNone;
};

// Decimal count and mode of the decimal codes; any other code gets zero digits and kNone, which
// callers read as having no decimal part.
DecimalCode DecimalsOf(TNumFormatCode code) {
  using M = DecimalMode;
  switch (code) {
    case 21: return {1, M::kNonZero};
    case 22: return {1, M::kAlways};
    case 10: return {2, M::kNonZero};
    case 11: return {2, M::kAsNeeded};
    case 12: return {2, M::kAlways};
    case 13: return {3, M::kNonZero};
    case 14: return {3, M::kAsNeeded};
    case 15: return {3, M::kAlways};
    case 23: return {3, M::kAtLeastTwo};
    case 16: return {4, M::kNonZero};
    case 17: return {4, M::kAsNeeded};
    case 18: return {4, M::kAlways};
    case 24: return {4, M::kAtLeastTwo};
    case 25: return {6, M::kNonZero};
    case 26: return {6, M::kAsNeeded};
    case 27: return {6, M::kAlways};
    case 28: return {6, M::kAtLeastTwo};
    case 29: return {8, M::kNonZero};
    case 30: return {8, M::kAsNeeded};
    case 31: return {8, M::kAlways};
    case 32: return {8, M::kAtLeastTwo};
    default: return {};
  }
}

// 10 to the power n, exact for the small powers used here.
double Pow10(int n) {
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The scale of the tens, hundreds and thousands codes; 0 for the others.
double IntegerScaleOf(TNumFormatCode code) {
  switch (code) {
    case 2: case 6: return 10;
    case 3: case 7: return 100;
    case 4: case 8: return 1000;
    default: return 0;
  }
}

std::string ZeroPadded(std::int64_t value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return s;
}

// The decimals of step 3 of the formatter: sets text and takes the written
// fraction off x.
void FormatDecimals(const DecimalCode& dc, double& x, std::string& text) {
  const double scale = Pow10(dc.digits);
  const double unit = 1.0 / scale;
  // Adding half a unit before taking the fraction rounds half up. With two decimals, 3.14159 gives
  // f=0.14659 and digits 14. x becomes 2.995, whose units PrependIntegerDigits rounds back to 3,
  // giving "3,14".
  const double f = FracOrZero(x + unit / 2);
  if (f >= unit) {
    const auto digits = static_cast<std::int64_t>(std::trunc(f * scale + 0.001));
    text = "," + ZeroPadded(digits, dc.digits);
    x -= f;
    if (dc.mode == DecimalMode::kAsNeeded) text = StripTrailingZeros(text);
    if (dc.mode == DecimalMode::kAtLeastTwo) text = StripTrailingZerosKeep2(text);
  } else if (dc.mode == DecimalMode::kAlways) {
    text = "," + std::string(static_cast<std::size_t>(dc.digits), '0');
  } else if (dc.mode == DecimalMode::kAtLeastTwo) {
    text = ",00";
  }
}

void FormatMinutes(double& x, std::string& text) {
  const double f = FracOrZero(x + 0.005);
  if (f >= 0.01) {
    // The fraction counts as a part of an hour: 1.5 gives f=0.505, 30 minutes and ":30".
    const auto minutes = static_cast<std::int64_t>(std::trunc(f * 60 + 0.0017));
    text = ":" + ZeroPadded(minutes, 2);
    x -= f;
  } else {
    text = ":00";
  }
}

// Integer digits from the right in front of text, rounding half up at the
// units; a text that reaches 24 characters first loses its separators, then
// becomes "Errore...".
void PrependIntegerDigits(double x, std::string& text, const std::string& sep) {
  bool separatorsOn = true;
  int count = 0;
  do {
    // Checked before each digit, so the text never goes past 24 characters.
    if (separatorsOn && text.size() == 24) {
      if (!sep.empty()) std::erase(text, sep[0]);
      separatorsOn = false;
      if (text.size() == 24) {
        text = kTooLong;
        return;
      }
    }
    // On the first pass, adding 0.05 to x/10 rounds the units half up: 1234.6 gives 123.51 and
    // digit 5. On later passes x is whole, and the addend only keeps a digit from truncating to
    // one less.
    const double m = x / 10 + 0.05;
    x = std::trunc(m);
    const int digit = static_cast<int>(std::trunc((m - x) * 10));
    text.insert(text.begin(), static_cast<char>('0' + digit));
    if (separatorsOn && ++count == 3) {
      count = 0;
      // A separator goes in after every third digit only while more digits follow, so 1235 becomes
      // "1.235" and 235 stays "235".
      if (x > 0) text.insert(0, sep);
    }
  } while (x != 0);
}

}  // namespace

std::string ThousandsSeparatorText() { return ThousandsSeparatorText(gFormat.ThousandsSeparator); }

std::string ThousandsSeparatorText(int setting) {
  switch (setting) {
    case 0: return " ";
    case 2: return "";
    default: return ".";
  }
}

std::string FormatNum(TNumFormatCode code, bool blankIfZero, double x) {
  return FormatNumWithSeparator(code, blankIfZero, x, gFormat.ThousandsSeparator);
}

std::string FormatNumUngrouped(TNumFormatCode code, bool blankIfZero, double x) {
  return FormatNumWithSeparator(code, blankIfZero, x, 2);
}

const std::string& FormatErrorText() {
  static const std::string text = kTooLong;
  return text;
}

std::string FormatNumWithSeparator(TNumFormatCode code, bool blankIfZero, double x, int thousandsSeparator) {
  if (blankIfZero && x >= -0.00005 && x <= 0.00005) return {};
  // The digit loop never ends on these.
  if (!std::isfinite(x)) return kTooLong;
  const bool negative = x < 0;
  x = std::fabs(x);
  std::string text;

  const DecimalCode dc = DecimalsOf(code);
  // Codes 0, 1, 5, 9, 19 and those above 32 take none of these branches: x is left unrounded, and
  // only PrependIntegerDigits rounds it at the units.
  if (const double scale = IntegerScaleOf(code); scale > 0) {
    x = RoundHalfUp(x / scale) * scale;
  } else if (code < 0) {
    const double n = -static_cast<double>(code);
    // Code -5 with 12.6 gives RoundHalfUp(2.52)=3, then 15.
    x = RoundHalfUp(x / n) * n;
  } else if (dc.digits > 0) {
    FormatDecimals(dc, x, text);
  } else if (code == 20) {
    FormatMinutes(x, text);
  }

  const double nearest = std::nearbyint(x);
  // Hours below ten get a leading zero, so 1.5 becomes "01:30". After the minutes are taken off, x
  // may sit just under the whole hour (0.995), hence nearbyint.
  if (code == 20 && x < 10 && nearest >= 0 && nearest <= 9)
    text.insert(0, "0" + std::to_string(static_cast<int>(nearest)));
  else
    PrependIntegerDigits(x, text, ThousandsSeparatorText(thousandsSeparator));

  // Gives no "-" to a value that rounds to zero, so -0.3 under code 0 is "0".
  if (negative && text != "0") text.insert(0, "-");
  if (blankIfZero && text == "0") text.clear();
  // Added after the grouping: 1234 under code 7 becomes 1200, then "1.200,00".
  if (code >= 5 && code <= 8 && !text.empty()) text += ",00";
  return text;
}

double RoundHalfUp(double x) {
  // nearbyint in the default mode sends halves to even; the small addend pushes exact halves up,
  // so 2.5 gives 3 and -2.5 gives -2. Outside the int range, fractions from 0.50001 go away from
  // zero and an exact half stays.
  if (x > -2147483647.0 && x < 2147483648.0) return std::nearbyint(x + 0.00001);
  return x > 0 ? std::trunc(x + 0.49999) : std::trunc(x - 0.49999);
}

int RoundToIntSaturated(double x) {
  const double r = std::nearbyint(x);
  // The comparisons are written negated so that NaN fails the first one and gives the lowest int.
  if (!(r > -2147483648.0)) return INT32_MIN;
  if (!(r < 2147483647.0)) return INT32_MAX;
  return static_cast<int>(r);
}

double Int64ToFloat(std::int64_t n) { return static_cast<double>(n); }

double RoundByFormat(TNumFormatCode code, double x) {
  if (code < 0) {
    const double n = -static_cast<double>(code);
    return RoundHalfUp(x / n) * n;
  }
  // Code 20 is taken to hundredths of an hour. Codes with neither decimals nor scale (9, 19, above
  // 32) come back unchanged. Code 14 turns 1.23456 into RoundHalfUp(1234.56)/1000 = 1.235.
  if (code == 0 || code == 1 || code == 5) return RoundHalfUp(x);
  if (const double scale = IntegerScaleOf(code); scale > 0) return RoundHalfUp(x / scale) * scale;
  const int digits = code == 20 ? 2 : DecimalsOf(code).digits;
  if (digits == 0) return x;
  const double scale = Pow10(digits);
  return RoundHalfUp(x * scale) / scale;
}

double RoundingStepOf(TNumFormatCode code) {
  if (code < 0) return -static_cast<double>(code);
  if (code == 0 || code == 1 || code == 5) return 1;
  if (const double scale = IntegerScaleOf(code); scale > 0) return scale;
  const int digits = code == 20 ? 2 : DecimalsOf(code).digits;
  return digits == 0 ? 0 : 1 / Pow10(digits);
}

double RoundByFormatDir(TNumFormatCode code, int direction, double x) {
  double sign;
  if (direction == 1)
    sign = 1;
  else if (direction == 2)
    sign = -1;
  else
    return x;

  if (code < 0) return RoundHalfUp(x + sign * 0.499999 / -static_cast<double>(code));
  // The 0.499 offset turns rounding into a step to the next whole number: up, 3.2 gives 4; down,
  // 3.8 gives 3. A value within 0.001 of a whole number stays there.
  if (code >= 0 && code <= 8) return RoundHalfUp(x + sign * 0.499);
  double offset;
  // The offset is just under half the last shown step, and RoundByFormat does the rest. Code 12
  // rounding up turns 1.231 into 1.23599, then 1.24.
  switch (code == 20 ? 2 : DecimalsOf(code).digits) {
    case 1: offset = 0.0499; break;
    case 2: offset = 0.00499; break;
    case 3: offset = 0.000499; break;
    case 4: offset = 0.0000499; break;
    case 6: offset = 0.00000499; break;
    case 8: offset = 0.0000000499; break;
    default: return x;
  }
  return RoundByFormat(code, x + sign * offset);
}

double FracOrZero(double x) {
  const double f = x - std::trunc(x);
  // Without this, a fraction of 0.99999999 under two decimals would give 100 hundredths. For a
  // negative x the fraction is negative.
  return f > 0.9999999 ? 0 : f;
}

std::string StripTrailingZeros(const std::string& text) {
  std::string s = text;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  return s;
}

std::string StripTrailingZerosKeep2(const std::string& text) {
  std::string s = text;
  while (s.size() > 3 && s.back() == '0') s.pop_back();
  return s;
}

std::string RoundAndFormatNum(double& x, bool blankIfZero, TNumFormatCode code) {
  // Rounding the caller's value in place makes the stored number match the text shown.
  x = RoundByFormat(code, x);
  return FormatNum(code, blankIfZero, x);
}

std::string FormatInt(std::int64_t n) { return FormatNum(0, false, static_cast<double>(n)); }

std::string FormatIntOrBlank(std::int64_t n) { return FormatNum(0, true, static_cast<double>(n)); }

std::string FormatIntDots(std::int64_t n) { return FormatNumWithSeparator(1, false, static_cast<double>(n), 1); }

std::string FormatIntPad2(std::int64_t n) {
  std::string s = FormatInt(n);
  // Only 0..9 get the zero, so 0 gives "00"; negatives are left as FormatInt writes them.
  if (n >= 0 && n <= 9) s.insert(0, "0");
  return s;
}

std::string FormatPlainPad2(std::int64_t n) {
  if (n <= 0) return "00";
  return n <= 9 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string PadLeftZeros(const std::string& text, int width) {
  if (width <= 0) return {};
  const int missing = width - static_cast<int>(text.size());
  // "7" at width 3 gives "007"; "12345" is cut to "123", keeping the left part.
  std::string s = std::string(static_cast<std::size_t>(std::clamp(missing, 0, 30)), '0') + text;
  s.resize(std::min(s.size(), static_cast<std::size_t>(width)));
  return s;
}

std::string FormatRounded(double x) {
  const double r = std::nearbyint(x);
  if (!std::isfinite(r)) return kTooLong;
  // Answered directly because nearbyint(-0.3) is a negative zero, which "%.0f" would write as
  // "-0".
  if (r == 0) return "0";
  // Room for "%.0f" of the largest double, about 309 digits.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

}  // namespace talvem
