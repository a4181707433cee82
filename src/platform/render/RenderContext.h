#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace engine {

// A rectangle on the game's screen in pixels, y up from the bottom edge (the convention of
// screen points and of the interface canvas).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// clang-format off
enum class TextAlign {
  UpperLeft,  UpperCenter,  UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft,  LowerCenter,  LowerRight
};
// clang-format on

struct TextStyle {
  float fontSize = 32;  // pixels
  Color color = Color::White();
  TextAlign align = TextAlign::MiddleCenter;
  bool bold = false;
  // Text whose width exceeds its rectangle wraps onto further lines.
  bool wrap = false;
  // Interprets <color=...>...</color>, <b>...</b> and <size=N>...</size> tags.
  bool richText = true;
  // Screen pixels per unit of a <size=N> tag: the scale the element's own font size was
  // multiplied by, so that a sized run grows and shrinks with the rest of its text.
  float sizeScale = 1;
};

// How much of a sprite is drawn: the whole picture, or a part that grows from one side (fill
// meters and progress bars).
enum class FillOrigin { Left, Right, Bottom, Top };
struct SpriteFill {
  float amount = 1;  // 0..1
  FillOrigin origin = FillOrigin::Left;
};

// What drawing components draw with: screen-space sprites, rectangles and text. The world
// pass gives world drawables the camera's conversion; the interface draws in canvas pixels.
class RenderContext {
 public:
  virtual ~RenderContext() = default;

  // Draws `sprite` stretched over `rect`, turned by `angleDegrees` (counter-clockwise) about
  // the point of `rect` at `pivot` (0..1), tinted by `tint`, mirrored as asked.
  virtual void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angleDegrees = 0,
                          Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false, SpriteFill fill = {}) = 0;
  // Draws `sprite` over `rect` in nine parts: its border insets (Sprite::border, times
  // `borderScale`) keep their size, the edges stretch one way and the middle both ways. A
  // sprite without a border stretches whole.
  virtual void DrawSlicedSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float borderScale = 1) {
    (void)borderScale;
    DrawSprite(sprite, rect, tint);
  }
  virtual void FillRect(const ScreenRect& rect, Color color) = 0;
  virtual void DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style) = 0;
  // Size in pixels that `utf8` takes in `style`, on one line unless it wraps at `maxWidth`.
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0) = 0;
  // Restricts drawing to `rect` until the matching PopClip (scroll views).
  virtual void PushClip(const ScreenRect& rect) = 0;
  virtual void PopClip() = 0;

  Vec2 screenSize() const { return screenSize_; }

 protected:
  Vec2 screenSize_{1920, 1080};
};

}  // namespace engine
