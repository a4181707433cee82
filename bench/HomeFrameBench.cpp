#include <benchmark/benchmark.h>

#include "app/Drawing.h"
#include "battle/LoadingView.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/MainScene.h"
#include "support/TempDir.h"

// One frame of the home screen drawn by SDL's software renderer into a 1280x720 screen: the
// map, the interface, and the frame loop around them.
static void BM_HomeFrameSoftware1280(benchmark::State& state) {
  const std::filesystem::path assetsDir = WARLANES_SOURCE_ASSETS;
  AssetLoadResult assets = LoadGameAssets(assetsDir / "config");
  SettingsLoadResult settings = LoadSceneSettings(assetsDir / "settings.json");
  TempDir data;
  auto prefs = engine::PlayerPrefs::Open(data / "prefs.db").prefs;
  std::string error;
  auto screen = engine::SoftwareScreen::Create(1280, 720, error);
  app::Drawing drawing;
  if (!assets.assets || !settings.settings || !prefs || !screen ||
      !app::PrepareDrawing(screen->renderer(), drawing, error)) {
    state.SkipWithError("the game could not start");
    return;
  }
  MainSceneDevices devices;
  devices.render = drawing.context.get();
  devices.atlas = &drawing.atlas;
  MainScene main(*assets.assets, *settings.settings, *prefs, 1, std::move(devices));
  engine::HeadlessBackend backend;
  const auto loaded = [&] { return !main.loadingView().gameObject().activeSelf(); };
  backend.RunUntil(main.loop(), loaded, 100000);
  backend.RunFrames(main.loop(), 30);
  // The renderer fills the screen with the camera's background itself, as the window does.
  for (auto _ : state) backend.RunFrame(main.loop());
}
BENCHMARK(BM_HomeFrameSoftware1280)->Unit(benchmark::kMillisecond);
