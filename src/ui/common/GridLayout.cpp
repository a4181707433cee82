/*
 * Places cells row by row around the parent's horizontal middle, and works out the height from the
 * same row step.
 */
#include "ui/common/GridLayout.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

float GridLayout::Place(const std::vector<engine::RectTransform*>& cells) const {
  const int count = static_cast<int>(cells.size());
  // At least one column, so the divisions below never divide by zero.
  const int perRow = std::max(1, columns);
  // Rounded up: 7 cells in 5 columns give (7 + 4) / 5 = 2 rows, and with the default sizes a
  // height of 2 * 314 - 24 = 604.
  const int rows = (count + perRow - 1) / perRow;
  const float step = cell.y + gap;
  const float height = rows > 0 ? static_cast<float>(rows) * step - gap : 0;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    const int column = i % perRow;
    // Every row is centred, the last one too, so a short row does not hang to one side.
    const int inRow = std::min(perRow, count - row * perRow);
    // In a last row of 2 default cells, x is -0.5 * 244 = -122 and then 122.
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * (cell.x + gap);
    const float rowCentre = static_cast<float>(row) * step + cell.y / 2;
    if (fromTop) {
      cells[static_cast<size_t>(i)]->SetAnchored({0.5f, 1}, {0.5f, 0.5f}, {x, -(top + rowCentre)}, cell);
    } else {
      cells[static_cast<size_t>(i)]->SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {x, height / 2 - rowCentre}, cell);
    }
  }
  return fromTop ? top + height : height;
}
