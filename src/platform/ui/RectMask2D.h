#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Clips the drawing of this element's subtree to its rectangle (the screen-axis bounds of it
// when rotated), and keeps pointers outside that rectangle from reaching the subtree. Scroll
// views put one on their viewport.
class RectMask2D final : public Component {
 public:
  void Awake() override { RectTransform::Require(gameObject()); }
};

}  // namespace engine
