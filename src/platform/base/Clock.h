#pragma once
// The one clock of the program: a monotonic time for elapsed times and limits,
// and the wall clock for what is shown or stamped. Tests install a FakeClock.
#include <cstdint>

namespace talvem {

struct DateTime {
  int Year = 2000, Month = 1, Day = 1;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  // Day of the week, 1 = Sunday .. 7 = Saturday.
  int DayOfWeek() const;
  // Fraction of the day elapsed, 0 <= f < 1.
  double TimeOfDay() const;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t MonotonicMs() = 0;
  virtual DateTime Now() = 0;
  // Microseconds for seeding and unique names (monotonic in tests).
  virtual std::uint64_t Ticks() = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t MonotonicMs() override;
  DateTime Now() override;
  std::uint64_t Ticks() override;
};

class FakeClock final : public Clock {
 public:
  std::int64_t MonotonicMs() override { return ms_; }
  DateTime Now() override;
  std::uint64_t Ticks() override { return static_cast<std::uint64_t>(ms_) * 1000; }
  void Advance(std::int64_t ms) { ms_ += ms; }
  void SetNow(const DateTime& dt) { start_ = dt, startMs_ = ms_; }

 private:
  std::int64_t ms_ = 1000000;
  std::int64_t startMs_ = 1000000;
  DateTime start_{2026, 1, 15, 10, 30, 0, 0};
};

// The clock in use; SetClock(nullptr) goes back to the system clock.
Clock& GetClock();
void SetClock(Clock* clock);

// Calendar helpers.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Days since 1899-12-30 (the day numbering of the date values in the files).
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
// The calendar day of a date value (days since 1899-12-30, the fraction the
// time of day); false for a value that is not finite or outside the years
// 1 to 9999, which no date text can show.
bool CivilFromSerial(double serial, int& year, int& month, int& day);

}  // namespace talvem
