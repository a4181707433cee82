#pragma once

#include "platform/engine/Component.h"

// The bounce of a tutorial arrow: 100 units towards what it points at and back, for as long
// as the arrow exists. An arrow drawn pointing down, turned to point another way, bounces
// that way. It starts the first time the arrow is shown; hiding and showing it starts no
// second one.
class TutorialAnimation final : public engine::Component {
 public:
  static constexpr float kDrop = 100.0f;
  static constexpr float kHalfPeriod = 0.5f;

  void Awake() override;
};
