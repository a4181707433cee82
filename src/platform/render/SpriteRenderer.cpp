/*
 * Draws a named sprite at its object's transform. The name is looked up on the first draw and
 * again when the view brings another atlas; SetSprite clears the cached result so that the next
 * draw looks up the new name.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view name) {
  if (name == spriteName_) return;
  spriteName_ = name;
  sprite_ = nullptr;
  resolvedIn_ = nullptr;
}

void SpriteRenderer::Draw(RenderContext& context, const WorldView& view) {
  if (spriteName_.empty() || !view.atlas) return;
  if (resolvedIn_ != view.atlas) {
    sprite_ = &view.atlas->Get(spriteName_);
    resolvedIn_ = view.atlas;
  }
  if (color.a <= 0) return;
  // Both sides must be positive, or the sprite's own size is used.
  Vec2 drawSize = size.x > 0 && size.y > 0 ? size : sprite_->worldSize();
  view.DrawSprite(context, transform().LocalToWorld(), *sprite_, drawSize, color, flipX, flipY);
}

}  // namespace engine
