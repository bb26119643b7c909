/*
 * Tests the dates library: compact date codes, reading day-first and year-first date texts, month
 * names, leap years, date texts, timestamps, and the free-name search for stamped documents. The
 * fixtures install a FakeClock through SetClock and then call TodayCompact, which caches today's
 * date in gDates. Parsing fills missing parts from that cache, so its values must match the clock
 * before any test reads a date.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Format.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Today is 15/01/2026 (the fake clock's start) unless a test moves it.
class Dates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock must be installed before TodayCompact, or the cache would be filled from some
    // other clock.
    SetClock(&clock_);
    TodayCompact();
  }
  // clock_ is destroyed with the fixture, so it is removed here and no later code reaches it.
  void TearDown() override { SetClock(nullptr); }
  FakeClock clock_;
};

TEST_F(Dates, CompactDateArithmetic) {
  EXPECT_EQ(EncodeCompactDate(11, 12, 2026), 1013431);
  std::int64_t d = 0, m = 0, y = 0;
  DecodeCompactDate(d, m, y, 1013431);
  EXPECT_EQ(d, 11);
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, 2026);
  int d32 = 0, m32 = 0, y32 = 0;
  // The 32-bit decoder takes the code first and the outputs after it, the reverse of
  // DecodeCompactDate.
  DecodeCompactDate32(1012101, d32, m32, y32);
  EXPECT_EQ(d32, 31);
  EXPECT_EQ(m32, 2);
  EXPECT_EQ(y32, 2024);
  // 5/3/2024 is the 1012110 decoded in DateTexts, so the text holds the code's digits.
  EXPECT_EQ(EncodeCompactDateText(5, 3, 2024), "1012110");
  // Compact dates order like the dates.
  EXPECT_LT(EncodeCompactDate(31, 12, 2025), EncodeCompactDate(1, 1, 2026));
  // Also checked across a month boundary, not only a year boundary.
  EXPECT_LT(EncodeCompactDate(30, 1, 2026), EncodeCompactDate(1, 2, 2026));
}

// One parameterised case: the text to read and the day, month and year it must give.
struct DateCase {
  const char* text;
  std::int64_t day, month, year;
};

// Lets gtest name a failing case by its quoted text.
void PrintTo(const DateCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

// Same clock setup as Dates, repeated for the parameterised cases.
class TypedDates : public ::testing::TestWithParam<DateCase> {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    TodayCompact();
  }
  void TearDown() override { SetClock(nullptr); }
  FakeClock clock_;  // 15/01/2026
};

TEST_P(TypedDates, ReadDayFirst) {
  const DateCase& c = GetParam();
  std::int64_t d = -1, m = -1, y = -1;
  // Every case must parse. A non-numeric part, as in "ab/3/2024", makes the whole date today's,
  // not just that part.
  ASSERT_TRUE(TryParseDate(c.text, d, m, y));
  EXPECT_EQ(d, c.day);
  EXPECT_EQ(m, c.month);
  EXPECT_EQ(y, c.year);
  // Reading straight to a compact code must agree with parsing and then encoding.
  EXPECT_EQ(DateTextToCompact(c.text), EncodeCompactDate(c.day, c.month, c.year));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TypedDates,
    ::testing::Values(
        DateCase{"5/3/24", 5, 3, 2024}, DateCase{"5.3.24", 5, 3, 2024}, DateCase{"5-3-2024", 5, 3, 2024},
        DateCase{"5 marzo 24", 5, 3, 2024}, DateCase{"05 MARZO 2024", 5, 3, 2024}, DateCase{"  7/8/2024 ", 7, 8, 2024},
        DateCase{"11 Dicembre 2026", 11, 12, 2026}, DateCase{"1 gennaio", 1, 1, 2026},
        // Two-digit years: 0 to 30 in this century, 31 to 99 in the last one.
        DateCase{"5/3/31", 5, 3, 1931}, DateCase{"5/3/0", 5, 3, 2000}, DateCase{"5/3/30", 5, 3, 2030},
        DateCase{"5/3/99", 5, 3, 1999}, DateCase{"5/3/3000", 5, 3, 2899}, DateCase{"5/3/1500", 5, 3, 1500},
        // Missing parts are today's.
        DateCase{"5/3", 5, 3, 2026}, DateCase{"5", 5, 1, 2026}, DateCase{"5//2024", 5, 1, 2024},
        DateCase{"", 15, 1, 2026}, DateCase{"ab/3/2024", 15, 1, 2026},
        // Not checked against the calendar.
        DateCase{"31/2/2024", 31, 2, 2024}, DateCase{"40/13/2024", 40, 13, 2024}));

// Only the first full name found becomes its two-digit number. The rest of the text comes back
// upper-cased, and abbreviations such as "mar" are left as they are.
TEST_F(Dates, OnlyOneFullMonthNameIsReplaced) {
  EXPECT_EQ(ReplaceMonthName("12 marzo 2024"), "12 03 2024");
  // Months are tried from January: October is found before November.
  EXPECT_EQ(ReplaceMonthName("novembre ottobre"), "NOVEMBRE 10");
  EXPECT_EQ(ReplaceMonthName("5 mar 2024"), "5 MAR 2024");
  EXPECT_EQ(GetMonthName(1), "Gennaio");
  EXPECT_EQ(GetMonthName(12), "Dicembre");
  EXPECT_EQ(GetMonthName(0), "");
  EXPECT_EQ(GetMonthName(13), "");
}

TEST_F(Dates, YearFirstFormat) {
  // The year-first format changes both reading order and output. "24.3.5" reads as year 24,
  // expanded to 2024, then month 3 and day 5.
  gDates.ShortDateFormat = "yyyy-MM-dd";
  std::int64_t d = 0, m = 0, y = 0;
  ASSERT_TRUE(TryParseDate("2024-03-05", d, m, y));
  EXPECT_EQ(d, 5);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(y, 2024);
  ASSERT_TRUE(TryParseDate("24.3.5", d, m, y));
  EXPECT_EQ(d, 5);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(DateToTextChecked(5, 3, 2024), "2024-03-05");
}

TEST_F(Dates, PartsBeyondSixtyFourBitsAreNoDate) {
  std::int64_t d = 0, m = 0, y = 0;
  // A part too large for 64 bits makes the read fail and the code 0, unlike a non-numeric part,
  // which falls back to today.
  EXPECT_FALSE(TryParseDate("99999999999999999999/1/2024", d, m, y));
  EXPECT_EQ(DateTextToCompact("99999999999999999999/1/2024"), 0);
}

TEST_F(Dates, LeapYearsAndMonthLengths) {
  EXPECT_FALSE(CheckLeapYear(1900));
  EXPECT_TRUE(CheckLeapYear(2000));
  EXPECT_TRUE(CheckLeapYear(1500));  // Julian before 1582
  EXPECT_TRUE(CheckLeapYear(2024));
  EXPECT_FALSE(CheckLeapYear(2023));
  EXPECT_EQ(GetDaysInMonth(2, 2024), 29);
  EXPECT_EQ(GetDaysInMonth(2, 2023), 28);
  EXPECT_EQ(GetDaysInMonth(2, 1900), 28);
  EXPECT_EQ(GetDaysInMonth(4, 2024), 30);
  EXPECT_EQ(GetDaysInMonth(12, 2023), 31);
  EXPECT_EQ(GetDaysInMonth(13, 2024), 29);
  EXPECT_EQ(GetDaysInMonth(0, 2023), 28);
  // ExpandYear leaves negative and three-digit years as they are, and caps large years at 2899.
  EXPECT_EQ(ExpandYear(-5), -5);
  EXPECT_EQ(ExpandYear(100), 100);
  EXPECT_EQ(ExpandYear(2899), 2899);
  EXPECT_EQ(ExpandYear(2900), 2899);
}

TEST_F(Dates, DateTexts) {
  // Day and month are zero-padded. Zero, a negative code, or a day of 0 give no text.
  EXPECT_EQ(CompactDateToText(1013431), "11/12/2026");
  EXPECT_EQ(CompactDateToText(1012110), "05/03/2024");
  EXPECT_EQ(CompactDateToText(0), "");
  EXPECT_EQ(CompactDateToText(-1013431), "");
  // CompactDateToText takes a 32-bit int, hence the cast.
  EXPECT_EQ(CompactDateToText(static_cast<int>(EncodeCompactDate(0, 12, 2026))), "");
  EXPECT_EQ(CompactDateToText64(1013431), "11/12/2026");
  EXPECT_EQ(CompactDateToText64(0), "");
  // DateTextToCompact does not check the calendar, but turning the code back into text does.
  EXPECT_EQ(CompactDateToText64(DateTextToCompact("31/2/2024")), "");  // no 31st of February
  EXPECT_EQ(CompactDateToText64(DateTextToCompact("29/2/2024")), "29/02/2024");
  EXPECT_EQ(DateToTextChecked(29, 2, 2023), "");
  // Only years 1 to 9999 are written, padded to four digits.
  EXPECT_EQ(DateToTextChecked(1, 1, 24), "01/01/0024");
  EXPECT_EQ(DateToTextChecked(1, 1, 0), "");
  EXPECT_EQ(DateToTextChecked(1, 1, 10000), "");
  // An impossible date gives 1/1/2001 rather than failing.
  EXPECT_EQ(EncodeDateChecked(31, 4, 2024), (DateTime{2001, 1, 1}));
  EXPECT_EQ(EncodeDateChecked(30, 4, 2024), (DateTime{2024, 4, 30}));
  EXPECT_EQ(EncodeDateChecked(29, 2, 2023), (DateTime{2001, 1, 1}));
}

TEST_F(Dates, CompactDateTextsUnderEverySeparator) {
  const char* expected[] = {"1 013 431", "1.013.431", "1013431"};
  for (int setting : {0, 1, 2}) {
    // Settings 0, 1 and 2 group the code's digits with a space, a dot, or nothing, and each form
    // reads back.
    gFormat.ThousandsSeparator = setting;
    EXPECT_EQ(DateTextToCompactText("11/12/2026"), expected[setting]);
    EXPECT_EQ(CompactTextToDateText(expected[setting]), "11/12/2026");
  }
  // A blank text holds no date (read as a date it would be today's).
  EXPECT_EQ(DateTextToCompactText(""), "");
  EXPECT_EQ(DateTextToCompactText("  "), "");
  EXPECT_EQ(CompactTextToDateText(""), "");
  EXPECT_EQ(DateTextToCompact(""), EncodeCompactDate(15, 1, 2026));
  // Unlike DateTextToCompact, the 32-bit form gives 0 for blank text rather than today.
  EXPECT_EQ(DateTextToCompact32(""), 0);
  EXPECT_EQ(DateTextToCompact32("11/12/2026"), 1013431);
  EXPECT_EQ(DateTextToCompact32("99999999999/1/2026"), 0);  // beyond 32 bits
}

TEST_F(Dates, TodayComesFromTheClock) {
  clock_.SetNow(DateTime{2026, 12, 11, 23, 59, 59});
  // Moving the clock does not refresh the cache. Only the next TodayCompact call does.
  EXPECT_EQ(gDates.TodayCompactDate, EncodeCompactDate(15, 1, 2026));
  EXPECT_EQ(TodayCompact(), 1013431);
  EXPECT_EQ(gDates.TodayDay, 11);
  EXPECT_EQ(gDates.TodayMonth, 12);
  EXPECT_EQ(gDates.TodayYear, 2026);
  EXPECT_EQ(gDates.TodayCompactDate, 1013431);
  std::int64_t d = 0, m = 0, y = 0;
  // After the refresh, the missing month and year come from the new today.
  ASSERT_TRUE(TryParseDate("1", d, m, y));
  EXPECT_EQ(m, 12);
  EXPECT_EQ(y, 2026);
}

TEST_F(Dates, TimeStamps) {
  clock_.SetNow(DateTime{2026, 12, 11, 10, 15, 30});
  // The stamp holds the compact code without its first two digits (1013431 gives 13431). Making it
  // also refreshes today's cache.
  EXPECT_EQ(AddTimeStamp("PT_"), "PT_13431 del 11-12-2026 ore 10-15-30");
  EXPECT_EQ(gDates.TodayCompactDate, 1013431);
  clock_.SetNow(DateTime{2024, 3, 5, 9, 5, 7});
  // MakeTimeStamp uses the date it is given but the clock's time.
  EXPECT_EQ(MakeTimeStamp(5, 3, 2024), "12110 del 05-03-2024 ore 09-05-07");
  // The stamp takes the time of the moment it is made.
  clock_.Advance(61000);
  // Advance is in milliseconds: 61000 moves 09:05:07 to 09:06:08.
  EXPECT_EQ(AddTimeStamp("_"), "_12110 del 05-03-2024 ore 09-06-08");
}

// A stamped name is free only when nothing at all stands at it: a link
// leading nowhere takes it as much as a file, since a new file written there
// would be made where the link points.
TEST(FreeDocumentName, ANameIsFreeOnlyWhenNothingStandsAtIt) {
  // Link targets live in a separate folder, so only the entry at the checked name counts.
  // nuovo.pdf is never written, which leaves its link dangling.
  test::TempFolder folder, outside;
  test::WriteBytes(outside.File("altro.pdf"), "%PDF");
  const struct {
    const char* what;
    std::function<bool(const std::string&)> put;
  } cases[] = {
      {"nothing", [](const std::string&) { return true; }},
      {"a file", [](const std::string& at) {
         test::WriteBytes(at, "%PDF");
         return true;
       }},
      {"a folder", [](const std::string& at) { return fs::CreateDirectory(at); }},
      {"a link to a file", [&](const std::string& at) { return ::symlink(outside.File("altro.pdf").c_str(), at.c_str()) == 0; }},
      {"a link leading nowhere",
       [&](const std::string& at) { return ::symlink(outside.File("nuovo.pdf").c_str(), at.c_str()) == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File(c.what);
    // Stops the loop if an entry, such as a symlink, cannot be made, instead of checking a name
    // that was never taken.
    ASSERT_TRUE(c.put(path + ".pdf"));
    // The bare path is returned only when nothing stands at it. Otherwise the next name, with "
    // (2)" added, is expected.
    EXPECT_EQ(FreeDocumentName(path, {"pdf"}), std::string(c.what) == "nothing" ? path : path + " (2)");
  }
}

}  // namespace
}  // namespace talvem
