#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// Brings a unit's picture to life from its animator: a bob of the body while "Walk" holds,
// and a swing of the weapon on every "Attack".
class UnitAnimation final : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  engine::Transform* body = nullptr;    // bobs
  engine::Transform* weapon = nullptr;  // swings

  static constexpr float kStepsPerSecond = 2.2f;
  static constexpr float kBobHeight = 0.05f;
  static constexpr float kSwingDegrees = 55.0f;
  static constexpr float kSwingSeconds = 0.3f;

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 bodyRest_;
  float walkPhase_ = 0;
  float swing_ = 1;  // 0..1 through the current swing; 1 when at rest
};
