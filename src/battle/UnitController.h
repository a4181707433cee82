#pragma once

#include "battle/BaseController.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

struct UnitConfig;

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

// One fighting unit of either side. The side, fixed at spawn by currentUnitType, mirrors
// the walking direction, the physics layer, the layers it hunts and the base it attacks.
class UnitController final : public BaseController {
 public:
  enum class ATTACK_TYPE { MELEE = 0, RANGE = 1 };

  engine::Rigidbody2D* rigidbody2D = nullptr;
  float moveSpeed = 0;
  float damage = 0;
  float attackRange = 0;
  float attackDuration = 0;
  engine::Vec2 moveDirection;
  ATTACK_TYPE currentAttackType = ATTACK_TYPE::MELEE;
  float trackingDistance = 0;
  float attackDistance = 0;
  float fireTrigger = 0;
  engine::Transform* firePos = nullptr;
  engine::LayerMask targetMask;
  engine::Ref<BaseController> currentTarget;
  engine::Vec3 offsetThrowHit;
  const UnitConfig* unitConfig = nullptr;
  float attackTimer = 0;

  // Called once by the spawner after currentUnitType is set.
  void InitUnit();
  void Damage(float damage) override;
  void PlayImpactSfx(int sfxIndex) override;

  // Turns the unit half way round about the vertical axis, to face the other way.
  void Flip();

 private:
  void LoadConfig();
};
