#pragma once

#include "battle/BaseController.h"
#include "battle/BattleContext.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

struct UnitConfig;
class BodyComponent;
class HPBar;

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

// One fighting unit of either side. The side, fixed at spawn by currentUnitType, mirrors
// the walking direction, the physics layer, the layers it hunts and the base it attacks.
// It walks its lane, notices hostile units and the hostile base within its tracking radius,
// closes in (melee) or shoots from where it stands (ranged), and hits on a fixed cadence;
// every decision is taken in the physics step, each hit lands fireTrigger seconds after its
// attack starts.
class UnitController final : public BaseController {
 public:
  enum class ATTACK_TYPE { MELEE = 0, RANGE = 1 };

  engine::Rigidbody2D* rigidbody2D = nullptr;
  engine::Animator* animator = nullptr;
  float moveSpeed = 0;
  float damage = 0;
  float attackRange = 0;  // authored on the template; the configured range is what counts
  float attackDuration = 0;
  engine::Vec2 moveDirection;
  ATTACK_TYPE currentAttackType = ATTACK_TYPE::MELEE;
  float trackingDistance = 0;
  float attackDistance = 0;
  float fireTrigger = 0;
  engine::Transform* firePos = nullptr;
  engine::LayerMask targetMask;
  engine::Ref<BaseController> currentTarget;
  HPBar* hpBar = nullptr;
  BodyComponent* bodyComponent = nullptr;
  engine::Vec3 offsetThrowHit;
  const UnitConfig* unitConfig = nullptr;
  engine::AudioSource* unitSfx = nullptr;
  float attackTimer = 0;

  // Called once by the spawner after currentUnitType is set, with the battle it fights in.
  void InitUnit(const BattleContext& battle);
  void FixedUpdate() override;
  void Damage(float damage) override;
  void PlayImpactSfx(int sfxIndex) override;

  // Turns the unit half way round about the vertical axis, to face the other way.
  void Flip();

 private:
  void LoadConfig();
  void ProcessState();
  void Idle();
  void Walk();
  void GoForward();
  bool IsTrackBase();
  bool IsTrackTarget();
  BaseController* LoadBase();
  BaseController* LoadTarget();
  bool DecissionAttackOrGo();
  void ChangeToAttack();
  void ChangeToAttackBase();
  void MoveToTarget();
  void ProcessAttack();
  void ProcessAttackBase();
  engine::Routine StartAttack();
  void DamageToTarget();
  void ThrowProjectile();
  void PlayAtkSfx();
  void Die();

  void SetWalk(bool walking);
  void FireAttack();
  void Stop();
  bool TargetKept() const;
  float DistanceTo(const BaseController& other) const;
  const DataManager& Data() const;

  BattleContext battle_;
};
