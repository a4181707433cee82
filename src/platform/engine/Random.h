#pragma once

#include <cstdint>

namespace engine {

// The one seeded random source of a scene: every random draw of the game comes from here,
// so a seed replays a whole run.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);

  // A float in [0, 1], both ends included.
  float value();
  // A float in [min, max], both ends included.
  float Range(float min, float max) { return min + (max - min) * value(); }
  // An integer in [min, max): the upper end is excluded; min when max <= min.
  int Range(int min, int max);

  // Where the sequence stands, for comparing two runs draw for draw.
  uint64_t Fingerprint() const { return state_[0] ^ state_[1] ^ state_[2] ^ state_[3]; }

 private:
  uint64_t Next();
  uint64_t state_[4];
};

}  // namespace engine
