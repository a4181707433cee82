#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/Renderer2D.h"

namespace engine {

// Draws one sprite of the atlas at its object's place in the world: by name, tinted by
// `color`, `size` world units large (zero: the sprite's own size), mirrored as asked.
class SpriteRenderer final : public Drawable2D {
 public:
  Color color = Color::White();
  Vec2 size;  // world units before the transform's scale; zero takes the sprite's own
  bool flipX = false;
  bool flipY = false;

  const std::string& spriteName() const { return spriteName_; }
  void SetSprite(std::string_view name);
  // The sprite drawn, or null before the first frame is drawn or without a render system.
  const Sprite* sprite() const { return sprite_; }

  void Draw(RenderContext& context, const WorldView& view) override;

 private:
  std::string spriteName_;
  const Sprite* sprite_ = nullptr;
  const SpriteAtlas* resolvedIn_ = nullptr;
};

}  // namespace engine
