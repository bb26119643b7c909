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
  std::uint64_t Next();
  // Uniform integer 0 .. n-1; 0 when n <= 0.
  std::int64_t Below(std::int64_t n);
  // Uniform real in [0, 1).
  double Real();

 private:
  std::uint64_t s_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
};

RandomGenerator& Rng();
// Seeds from the clock, or with the fixed seed when one is set.
void Randomize();
// Tests: every later Randomize() uses this seed (and it is applied now).
void SetFixedRandomSeed(std::uint64_t seed);
void ClearFixedRandomSeed();
// Random(k) of the original: 0 .. k-1.
std::int64_t Random(std::int64_t k);
double RandomReal();

}  // namespace talvem
