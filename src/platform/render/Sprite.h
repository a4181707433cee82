#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace engine {

// A pixel rectangle.
struct RectInt {
  int x = 0, y = 0, w = 0, h = 0;
};

// Insets in pixels from a sprite's edges that stay unstretched when it is drawn sliced in
// nine (panels and buttons); all zero for a sprite that only stretches.
struct SpriteBorder {
  int left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A picture of the sprite atlas: where it lies on which atlas page (pixels of the page, rows
// from the top), the point it is placed by (pivot, from its bottom-left in fractions of its
// size; it may lie outside 0..1 when the picture was trimmed of empty margins), and how many
// of its pixels make one world unit when it is drawn in the world.
struct Sprite {
  std::string name;
  int page = -1;
  RectInt pixels;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  SpriteBorder border;

  bool valid() const { return page >= 0; }
  Vec2 size() const { return {static_cast<float>(pixels.w), static_cast<float>(pixels.h)}; }
  Vec2 worldSize() const { return size() / pixelsPerUnit; }
};

}  // namespace engine
