#pragma once

#include <vector>

#include "config/FieldChecks.h"

// One spawn group of a wave.
struct WaveData {
  // The first group of a wave waits this long after the previous group (or the battle
  // start); a later group waits the difference to the group before it.
  float spawnTime{};
  int quantity{};  // units spawned at once
  int unitId{};    // slot in the enemy's age

  static constexpr const char* kRecordName = "WaveData";
  template <class V>
  void Fields(V& v) {
    v("spawnTime", spawnTime);
    v("quantity", quantity, check::Count{1});
    v("unitId", unitId);
  }
};

// One wave.
struct WavesConfig {
  std::vector<WaveData> waves;            // spawn groups in order
  std::vector<float> waveIndicatorTimes;  // declared, not read

  static constexpr const char* kRecordName = "WavesConfig";
  template <class V>
  void Fields(V& v) {
    v("waves", waves, check::notEmpty);
    v("waveIndicatorTimes", waveIndicatorTimes);
  }
};
