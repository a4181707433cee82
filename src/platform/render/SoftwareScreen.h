#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A screen in memory: an RGBA surface of the game's screen size drawn by SDL's software
// renderer (no window, no GPU). Headless runs draw into it to save screenshots.
class SoftwareScreen {
 public:
  // Null, with `error` set, when SDL cannot make the surface or the renderer. The renderer
  // draws a logical 1920x1080 screen scaled into `width` x `height` pixels.
  static std::unique_ptr<SoftwareScreen> Create(int width, int height, std::string& error);
  ~SoftwareScreen();
  SoftwareScreen(const SoftwareScreen&) = delete;
  SoftwareScreen& operator=(const SoftwareScreen&) = delete;

  // From now on the renderer draws the surface's own pixels, a screen of its size and shape.
  void DrawAtOwnSize();

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  // Fills the surface with opaque black.
  void Clear();
  // The pixel at (x, y) from the top-left, as 0xRRGGBBAA.
  uint32_t PixelAt(int x, int y) const;
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

 private:
  SoftwareScreen() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Saves what `renderer` shows now (its whole output) as a PNG file.
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string& error);

}  // namespace engine
