/*
 * Fades a blood stain through a delayed tween whose completion destroys the object.
 */
#include "battle/BloodSplatter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/render/SpriteRenderer.h"

void BloodSplatter::Awake() {
  // With no sprite to fade there is no tween to end the object, so it is destroyed on a timer of
  // the same length, 1.0 + 0.5 = 1.5 seconds.
  if (!bloodSprite) {
    scene().Destroy(gameObject(), kHoldSeconds + kFadeSeconds);
    return;
  }
  engine::SpriteRenderer& sprite = *bloodSprite;
  scene()
      .GetSystem<engine::TweenSystem>()
      ->To(
          sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; }, 0.0f, kFadeSeconds)
      .SetEase(engine::Ease::Linear)
      .SetDelay(kHoldSeconds)
      .OnComplete([this] { scene().Destroy(gameObject()); });
}
