#pragma once

#include "platform/engine/Component.h"

class PoolManager;

// The pooled blood effect's timer: once its time is up it goes back to the pool that made it.
class AutoDestroy final : public engine::Component {
 public:
  PoolManager* pool = nullptr;
  float destroyTime = 1.0f;
  float timer = 0;

  void OnEnable() override { timer = 0; }
  void Update() override;
};

// An explosion that removes itself a few seconds after it was made.
class DestroyVfx final : public engine::Component {
 public:
  static constexpr float kLifetime = 3.0f;
  void Awake() override;
};

namespace engine {
class SpriteRenderer;
}

// The flash of an explosion: the picture swells and fades out at once.
class FlashVfx final : public engine::Component {
 public:
  static constexpr float kSeconds = 0.35f;
  engine::SpriteRenderer* sprite = nullptr;
  void Awake() override;
};
