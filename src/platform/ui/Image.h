#pragma once

#include <array>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A sprite (by name) or a plain rectangle in the element's rectangle.
// - Simple: the sprite stretched over the rectangle, or fitted inside it keeping its aspect.
// - Sliced: nine-slice scaling with `sliceBorder` (sprite pixels; shown at canvas pixels);
//   the corners keep their size, the edges and the centre stretch.
// - Filled: only `fillAmount` of it, growing from `fillOrigin` (meters and progress bars).
class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SliceBorder&) const = default;
  };

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }
  SliceBorder sliceBorder() const { return border_; }
  void SetSliceBorder(SliceBorder border) { border_ = border; }

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  FillMethod fillMethod() const;
  // Switches the fill direction; the origin becomes the method's first side (left or bottom)
  // unless it already belongs to the method.
  void SetFillMethod(FillMethod method);

  void Draw(RenderContext& context, const UiDrawState& state) override;

 private:
  void DrawSliced(RenderContext& context, const UiDrawState& state, const Sprite& sprite, Color tint);
  const std::array<Sprite, 9>& SlicesOf(const Sprite& sprite);

  std::string sprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  SliceBorder border_;
  float fillAmount_ = 1;
  FillOrigin fillOrigin_ = FillOrigin::Left;

  // The nine parts of the last sliced sprite, rebuilt when the sprite or the border changes.
  std::array<Sprite, 9> slices_;
  const Sprite* slicedFrom_ = nullptr;
  RectInt slicedPixels_;
  int slicedPage_ = -1;
  SliceBorder slicedBorder_;
};

}  // namespace engine
