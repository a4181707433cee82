#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Renderer2D.h"

namespace engine {

// Text in the world, such as the number over a health bar. The text's font size on the
// screen is fontSize x characterSize hundredths of a world unit (times the object's scale),
// and `anchor` says which point of the text block sits at the object's position.
class TextMesh final : public Drawable2D {
 public:
  std::string text;
  float fontSize = 32;
  float characterSize = 1;
  Color color = Color::White();
  TextAlign anchor = TextAlign::MiddleCenter;
  bool bold = false;
  bool richText = true;

  void Draw(RenderContext& context, const WorldView& view) override;
};

}  // namespace engine
