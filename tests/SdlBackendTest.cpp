/*
 * Pushes events onto SDL's queue, runs the backend for one frame at a time and checks what reached
 * a component of the scene. The component writes down what it is told, and the test reads its
 * record after both runs. Both runs share one loop and scene, so the frame count and the pause
 * record carry over from the first to the second.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
  // Latched, because a key counts as newly down for a single frame and the test looks afterwards.
  void Update() override { sawG = sawG || input().GetKeyDown(Key::G); }
};

void Push(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

}  // namespace

// The window backend on SDL's display-less video driver: the same window, renderer and event
// code as on a desktop.
TEST(SdlBackend, DeliversAppPauseAndResumeAndKeysToTheScene) {
  // Must come before Create, since SDL picks its video driver when video starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  SdlBackend::Options options;
  // Each Run returns after one frame, so the two runs below give a frameCount of 2.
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

  Push(SDL_APP_WILLENTERBACKGROUND);
  backend->Run(loop, scene);
  Push(SDL_APP_DIDENTERFOREGROUND);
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
