#pragma once

#include "platform/render/Renderer2D.h"
#include "platform/ui/SpriteSource.h"

namespace engine {
class SpriteAtlas;
class UiSystem;
}  // namespace engine

// Joins the interface toolkit to the renderer: the canvases draw as a screen layer over the
// world, and their images take their pictures from the renderer's sprite atlas.
class InterfaceLayer final : public engine::ScreenLayer, public engine::SpriteSource {
 public:
  InterfaceLayer(engine::UiSystem& ui, const engine::SpriteAtlas& atlas) : ui_(ui), atlas_(atlas) {}

  void DrawScreen(engine::RenderContext& context) override;
  const engine::Sprite* Find(std::string_view name) override;

 private:
  engine::UiSystem& ui_;
  const engine::SpriteAtlas& atlas_;
};
