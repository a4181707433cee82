/*
 * Runs the enemy's spawn timetable. InitWave stores the battle and arms the timer for the first
 * group; Update then adds up frame time, spawns the group that has fallen due and calls Advance,
 * which moves the indexes on and sets the next delay. InitWave reads the first group of the first
 * wave at once, so waveConfig must hold one by then.
 */
#include "battle/WaveManager.h"

#include <algorithm>

#include "battle/BattleEvents.h"
#include "battle/PoolManager.h"
#include "battle/UnitController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "progress/DataManager.h"

void WaveManager::InitWave(const BattleContext& battle) {
  battle_ = battle;
  endAllWaves = false;
  startWaves = true;
  currentWaveIndex = 0;
  currentWaveNode = 0;
  waveTimer = 0;
  remainSpawnTimer = waveConfig[0].waves[0].spawnTime;
  battle_.events->wavesStarted.Invoke();
}

void WaveManager::Update() {
  if (!battle_.inBattle() || endAllWaves) return;
  waveTimer += time().deltaTime();
  if (remainSpawnTimer > waveTimer) return;
  // Told once per wave, at its first group, and before that group's units exist.
  if (currentWaveNode == 0) battle_.events->waveStarted.Invoke(currentWaveIndex);
  const auto& wave = waveConfig[static_cast<size_t>(currentWaveIndex)].waves;
  SpawnUnits(wave[static_cast<size_t>(currentWaveNode)]);
  waveTimer = 0;  // time past the due moment is dropped
  Advance();
}

void WaveManager::Advance() {
  const auto& wave = waveConfig[static_cast<size_t>(currentWaveIndex)].waves;
  if (static_cast<size_t>(currentWaveNode) + 1 < wave.size()) {
    // Both offsets are read before the index moves: spawnTime 2 followed by 5 gives a wait of 3.
    remainSpawnTimer =
        wave[static_cast<size_t>(currentWaveNode) + 1].spawnTime - wave[static_cast<size_t>(currentWaveNode)].spawnTime;
    ++currentWaveNode;
  } else if (static_cast<size_t>(currentWaveIndex) + 1 < waveConfig.size()) {
    ++currentWaveIndex;
    currentWaveNode = 0;
    remainSpawnTimer = waveConfig[static_cast<size_t>(currentWaveIndex)].waves[0].spawnTime;
  } else {
    endAllWaves = true;
  }
}

void WaveManager::SpawnUnits(const WaveData& waveData) {
  const UnitConfig& config = battle_.data->EnemyAge().Units[static_cast<size_t>(waveData.unitId)];
  // A group that would overfill the enemy's side comes with only the units it has room for.
  const int count = std::min(waveData.quantity, battle_.pool->RoomFor(false));
  // Units cut from a group are not made up for later, since Advance moves on whatever was spawned.
  for (int i = 0; i < count; ++i) {
    float r1 = random().Range(-0.25f, 0.25f);
    float r2 = random().Range(0.0f, 0.5f);
    engine::GameObject* object = scene().Instantiate(config.unitPrefab.name, enemySpawnPoint + engine::Vec3{r1, r2, 0});
    UnitController* unit = object ? object->GetComponent<UnitController>() : nullptr;
    if (!unit) continue;
    unit->currentUnitType = BaseController::UNIT_TYPE::ENEMY;
    unit->InitUnit(battle_);
    battle_.pool->enemyList.emplace_back(unit);
  }
}
