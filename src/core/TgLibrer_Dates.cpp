/*
 * Handles calendar dates in several forms. A compact date is the integer year*500 + month*35 +
 * day. A date is also held as day, month and year parts, and as text written under the short date
 * format in gDates. Typed dates take today's day, month or year for any part left blank. Those
 * today values are set only by TodayCompact, so it must run before parsing if blanks are to mean
 * the current date. The file also has leap-year and month-length rules, time stamps and a search
 * for a free file name.
 */
#include "core/TgLibrer_Dates.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

const char* const kMonthNames[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// A part of a typed date is cut to this many characters after each part taken.
constexpr std::size_t kDateRestLength = 99;

std::string Padded(std::int64_t value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return s;
}

// The date under the short date format (the date is known to exist).
std::string FormatShortDate(std::int64_t day, std::int64_t month, std::int64_t year) {
  // Each run of one letter in the format is a single field. d and M are padded to two digits when
  // doubled, and y gives four digits for three or more letters, else two. For example, with
  // "dd/MM/yy", 11 June 2022 becomes "11/06/22".
  const std::string& f = gDates.ShortDateFormat;
  std::string out;
  std::size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    std::size_t run = 1;
    while (i + run < f.size() && f[i + run] == c) ++run;
    if (c == 'd') {
      out += Padded(day, run >= 2 ? 2 : 1);
    } else if (c == 'M') {
      out += Padded(month, run >= 2 ? 2 : 1);
    } else if (c == 'y') {
      out += run >= 3 ? Padded(year, 4) : Padded(year % 100, 2);
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

// The test date is 11 June 2022. Neither 11 nor 6 starts with '2', so the text starts with '2'
// only when the year field comes first.
bool YearComesFirst() { return FormatShortDate(11, 6, 2022).rfind('2', 0) == 0; }

bool DateExists(std::int64_t day, std::int64_t month, std::int64_t year) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= GetDaysInMonth(month, year);
}

}  // namespace

// Each month has 35 slots and each year 500, and 12*35 + 34 = 454 stays below 500, so decoding
// gives the parts back. For example, 15 March 2024 is 2024*500 + 105 + 15 = 1012120.
TCompactDate EncodeCompactDate(std::int64_t day, std::int64_t month, std::int64_t year) {
  // Parts typed by the user are not bounded: wrap around rather than overflow.
  const auto u = static_cast<std::uint64_t>(year) * 500u + static_cast<std::uint64_t>(month) * 35u +
                 static_cast<std::uint64_t>(day);
  return static_cast<TCompactDate>(u);
}

void DecodeCompactDate(std::int64_t& day, std::int64_t& month, std::int64_t& year, TCompactDate n) {
  year = n / 500;
  month = (n % 500) / 35;
  day = (n % 500) % 35;
}

void DecodeCompactDate32(int n, int& day, int& month, int& year) {
  year = n / 500;
  month = (n % 500) / 35;
  day = (n % 500) % 35;
}

std::string EncodeCompactDateText(std::int64_t day, std::int64_t month, std::int64_t year) {
  return std::to_string(EncodeCompactDate(day, month, year));
}

std::string CompactDateToText(int n) {
  // Zero and negative values mean no date and give empty text.
  if (n <= 0) return {};
  return CompactDateToText64(n);
}

std::string CompactDateToText64(TCompactDate n) {
  std::int64_t day = 0, month = 0, year = 0;
  DecodeCompactDate(day, month, year, n);
  // Text that decodes to a date which does not exist comes out empty.
  return DateToTextChecked(day, month, year);
}

TCompactDate DateTextToCompact(const std::string& text) {
  std::int64_t day = 0, month = 0, year = 0;
  if (!TryParseDate(text, day, month, year)) return 0;
  return EncodeCompactDate(day, month, year);
}

int DateTextToCompact32(const std::string& text) {
  if (IsBlank(text)) return 0;
  const TCompactDate n = DateTextToCompact(text);
  // A compact value outside the int range is returned as 0, the same as no date.
  return n >= INT_MIN && n <= INT_MAX ? static_cast<int>(n) : 0;
}

std::string DateTextToCompactText(const std::string& text) {
  // A blank cell holds no date; read as one it would become today's.
  if (IsBlank(text)) return {};
  return FormatNum(0, true, static_cast<double>(DateTextToCompact(text)));
}

std::string CompactTextToDateText(const std::string& text) { return CompactDateToText64(ParseIntQuiet(text)); }

bool TryParseDate(const std::string& text, std::int64_t& day, std::int64_t& month, std::int64_t& year) {
  const std::string trimmed = TrimText(text);
  std::string rest = ReplaceMonthName(trimmed);
  // Month names become numbers first. Every remaining non-digit then becomes '/', so dots, dashes
  // and spaces all separate the parts.
  for (char& c : rest)
    if (c < '0' || c > '9') c = '/';

  bool bad = false;
  auto nextPart = [&](std::int64_t today) {
    const std::string part = TakeTokenChar(rest, '/');
    if (rest.size() > kDateRestLength) rest.resize(kDateRestLength);
    // A blank part takes today's value as last set by TodayCompact. A part that fails to parse
    // sets bad, which makes the function return false.
    return IsBlank(part) ? today : ParseIntFlag(part, bad);
  };
  day = nextPart(gDates.TodayDay);
  month = nextPart(gDates.TodayMonth);
  year = nextPart(gDates.TodayYear);
  // Blank text takes all three parts from today, already in order, so they are not swapped.
  if (!trimmed.empty() && YearComesFirst()) std::swap(day, year);
  year = ExpandYear(year);
  return !bad;
}

std::string DateToTextChecked(std::int64_t day, std::int64_t month, std::int64_t year) {
  return DateExists(day, month, year) ? FormatShortDate(day, month, year) : std::string();
}

DateTime EncodeDateChecked(std::int64_t day, std::int64_t month, std::int64_t year) {
  // A date that does not exist becomes 1 January 2001.
  if (!DateExists(day, month, year)) return DateTime{2001, 1, 1};
  return DateTime{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

bool CheckLeapYear(std::int64_t year) {
  // Before 1582 every fourth year is a leap year. From 1582 on, 1900 is not a leap year and 2000
  // is.
  if (year < 1582) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int64_t GetDaysInMonth(std::int64_t month, std::int64_t year) {
  switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    // February and any month number outside 1 to 12 both get 28 or 29 days.
    default: return CheckLeapYear(year) ? 29 : 28;
  }
}

std::string GetMonthName(std::int64_t n) { return n >= 1 && n <= 12 ? kMonthNames[n - 1] : std::string(); }

std::string ReplaceMonthName(const std::string& text) {
  std::string s = UpperText(text);
  // Only the first name found, checked from January to December, is replaced, and only once. The
  // returned text stays upper-cased.
  for (int m = 1; m <= 12; ++m) {
    const std::string name = UpperText(kMonthNames[m - 1]);
    const std::size_t p = s.find(name);
    if (p == std::string::npos) continue;
    s.replace(p, name.size(), FormatPlainPad2(m));
    break;
  }
  return s;
}

std::int64_t ExpandYear(std::int64_t year) {
  // For example, 24 becomes 2024, 85 becomes 1985, and 3100 becomes 2899.
  if (year >= 0 && year <= 30) return year + 2000;
  if (year >= 31 && year <= 99) return year + 1900;
  if (year >= 2900) return 2899;
  return year;
}

TCompactDate TodayCompact() {
  const DateTime now = GetClock().Now();
  // The today parts set here are the ones TryParseDate uses to fill blank parts.
  gDates.TodayYear = now.Year;
  gDates.TodayMonth = now.Month;
  gDates.TodayDay = now.Day;
  gDates.TodayCompactDate = EncodeCompactDate(now.Day, now.Month, now.Year);
  return gDates.TodayCompactDate;
}

std::string MakeTimeStamp(std::int64_t day, std::int64_t month, std::int64_t year) {
  const std::string compact = EncodeCompactDateText(day, month, year);
  const DateTime now = GetClock().Now();
  // The long time format "HH:mm:ss" with its ":" made "-".
  char time[32];
  std::snprintf(time, sizeof time, "%02d-%02d-%02d", now.Hour, now.Minute, now.Second);
  // The first two digits of the compact text are dropped, so 1012120 becomes 12120. The date and
  // the time follow it.
  return (compact.size() > 2 ? compact.substr(2) : std::string()) + " del " + FormatIntPad2(day) + "-" +
         FormatIntPad2(month) + "-" + std::to_string(year) + " ore " + time;
}

std::string AddTimeStamp(const std::string& text) {
  TodayCompact();
  return text + MakeTimeStamp(gDates.TodayDay, gDates.TodayMonth, gDates.TodayYear);
}

std::string FreeDocumentName(const std::string& path, const std::vector<std::string>& extensions) {
  // Whatever stands at a name takes it, a link that leads nowhere too: a
  // new file written there would be made where the link points.
  const auto taken = [&extensions](const std::string& name) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&name](const std::string& ext) { return fs::NameTaken(name + "." + ext); });
  };
  std::string name = path;
  // Tries path, then "path (2)", "path (3)" and so on, until no extension is taken. The name is
  // returned without an extension.
  for (int n = 2; taken(name); ++n) name = path + " (" + std::to_string(n) + ")";
  return name;
}

std::string NowText() {
  const DateTime t = GetClock().Now();
  char buf[32];
  // The order is always day/month/year, whatever the short date format is.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Day, t.Month, t.Year, t.Hour, t.Minute,
                t.Second);
  return buf;
}

}  // namespace talvem
