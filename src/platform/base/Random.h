#pragma once
// The one random generator of the program: xoshiro256** seeded through
// splitmix64, with its own mapping to 0..n-1, so that a seed gives the same
// draws on every machine. Every run seeds it from the clock (Randomize) unless
// a test has fixed the seed.
#include <cstdint>

namespace talvem {

class RandomGenerator {
 public:
  void Seed(std::uint64_t seed);
  // The engines draw in their inner loops: the draws are inline.
  std::uint64_t Next() {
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
  // Uniform integer 0 .. n-1; 0 when n <= 0.
  std::int64_t Below(std::int64_t n) {
    if (n <= 0) return 0;
    return BelowFrom(Next(), n);
  }
  // What Below(n) gives for n > 0 when Next() gives raw: a caller may draw
  // first and map the draw later.
  static std::int64_t BelowFrom(std::uint64_t raw, std::int64_t n) {
    // High half of the 128-bit product: no division, the same value everywhere.
    const unsigned __int128 p = static_cast<unsigned __int128>(raw) * static_cast<std::uint64_t>(n);
    return static_cast<std::int64_t>(p >> 64);
  }
  // Uniform real in [0, 1).
  double Real() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

 private:
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
};

// The program's generator (constant-initialised: usable before main).
inline RandomGenerator gRandomGenerator;
inline RandomGenerator& Rng() { return gRandomGenerator; }
// Seeds from the clock, or with the fixed seed when one is set.
void Randomize();
// Tests: every later Randomize() uses this seed (and it is applied now).
void SetFixedRandomSeed(std::uint64_t seed);
void ClearFixedRandomSeed();
// A draw from 0 .. k-1; 0 when k <= 0.
inline std::int64_t Random(std::int64_t k) { return Rng().Below(k); }
inline double RandomReal() { return Rng().Real(); }

}  // namespace talvem
