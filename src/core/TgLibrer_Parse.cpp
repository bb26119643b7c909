/*
 * Reads numbers a person typed into doubles and 64-bit integers, and writes some back in the
 * program's number format. TryParseNum is the core: it trims the text, drops non-printable
 * characters, turns an h:m:s time into seconds or an h:m-h:m span into a subtraction, and turns a
 * lone percentage into a division. It then tries the plain reader and falls back to the expression
 * evaluator unless gEval.Busy is set. The Flag, Quiet and Msg variants differ only in how a
 * failure is reported: a flag, silence returning 0, or an error box. The integer helpers round and
 * range-check what the double readers return, and how a point is read depends on
 * gFormat.ThousandsSeparator at the time of the call.
 */
#include "core/TgLibrer_Parse.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/TgInterp.h"
#include "core/TgLibrer_Eval.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The reading of a point follows the separator the numbers are written with.
bool DotIsThousandsSeparator() { return gFormat.ThousandsSeparator != 0 && gFormat.ThousandsSeparator != 2; }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Steps 2 to 9 of the reader on the prepared text.
bool ReadPlainNumber(const std::string& prepared, double& value, TNumFormatCode code) {
  std::string w = prepared;
  if (w.empty()) {
    value = 0;
    return true;
  }
  const bool negative = w[0] == '-';
  if (negative) w.erase(0, 1);
  // Each trailing '+' appends three zeros: "12+" becomes "12000", "3++" becomes "3000000".
  int thousands = 0;
  while (!w.empty() && w.back() == '+') {
    w.pop_back();
    ++thousands;
  }
  for (int i = 0; i < thousands; ++i) w += "000";
  // With code 20 a colon is the decimal sign of minutes: "1:30" becomes "1,30", whose 30 is turned
  // below into 50 hundredths, giving 1.5.
  if (code == 20) w = ReplaceChar(w, ':', ',');
  if (code >= 0) w = NormalizeDecimalPoint(w);

  // The decimal sign is the last "," or "." among the last eight characters.
  const int n = static_cast<int>(w.size());
  // k counts the characters after the decimal sign, at most seven; 0 means no decimal sign was
  // found and the whole text is the integer part.
  int k = 0;
  for (int j = 1; j <= 7 && j < n; ++j) {
    const char c = w[static_cast<std::size_t>(n - j - 1)];
    if (c == ',' || c == '.') {
      k = j;
      break;
    }
  }
  double fraction = 0;
  if (k > 0) {
    const std::string decimals = w.substr(static_cast<std::size_t>(n - k));
    if (!IsAllDigits(decimals)) return false;
    double h = static_cast<double>(std::stoll(decimals));
    if (code == 20) h = std::nearbyint(h * 100 / 60);  // minutes into hundredths of an hour
    double scale = 1;
    for (int i = 0; i < k; ++i) scale *= 10;
    fraction = h / scale;
    // Drops the decimal sign and the decimals, leaving the integer part for the loop below.
    w.resize(static_cast<std::size_t>(n - k - 1));
  }

  double integer = 0, place = 1;
  int digits = 0, skippedAt = 0;
  // Reads the integer part right to left. A space or point is skipped only right after a whole
  // group of three digits, never as the first character and never twice at the same group: "12
  // 345" gives 12345, while "1 23", " 123" and "1..234" are no number.
  for (int i = static_cast<int>(w.size()) - 1; i >= 0; --i) {
    const char c = w[static_cast<std::size_t>(i)];
    if (IsDigit(c)) {
      integer += (c - '0') * place;
      place *= 10;
      ++digits;
    } else if ((c == ' ' || c == '.') && i > 0 && digits > 0 && digits % 3 == 0 && skippedAt != digits) {
      skippedAt = digits;
    } else {
      return false;
    }
  }
  // Some three hundred digits overflow the double: no number then.
  const double rounded = RoundByFormat(code, integer + fraction);
  if (!std::isfinite(rounded)) return false;
  value = negative ? -rounded : rounded;
  return true;
}

}  // namespace

