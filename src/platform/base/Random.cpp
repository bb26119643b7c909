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

inline std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::optional<std::uint64_t> gFixedSeed;

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t RandomGenerator::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::int64_t RandomGenerator::Below(std::int64_t n) {
  if (n <= 0) return 0;
  // High half of the 128-bit product: no division, the same value everywhere.
  const unsigned __int128 p = static_cast<unsigned __int128>(Next()) * static_cast<std::uint64_t>(n);
  return static_cast<std::int64_t>(p >> 64);
}

double RandomGenerator::Real() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

RandomGenerator& Rng() {
  static RandomGenerator g;
  return g;
}

void Randomize() { Rng().Seed(gFixedSeed ? *gFixedSeed : GetClock().Ticks()); }

void SetFixedRandomSeed(std::uint64_t seed) {
  gFixedSeed = seed;
  Rng().Seed(seed);
}

void ClearFixedRandomSeed() { gFixedSeed.reset(); }

std::int64_t Random(std::int64_t k) { return Rng().Below(k); }
double RandomReal() { return Rng().Real(); }

}  // namespace talvem
