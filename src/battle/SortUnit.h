#pragma once

#include "platform/engine/Component.h"

namespace engine {
class SortingGroup;
class Transform;
}  // namespace engine

// Draws units lower on the screen in front of those higher up, by the height of their shadow.
class SortUnit final : public engine::Component {
 public:
  engine::Transform* shadowTransform = nullptr;
  engine::SortingGroup* sortingGroup = nullptr;

  void Update() override { UpdateSorting(); }
  void UpdateSorting();
  // The order of a shadow at world height `y`.
  static int OrderAt(float y);
};
