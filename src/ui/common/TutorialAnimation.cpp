/*
 * Starts one endless back-and-forth move of the arrow.
 */
#include "ui/common/TutorialAnimation.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

void TutorialAnimation::Awake() {
  engine::Transform& arrow = transform();
  // Turned half a circle about z, down (0, -1, 0) becomes up (0, 1, 0).
  const engine::Vec3 pointing = arrow.localRotation() * engine::Vec3{0, -1, 0};
  scene()
      .GetSystem<engine::TweenSystem>()
      ->LocalMove(arrow, arrow.localPosition() + pointing * kDrop, kHalfPeriod)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
