#include "battle/UnitController.h"

#include <cmath>

#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "progress/DataManager.h"

void UnitController::LoadConfig() {
  const DataManager& data = *GameManager::instance->dataManager;
  const UnitConfig& config = *unitConfig;
  if (config.unitType == UnitType::Meele) currentAttackType = ATTACK_TYPE::MELEE;
  if (config.unitType == UnitType::Range) currentAttackType = ATTACK_TYPE::RANGE;
  moveSpeed = config.moveSpeed;
  attackDuration = config.attackDuration;
  damage = config.damage;
  Hp = config.hP;
  if (currentUnitType == UNIT_TYPE::WARRIOR) {
    if (config.unitID == 0) Hp = config.hP * 1.025f;
    float f = std::pow(data.gameConfig->levelStepAttack, static_cast<float>(data.playerStage));
    Hp = Hp * f * data.unitHealthMulti;
    damage = damage * f * data.unitDamageMulti;
  } else if (currentUnitType == UNIT_TYPE::ENEMY) {
    float f = std::pow(data.gameConfig->levelStepAttack, static_cast<float>(data.enemyStage));
    Hp = Hp * f;
    damage = damage * f;
  }
  if (currentAttackType == ATTACK_TYPE::RANGE) trackingDistance = config.attackRange;
}

void UnitController::InitUnit() {
  LoadConfig();
  currentState = UNIT_STATE::WALK_FREE;
  currentHp = Hp;
  const GameConfig& config = *GameManager::instance->dataManager->gameConfig;
  if (currentUnitType == UNIT_TYPE::ENEMY) {
    moveSpeed = -moveSpeed;
    gameObject().SetLayer(scene().layers().NameToLayer("Enemy"));
    targetMask = config.warriorMask;
    Flip();
  } else {
    gameObject().SetLayer(scene().layers().NameToLayer("Warrior"));
    targetMask = config.enemyMask;
  }
  moveDirection = {moveSpeed, 0};
  offsetThrowHit = {0, 0.5f, 0};
}

void UnitController::Flip() {
  transform().SetLocalRotation(engine::Quat::Euler(0, 180, 0) * transform().localRotation());
}

void UnitController::Damage(float amount) {
  float remaining = currentHp - amount;
  currentHp = remaining > 0 ? remaining : 0;
}

void UnitController::PlayImpactSfx(int) {}
