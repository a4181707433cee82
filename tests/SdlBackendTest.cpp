#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/sdl/SdlBackend.h"

using namespace engine;

namespace {

struct PauseLog : Component {
  std::vector<bool>* pauses = nullptr;
  bool sawG = false;
  void OnApplicationPause(bool paused) override { pauses->push_back(paused); }
  void Update() override { sawG = sawG || input().GetKeyDown(Key::G); }
};

void Push(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  SDL_PushEvent(&event);
}

}  // namespace

// The window backend on SDL's display-less video driver: the same window, renderer and event
// code as on a desktop.
TEST(SdlBackend, DeliversAppPauseAndResumeAndKeysToTheScene) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  SdlBackend::Options options;
  options.maxFrames = 1;
  auto backend = SdlBackend::Create(options, error);
  ASSERT_TRUE(backend) << error;

  Scene scene(1);
  FrameLoop loop(scene);
  std::vector<bool> pauses;
  PauseLog* log = nullptr;
  scene.Build([&] {
    log = &scene.CreateObject("log").AddComponent<PauseLog>();
    log->pauses = &pauses;
  });

  // A phone's app leaving the screen and coming back before the next frame.
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  backend->Run(loop, scene);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_g;
  SDL_PushEvent(&key);
  backend->Run(loop, scene);

  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(log->sawG);
  EXPECT_EQ(scene.screenSize(), (Vec2{1920, 1080}));
  EXPECT_EQ(scene.time().frameCount(), 2u);
}

// A minimised or hidden window sleeps on the event queue until it is restored: no frame runs
// meanwhile, and the time it spent away is not the first frame's length.
TEST(SdlBackend, AWindowInTheBackgroundRunsNoFramesUntilItComesBack) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  SdlBackend::Options options;
  options.maxFrames = 1;
  auto backend = SdlBackend::Create(options, error);
  ASSERT_TRUE(backend) << error;
  Scene scene(1);
  FrameLoop loop(scene);
  std::vector<bool> pauses;
  scene.Build([&] { scene.CreateObject("log").AddComponent<PauseLog>().pauses = &pauses; });

  for (auto [away, back] : {std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                            std::pair{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
    pauses.clear();
    const uint64_t framesBefore = scene.time().frameCount();
    const double timeBefore = scene.time().unscaledTime();
    PushWindowEvent(away);
    std::thread comeBack([back = back] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      PushWindowEvent(back);
    });
    backend->Run(loop, scene);
    comeBack.join();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(scene.time().frameCount(), framesBefore + 1) << "one frame, after the window came back";
    EXPECT_LT(scene.time().unscaledTime() - timeBefore, 0.25) << "the time away is not game time";
  }
}

TEST(SdlBackend, ClosingAWindowInTheBackgroundEndsTheRun) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlBackend::Create({}, error);
  ASSERT_TRUE(backend) << error;
  Scene scene(1);
  FrameLoop loop(scene);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  Push(SDL_QUIT);
  EXPECT_TRUE(backend->Run(loop, scene));
  EXPECT_EQ(scene.time().frameCount(), 0u);
}
