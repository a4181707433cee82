#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/sdl/SdlKeys.h"

namespace engine {
namespace {

// The window's size for a screen of `width` x `height`: the same, or scaled down to fit the
// desktop's usable area with the shape kept.
SDL_Point FitToDesktop(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
  const double scale = std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  // When the display cannot be reached SDL quietly takes a driver that shows nothing: the
  // window would be drawn for nobody, at that driver's own desktop size.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !(named && *named)) {
    error = std::string("cannot reach the display (SDL fell back to its ") + driver + " driver, which shows nothing)";
    return nullptr;
  }
  backend->options_ = options;
  // Touches are taken as fingers, so SDL's mouse imitation of them would count each twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  const SDL_Point size = FitToDesktop(options.windowWidth, options.windowHeight);
  backend->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                      size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!backend->renderer_) {
    // Machines without a GPU driver still get a window, drawn in software.
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!backend->renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // The game's screen is the window itself, in its pixels: the interface lays itself out to
  // the window's shape as it does to a phone's, with no letterbox.
  SDL_StopTextInput();  // only a focused text field turns it on
  // Opening the window and its renderer hides and shows it on some drivers: that is not the app
  // going to the background.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  backend->screenSize_ = backend->screenSize();
  return backend;
}

SdlBackend::~SdlBackend() {
  // Released in reverse order of creation: the renderer belongs to the window, and both need the
  // video system.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlBackend::screenSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return screenSize_;
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::FollowWindowSize(Scene& scene, SdlRenderContext* drawing) {
  screenSize_ = screenSize();
  scene.SetScreenSize(screenSize_);
  if (drawing) drawing->SetScreenSize(screenSize_);
}

bool SdlBackend::Run(FrameLoop& loop, Scene& scene, SdlRenderContext* drawing) {
  FollowWindowSize(scene, drawing);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  while (!quit_ && (options_.maxFrames <= 0 || frames < options_.maxFrames)) {
    SyncTextInput(scene);
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, loop, scene);
    if (loop.inBackground()) {
      WaitInBackground(loop, scene);
      // The time spent away is not game time: the first frame back starts from here.
      last = SDL_GetPerformanceCounter();
      continue;
    }
    FollowWindowSize(scene, drawing);
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    ClearScreen();
    loop.RunFrame(elapsed);  // the render system draws the world and the interface here
    ++frames;
    if (!options_.screenshotFile.empty() && frames == options_.screenshotFrame) {
      if (!SaveRendererPng(renderer_, options_.screenshotFile, error_)) return false;
    }
    SDL_RenderPresent(renderer_);

    int fps = scene.time().targetFrameRate();
    if (fps > 0) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      double budget = 1.0 / fps;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return true;
}

void SdlBackend::WaitInBackground(FrameLoop& loop, Scene& scene) {
  // Asleep in the event queue until the app comes back or is closed: no frames, no drawing.
  SDL_Event event;
  while (loop.inBackground() && !quit_ && SDL_WaitEvent(&event)) HandleEvent(event, loop, scene);
}

void SdlBackend::HandleEvent(const SDL_Event& event, FrameLoop& loop, Scene& scene) {
  if (pointer_.Handle(event, screenSize_, windowPoints(), scene.input())) return;
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
      if (!event.key.repeat) scene.input().PressKey(KeyFromSdl(event.key.keysym.sym));
      break;
    case SDL_KEYUP: scene.input().ReleaseKey(KeyFromSdl(event.key.keysym.sym)); break;
    case SDL_TEXTINPUT: scene.input().TypeText(event.text.text); break;
    case SDL_APP_WILLENTERBACKGROUND: loop.SetInBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: loop.SetInBackground(false); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: loop.SetInBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: loop.SetInBackground(false); break;
        // Pointer events after it in the queue are on the new screen.
        case SDL_WINDOWEVENT_SIZE_CHANGED: screenSize_ = screenSize(); break;
        default: break;
      }
      break;
    default: break;
  }
}

Vec2 SdlBackend::windowPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::SyncTextInput(Scene& scene) {
  bool wanted = scene.input().textInputWanted();
  // SDL is called only when the wanted state differs from the current one, not on every frame.
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted) SDL_StartTextInput();
  else SDL_StopTextInput();
}

void SdlBackend::ClearScreen() {
  // The render system paints the whole screen itself; black shows only where nothing is.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // SDL_RenderClear ignores the viewport, so it reaches the bars as well.
  SDL_RenderClear(renderer_);
}

}  // namespace engine
