#include "battle/WaveManager.h"

void WaveManager::InitWave() {
  endAllWaves = false;
  startWaves = true;
  currentWaveIndex = 0;
  currentWaveNode = 0;
  waveTimer = 0;
  remainSpawnTimer = waveConfig[0].waves[0].spawnTime;
}
