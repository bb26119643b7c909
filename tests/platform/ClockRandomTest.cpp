#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

TEST(Calendar, DayNumbersMatchTheOriginalEpoch) {
  EXPECT_EQ(DaysFromCivil(1899, 12, 30), 0);
  EXPECT_EQ(DaysFromCivil(1900, 1, 1), 2);
  EXPECT_EQ(DaysFromCivil(2000, 1, 1), 36526);
  int y, m, d;
  CivilFromDays(36526 + 59, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20000229);
  EXPECT_EQ((DateTime{2026, 12, 12}.DayOfWeek()), 7);  // a Saturday
}

TEST(FakeClock, AdvancesMonotonicAndWallTimeTogether) {
  FakeClock clock;
  clock.SetNow({2026, 12, 31, 23, 59, 59, 500});
  SetClock(&clock);
  const auto t0 = GetClock().MonotonicMs();
  clock.Advance(1000);
  EXPECT_EQ(GetClock().MonotonicMs() - t0, 1000);
  EXPECT_EQ(GetClock().Now(), (DateTime{2027, 1, 1, 0, 0, 0, 500}));
  SetClock(nullptr);
}

TEST(Random, FixedSeedGivesTheSameDrawsEverywhere) {
  SetFixedRandomSeed(42);
  std::vector<std::int64_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random(1000));
  Randomize();  // a run start with the seed fixed starts the same sequence again
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random(1000), first[i]);
  // The literal draws: the same on every machine and every build.
  EXPECT_EQ(first, (std::vector<std::int64_t>{83, 378, 680, 924, 991, 769, 719, 850}));
  SetFixedRandomSeed(42);
  EXPECT_EQ(Rng().Next(), 1546998764402558742ull);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(1), 0);
}

}  // namespace
}  // namespace talvem
