/*
 * Implements the clocks and the calendar arithmetic. SystemClock reads the steady and system
 * clocks, FakeClock derives its date from a start moment plus the milliseconds advanced since, and
 * GetClock hands out whichever clock SetClock installed. Dates are counted in days from 1899-12-30
 * and converted to and from year, month and day by DaysFromCivil and CivilFromDays.
 */
#include "platform/base/Clock.h"

#include <cmath>

#include <chrono>
#include <ctime>

namespace talvem {

int DateTime::DayOfWeek() const {
  // 1899-12-30 was a Saturday.
  const std::int64_t d = DaysFromCivil(Year, Month, Day);
  // The double modulo keeps negative day counts within 0..6: day 0 gives 7 (Saturday), day -1
  // gives 6.
  return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

double DateTime::TimeOfDay() const {
  // For 12:00:00.000 this is 43200000 / 86400000 = 0.5.
  return (Hour * 3600000.0 + Minute * 60000.0 + Second * 1000.0 + Millisecond) / 86400000.0;
}

std::int64_t SystemClock::MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::Now() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime dt;
  dt.Year = tm.tm_year + 1900, dt.Month = tm.tm_mon + 1, dt.Day = tm.tm_mday;
  dt.Hour = tm.tm_hour, dt.Minute = tm.tm_min, dt.Second = tm.tm_sec;
  dt.Millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return dt;
}

std::uint64_t SystemClock::Ticks() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

DateTime FakeClock::Now() {
  // Start moment plus the time advanced since it was set.
  std::int64_t totalMs = start_.Hour * 3600000LL + start_.Minute * 60000LL + start_.Second * 1000LL +
                         start_.Millisecond + (ms_ - startMs_);
  // Whole days of the offset go onto the start day and the rest becomes the time: starting at
  // 10:30 and advancing 14 hours gives 88200000 ms, which is one more day at 00:30.
  std::int64_t days = DaysFromCivil(start_.Year, start_.Month, start_.Day) + totalMs / 86400000;
  totalMs %= 86400000;
  DateTime dt;
  CivilFromDays(days, dt.Year, dt.Month, dt.Day);
  dt.Hour = static_cast<int>(totalMs / 3600000);
  dt.Minute = static_cast<int>(totalMs / 60000 % 60);
  dt.Second = static_cast<int>(totalMs / 1000 % 60);
  dt.Millisecond = static_cast<int>(totalMs % 1000);
  return dt;
}

namespace {
Clock* gClock = nullptr;
}

Clock& GetClock() {
  static SystemClock system;
  // The installed clock is used through a pointer it does not own, so it must stay alive until
  // SetClock(nullptr) or another clock replaces it.
  return gClock ? *gClock : system;
}

void SetClock(Clock* clock) { gClock = clock; }

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Howard Hinnant's days-from-civil, shifted to the 1899-12-30 epoch.
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end of the year; as a check, 1899-12-30 comes out as day 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 25569;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468 - 25569;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

bool CivilFromSerial(double serial, int& year, int& month, int& day) {
  // 0001-01-01 and 9999-12-31 in days since 1899-12-30.
  constexpr double kFirst = -693593, kLast = 2958465;
  const double days = std::floor(serial);
  // The negated test also rejects NaN, which fails every comparison. Because of floor, a negative
  // fraction lands on the earlier day, so -0.5 gives 1899-12-29.
  if (!(days >= kFirst && days <= kLast)) return false;
  CivilFromDays(static_cast<std::int64_t>(days), year, month, day);
  return true;
}

}  // namespace talvem
