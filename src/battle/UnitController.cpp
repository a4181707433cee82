/*
 * Runs a unit as a state machine stepped from FixedUpdate: free walking looks for a base or a unit
 * to fight, and the attack states repeat blows on a timer. An attack has two halves: FireAttack
 * starts it, and the StartAttack routine lands it later, after checking the situation again.
 * DecissionAttackOrGo is the shared judge, and it may change both currentTarget and currentState
 * as it answers. InitUnit must come first, because everything else reads the battle and the config
 * through it.
 */
#include "battle/UnitController.h"

#include <cmath>

#include "battle/BattleSession.h"
#include "battle/BattleSounds.h"
#include "battle/BodyComponent.h"
#include "battle/HPBar.h"
#include "battle/PoolManager.h"
#include "battle/Projectile.h"
#include "config/GameAssets.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/DataManager.h"

// --- Set-up -------------------------------------------------------------------------------

const DataManager& UnitController::Data() const { return *battle_.data; }

// Copies the config, then scales health and damage by levelStepAttack raised to the side's stage.
// Stage 0 gives a factor of 1; a step of 1.5 at stage 2 gives 2.25. The player's units also take
// the upgrade multipliers. currentUnitType must already be set, as it picks the branch.
void UnitController::LoadConfig() {
  const DataManager& data = Data();
  const UnitConfig& config = *unitConfig;
  if (config.unitType == UnitType::Meele) currentAttackType = ATTACK_TYPE::MELEE;
  if (config.unitType == UnitType::Range) currentAttackType = ATTACK_TYPE::RANGE;
  moveSpeed = config.moveSpeed;
  attackDuration = config.attackDuration;
  damage = config.damage;
  Hp = config.hP;
  if (currentUnitType == UNIT_TYPE::WARRIOR) {
    // The player's unit 0 gets 2.5 percent more health before the other factors: 100 becomes
    // 102.5.
    if (config.unitID == 0) Hp = config.hP * 1.025f;
    float f = std::pow(data.gameConfig().levelStepAttack, static_cast<float>(data.playerStage()));
    Hp = Hp * f * data.unitHealthMulti();
    damage = damage * f * data.unitDamageMulti();
  } else if (currentUnitType == UNIT_TYPE::ENEMY) {
    float f = std::pow(data.gameConfig().levelStepAttack, static_cast<float>(data.enemyStage()));
    Hp = Hp * f;
    damage = damage * f;
  }
  // A ranged unit notices targets exactly as far as it can shoot; a melee unit keeps the tracking
  // distance it already had.
  if (currentAttackType == ATTACK_TYPE::RANGE) trackingDistance = config.attackRange;
}

