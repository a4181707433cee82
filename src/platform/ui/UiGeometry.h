#pragma once

#include "platform/engine/Math.h"
#include "platform/render/RenderContext.h"

namespace engine {

class Transform;

// A rectangle in an element's own space: x and y are its bottom-left corner relative to the
// element's pivot, as RectTransform::rect() gives it.
struct Rect2D {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect2D&) const = default;
};

// Where an element lies on the screen: its rectangle placed by its world transform, reduced
// to what a 2D drawing call takes (the pivot's screen point, a z rotation, a scale and a
// mirror). Skew from non-uniform scale under a rotated parent is not represented.
struct UiGeometry {
  Vec2 origin;       // screen point of the pivot
  float angle = 0;   // degrees, counter-clockwise
  Vec2 scale{1, 1};  // never negative; a mirror is `mirrored`
  bool mirrored = false;
  Rect2D local;

  static UiGeometry Of(const Transform& transform, const Rect2D& local);

  // The rectangle to draw before rotation, and the point of it (0..1) the rotation turns about.
  ScreenRect drawRect() const;
  Vec2 drawPivot() const;
  bool rotated() const { return angle != 0; }
  // Screen-axis bounds of the four corners.
  ScreenRect bounds() const;
  // Screen point of a point of the local rectangle's space.
  Vec2 ToScreen(Vec2 local) const;
  bool Contains(Vec2 screenPoint) const;
};

// The overlap of two screen rectangles (zero-sized when they do not meet).
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b);
// Whether two screen rectangles share some area (touching edges do not count).
bool Overlaps(const ScreenRect& a, const ScreenRect& b);

}  // namespace engine
