#pragma once

#include "platform/engine/Component.h"

// The bounce of a tutorial arrow: down 100 units and back, for as long as the arrow exists.
// It starts the first time the arrow is shown; hiding and showing it starts no second one.
class TutorialAnimation final : public engine::Component {
 public:
  static constexpr float kDrop = 100.0f;
  static constexpr float kHalfPeriod = 0.5f;

  void Awake() override;
};
