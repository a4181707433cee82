/*
 * Moves a missile along a fixed direction and turns trigger contacts into hits. InitProjectile has
 * to run before the first contact, since it supplies the side that tells friend from foe and the
 * battle whose config and pool are used. OnTriggerEnter2D sorts contacts by tag, and Hit deals the
 * damage and destroys the missile.
 */
#include "battle/Projectile.h"

#include "battle/PoolManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "progress/DataManager.h"

using UNIT_TYPE = BaseController::UNIT_TYPE;

void Projectile::InitProjectile(float speed, float hitDamage, engine::Vec3 direction, UNIT_TYPE type, int soundIndex,
                                const BattleContext& battle) {
  battle_ = battle;
  // Schedules the removal up front, so a missile that meets nothing still goes. battle_ must be
  // set by now, as the lifetime is read through it.
  scene().Destroy(gameObject(), battle_.data->gameConfig().projectileLifeTime);
  moveSpeed = speed;
  damage = hitDamage;
  moveDirection = direction;
  projectileType = type;
  impactSoundIndex = soundIndex;
  gameObject().SetLayer(
      scene().layers().NameToLayer(type == UNIT_TYPE::WARRIOR ? "Projectile_Warrior" : "Projectile_Enemy"));
  if (isArrow) {
    // A direction too short to point anywhere leaves the arrow unturned.
    transform().SetUp(direction.Normalised());
  }
}

void Projectile::Update() { transform().Translate(moveDirection * moveSpeed * time().deltaTime()); }

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& touched = other.gameObject();
  // Each test stands on its own, as the tags are exclusive.
  if (touched.CompareTag("Unit")) {
    BaseController* target = touched.GetComponent<BaseController>();
    bool hostile = target && ((projectileType == UNIT_TYPE::ENEMY && target->currentUnitType == UNIT_TYPE::WARRIOR) ||
                              (projectileType == UNIT_TYPE::WARRIOR && target->currentUnitType == UNIT_TYPE::ENEMY));
    if (hostile) Hit(*target);
  }
  // A base carries the tag on its collider child and the controller on the parent, so a collider
  // without a parent is passed over.
  if (touched.CompareTag("Base_Enemy") && touched.transform().parent()) {
    BaseController* target = touched.transform().parent()->gameObject().GetComponent<BaseController>();
    if (target && projectileType == UNIT_TYPE::WARRIOR && target->currentUnitType == UNIT_TYPE::TOWER_ENEMY) {
      Hit(*target);
    }
  }
  if (touched.CompareTag("Base_Warrior") && touched.transform().parent()) {
    BaseController* target = touched.transform().parent()->gameObject().GetComponent<BaseController>();
    if (target && projectileType == UNIT_TYPE::ENEMY && target->currentUnitType == UNIT_TYPE::TOWER_WARRIOR) {
      Hit(*target);
    }
  }
  if (touched.CompareTag("BoundMap")) scene().Destroy(gameObject());
}

void Projectile::Hit(BaseController& target) {
  if (!IsAlive()) return;  // one hit per missile, even when two bodies touch it in one step
  target.PlayImpactSfx(impactSoundIndex);
  target.Damage(damage);
  if (genExplosion) {
    // Placed where the missile is, not at the target's origin.
    battle_.pool->SpawnEffect(battle_.data->gameConfig().cannonExplosionPrefab.name, transform().position());
  }
  scene().Destroy(gameObject());
}
