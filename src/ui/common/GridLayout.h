#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class RectTransform;
}

// Cells laid out in rows, in order: the card tiles of the collection and the entries of a
// draw's result. Positions are relative to the parent's middle (x) and to its middle or its
// top edge (y).
struct GridLayout {
  engine::Vec2 cell{220, 290};
  float gap = 24;
  int columns = 5;
  bool fromTop = false;  // rows hang from the parent's top edge, else they are centred on it
  float top = 0;         // with fromTop: the space above the first row

  // Places the cells and answers the height they take (with the space above, from the top).
  float Place(const std::vector<engine::RectTransform*>& cells) const;
};