bool TryParseNum(const std::string& text, double& value, TNumFormatCode code) {
  // A percentage such as "15%" becomes "15/100", which the plain reader refuses, so it reaches the
  // evaluator.
  const std::string prepared = PercentToDiv(ConvertTimeExpr(KeepPrintableAscii(TrimText(text))));
  double v = 0;
  if (ReadPlainNumber(prepared, v, code)) {
    value = v;
    return true;
  }
  // The evaluator reads its own number literals through here: they must not
  // be taken for expressions again.
  if (gEval.Busy) return false;
  int position = 0;
  TExprError error = 0;
  // Each number in the expression is normalized on its own first, so points follow the same rule
  // as in the plain reader.
  v = EvalExpression(NormalizeExprNumbers(prepared), position, error);
  if (error != 0) return false;
  value = v;
  return true;
}

// On failure bad is set and 0 returned; bad is never cleared here, so one flag can gather the
// failures of several calls.
double ParseNumFlag(const std::string& text, bool& bad, TNumFormatCode code) {
  double v = 0;
  if (TryParseNum(text, v, code)) return v;
  bad = true;
  return 0;
}

double ParseNumQuiet(const std::string& text, TNumFormatCode code) {
  bool bad = false;
  return ParseNumFlag(text, bad, code);
}

// Rounds by the current rounding mode. Fails, out unchanged, for NaN, infinities, values outside
// the int64 range and results outside lo..hi.
bool TryRoundToInt64(double x, std::int64_t& out, std::int64_t lo, std::int64_t hi) {
  const double v = std::nearbyint(x);
  // 2^63 is exact as a double; INT64_MAX is not, so the upper test is strict.
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return false;
  const auto n = static_cast<std::int64_t>(v);
  if (n < lo || n > hi) return false;
  out = n;
  return true;
}

// NaN gives lo, and values at or beyond either end give that end. The final clamp is kept because
// lo and hi far from zero are not exact as doubles, so a rounded value can fall just outside them.
std::int64_t ClampToInt64(double x, std::int64_t lo, std::int64_t hi) {
  if (std::isnan(x)) return lo;
  if (x <= static_cast<double>(lo)) return lo;
  if (x >= static_cast<double>(hi)) return hi;
  std::int64_t n = lo;
  if (!TryRoundToInt64(x, n)) return x < 0 ? lo : hi;
  return std::clamp(n, lo, hi);
}

bool TryCellToInt64(double x, std::int64_t& out, const std::string& header, int row, const std::string& text,
                    std::int64_t lo, std::int64_t hi) {
  if (TryRoundToInt64(x, out, lo, hi)) return true;
  ReportBadNumberCell(header, row, text);
  return false;
}

bool TryFieldToInt64(double x, std::int64_t& out, const std::string& caption, std::int64_t lo, std::int64_t hi) {
  if (TryRoundToInt64(x, out, lo, hi)) return true;
  ReportBadNumbersIn(true, Translate(caption));
  return false;
}

void ReportBadNumberCell(const std::string& header, int row, const std::string& text) {
  ShowError(Translate("Dati numerici errati") + ": " + Translate("riga") + " " + std::to_string(row) + ", " +
            Translate("colonna") + " \"" + TrimText(header) + "\" = \"" + text + "\"");
}

// The 9.2e18 bound lies inside the int64 range, so the cast cannot overflow; NaN fails the test
// too. A value outside it sets bad and gives 0.
std::int64_t ParseIntFlag(const std::string& text, bool& bad) {
  const double v = std::nearbyint(ParseNumFlag(text, bad, 0));
  if (!(std::fabs(v) < 9.2e18)) {
    bad = true;
    return 0;
  }
  return static_cast<std::int64_t>(v);
}

std::int64_t ParseIntQuiet(const std::string& text) {
  bool bad = false;
  return ParseIntFlag(text, bad);
}

double ParseNumMsg(const std::string& text, TNumFormatCode code) {
  double v = 0;
  if (TryParseNum(text, v, code)) return v;
  ShowErrorTr("Valore numerico errato");
  return 0;
}

std::int64_t ParseIntMsg(const std::string& text) {
  bool bad = false;
  const std::int64_t n = ParseIntFlag(text, bad);
  if (bad) ShowErrorTr("Valore numerico errato");
  return n;
}

