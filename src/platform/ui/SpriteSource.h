#pragma once

#include <string_view>

#include "platform/render/Sprite.h"

namespace engine {

// Where interface images find their pictures by name (the renderer's sprite atlas). An image
// whose name is unknown, or drawn with no source at all, draws as a plain rectangle.
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual const Sprite* Find(std::string_view name) = 0;
};

}  // namespace engine
