#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/sdl/SdlPointer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class FrameLoop;
class Scene;
class SdlRenderContext;

// The window backend: a resizable SDL window with an accelerated renderer whose screen is the
// window itself, in its pixels, so the interface lays itself out to the window's shape as on
// a phone; the mouse, or one finger at a time, as the pointer (SdlPointer); keyboard input; and
// the app going to the background and back (on a desktop, the window minimised or hidden and
// restored), told to the frame loop, which then runs no frames while the backend sleeps on the
// event queue. It paces frames to the scene's target frame rate.
class SdlBackend {
 public:
  struct Options {
    std::string title = "Warlanes";
    // The window's shape; a size larger than the desktop is scaled down to fit, keeping it.
    int windowWidth = 1280;
    int windowHeight = 720;
    // Stop after this many frames; 0 runs until the window is closed.
    long maxFrames = 0;
    // Save the frame shown after this many frames as a PNG file (when a file is named).
    std::string screenshotFile;
    long screenshotFrame = 0;
  };

  // Null, with `error` set, when no window can be opened.
  static std::unique_ptr<SdlBackend> Create(const Options& options, std::string& error);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Runs frames until the window is closed (or the frame limit is reached), keeping the scene's
  // screen size and that of `drawing`, when given, to the window's. False when the screenshot
  // asked for could not be saved (`error` says why).
  bool Run(FrameLoop& loop, Scene& scene, SdlRenderContext* drawing = nullptr);
  // The window's size in pixels, the game's screen.
  Vec2 screenSize() const;
  const std::string& error() const { return error_; }
  void RequestQuit() { quit_ = true; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SdlBackend() = default;
  void HandleEvent(const SDL_Event& event, FrameLoop& loop, Scene& scene);
  void WaitInBackground(FrameLoop& loop, Scene& scene);
  void FollowWindowSize(Scene& scene, SdlRenderContext* drawing);
  // The window's size in SDL's points, the mouse's unit.
  Vec2 windowPoints() const;
  void SyncTextInput(Scene& scene);
  void ClearScreen();

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool quit_ = false;
  Vec2 screenSize_{1920, 1080};
  SdlPointer pointer_;
  std::string error_;
};

}  // namespace engine
