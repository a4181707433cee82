#pragma once

#include <memory>
#include <string>

#include "platform/engine/Input.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class FrameLoop;
class Scene;

// The window backend: a resizable SDL window with an accelerated renderer that draws the
// game's 1920x1080 screen letterboxed to 16:9, keyboard input, and the app going to the
// background and back (on a desktop, the window minimised or hidden and restored), told to the
// frame loop, which then runs no frames while the backend sleeps on the event queue. It paces
// frames to the scene's target frame rate.
class SdlBackend {
 public:
  struct Options {
    std::string title = "Warlanes";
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

  // Runs frames until the window is closed (or the frame limit is reached). False when the
  // screenshot asked for could not be saved (`error` says why).
  bool Run(FrameLoop& loop, Scene& scene);
  const std::string& error() const { return error_; }
  void RequestQuit() { quit_ = true; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SdlBackend() = default;
  void HandleEvent(const SDL_Event& event, FrameLoop& loop, Scene& scene);
  void WaitInBackground(FrameLoop& loop, Scene& scene);
  void PushPointer(Scene& scene, PointerEvent::Kind kind, int x, int y);
  void SyncTextInput(Scene& scene);
  void ClearScreen();

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool quit_ = false;
  std::string error_;
};

}  // namespace engine
