#include "core/TgLibrer_Parse.h"

#include <cmath>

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
  int thousands = 0;
  while (!w.empty() && w.back() == '+') {
    w.pop_back();
    ++thousands;
  }
  for (int i = 0; i < thousands; ++i) w += "000";
  if (code == 20) w = ReplaceChar(w, ':', ',');
  if (code >= 0) w = NormalizeDecimalPoint(w);

  // The decimal sign is the last "," or "." among the last eight characters.
  const int n = static_cast<int>(w.size());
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
    w.resize(static_cast<std::size_t>(n - k - 1));
  }

  double integer = 0, place = 1;
  int digits = 0, skippedAt = 0;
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
  value = RoundByFormat(code, integer + fraction);
  if (negative) value = -value;
  return true;
}

}  // namespace

bool TryParseNum(const std::string& text, double& value, TNumFormatCode code) {
  const std::string prepared = PercentToDiv(ConvertTimeExpr(KeepPrintableAscii(TrimText(text))));
  double v = 0;
  if (!ReadPlainNumber(prepared, v, code)) return false;
  value = v;
  return true;
}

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

std::int64_t ParseHmsSeconds(const std::string& text) {
  if (CountChar(':', text) != 2) return 0;
  std::string rest = text;
  bool bad = false;
  const std::int64_t h = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t m = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t s = ParseIntFlag(rest, bad);
  return h * 3600 + m * 60 + s;
}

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
  if (CountChar('-', text) != 1) return std::to_string(ParseHmsSeconds(text));
  // A span h1:m1-h2:m2 becomes the subtraction of its two ends in hours.
  std::string rest = text;
  bool bad = false;
  const std::int64_t h1 = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t m1 = ParseIntFlag(TakeTokenChar(rest, '-'), bad);
  std::int64_t h2 = ParseIntFlag(TakeTokenChar(rest, ':'), bad);
  const std::int64_t m2 = ParseIntFlag(rest, bad);
  if (bad) return text;
  if (h1 > h2) h2 += 24;
  auto hundredths = [](std::int64_t m) {
    return FormatPlainPad2(static_cast<std::int64_t>(std::nearbyint(static_cast<double>(m) * 100 / 60)));
  };
  return std::to_string(h2) + "," + hundredths(m2) + "-" + std::to_string(h1) + "," + hundredths(m1);
}

std::string PercentToDiv(const std::string& text) {
  if (text.find('%') == std::string::npos || text.find_first_of("+-/*") != std::string::npos) return text;
  return ReplaceRepeatedly(text, "%", "/100");
}

std::string NormalizeDecimalPoint(const std::string& text) {
  if (!DotIsThousandsSeparator() || text.find('.') == std::string::npos) return text;
  std::string s = text;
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
