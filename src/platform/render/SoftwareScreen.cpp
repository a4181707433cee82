/*
 * Provides a memory surface with a software renderer drawing on it, and saves pictures as PNG
 * files. SavePng writes the surface as it stands, while SaveRendererPng reads the pixels back from
 * whatever renderer it is given, changing that renderer's logical size for the moment of reading.
 * Both end in WritePng and report failure through `error`.
 */
#include "platform/render/SoftwareScreen.h"

#include <SDL2/SDL.h>

#include "platform/render/PngFile.h"

namespace engine {

std::unique_ptr<SoftwareScreen> SoftwareScreen::Create(int width, int height, std::string& error) {
  // Held by the smart pointer from the start, so an early return runs the destructor, which frees
  // only what was made.
  std::unique_ptr<SoftwareScreen> screen(new SoftwareScreen());
  screen->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!screen->surface_) {
    error = std::string("cannot make a screen surface: ") + SDL_GetError();
    return nullptr;
  }
  screen->renderer_ = SDL_CreateSoftwareRenderer(screen->surface_);
  if (!screen->renderer_) {
    error = std::string("cannot make a software renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RenderSetLogicalSize(screen->renderer_, 1920, 1080);
  screen->Clear();
  return screen;
}

SoftwareScreen::~SoftwareScreen() {
  // The renderer draws on the surface, so it has to go first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareScreen::DrawAtOwnSize() { SDL_RenderSetLogicalSize(renderer_, surface_->w, surface_->h); }

void SoftwareScreen::Clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

uint32_t SoftwareScreen::PixelAt(int x, int y) const {
  // Outside the surface the answer is 0, the same as for a fully transparent black pixel.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
  Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  // Going through the format makes the result independent of the byte order in memory: red 255,
  // green 128, blue 0, alpha 255 gives 0xFF8000FF.
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return static_cast<uint32_t>(r) << 24 | static_cast<uint32_t>(g) << 16 | static_cast<uint32_t>(b) << 8 | a;
}

bool SoftwareScreen::SavePng(const std::filesystem::path& file, std::string& error) const {
  return WritePng(surface_, file, error);
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error) {
  // The game's screen in output pixels: the whole output, or with a logical size the largest
  // area of its shape centred in the output, which is where the logical size puts it (the
  // letterbox bars are left out).
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
    error = std::string("cannot read the screen size: ") + SDL_GetError();
    return false;
  }
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  int w = outW, h = outH;
  if (logicalW > 0 && logicalH > 0) {
    // Compares the two shapes by cross-multiplying, without fractions. With a logical 1920x1080,
    // an output of 2560x1080 is too wide, so w becomes 1920 and the area starts at x = 320; an
    // output of 1920x1200 is too tall, so h becomes 1080 and it starts at y = 60.
    if (static_cast<long>(w) * logicalH > static_cast<long>(h) * logicalW) {
      w = static_cast<int>(static_cast<long>(h) * logicalW / logicalH);
    } else {
      h = static_cast<int>(static_cast<long>(w) * logicalH / logicalW);
    }
  }
  SDL_Rect area{(outW - w) / 2, (outH - h) / 2, w, h};
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = std::string("cannot make a surface for the screenshot: ") + SDL_GetError();
    return false;
  }
  // Reading goes by output pixels, so the logical scaling is set aside for it.
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  SDL_RenderSetScale(renderer, 1, 1);
  SDL_RenderSetViewport(renderer, nullptr);
  bool ok = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the screen: ") + SDL_GetError();
  // Put back even when reading failed; SDL works out the scale and viewport again from it.
  if (logicalW > 0) SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
  // Skipped after a failed read, so that the read's error message is kept.
  if (ok) ok = WritePng(shot, file, error);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
