/*
 * Seeds the generator's four state words from one 64-bit seed through successive splitmix64 steps.
 * It also keeps an optional fixed seed that Randomize uses in place of the clock until
 * ClearFixedRandomSeed drops it.
 */
#include "platform/base/Random.h"

#include <optional>

#include "platform/base/Clock.h"

namespace talvem {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::optional<std::uint64_t> gFixedSeed;

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

void Randomize() { Rng().Seed(gFixedSeed ? *gFixedSeed : GetClock().Ticks()); }

void SetFixedRandomSeed(std::uint64_t seed) {
  gFixedSeed = seed;
  Rng().Seed(seed);
}

void ClearFixedRandomSeed() { gFixedSeed.reset(); }

}  // namespace talvem
