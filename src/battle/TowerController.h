#pragma once

#include <string>

#include "battle/BaseController.h"
#include "battle/BattleContext.h"
#include "platform/engine/Object.h"

class BodyComponent;
class HPBar;

namespace engine {
class AudioSource;
class Collider2D;
class Transform;
}  // namespace engine

// A side's base. It never moves or attacks: it takes damage, shows its health, drops coins on
// every hit when it is the enemy's, and ends the battle when it falls.
class TowerController final : public BaseController {
 public:
  enum class TOWER_TYPE { WARRIOR = 0, ENEMY = 1 };

  static constexpr float kFallSlide = 3.0f;
  static constexpr float kFallSeconds = 2.0f;
  static constexpr float kEnemyBarX = 1.9f;

  HPBar* hpBar = nullptr;
  BodyComponent* bodyComponent = nullptr;
  engine::AudioSource* unitSfx = nullptr;
  TOWER_TYPE currentTowerType = TOWER_TYPE::WARRIOR;
  engine::Collider2D* baseCollider = nullptr;
  std::string deathExplosion;
  engine::Transform* explosionPos = nullptr;
  engine::Transform* viewTrans = nullptr;
  engine::Transform* spawnPoint = nullptr;

  void InitTower(TOWER_TYPE towerType, const BattleContext& battle);
  void Damage(float damage) override;
  void PlayImpactSfx(int sfxIndex) override;

 private:
  void Die();

  BattleContext battle_;
};
