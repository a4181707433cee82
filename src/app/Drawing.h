#pragma once

#include <memory>
#include <string>

#include "platform/render/SdlRenderContext.h"
#include "platform/render/SpriteAtlas.h"

struct SDL_Renderer;

namespace app {

// What a drawn run draws with: the render context over some renderer, and the game's atlas
// uploaded to it.
struct Drawing {
  engine::SpriteAtlas atlas;
  std::unique_ptr<engine::SdlRenderContext> context;
};

// Paints the game's atlas and makes the render context over `renderer`; false, with `error`
// set, when either cannot be made.
bool PrepareDrawing(SDL_Renderer* renderer, Drawing& drawing, std::string& error);

}  // namespace app
