/*
 * Starts tweens on interface elements by giving TweenSystem::To the element, a getter, a setter, a
 * target value and a duration. The lambdas hold the element by reference, so they may run only
 * while it exists; passing the element as the first argument is what ties the tween to its
 * lifetime.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace engine {

Tween FadeGroup(TweenSystem& tweens, CanvasGroup& group, float alpha, float duration) {
  return tweens.To(
      group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration);
}

Tween FadeGraphic(TweenSystem& tweens, Graphic& graphic, float alpha, float duration) {
  return tweens.To(
      graphic, [&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, alpha, duration);
}

Tween TintGraphic(TweenSystem& tweens, Graphic& graphic, Color color, float duration) {
  return tweens.To(
      graphic, [&graphic] { return graphic.color(); }, [&graphic](Color c) { graphic.SetColor(c); }, color, duration);
}

Tween FillImage(TweenSystem& tweens, Image& image, float amount, float duration) {
  return tweens.To(
      image, [&image] { return image.fillAmount(); }, [&image](float f) { image.SetFillAmount(f); }, amount, duration);
}

}  // namespace engine