void UnitController::InitUnit(const BattleContext& battle) {
  battle_ = battle;
  if (!unitConfig) return;
  LoadConfig();
  currentState = UNIT_STATE::WALK_FREE;
  SetWalk(true);
  // Has to follow LoadConfig, which works out the scaled Hp.
  currentHp = Hp;
  if (hpBar) {
    hpBar->Show(false);
    hpBar->numberWhileHitOnly = true;
    hpBar->InitHPView(currentHp);
    hpBar->SetSide(currentUnitType == UNIT_TYPE::WARRIOR);
  }
  const GameConfig& config = Data().gameConfig();
  if (currentUnitType == UNIT_TYPE::ENEMY) {
    // The enemy's direction lives in the sign of moveSpeed, so GoForward serves both sides
    // unchanged. The sign must be turned before moveDirection is derived below.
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
  if (bodyComponent) bodyComponent->InitColor(currentUnitType, Data().stageConfig()[0]);
}

void UnitController::Flip() {
  // Multiplies onto the present rotation, so a second call turns the unit back again.
  transform().SetLocalRotation(engine::Quat::Euler(0, 180, 0) * transform().localRotation());
}

// --- The physics step ---------------------------------------------------------------------

void UnitController::FixedUpdate() {
  if (battle_.battleOver()) {
    Idle();
  } else {
    ProcessState();
  }
}

void UnitController::ProcessState() {
  switch (currentState) {
    case UNIT_STATE::WALK_FREE:
      Walk();
      // The hostile base comes first: a unit at the base keeps at it whatever comes near.
      if (IsTrackBase()) {
        ChangeToAttackBase();
      } else if (IsTrackTarget()) {
        if (currentAttackType == ATTACK_TYPE::RANGE) {
          ChangeToAttack();
        } else {
          // Melee has to close in first. LoadTarget may still return null here, as it weighs only
          // one collider where IsTrackTarget accepts any; MoveToTarget then searches again.
          currentState = UNIT_STATE::WALK_MOVE_TO_TARGET;
          currentTarget = LoadTarget();
        }
      }
      break;
    case UNIT_STATE::WALK_MOVE_TO_TARGET: MoveToTarget(); break;
    case UNIT_STATE::ATTACK: ProcessAttack(); break;
    case UNIT_STATE::ATTACK_BASE: ProcessAttackBase(); break;
    case UNIT_STATE::IDLE:
    case UNIT_STATE::DIE: break;
  }
}

void UnitController::Idle() {
  currentState = UNIT_STATE::IDLE;
  moveDirection = {0, 0};
  Stop();
  SetWalk(false);
}

void UnitController::Walk() {
  if (rigidbody2D) rigidbody2D->SetVelocity(moveDirection);
}

// Restores the direction that attacking set to zero. The body itself only moves once Walk applies
// it in a later WALK_FREE step.
void UnitController::GoForward() {
  currentState = UNIT_STATE::WALK_FREE;
  SetWalk(true);
  moveDirection = {moveSpeed, 0};
}

// --- Finding targets ----------------------------------------------------------------------

bool UnitController::IsTrackBase() {
  const GameConfig& config = Data().gameConfig();
  engine::Collider2D* found =
      engine::Physics2D::Of(scene()).OverlapCircle(transform().position().xy(), trackingDistance, config.baseMask);
  if (!found) return false;
  // Only the first base found counts: the unit's own base, when found first, hides the other.
  const std::string& hostile = currentUnitType == UNIT_TYPE::WARRIOR ? config.baseEnemyTag : config.baseWarriorTag;
  return found->gameObject().CompareTag(hostile);
}

bool UnitController::IsTrackTarget() {
  const engine::Vec3 at = transform().position();
  // Any one hostile within reach answers; the query stops at the first.
  return engine::Physics2D::Of(scene()).AnyOverlap(at.xy(), trackingDistance, targetMask, [&](engine::Collider2D& hit) {
    // The circle can touch the edge of a body whose origin lies farther off, so the origin itself
    // must also be within reach.
    return engine::Distance(hit.transform().position(), at) <= trackingDistance;
  });
}

// Does not check whose base it found: ChangeToAttackBase calls it right after IsTrackBase has
// accepted the same query. The controller sits on the parent of the collider.
BaseController* UnitController::LoadBase() {
  engine::Collider2D* found = engine::Physics2D::Of(scene()).OverlapCircle(
      transform().position().xy(), trackingDistance, Data().gameConfig().baseMask);
  if (!found || !found->transform().parent()) return nullptr;
  BaseController* base = found->transform().parent()->gameObject().GetComponent<BaseController>();
  return base && base->IsFightable() ? base : nullptr;
}

BaseController* UnitController::LoadTarget() {
  engine::Collider2D* first =
      engine::Physics2D::Of(scene()).OverlapCircle(transform().position().xy(), trackingDistance, targetMask);
  if (!first) return nullptr;
  // The first collider the query yields is the candidate; nothing else ranks them.
  BaseController* candidate = first->gameObject().GetComponent<BaseController>();
  if (!candidate || !candidate->IsFightable() || DistanceTo(*candidate) > trackingDistance) return nullptr;
  return candidate;
}

bool UnitController::TargetKept() const {
  const BaseController* target = currentTarget.get();
  return target && target->IsFightable();
}

float UnitController::DistanceTo(const BaseController& other) const {
  return engine::Distance(other.transform().position(), transform().position());
}

// Answers whether a blow should go ahead, keeping the current target while it is fightable and
// searching for another otherwise. False means no target, or a newly found one beyond melee reach.
// It may already have changed currentState, so callers set their own state before asking.
bool UnitController::DecissionAttackOrGo() {
  const bool kept = TargetKept();
  if (!kept) currentTarget = LoadTarget();
  BaseController* target = currentTarget.get();
  if (!target) {
    GoForward();
    return false;
  }
  // Ranged units skip the distance test, so a kept target that has moved beyond tracking distance
  // is still shot at.
  if (currentAttackType == ATTACK_TYPE::RANGE) return true;
  // A base is noticed by its collider, while DistanceTo measures to the controller's origin, so
  // melee reach is not asked of it.
  if (target->currentUnitType == UNIT_TYPE::TOWER_WARRIOR || target->currentUnitType == UNIT_TYPE::TOWER_ENEMY) {
    return true;
  }
  if (DistanceTo(*target) <= attackDistance) return true;
  // A kept target that stepped out of reach is followed, and the attack under way still lands.
  currentState = UNIT_STATE::WALK_MOVE_TO_TARGET;
  return kept;
}

// --- Fighting -----------------------------------------------------------------------------

void UnitController::ChangeToAttack() {
  SetWalk(false);
  currentState = UNIT_STATE::ATTACK;
  moveDirection = {0, 0};
  Stop();
  // Comes last because the decision may replace the ATTACK state and start the unit walking again,
  // which the lines above would undo.
  if (DecissionAttackOrGo()) FireAttack();
}

void UnitController::ChangeToAttackBase() {
  SetWalk(false);
  currentState = UNIT_STATE::ATTACK_BASE;
  moveDirection = {0, 0};
  Stop();
  // May be null; the attack starts all the same, and the routine looks for a target when the blow
  // is due.
  currentTarget = LoadBase();
  FireAttack();
}

void UnitController::MoveToTarget() {
  BaseController* target = currentTarget.get();
  // With the target gone, this step only picks a new one or resumes the walk; movement waits for
  // the next step.
  if (!target) {
    currentTarget = LoadTarget();
    if (!currentTarget) GoForward();
    return;
  }
  if (DistanceTo(*target) < attackDistance) {
    ChangeToAttack();
    return;
  }
  const engine::Vec3 at = transform().position();
  engine::Vec3 direction = (target->transform().position() - at).Normalised();
  // The direction already points at the target, so only the size of the speed counts. An enemy
  // with moveSpeed -2 and a step of 0.02 moves 0.04 towards it; with the sign kept it would back
  // away.
  engine::Vec3 next = at + direction * std::fabs(moveSpeed) * time().deltaTime();
  if (rigidbody2D) rigidbody2D->MovePosition(next.xy());
}

void UnitController::ProcessAttack() {
  Stop();
  attackTimer += time().deltaTime();
  if (attackTimer < attackDuration) return;
  // Starts from zero, dropping any overshoot: with a duration of 0.5 and steps of 0.2, the attack
  // comes on the third step at 0.6, and the extra 0.1 is not carried over.
  attackTimer = 0;
  if (DecissionAttackOrGo()) {
    FireAttack();
  } else {
    currentState = UNIT_STATE::WALK_FREE;
  }
}

void UnitController::ProcessAttackBase() {
  if (!IsTrackBase()) GoForward();  // the rest of the step still runs
  Stop();
  attackTimer += time().deltaTime();
  if (attackTimer < attackDuration) return;
  attackTimer = 0;
  FireAttack();
}

void UnitController::FireAttack() {
  if (animator) animator->SetTrigger("Attack");
  // A new cycle never cancels a hit that is still on its way.
  StartRoutine(StartAttack());
}

// Waits out the wind-up, then decides afresh, since in the meantime the unit may have died, the
// battle ended or the target gone. The blow therefore goes to whoever is currentTarget when it
// lands, not when it began.
engine::Routine UnitController::StartAttack() {
  co_await engine::WaitForSeconds{fireTrigger};
  if (currentState == UNIT_STATE::DIE || battle_.battleOver()) co_return;
  if (DecissionAttackOrGo()) {
    PlayAtkSfx();
    if (currentAttackType == ATTACK_TYPE::RANGE) ThrowProjectile();
    else DamageToTarget();
  } else {
    currentState = UNIT_STATE::WALK_FREE;
  }
}

void UnitController::DamageToTarget() {
  BaseController* target = currentTarget.get();
  if (target && target->Hp > 0) {
    target->Damage(damage);  // a melee hit makes no impact sound
  } else {
    DecissionAttackOrGo();
  }
}

void UnitController::ThrowProjectile() {
  BaseController* target = currentTarget.get();
  if (!target || target->Hp <= 0) {
    DecissionAttackOrGo();
    return;
  }
  const engine::Vec3 from = firePos ? firePos->position() : transform().position();
  // Aims half a unit above the target's origin.
  engine::Vec3 aim = target->transform().position() + offsetThrowHit;
  engine::Vec3 direction = (aim - from).Normalised();
  engine::GameObject* missile = battle_.pool->SpawnEffect(unitConfig->projectilePrefab.name, from);
  if (Projectile* projectile = missile ? missile->GetComponent<Projectile>() : nullptr) {
    // Direction and damage are fixed at the throw, so the missile does not follow a moving target,
    // and its hit does not depend on the thrower still being there. The z part is dropped to keep
    // the flight in the plane.
    projectile->InitProjectile(unitConfig->projectileSpeed, damage, {direction.x, direction.y, 0}, currentUnitType,
                               static_cast<int>(unitConfig->impactSfx), battle_);
  }
}

void UnitController::PlayAtkSfx() {
  if (!unitSfx) return;
  const auto& containers = Data().soundConfig().HitSfxContainers;
  PlayRandomClip(*unitSfx, containers[static_cast<size_t>(unitConfig->attackSfx)].Clips, random(), battle_.soundOn);
}

// The index comes from the thrower's config, but the sound plays from the source of the unit that
// was hit. An index outside the table plays nothing.
void UnitController::PlayImpactSfx(int sfxIndex) {
  if (sfxIndex < 0 || !unitSfx) return;
  const auto& containers = Data().soundConfig().ImpactSfxContainers;
  if (static_cast<size_t>(sfxIndex) >= containers.size()) return;
  PlayRandomClip(*unitSfx, containers[static_cast<size_t>(sfxIndex)].Clips, random(), battle_.soundOn);
}

// --- Taking damage ------------------------------------------------------------------------

void UnitController::Damage(float amount) {
  if (hpBar) hpBar->Show(true);
  const float fraction = LoseHealth(amount);
  if (hpBar) hpBar->SetValueProgress(fraction);
  if (bodyComponent) bodyComponent->Blink(0);
  // An exact comparison, so it relies on LoseHealth leaving precisely 0 when health runs out.
  if (currentHp == 0) Die();
}

void UnitController::Die() {
  // Further hits after death must not pay coins or count the kill twice.
  if (currentState == UNIT_STATE::DIE) return;
  // Set at once, so that an attack routine still waiting finds DIE and ends without landing its
  // blow.
  currentState = UNIT_STATE::DIE;
  DataManager& data = *battle_.data;
  PoolManager& pool = *battle_.pool;
  const engine::Vec3 at = transform().position();
  if (engine::GameObject* blood = pool.GetBloodVfx()) {
    blood->transform().SetPosition(at + engine::Vec3{0, 0.5f, 0});
  }
  if (currentUnitType == UNIT_TYPE::ENEMY) {
    battle_.session->NoteEnemyKilled();
    data.ProgressTask(DailyTaskKind::DefeatEnemies, 1);
    float r1 = random().Range(-2.0f, 2.0f);
    float r2 = random().Range(-2.0f, 2.0f);
    // The reward is looked up by unitID in the enemy's current age, so the order of unitData has
    // to match the IDs.
    int coins = data.EnemyAge().unitData[static_cast<size_t>(unitConfig->unitID)].coinEarn;
    battle_.dropCoin(at + engine::Vec3{r1, r2, 0}, coins);
  }
  pool.Unregister(*this);
  pool.SpawnEffect(data.gameConfig().bloodPlatterPrefab.name, at);
  // Last, after the position has been used and the unit has left its side's list.
  scene().Destroy(gameObject());
}

// --- Small helpers ------------------------------------------------------------------------

void UnitController::SetWalk(bool walking) {
  if (animator) animator->SetBool("Walk", walking);
}

void UnitController::Stop() {
  // Clears only the body's velocity; moveDirection stays, and the next Walk would apply it again.
  if (rigidbody2D) rigidbody2D->SetVelocity({0, 0});
}
