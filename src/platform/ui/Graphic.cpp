/*
 * Gives graphics their RectTransform and works out the colour they draw with.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const { return RectTransform::Require(gameObject()); }

void Graphic::Awake() { RectTransform::Require(gameObject()); }

Color Graphic::DrawColor(float groupAlpha) const {
  // Alphas multiply: own 0.8, renderer 1 and 0.5, group 0.5 draw at 0.2.
  return {color_.r * rendererColor_.r, color_.g * rendererColor_.g, color_.b * rendererColor_.b,
          color_.a * rendererColor_.a * rendererAlpha_ * groupAlpha};
}

}  // namespace engine
