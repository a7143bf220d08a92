#pragma once
// The uniform 32-bit random source the game draws from (r % n). Seeded, so that two runs with the
// same seed and inputs make the same choices. One shared instance for the process, plus private
// ones for anything that must not disturb the game's sequence.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : engine_(seed) {}

  static Random& shared();

  void seed(uint32_t seed) { engine_.seed(seed); }
  uint32_t next() { return static_cast<uint32_t>(engine_()); }
  uint32_t operator()() { return next(); }
  // Uniform in [0, 1).
  double nextUnit() { return next() / 4294967296.0; }

 private:
  std::mt19937 engine_;
};

}  // namespace engine
