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
  // Latched, because a key counts as newly down for a single frame and the test looks afterwards.
  void Update() override { sawG = sawG || input().GetKeyDown(Key::G); }
};

void Push(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

// A window on SDL's display-less video driver that runs one frame per call.
std::unique_ptr<SdlBackend> OneFrameWindow(std::string& error) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlBackend::Options options;
  options.maxFrames = 1;
  return SdlBackend::Create(options, error);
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
  std::string error;
  auto backend = OneFrameWindow(error);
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
  EXPECT_EQ(scene.screenSize(), backend->screenSize());
  EXPECT_EQ(scene.time().frameCount(), 2u);
}

// A minimised or hidden window sleeps on the event queue until it is restored: no frame runs
// meanwhile, and the time it spent away is not the first frame's length.
TEST(SdlBackend, AWindowInTheBackgroundRunsNoFramesUntilItComesBack) {
  std::string error;
  auto backend = OneFrameWindow(error);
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

namespace {

SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.which = which;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

}  // namespace

// One finger at a time moves the pointer: a second finger while the first is down is not the
// pointer, and SDL's mouse imitation of a touch (and its touch imitation of the mouse) is not
// counted again.
TEST(SdlBackend, TheFirstFingerDownIsThePointerUntilItIsLifted) {
  std::string error;
  auto backend = OneFrameWindow(error);
  ASSERT_TRUE(backend) << error;
  const Vec2 screen = backend->screenSize();
  Scene scene(1);
  FrameLoop loop(scene);
  std::vector<InputEvent> seen;
  loop.SetFrameObserver(
      [&](double, const Input& input) { seen.insert(seen.end(), input.events().begin(), input.events().end()); });

  constexpr SDL_TouchID kScreen = 1;
  // clang-format off
  for (SDL_Event event : {
           Finger(SDL_FINGERDOWN, kScreen, 10, 0.25f, 0.5f),
           MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 320, 360),  // the imitation of that touch
           Finger(SDL_FINGERDOWN, kScreen, 11, 0.75f, 0.5f),              // a second finger
           Finger(SDL_FINGERMOTION, kScreen, 11, 0.8f, 0.5f),
           Finger(SDL_FINGERUP, kScreen, 11, 0.8f, 0.5f),
           Finger(SDL_FINGERMOTION, kScreen, 10, 0.5f, 0.25f),
           Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f),  // the mouse imitating a touch
           Finger(SDL_FINGERUP, kScreen, 10, 0.5f, 0.25f),
           MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 640, 180),
           Finger(SDL_FINGERDOWN, kScreen, 11, 1.0f, 1.0f),  // lifted first, so the next finger leads
           // clang-format on
       }) {
    SDL_PushEvent(&event);
  }
  backend->Run(loop, scene);

  using Kind = InputEvent::Kind;
  ASSERT_EQ(seen.size(), 4u);
  const std::pair<Kind, Vec2> expected[] = {{Kind::PointerDown, {0.25f * screen.x, 0.5f * screen.y}},
                                            {Kind::PointerMove, {0.5f * screen.x, 0.75f * screen.y}},
                                            {Kind::PointerUp, {0.5f * screen.x, 0.75f * screen.y}},
                                            {Kind::PointerDown, {screen.x, 0}}};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].kind, expected[i].first) << i;
    EXPECT_EQ(seen[i].position, expected[i].second) << i;
  }
}

// The mouse itself still is the pointer, on the window's own screen.
TEST(SdlBackend, TheMouseIsThePointerInTheWindowsPixels) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  SdlBackend::Options options;
  options.windowWidth = 1024;
  options.windowHeight = 768;
  options.maxFrames = 1;
  auto backend = SdlBackend::Create(options, error);
  ASSERT_TRUE(backend) << error;
  Scene scene(1);
  FrameLoop loop(scene);
  std::vector<InputEvent> seen;
  loop.SetFrameObserver([&](double, const Input& input) { seen = input.events(); });
  SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 700);
  SDL_PushEvent(&press);
  backend->Run(loop, scene);
  EXPECT_EQ(scene.screenSize(), (Vec2{1024, 768})) << "the screen is the window, not a letterboxed 16:9";
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(seen[0].position, (Vec2{100, 68}));
}
