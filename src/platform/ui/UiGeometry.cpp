/*
 * Reduces a world transform to a pivot point, a rotation, a scale and a mirror flag, and places
 * rectangles and points with them. Of builds the value, drawRect and drawPivot describe the
 * rectangle before its rotation, ToScreen maps local points out, and Contains undoes the steps of
 * ToScreen in reverse order.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

UiGeometry UiGeometry::Of(const Transform& transform, const Rect2D& local) {
  const Mat4& m = transform.LocalToWorld();
  const Vec2 ax{m.m[0], m.m[1]};
  const Vec2 ay{m.m[4], m.m[5]};
  UiGeometry g;
  g.local = local;
  g.origin = {m.m[12], m.m[13]};
  // The cross product of the axes is negative when the frame is flipped: x axis (-2, 0) and y axis
  // (0, 1) give -2, so the result is mirrored with angle 0 and scale (2, 1).
  g.mirrored = ax.x * ay.y - ax.y * ay.x < 0;
  // A mirrored frame is drawn as a horizontal flip of the frame whose x axis is -ax.
  const Vec2 xAxis = g.mirrored ? -ax : ax;
  g.scale = {ax.Length(), ay.Length()};
  g.angle = std::atan2(xAxis.y, xAxis.x) * kRadToDeg;
  return g;
}

ScreenRect UiGeometry::drawRect() const {
  // Mirroring turns the rectangle about the pivot: x from -25 to 75 becomes -75 to 25.
  const float left = mirrored ? -(local.x + local.width) : local.x;
  return {origin.x + left * scale.x, origin.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
}

Vec2 UiGeometry::drawPivot() const {
  // An x of -25 in a width of 100 puts the pivot at 0.25, or 0.75 when mirrored. An empty side has
  // no such fraction, so its middle is used.
  Vec2 pivot{local.width != 0 ? -local.x / local.width : 0.5f, local.height != 0 ? -local.y / local.height : 0.5f};
  if (mirrored) pivot.x = 1 - pivot.x;
  return pivot;
}

Vec2 UiGeometry::ToScreen(Vec2 p) const {
  Vec2 v{(mirrored ? -p.x : p.x) * scale.x, p.y * scale.y};
  if (angle != 0) {
    const float r = angle * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    v = {v.x * c - v.y * s, v.x * s + v.y * c};
  }
  return origin + v;
}

ScreenRect UiGeometry::bounds() const {
  if (angle == 0) return drawRect();
  const Vec2 corners[4] = {ToScreen(local.min()), ToScreen({local.x + local.width, local.y}), ToScreen(local.max()),
                           ToScreen({local.x, local.y + local.height})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiGeometry::Contains(Vec2 p) const {
  // A zero scale leaves no area to hit, and the divisions below need both scales to be non-zero.
  if (scale.x == 0 || scale.y == 0) return false;
  Vec2 v = p - origin;
  if (angle != 0) {
    const float r = -angle * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    v = {v.x * c - v.y * s, v.x * s + v.y * c};
  }
  Vec2 local2{v.x / scale.x, v.y / scale.y};
  if (mirrored) local2.x = -local2.x;
  return local.Contains(local2);
}

ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace engine
