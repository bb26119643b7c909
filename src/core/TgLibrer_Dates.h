#pragma once
// Dates kept as one integer, year * 500 + month * 35 + day, which orders like
// the date itself; date texts in the short date format "dd/MM/yyyy", read day
// first in a tolerant way (any separator, Italian month names, two-digit
// years, missing parts from today); and the date-and-time stamps appended to
// the names of files the program writes by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/UnitState.h"

namespace talvem {

// 0 means no date.
using TCompactDate = std::int64_t;

struct TgDatesState {
  // Today as last stored by TodayCompact: the defaults of the missing parts
  // of a typed date.
  std::int64_t TodayYear = 0;
  std::int64_t TodayMonth = 0;
  std::int64_t TodayDay = 0;
  TCompactDate TodayCompactDate = 0;
  // The short date format: "d", "dd", "M", "MM", "yy", "yyyy", other
  // characters as they stand. Fixed whatever the machine's locale; a
  // year-first format makes typed dates read year first.
  std::string ShortDateFormat = "dd/MM/yyyy";
};
TALVEM_UNIT_STATE(TgDatesState, gDates);

TCompactDate EncodeCompactDate(std::int64_t day, std::int64_t month, std::int64_t year);
void DecodeCompactDate(std::int64_t& day, std::int64_t& month, std::int64_t& year, TCompactDate n);
void DecodeCompactDate32(int n, int& day, int& month, int& year);
// The compact date as plain digits.
std::string EncodeCompactDateText(std::int64_t day, std::int64_t month, std::int64_t year);
// The date text of n; empty when n <= 0 or the date does not exist.
std::string CompactDateToText(int n);
std::string CompactDateToText64(TCompactDate n);
// The compact date of a typed date; 0 when the text cannot be read. The parts
// are not checked against the calendar (31/2 gives a number, whose text is empty).
TCompactDate DateTextToCompact(const std::string& text);
// The same, 0 for a blank text and for a number beyond 32 bits.
int DateTextToCompact32(const std::string& text);
// The compact date as text under format code 0 (with thousands separators),
// empty when there is none and for a blank text; and back to the date text.
std::string DateTextToCompactText(const std::string& text);
std::string CompactTextToDateText(const std::string& text);

// A typed date: every non-digit separates; day, month and year from the left
// (year first under a year-first format); a blank part is today's; two-digit
// years expanded. False only when a part is no number within 64 bits.
bool TryParseDate(const std::string& text, std::int64_t& day, std::int64_t& month, std::int64_t& year);
// The date text when the date exists (year 1 to 9999, month 1 to 12, day
// within the month); else empty.
std::string DateToTextChecked(std::int64_t day, std::int64_t month, std::int64_t year);
// The date when it exists as above; else 1 January 2001.
DateTime EncodeDateChecked(std::int64_t day, std::int64_t month, std::int64_t year);
// Julian rule before 1582, Gregorian from then on.
bool CheckLeapYear(std::int64_t year);
// February and any month outside 1..12: 29 in a leap year, else 28.
std::int64_t GetDaysInMonth(std::int64_t month, std::int64_t year);
// "Gennaio" .. "Dicembre" for 1..12; empty otherwise.
std::string GetMonthName(std::int64_t n);
// The upper-cased text with the first full month name found (months tried
// from January) replaced by its two-digit number: "12 marzo 2024" -> "12 03 2024".
std::string ReplaceMonthName(const std::string& text);
// 0..30 -> 2000..2030, 31..99 -> 1931..1999, 2900 and above -> 2899.
std::int64_t ExpandYear(std::int64_t year);

// Stores today's date from the clock in the Today fields and returns it.
TCompactDate TodayCompact();
// "13431 del 11-12-2026 ore 10-15-30": the compact date without its first two
// digits, the date and the current time.
std::string MakeTimeStamp(std::int64_t day, std::int64_t month, std::int64_t year);
// The text followed by the stamp of now.
std::string AddTimeStamp(const std::string& text);
// The name for a new document of one file per extension (a plan's three
// files) named by a stamp, given as a path without extension: the path itself
// when nothing stands at it under any of the extensions (a file, a folder or
// a link, one leading nowhere too), else the first of path + " (2)", " (3)"
// ... of which the same holds. A name in use, by a run that ended in the same
// second, is never written over.
std::string FreeDocumentName(const std::string& path, const std::vector<std::string>& extensions);
// The clock's date and time now, "14/12/2026 08:04:45".
std::string NowText();

}  // namespace talvem
