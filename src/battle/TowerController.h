#pragma once

#include <string>

#include "battle/BaseController.h"
#include "platform/engine/Object.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

// A side's base. It never moves or attacks: it takes damage, shows its health, and ends the
// battle when it falls.
class TowerController final : public BaseController {
 public:
  enum class TOWER_TYPE { WARRIOR = 0, ENEMY = 1 };

  TOWER_TYPE currentTowerType = TOWER_TYPE::WARRIOR;
  engine::Collider2D* baseCollider = nullptr;
  std::string deathExplosion;
  engine::Transform* explosionPos = nullptr;
  engine::Transform* viewTrans = nullptr;
  engine::Transform* spawnPoint = nullptr;
  // The health bar's object, mirrored back for the enemy's base so that it reads left to right.
  engine::Transform* hpBarTransform = nullptr;

  void InitTower(TOWER_TYPE towerType);
  void Damage(float damage) override;
  void PlayImpactSfx(int sfxIndex) override;

 private:
  void Die();
};
