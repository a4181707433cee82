#include "battle/Effects.h"

#include "battle/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/render/SpriteRenderer.h"

void AutoDestroy::Update() {
  timer += time().deltaTime();
  if (timer < destroyTime) return;
  // Parking the effect deactivates it, which ends its updates until it is taken again; one
  // made outside a pool just goes.
  if (pool) pool->RemoveBloodVfx(gameObject());
  else scene().Destroy(gameObject());
}

void DestroyVfx::Awake() { scene().Destroy(gameObject(), kLifetime); }

void FlashVfx::Awake() {
  auto& tweens = *scene().GetSystem<engine::TweenSystem>();
  tweens.Scale(transform(), transform().localScale().x * 1.6f, kSeconds);
  if (!sprite) return;
  engine::SpriteRenderer& s = *sprite;
  tweens.To(
      s, [&s] { return s.color.a; }, [&s](float a) { s.color.a = a; }, 0.0f, kSeconds);
}
