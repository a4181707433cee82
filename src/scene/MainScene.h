#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/device/DeviceServices.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/webview/WebViewHost.h"
#include "ui/common/SceneContext.h"
#include "util/ServerTimeTool.h"

struct GameAssets;
struct AdsControlSettings;
struct SceneSettings;
class AdsControl;
class GameManager;
class HelperFuncs;
class HouseAdView;
class LoadingView;

namespace engine {
class Physics2D;
class PlayerPrefs;
class Renderer2D;
class RenderContext;
class SpriteAtlas;
}  // namespace engine

// The device facilities a main scene is given. Left as they are, nothing leaves the process:
// sound goes to SDL's dummy audio driver and the device services only record what they are
// asked (tests, benchmarks, tools). The program passes the real ones.
struct MainSceneDevices {
  // Whether the scene has an audio device at all. Without one the game runs silent, its
  // sources keeping time as if they played, and no mixer thread is started or waited for.
  bool openAudio = true;
  // The SDL audio driver; empty lets SDL choose. A driver that cannot be opened leaves the
  // game silent.
  std::string audioDriver = "dummy";
  // Null: an engine::RecordingDeviceServices, which tests reach with
  // scene().GetSystem<engine::RecordingDeviceServices>().
  std::unique_ptr<engine::DeviceServices> deviceServices;
  // With a render context (and the atlas uploaded to it) the scene draws itself every frame;
  // without one it runs undrawn, as tests and the balance simulator do.
  engine::RenderContext* render = nullptr;
  // The browser of the checkout's device face; null gives the desktop face (the system
  // browser and the developer panel).
  std::unique_ptr<engine::webview::WebViewHost> webViewHost;
  const engine::SpriteAtlas* atlas = nullptr;
};

// The game's one scene: every manager, screen and dialog, wired together, plus the object
// templates the battle instantiates. It exists for one run of the game. Its systems, in the
// order they run each frame: physics, tweens, the audio device, the clip library (the
// game's synthesized sounds), haptics and the device services.
class MainScene {
 public:
  MainScene(const GameAssets& assets, const SceneSettings& settings, engine::PlayerPrefs& prefs, uint64_t seed,
            MainSceneDevices devices = {});
  ~MainScene();
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  engine::Scene& scene() { return scene_; }
  engine::FrameLoop& loop() { return loop_; }
  GameManager& gameManager() const { return *gameManager_; }
  LoadingView& loadingView() const { return *loadingView_; }
  const GameAssets& assets() const { return assets_; }
  // The drawing system, or null when the scene is not drawn.
  engine::Renderer2D* renderer() const { return renderer_; }
  const ServerTimeTool& serverTime() const { return serverTime_; }
  // What every view of the scene was handed: the game, the sounds, the screen registry.
  SceneContext& context() { return context_; }

 private:
  void AddDevices(MainSceneDevices devices);
  void Build(const SceneSettings& settings);
  // The two ad SDKs of this machine, as the settings choose them.
  void AddAds(AdsControl& ads, const AdsControlSettings& settings, HouseAdView& houseAdView);

  const GameAssets& assets_;
  // The scene's game clock; it outlives the scene, whose objects read it.
  ServerTimeTool serverTime_;
  // Handed to every view; like the clock it outlives the scene's objects.
  SceneContext context_;
  engine::Scene scene_;
  engine::FrameLoop loop_;
  GameManager* gameManager_ = nullptr;
  LoadingView* loadingView_ = nullptr;
  engine::Renderer2D* renderer_ = nullptr;
  std::unique_ptr<class InterfaceLayer> interface_;
  // Made once the scene has its device services.
  std::unique_ptr<HelperFuncs> helperFuncs_;
};
