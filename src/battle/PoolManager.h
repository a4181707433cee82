#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class TowerController;
class UnitController;

namespace engine {
class GameObject;
}

// Bookkeeping of the battlefield: the live units and bases of the current battle and the
// map on screen, so that leaving a battle can remove everything at once.
class PoolManager final : public engine::Component {
 public:
  std::vector<engine::Ref<UnitController>> warriorList;
  std::vector<engine::Ref<UnitController>> enemyList;
  std::vector<engine::Ref<TowerController>> towerList;
  engine::Ref<engine::GameObject> mapObj;

  void Start() override { InitPool(); }

  void InitPool();
  // Destroys every unit, both bases and the map.
  void ClearScene();
};
