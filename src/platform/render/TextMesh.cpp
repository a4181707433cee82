/*
 * Draws a text block in the world by turning its world size into a screen font size, measuring the
 * text and shifting it by its anchor.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

void TextMesh::Draw(RenderContext& context, const WorldView& view) {
  if (text.empty() || color.a <= 0) return;
  const Mat4& m = transform().LocalToWorld();
  // The length of the transform's y axis, so rotation in the plane leaves the size unchanged.
  float scale = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5]);
  TextStyle style;
  // Font size 32 at 100 pixels per unit, unscaled, gives 32 pixels.
  style.fontSize = fontSize * characterSize * 0.01f * scale * view.pixelsPerUnit;
  if (style.fontSize < 1) return;
  style.color = color;
  style.align = anchor;
  style.bold = bold;
  style.richText = richText;
  style.sizeScale = fontSize > 0 ? style.fontSize / static_cast<float>(fontSize) : 1;
  Vec2 size = context.MeasureText(text, style);
  Vec2 at = view.ToScreen({m.m[12], m.m[13], m.m[14]});
  int index = static_cast<int>(anchor);
  int col = index % 3, row = index / 3;  // rows: upper, middle, lower
  float x = at.x - size.x * 0.5f * static_cast<float>(col);
  // Screen y counts up: an upper anchor puts the whole block below the point, a lower one above
  // it.
  float y = at.y - size.y * (1 - 0.5f * static_cast<float>(row));
  context.DrawText(text, {x, y, size.x, size.y}, style);
}

}  // namespace engine
