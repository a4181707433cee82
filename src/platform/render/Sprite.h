#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace engine {

// A pixel rectangle.
struct RectInt {
  int x = 0, y = 0, w = 0, h = 0;
};

// A picture of the sprite atlas: where it lies on which atlas page, its size in pixels, the
// point it is placed by (pivot, 0..1 from its bottom-left), and how many of its pixels make
// one world unit when it is drawn in the world.
struct Sprite {
  std::string name;
  int page = -1;
  RectInt pixels;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  bool valid() const { return page >= 0; }
  Vec2 size() const { return {static_cast<float>(pixels.w), static_cast<float>(pixels.h)}; }
  Vec2 worldSize() const { return size() / pixelsPerUnit; }
};

}  // namespace engine