// Only an uppercase 'E' at index 10 or beyond sends the text to the strict point-decimal reader:
// "1234567890E5" goes there, while "1.5E3" and texts without an 'E' go through ParseNumFlag with
// code 26.
double ParseNumSciFlag(const std::string& text, bool& bad) {
  const std::size_t e = text.find('E');
  if (e == std::string::npos || e < 10) return ParseNumFlag(text, bad, 26);
  double v = 0;
  if (TryParseDecimalPoint(text, v)) return v;
  bad = true;
  return 0;
}

// Ignores gFormat. Returns false, value unchanged, for a mantissa without digits, an exponent
// without digits, trailing characters or a result that is out of range or infinite.
bool TryParseDecimalPoint(const std::string& text, double& value) {
  std::string s = TrimText(text);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  // Only sign, digits, one point and an exponent: no "inf", "nan" or hex.
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  int mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != s.size()) return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void ReportBadNumbers(bool bad) {
  if (bad) ShowErrorTr("Dati numerici errati");
}

void ReportBadNumbersIn(bool bad, const std::string& where) {
  if (!bad) return;
  // The place (a file name, a window) is no text to translate.
  ShowError(Translate("Dati numerici errati") + (where.empty() ? std::string() : " in: " + where));
}

// A text that is no number counts as 0 in the sum or product.
std::string AddNumTexts(const std::string& a, const std::string& b, TNumFormatCode code) {
  return FormatNum(code, true, ParseNumQuiet(a, code) + ParseNumQuiet(b, code));
}

std::string MulNumTexts(const std::string& a, const std::string& b, TNumFormatCode code) {
  return FormatNum(code, true, ParseNumQuiet(a, code) * ParseNumQuiet(b, code));
}

std::string AddIntToNumText(const std::string& text, std::int64_t n) {
  return FormatNum(0, true, ParseNumQuiet(text, 0) + static_cast<double>(n));
}

// On a bad number the error is shown and the text comes back unchanged.
std::string ReformatNumText(const std::string& text, bool blankIfZero, TNumFormatCode code) {
  bool bad = false;
  const double v = ParseNumFlag(text, bad, code);
  if (bad) {
    ShowErrorTr("Dati numerici errati");
    return text;
  }
  return FormatNum(code, blankIfZero, v);
}

std::string ReformatNumTextQuoted(const std::string& text, TNumFormatCode code) {
  double v = 0;
  // A number too long for the formatter ("Errore...", or digits beyond the
  // precision of a real that read back as another number, and so on at every
  // save and load) has no standard form: it is kept as the bad ones are.
  std::string shown;
  double back = 0;
  const bool read = TryParseNum(text, v, code);
  if (read) shown = FormatNum(code, true, v);
  if (!read || shown.find(FormatErrorText()) != std::string::npos || !TryParseNum(shown, back, code) ||
      FormatNum(code, true, back) != shown) {
    ShowErrorTrWrap("Numero \"", text, "\" errato");
    return text;
  }
  return shown;
}

double SafeDiv(double dividend, double divisor) { return divisor == 0 ? 0 : dividend / divisor; }

// INT_MIN / -1 would overflow, so it gives INT_MAX; a zero divisor gives 0, as in SafeDiv.
int SafeIntDiv(int a, int b) {
  if (b == 0) return 0;
  if (a == INT_MIN && b == -1) return INT_MAX;
  return a / b;
}

// The tolerance is half of 0.0001: 0.00005 counts as zero, 0.00006 does not.
bool IsZeroFloat(double x) { return x >= -0.00005 && x <= 0.00005; }
bool IsNonZeroFloat(double x) { return !IsZeroFloat(x); }

// A zero or negative n gives 1. The loop stops once p has become infinite, so a huge n costs no
// more than about 309 steps.
double PowerOf10(int n) {
  double p = 1;
  for (int i = 0; i < n && std::isfinite(p); ++i) p *= 10;
  return p;
}

