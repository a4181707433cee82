#include "platform/render/SoftwareScreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine {

std::unique_ptr<SoftwareScreen> SoftwareScreen::Create(int width, int height, std::string& error) {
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
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareScreen::Clear() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

uint32_t SoftwareScreen::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
  Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return static_cast<uint32_t>(r) << 24 | static_cast<uint32_t>(g) << 16 | static_cast<uint32_t>(b) << 8 | a;
}

bool SoftwareScreen::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    error = "cannot save " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error) {
  // The game's screen (the viewport, letterbox bars left out) in output pixels.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  int w = static_cast<int>(static_cast<float>(viewport.w) * sx + 0.5f);
  int h = static_cast<int>(static_cast<float>(viewport.h) * sy + 0.5f);
  SDL_Surface* shot = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
  if (!shot) {
    error = std::string("cannot make a surface for the screenshot: ") + SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the screen: ") + SDL_GetError();
  if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
    error = "cannot save " + file.string() + ": " + IMG_GetError();
    ok = false;
  }
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
