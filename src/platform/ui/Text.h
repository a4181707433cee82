#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

// A label drawn in the element's rectangle. The font size follows the element's vertical
// scale (a pulsing counter grows with its text); text is drawn upright even when the
// element is rotated.
class Text final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign align) { alignment_ = align; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }

  // The style the label is drawn in at a given vertical scale, in a given colour.
  TextStyle StyleFor(float scaleY, Color color) const;
  // The size the text takes at scale 1, wrapped to the element's width when it wraps.
  Vec2 PreferredSize(RenderContext& context) const;

  void Draw(RenderContext& context, const UiDrawState& state) override;

 private:
  std::string text_;
  float fontSize_ = 32;
  TextAlign alignment_ = TextAlign::MiddleCenter;
  bool bold_ = false;
  bool richText_ = true;
  bool wrap_ = false;
};

}  // namespace engine