// Only a text with exactly two colons counts; otherwise the result is 0. A part that is no number
// counts as 0, since bad is ignored, and a total that overflows int64 gives 0: "1:02:03" gives
// 3723.
std::int64_t ParseHmsSeconds(const std::string& text) {
  if (CountChar(':', text) != 2) return 0;
  std::string rest = text;
  bool bad = false;
  const std::int64_t h = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t m = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t s = ParseIntFlag(rest, bad);
  std::int64_t hs = 0, ms = 0, sum = 0;
  if (__builtin_mul_overflow(h, 3600, &hs) || __builtin_mul_overflow(m, 60, &ms) ||
      __builtin_add_overflow(hs, ms, &sum) || __builtin_add_overflow(sum, s, &sum))
    return 0;
  return sum;
}

// Keeps each byte whose Windows-1252 character lies between U+0020 and U+0080, dropping control
// characters and accented letters alike.
std::string KeepPrintableAscii(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    const char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(c));
    if (u >= 32 && u <= 128) s += c;
  }
  return s;
}

std::string ConvertTimeExpr(const std::string& text) {
  if (CountChar(':', text) != 2) return text;
  // Without exactly one '-', the time becomes its seconds as text: "1:02:03" becomes "3723".
  if (CountChar('-', text) != 1) return std::to_string(ParseHmsSeconds(text));
  // A span h1:m1-h2:m2 becomes the subtraction of its two ends in hours.
  std::string rest = text;
  bool bad = false;
  const std::int64_t h1 = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t m1 = ParseIntFlag(TakeTokenChar(rest, '-'), bad);
  std::int64_t h2 = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t m2 = ParseIntFlag(rest, bad);
  if (bad) return text;
  // A start hour after the end hour is taken to cross midnight: for "22:00-1:30" the end hour
  // becomes 25.
  if (h1 > h2) h2 += 24;
  // Minutes whose hundredths of an hour have no 64-bit integer leave the text
  // as it stands: it is then no number.
  const double c1 = std::nearbyint(static_cast<double>(m1) * 100 / 60);
  const double c2 = std::nearbyint(static_cast<double>(m2) * 100 / 60);
  if (!(std::fabs(c1) < 9.2e18) || !(std::fabs(c2) < 9.2e18)) return text;
  auto hundredths = [](double c) { return FormatPlainPad2(static_cast<std::int64_t>(c)); };
  // "8:30-17:15" becomes "17,25-8,50", which the plain reader refuses, leaving the subtraction to
  // the evaluator.
  return std::to_string(h2) + "," + hundredths(c2) + "-" + std::to_string(h1) + "," + hundredths(c1);
}

std::string PercentToDiv(const std::string& text) {
  // Only a text without + - / * is changed, so "15%" becomes "15/100" but "-15%" stays as it is.
  if (text.find('%') == std::string::npos || text.find_first_of("+-/*") != std::string::npos) return text;
  return ReplaceRepeatedly(text, "%", "/100");
}

// Each run of digits, points and commas is normalized on its own: "1.5*2.25" becomes "1,5*2,25".
std::string NormalizeExprNumbers(const std::string& text) {
  if (!DotIsThousandsSeparator() || text.find('.') == std::string::npos) return text;
  const auto inNumber = [](char c) { return IsDigit(c) || c == '.' || c == ','; };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (!inNumber(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && inNumber(text[end])) ++end;
    out += NormalizeDecimalPoint(text.substr(i, end - i));
    i = end;
  }
  return out;
}

std::string NormalizeDecimalPoint(const std::string& text) {
  if (!DotIsThousandsSeparator() || text.find('.') == std::string::npos) return text;
  std::string s = text;
  // With no comma, a point is the decimal sign when it leads, follows a leading 0 or -0, or has
  // one or two characters after it: "12.5" gives "12,5" and "1.25" gives "1,25", while "1.234" is
  // left to RemoveDots. With a comma present, every point is left to RemoveDots.
  if (s.find(',') == std::string::npos) {
    const std::size_t n = s.size();
    if (s[0] == '.')
      s = "0," + s.substr(1);
    else if (StartsWith(s, "0."))
      s[1] = ',';
    else if (StartsWith(s, "-0."))
      s[2] = ',';
    else if (n > 2 && s[n - 2] == '.')
      s[n - 2] = ',';
    else if (n > 3 && s[n - 3] == '.')
      s[n - 3] = ',';
  }
  return RemoveDots(s);
}

}  // namespace talvem
