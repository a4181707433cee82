#pragma once

#include <vector>

// One spawn group of a wave.
struct WaveData {
  // The first group of a wave waits this long after the previous group (or the battle
  // start); a later group waits the difference to the group before it.
  float spawnTime{};
  int quantity{};  // units spawned at once
  int unitId{};    // slot in the enemy's age
};

// One wave.
struct WavesConfig {
  std::vector<WaveData> waves;            // spawn groups in order
  std::vector<float> waveIndicatorTimes;  // declared, not read
};
