#pragma once

#include "platform/engine/Component.h"

namespace engine {
class RectTransform;
}

// Turns its element about the z axis: a loading spinner. The default speed turns it
// clockwise at 200 degrees per second.
class ImageSpiner : public engine::Component {
 public:
  float speed = -200;  // degrees per second
  engine::RectTransform* rtf = nullptr;

  void Start() override;
  void Update() override;
};
