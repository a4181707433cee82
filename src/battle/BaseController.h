#pragma once

#include "platform/engine/Component.h"

// What units and bases share: health, side and state, and the two operations through which
// missiles and melee hits reach them.
class BaseController : public engine::Component {
 public:
  enum class UNIT_TYPE { WARRIOR = 0, ENEMY = 1, TOWER_WARRIOR = 2, TOWER_ENEMY = 3 };
  enum class UNIT_STATE { IDLE = 0, WALK_FREE = 1, WALK_MOVE_TO_TARGET = 2, ATTACK = 3, ATTACK_BASE = 4, DIE = 5 };

  float Hp = 0;
  float currentHp = 0;
  UNIT_TYPE currentUnitType = UNIT_TYPE::WARRIOR;
  UNIT_STATE currentState = UNIT_STATE::IDLE;

  virtual void Damage(float damage) = 0;
  virtual void PlayImpactSfx(int sfxIndex) = 0;

  // Alive enough to be fought: health left and not dying.
  bool IsFightable() const { return Hp > 0 && currentState != UNIT_STATE::DIE; }

 protected:
  // Takes `damage` off the health, which stops at 0; the fraction of health left.
  float LoseHealth(float damage) {
    float remaining = currentHp - damage;
    if (remaining <= 0) {
      currentHp = 0;
      return 0;
    }
    currentHp = remaining;
    return remaining / Hp;
  }
};
