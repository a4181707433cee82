#pragma once

#include "battle/BaseController.h"
#include "battle/BattleContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A missile: flies straight at a fixed speed and hits the first hostile body it touches.
// It passes through its own side, vanishes at the map's boundary and removes itself after
// the game's missile lifetime if it hits nothing.
class Projectile final : public engine::Component {
 public:
  float moveSpeed = 0;
  float damage = 0;
  engine::Vec3 moveDirection;
  BaseController::UNIT_TYPE projectileType = BaseController::UNIT_TYPE::WARRIOR;
  int impactSoundIndex = 0;
  bool isArrow = false;       // turns to face its flight
  bool genExplosion = false;  // a hit also makes the cannon explosion

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Sets the missile off in the battle that threw it; its lifetime starts now.
  void InitProjectile(float moveSpeed, float damage, engine::Vec3 moveDirection, BaseController::UNIT_TYPE type,
                      int soundIndex, const BattleContext& battle);

 private:
  void Hit(BaseController& target);

  BattleContext battle_;
};
