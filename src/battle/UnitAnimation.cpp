/*
 * Moves a unit's body and weapon by code, from the animator's Walk flag and Attack trigger. Start
 * records the rest position that every bob is measured from.
 */
#include "battle/UnitAnimation.h"

#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void UnitAnimation::Start() {
  if (body) bodyRest_ = body->localPosition();
}

void UnitAnimation::Update() {
  if (!animator) return;
  const float dt = time().deltaTime();
  if (body) {
    if (animator->GetBool("Walk")) {
      walkPhase_ += dt * kStepsPerSecond * 2 * engine::kPi;
      // The absolute value keeps the body from dipping below its rest and gives two bobs per turn
      // of the phase, 4.4 a second at 2.2 turns.
      body->SetLocalPosition(bodyRest_ + engine::Vec3{0, std::fabs(std::sin(walkPhase_)) * kBobHeight, 0});
    } else if (walkPhase_ != 0) {
      walkPhase_ = 0;
      body->SetLocalPosition(bodyRest_);
    }
  }
  // A new attack restarts a swing that is still under way.
  if (animator->ConsumeTrigger("Attack")) swing_ = 0;
  if (weapon && swing_ < 1) {
    // Held at 1 so that the last step lands on the sine of pi, about 0, and the weapon ends at
    // rest; halfway, at 0.5, it stands at the full 55 degrees.
    swing_ = std::min(1.0f, swing_ + dt / kSwingSeconds);
    // Raised quickly, brought down through the strike, back at rest at the end.
    float angle = std::sin(swing_ * engine::kPi) * kSwingDegrees;
    weapon->SetLocalEulerAngles({0, 0, -angle});
  }
}
