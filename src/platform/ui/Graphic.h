#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

class RectTransform;
class SpriteSource;

// What the drawing pass hands each graphic: where it lies, the combined alpha of the canvas
// groups above it, the sprite source, and the clip rectangle in force (if any).
struct UiDrawState {
  UiGeometry geometry;
  float alpha = 1;
  SpriteSource* sprites = nullptr;
  bool clipped = false;
  ScreenRect clip;
};

// Base of everything that draws on a canvas. `color` is the element's own colour; the
// renderer colour and alpha are multipliers that the toolkit's transitions set (a
// Selectable's tint, a Toggle's check mark), so game code and tweens own `color` alone.
// A raycast target is what pointers hit.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  Color rendererColor() const { return rendererColor_; }
  void SetRendererColor(Color color) { rendererColor_ = color; }
  float rendererAlpha() const { return rendererAlpha_; }
  void SetRendererAlpha(float alpha) { rendererAlpha_ = alpha; }

  RectTransform& rectTransform() const;
  // Gives the object a RectTransform when it has none.
  void Awake() override;

  // The colour drawn: own colour times the transition multipliers times the groups' alpha.
  Color DrawColor(float groupAlpha) const;
  virtual void Draw(RenderContext& context, const UiDrawState& state) = 0;

 private:
  Color color_ = Color::White();
  Color rendererColor_ = Color::White();
  float rendererAlpha_ = 1;
  bool raycastTarget_ = true;
};

}  // namespace engine
