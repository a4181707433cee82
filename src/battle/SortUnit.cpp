#include "battle/SortUnit.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"

int SortUnit::OrderAt(float y) { return -static_cast<int>(std::floor(y * 1000.0f)); }

void SortUnit::UpdateSorting() {
  if (shadowTransform && sortingGroup) sortingGroup->sortingOrder = OrderAt(shadowTransform->position().y);
}
