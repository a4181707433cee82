#include "battle/TowerController.h"

#include "battle/BattleEvents.h"
#include "battle/BattleSounds.h"
#include "battle/BodyComponent.h"
#include "battle/HPBar.h"
#include "battle/PoolManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Collider2D.h"
#include "progress/DataManager.h"

void TowerController::InitTower(TOWER_TYPE towerType, const BattleContext& battle) {
  battle_ = battle;
  DataManager& data = *battle_.data;
  currentTowerType = towerType;
  currentState = UNIT_STATE::IDLE;
  const bool enemy = towerType == TOWER_TYPE::ENEMY;
  if (enemy) {
    // Mirrored as a whole; the bar is turned back so that it still reads left to right.
    transform().SetLocalScale({-1, 1, 1});
    if (hpBar) {
      engine::Transform& bar = hpBar->transform();
      engine::Vec3 scale = bar.localScale();
      bar.SetLocalScale({-scale.x, scale.y, scale.z});
      engine::Vec3 at = bar.localPosition();
      bar.SetLocalPosition({kEnemyBarX, at.y, at.z});
    }
  }
  // The collider child carries the base's layer, so that it is found and met as the base.
  int layer = scene().layers().NameToLayer(enemy ? "Base_Enemy" : "Base_Warrior");
  gameObject().SetLayer(layer);
  if (baseCollider) {
    baseCollider->gameObject().SetTag(enemy ? data.gameConfig().baseEnemyTag : data.gameConfig().baseWarriorTag);
    baseCollider->gameObject().SetLayer(layer);
  }
  Hp = enemy ? data.EnemyAge().enemyBaseHealth : data.GetBaseHealthValue();
  currentUnitType = enemy ? UNIT_TYPE::TOWER_ENEMY : UNIT_TYPE::TOWER_WARRIOR;
  currentHp = Hp;
  if (hpBar) {
    hpBar->Show(true);  // bases show theirs from the start
    hpBar->InitHPView(currentHp);
    hpBar->SetSide(!enemy);
  }
}

void TowerController::Damage(float damage) {
  battle_.events->baseHit.Invoke();
  if (hpBar) hpBar->Show(true);
  const float fraction = LoseHealth(damage);
  if (hpBar) hpBar->SetValueProgress(fraction);
  if (bodyComponent) bodyComponent->Blink(1);
  if (currentTowerType == TOWER_TYPE::ENEMY) {
    // Every hit drops a coin, the destroying one and hits on the ruin included; the destroying
    // one drops before the base falls, so the battle's end counts it.
    float r1 = random().Range(-0.5f, 0.5f);
    float r2 = random().Range(-0.5f, 0.5f);
    battle_.dropCoin(transform().position() + engine::Vec3{r1, r2, 0}, battle_.data->EnemyAge().earnCoinDamageToTower);
  }
  if (currentHp == 0) Die();
}

void TowerController::PlayImpactSfx(int sfxIndex) {
  if (!unitSfx || sfxIndex < 0) return;
  const auto& containers = battle_.data->soundConfig().ImpactSfxContainers;
  if (static_cast<size_t>(sfxIndex) >= containers.size()) return;
  PlayRandomClip(*unitSfx, containers[static_cast<size_t>(sfxIndex)].Clips, random(), battle_.soundOn);
}

void TowerController::Die() {
  if (currentState == UNIT_STATE::DIE) return;  // a ruin hit again changes nothing
  const bool enemy = currentTowerType == TOWER_TYPE::ENEMY;
  battle_.baseFell(enemy);
  currentState = UNIT_STATE::DIE;
  battle_.events->baseDestroyed.Invoke();
  if (explosionPos) battle_.pool->SpawnEffect(deathExplosion, explosionPos->position());
  if (viewTrans) {
    float x = viewTrans->localPosition().x + (enemy ? kFallSlide : -kFallSlide);
    scene().GetSystem<engine::TweenSystem>()->LocalMoveX(*viewTrans, x, kFallSeconds).SetEase(engine::Ease::Linear);
  }
}
