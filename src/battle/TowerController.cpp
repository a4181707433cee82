#include "battle/TowerController.h"

#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "progress/DataManager.h"

void TowerController::InitTower(TOWER_TYPE towerType) {
  DataManager& data = *GameManager::instance->dataManager;
  currentTowerType = towerType;
  currentState = UNIT_STATE::IDLE;
  const engine::LayerTable& layers = scene().layers();
  if (towerType == TOWER_TYPE::ENEMY) {
    transform().SetLocalScale({-1, 1, 1});
    if (hpBarTransform) {
      engine::Vec3 scale = hpBarTransform->localScale();
      hpBarTransform->SetLocalScale({-scale.x, scale.y, scale.z});
      engine::Vec3 at = hpBarTransform->localPosition();
      hpBarTransform->SetLocalPosition({1.9f, at.y, at.z});
    }
    if (baseCollider) baseCollider->gameObject().SetTag(data.gameConfig->baseEnemyTag);
    gameObject().SetLayer(layers.NameToLayer("Base_Enemy"));
    Hp = data.EnemyAge().enemyBaseHealth;
    currentUnitType = UNIT_TYPE::TOWER_ENEMY;
  } else {
    if (baseCollider) baseCollider->gameObject().SetTag(data.gameConfig->baseWarriorTag);
    gameObject().SetLayer(layers.NameToLayer("Base_Warrior"));
    Hp = data.GetBaseHealthValue();
    currentUnitType = UNIT_TYPE::TOWER_WARRIOR;
  }
  currentHp = Hp;
}

void TowerController::Damage(float damage) {
  float remaining = currentHp - damage;
  currentHp = remaining > 0 ? remaining : 0;
  if (currentHp == 0) Die();
}

void TowerController::PlayImpactSfx(int) {}

void TowerController::Die() {
  if (currentState == UNIT_STATE::DIE) return;  // a ruin hit again changes nothing
  GameManager& game = *GameManager::instance;
  if (currentTowerType == TOWER_TYPE::ENEMY) game.Win();
  else game.Lose();
  currentState = UNIT_STATE::DIE;
}
