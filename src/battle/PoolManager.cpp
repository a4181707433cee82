#include "battle/PoolManager.h"

#include "battle/TowerController.h"
#include "battle/UnitController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

void PoolManager::InitPool() {
  warriorList.clear();
  enemyList.clear();
  towerList.clear();
}

void PoolManager::ClearScene() {
  auto destroyAll = [this](auto& list) {
    for (auto& ref : list) {
      if (auto* item = ref.get()) scene().Destroy(item->gameObject());
    }
    list.clear();
  };
  destroyAll(warriorList);
  destroyAll(enemyList);
  destroyAll(towerList);
  if (engine::GameObject* map = mapObj.get()) scene().Destroy(*map);
  mapObj.reset();
}
