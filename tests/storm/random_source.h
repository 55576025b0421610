#pragma once

#include <cstdint>

// A seeded source of random numbers that gives the same sequence on every compiler and
// standard library (the standard distributions do not), so a storm's seed replays it exactly.
namespace storm {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed) : state_(seed) {}

  // The next 64 random bits (SplitMix64).
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Uniform in lo..hi, both included (lo <= hi).
  int between(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return lo + static_cast<int>(next() % span);
  }
  // Uniform in [lo, hi).
  float between(float lo, float hi) { return lo + static_cast<float>(unit()) * (hi - lo); }
  double between(double lo, double hi) { return lo + unit() * (hi - lo); }
  // True with probability p.
  bool chance(double p) { return unit() < p; }

 private:
  std::uint64_t state_;
};

}  // namespace storm
