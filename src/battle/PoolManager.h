#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class TowerController;
class UnitController;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Bookkeeping of the battlefield: a reusable pool of blood effects (one is needed at every
// death, so they are the one pooled object), the live units and bases of the current battle
// and the map on screen, so that leaving a battle can remove everything at once.
class PoolManager final : public engine::Component {
 public:
  engine::Transform* poolParent = nullptr;
  int initAmount = 0;
  // A battle neither side can win would otherwise pile up units without end.
  int maxUnitsPerSide = 50;
  std::vector<engine::Ref<engine::GameObject>> bloodVfxPools;  // the idle effects
  std::string bloodVfxPrefab;
  std::vector<engine::Ref<UnitController>> warriorList;
  std::vector<engine::Ref<UnitController>> enemyList;
  std::vector<engine::Ref<TowerController>> towerList;
  engine::Ref<engine::GameObject> mapObj;
  // Missiles, explosions and splatters of the current battle that remove themselves in time;
  // leaving the battle removes them at once, so that none lingers on the home screen.
  std::vector<engine::Ref<engine::GameObject>> effectList;

  void Start() override { InitPool(); }

  void InitPool();
  // An effect to place, from the idle ones or newly made; the pool grows to the most ever
  // alive at once and never shrinks.
  engine::GameObject* GetBloodVfx();
  // Parks an effect whose time is up; the oldest returned is reused first.
  void RemoveBloodVfx(engine::GameObject& bloodVfx);
  // How many more units the side of the player (`warriors`) or of the enemy may field now.
  int RoomFor(bool warriors) const;
  // Takes a dead unit off its side's list.
  void Unregister(const UnitController& unit);
  // Makes a missile or an effect of the battle from its template, kept for ClearScene.
  engine::GameObject* SpawnEffect(const std::string& prefab, const engine::Vec3& at);
  // Destroys every unit, both bases, the battle's missiles and effects, and the map.
  void ClearScene();

 private:
  // A new blood effect that knows to come back here.
  engine::GameObject* MakeBloodVfx();
  void Park(engine::GameObject& effect);
};
