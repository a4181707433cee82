#pragma once

#include <span>

#include "config/GameAssets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Feeds the enemy side: walks through the authored waves, each a list of spawn groups
// separated by delays, and spawns each group at the enemy base.
class WaveManager final : public engine::Component {
 public:
  std::span<const WavesConfig> waveConfig;
  int currentWaveIndex = 0;
  int currentWaveNode = 0;
  float waveTimer = 0;
  float remainSpawnTimer = 0;
  engine::Vec3 enemySpawnPoint;
  bool endAllWaves = false;
  bool startWaves = false;

  void InitWave();
};
