#pragma once

#include "platform/engine/Component.h"

namespace engine {
class Transform;
}

// Turns its node about the z axis: a loading spinner. The default speed turns it clockwise
// at 200 degrees per second.
class ImageSpiner : public engine::Component {
 public:
  float speed = -200;  // degrees per second
  engine::Transform* rtf = nullptr;

  void Start() override;
  void Update() override;
};
