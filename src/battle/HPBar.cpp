/*
 * Shows a health value as two scaled layers and a number, driven by the fraction of full health a
 * caller passes in. InitHPView comes first, because it stores the full value that SetValueProgress
 * multiplies each fraction by. Update only runs the timer that hides a unit's number again.
 */
#include "battle/HPBar.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

void HPBar::InitHPView(float initCurrentHP) {
  currentHP = initCurrentHP;
  currentValue = 1;
  maxHP = initCurrentHP;
  SetValue(1);
  if (hpTxt) {
    hpTxt->SetSortingLayerName("BattleForeground");
    hpTxt->sortingOrder = 10;
    ShowNumber();
    hpTxt->gameObject().SetActive(!numberWhileHitOnly);
  }
  numberTimer_ = 0;
}

void HPBar::SetSide(bool own) {
  if (hpCoreFill) hpCoreFill->color = own ? kOwnColor : kEnemyColor;
}

void HPBar::SetValue(float hpValue) {
  for (engine::Transform* layer : {hpForeValue, hpCoreValue}) {
    if (layer) layer->SetLocalScale({hpValue, 1, 0});
  }
}

void HPBar::SetValueProgress(float nextValue) {
  engine::TweenSystem& tweens = *scene().GetSystem<engine::TweenSystem>();
  if (hpCoreValue) tweens.ScaleX(*hpCoreValue, nextValue, kSlideSeconds).SetEase(engine::Ease::Linear);
  // The fore layer trails the core by its own slide.
  if (hpForeValue) {
    // Both slides take 0.25 s, so the fore layer sets off as the core arrives and settles 0.5 s
    // after the hit.
    tweens.ScaleX(*hpForeValue, nextValue, kSlideSeconds).SetEase(engine::Ease::Linear).SetDelay(kSlideSeconds);
  }
  currentValue = nextValue;
  // Rounded up, so a last sliver of health does not read as 0: a maxHP of 50 at fraction 0.01
  // gives 0.5 and shows 1.
  currentHP = std::ceil(maxHP * nextValue);
  ShowNumber();
  if (numberWhileHitOnly && hpTxt) {
    hpTxt->gameObject().SetActive(true);
    numberTimer_ = kNumberSeconds;
  }
}

void HPBar::Update() {
  // Zero means no number is waiting to be hidden; a base's timer stays there, so its number is
  // left showing.
  if (numberTimer_ <= 0) return;
  numberTimer_ -= time().deltaTime();
  if (numberTimer_ <= 0 && hpTxt) hpTxt->gameObject().SetActive(false);
}

void HPBar::Show(bool visible) {
  if (hpBackgroundValue) hpBackgroundValue->gameObject().SetActive(visible);
}

void HPBar::ShowNumber() {
  if (hpTxt) hpTxt->text = std::to_string(engine::SaturatingCast<long long>(currentHP));
}
