/*
 * Builds a text style from the label's settings, used at scale 1 for measuring and at the
 * element's vertical scale for drawing.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RectTransform.h"

namespace engine {

TextStyle Text::StyleFor(float scaleY, Color color) const {
  TextStyle style;
  // The default size of 32 at a vertical scale of 1.5 is drawn at 48.
  style.fontSize = fontSize_ * scaleY;
  style.color = color;
  style.align = alignment_;
  style.bold = bold_;
  style.wrap = wrap_;
  style.richText = richText_;
  style.sizeScale = scaleY;
  return style;
}

Vec2 Text::PreferredSize(RenderContext& context) const {
  // A width of 0 is passed when the label does not wrap.
  return context.MeasureText(text_, StyleFor(1, color()), wrap_ ? rectTransform().rect().width : 0);
}

void Text::Draw(RenderContext& context, const UiDrawState& state) {
  if (text_.empty()) return;
  const Color tint = DrawColor(state.alpha);
  if (tint.a <= 0) return;
  const UiGeometry& g = state.geometry;
  // Drawn upright in the rectangle as it lies before any rotation.
  context.DrawText(text_, g.drawRect(), StyleFor(g.scale.y, tint));
}

}  // namespace engine
