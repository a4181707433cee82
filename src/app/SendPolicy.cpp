/*
 * Chooses a unit slot by comparing food prices, with price standing for strength. One pass finds
 * the dearest unlocked slot and the dearest one the food covers; if they differ, the position of
 * the enemies decides between sending and waiting.
 */
#include "app/SendPolicy.h"

#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "battle/PoolManager.h"
#include "battle/TowerController.h"
#include "battle/UnitController.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "progress/DataManager.h"

namespace app {
namespace {

// An enemy in the player's half of the lane, between the two strongholds.
bool UnderThreat(const PoolManager& pool) {
  if (pool.towerList.size() < 2 || !pool.towerList[0] || !pool.towerList[1]) return false;
  const float own = pool.towerList[0]->transform().position().x;
  // With the bases at x = -10 and 10 the middle is 0: an enemy at -1 is a threat, one at exactly 0
  // is not.
  const float middle = (own + pool.towerList[1]->transform().position().x) / 2;
  for (const auto& enemy : pool.enemyList) {
    if (enemy && enemy->transform().position().x < middle) return true;
  }
  return false;
}

}  // namespace

int UnitToSend(const GameManager& game) {
  const DataManager& data = *game.dataManager;
  const auto& slots = data.PlayerAge().unitData;
  int strongest = -1;
  int affordable = -1;
  for (size_t slot = 0; slot < slots.size() && slot < data.unlockUnit().size(); ++slot) {
    if (data.unlockUnit()[slot] != 1) continue;
    const int price = slots[slot].foodGenerator;
    if (strongest < 0 || price > slots[static_cast<size_t>(strongest)].foodGenerator) {
      strongest = static_cast<int>(slot);
    }
    if (game.session->food() >= price &&
        (affordable < 0 || price > slots[static_cast<size_t>(affordable)].foodGenerator)) {
      affordable = static_cast<int>(slot);
    }
  }
  // With unlocked prices 3, 5 and 9 and food 6, slot 2 is strongest and slot 1 affordable, so it
  // waits unless threatened. With nothing unlocked both are -1, which also means wait.
  if (affordable == strongest) return affordable;
  return UnderThreat(*game.poolManager) ? affordable : -1;
}

}  // namespace app
