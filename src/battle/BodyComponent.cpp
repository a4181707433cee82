/*
 * Blinks sprites by tweening their colour and tints them by side. A blink ends by putting back the
 * colour it found, so a tint InitColor gives a sprite during its blink is lost. The isBlinking
 * flags, indexed like spriteArr, keep blinks of one sprite from overlapping.
 */
#include "battle/BodyComponent.h"

#include "config/GameAssets.h"
#include "config/StageConfig.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/render/SpriteRenderer.h"

void BodyComponent::Blink(int blinkType) {
  // The sprite list can change after Awake, and flags of a shorter length would be indexed out of
  // range.
  if (isBlinking.size() != spriteArr.size()) isBlinking.assign(spriteArr.size(), false);
  for (size_t i = 0; i < spriteArr.size(); ++i) {
    if (spriteArr[i]) BlinkSpr(*spriteArr[i], static_cast<int>(i), blinkType);
  }
}

void BodyComponent::BlinkSpr(engine::SpriteRenderer& bodySpr, int spriteIndex, int typeBlink) {
  const size_t i = static_cast<size_t>(spriteIndex);
  if (isBlinking[i]) return;  // a running blink is not restarted
  isBlinking[i] = true;
  // Read only while no blink of this sprite runs, so it is never a half-blended colour.
  const engine::Color remembered = bodySpr.color;
  const engine::Color target = typeBlink == 0 ? remembered.WithAlpha(0.5f) : engine::Color::Red();
  scene()
      .GetSystem<engine::TweenSystem>()
      ->To(
          bodySpr, [&bodySpr] { return bodySpr.color; }, [&bodySpr](engine::Color c) { bodySpr.color = c; }, target,
          kBlinkSeconds)
      .SetLoops(kBlinkLoops, engine::LoopType::Yoyo)
      .OnComplete([this, &bodySpr, remembered, i] {
        // Full alpha is forced, so a sprite found at 0.4 ends at 1.
        bodySpr.color = remembered.WithAlpha(1);
        isBlinking[i] = false;
      });
}

void BodyComponent::InitColor(BaseController::UNIT_TYPE type, const StageConfig& firstAge) {
  if (type == BaseController::UNIT_TYPE::ENEMY) {
    if (bodyPart) bodyPart->color = firstAge.EnemyUnitColor;
    if (weapon) weapon->color = firstAge.EnemyWeaponColor;
  } else if (type == BaseController::UNIT_TYPE::WARRIOR) {
    if (bodyPart) bodyPart->color = firstAge.PlayerUnitColor;
  }
}
