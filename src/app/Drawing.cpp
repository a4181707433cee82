/*
 * Makes the render context first, because the atlas is uploaded through it; without a context no
 * atlas is built.
 */
#include "app/Drawing.h"

#include "scene/art/GameArt.h"

namespace app {

bool PrepareDrawing(SDL_Renderer* renderer, Drawing& drawing, std::string& error) {
  drawing.context = engine::SdlRenderContext::Create(renderer, error);
  if (!drawing.context) return false;
  drawing.atlas = BuildGameAtlas();
  return drawing.context->UseAtlas(drawing.atlas, error);
}

}  // namespace app
