#include "battle/SortUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"

int SortUnit::OrderAt(float y) {
  // Negated after the cast, so the result is held to the range that negation keeps.
  return -std::max(engine::SaturatingCast<int>(std::floor(y * 1000.0)), -std::numeric_limits<int>::max());
}

void SortUnit::UpdateSorting() {
  if (shadowTransform && sortingGroup) sortingGroup->sortingOrder = OrderAt(shadowTransform->position().y);
}
