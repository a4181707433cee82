#pragma once

#include "platform/engine/Component.h"

namespace engine {
class SpriteRenderer;
}

// The stain left where a unit died: it stays a second, fades out in half a second and goes.
class BloodSplatter final : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 1.0f;
  static constexpr float kFadeSeconds = 0.5f;

  engine::SpriteRenderer* bloodSprite = nullptr;

  void Awake() override;
};
