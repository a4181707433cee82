#pragma once

#include <span>

#include "battle/BattleContext.h"
#include "config/GameAssets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Feeds the enemy side: walks through the authored waves, each a list of spawn groups
// separated by delays, spawns each group at the enemy base and tells the game's events of
// each wave. A group's spawnTime is its offset within its wave; a wave's first
// spawnTime is the pause after the group before it.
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

  // Starts the waves of the battle `battle` describes, from the first group.
  void InitWave(const BattleContext& battle);
  void Update() override;

 private:
  void SpawnUnits(const WaveData& waveData);
  void Advance();

  BattleContext battle_;
};
