#include <benchmark/benchmark.h>

#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/MainScene.h"
#include "support/TempDir.h"

// From nothing to the home screen on the headless backend: the assets and settings loaded
// and checked, a fresh store opened, the scene built, and the loading screen run out.
static void BM_ColdStartToHome(benchmark::State& state) {
  const std::filesystem::path assetsDir = WARLANES_SOURCE_ASSETS;
  for (auto _ : state) {
    TempDir data;
    AssetLoadResult assets = LoadGameAssets(assetsDir / "config");
    SettingsLoadResult settings = LoadSceneSettings(assetsDir / "settings.json");
    auto prefs = engine::PlayerPrefs::Open(data / "prefs.db").prefs;
    if (!assets.assets || !settings.settings || !prefs) {
      state.SkipWithError("the game could not start");
      return;
    }
    // As a headless run starts: no sound device, which a run opens only when it is heard.
    MainSceneDevices devices;
    devices.openAudio = false;
    MainScene main(*assets.assets, *settings.settings, *prefs, 1, std::move(devices));
    engine::HeadlessBackend backend;
    const auto loaded = [&] { return !main.loadingView().gameObject().activeSelf(); };
    backend.RunUntil(main.loop(), loaded, 100000);
    if (main.gameManager().currentGameState != GameManager::GAME_STATE::HOME) state.SkipWithError("not home");
  }
}
BENCHMARK(BM_ColdStartToHome)->Unit(benchmark::kMillisecond);
