#pragma once

#include "platform/engine/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

// Tweens of interface values, on the scene's tween system; each dies with its element.
Tween FadeGroup(TweenSystem& tweens, CanvasGroup& group, float alpha, float duration);
Tween FadeGraphic(TweenSystem& tweens, Graphic& graphic, float alpha, float duration);
Tween TintGraphic(TweenSystem& tweens, Graphic& graphic, Color color, float duration);
Tween FillImage(TweenSystem& tweens, Image& image, float amount, float duration);

}  // namespace engine
