#include "ui/common/TutorialAnimation.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

void TutorialAnimation::Awake() {
  scene().GetSystem<engine::TweenSystem>()
      ->LocalMoveY(transform(), transform().localPosition().y - kDrop, kHalfPeriod)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
