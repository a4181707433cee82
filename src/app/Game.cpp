#include "app/Game.h"

#include <cstdio>
#include <iostream>
#include <random>

#include "app/DataFolder.h"
#include "app/RunSummary.h"
#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/MainScene.h"

namespace app {
namespace {

constexpr int kFailure = 1;
// A headless run without a frame count stops once the home screen is up, or after this many
// frames (ten minutes of game time) if it never comes.
constexpr long kHeadlessFrameLimit = 60L * 60 * 10;

int Fail(const std::string& message) {
  std::fprintf(stderr, "warlanes: %s\n", message.c_str());
  return kFailure;
}

std::unique_ptr<engine::PlayerPrefs> OpenStore(const Options& options, std::string& error) {
  std::filesystem::path folder = options.dataDir;
  if (folder.empty()) folder = DefaultDataFolder(error);
  if (folder.empty()) return nullptr;
  engine::PlayerPrefs::OpenResult opened = engine::PlayerPrefs::Open(folder / "prefs.db");
  if (!opened.prefs) {
    error = opened.error;
    return nullptr;
  }
  // A damaged store was kept aside; the player starts afresh, and the log says where it went.
  if (!opened.setAsideAs.empty()) engine::Log::Error(opened.error);
  return std::move(opened.prefs);
}

bool HomeIsUp(const MainScene& main) { return !main.loadingView().gameObject().activeSelf(); }

int RunHeadless(MainScene& main, const Options& options) {
  engine::HeadlessBackend backend;
  if (options.frames) {
    backend.RunFrames(main.loop(), static_cast<int>(*options.frames));
  } else {
    backend.RunUntil(main.loop(), [&] { return HomeIsUp(main); }, kHeadlessFrameLimit);
  }
  std::cout << RunSummaryLine(main.gameManager()) << std::endl;
  return 0;
}

int RunWindowed(MainScene& main, const Options& options) {
  engine::SdlBackend::Options window;
  window.maxFrames = options.frames.value_or(0);
  std::string error;
  auto backend = engine::SdlBackend::Create(window, error);
  if (!backend) return Fail(error + " (--headless runs without a window)");
  backend->Run(main.loop(), main.scene());
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  AssetLoadResult assets = LoadGameAssets(options.configDir);
  if (!assets.assets) return Fail(assets.error);
  SettingsLoadResult settings = LoadSceneSettings(options.settingsFile);
  if (!settings.settings) return Fail(settings.error);

  std::string error;
  std::unique_ptr<engine::PlayerPrefs> prefs = OpenStore(options, error);
  if (!prefs) return Fail("cannot open the player's data: " + error);

  uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  MainSceneDevices devices;
  // The headless run plays its sound into SDL's dummy driver; a window gets the real one.
  devices.audioDriver = options.headless ? "dummy" : "";
  devices.deviceServices = std::make_unique<engine::SdlDeviceServices>(WARLANES_VERSION);
  MainScene main(*assets.assets, *settings.settings, *prefs, seed, std::move(devices));
  return options.headless ? RunHeadless(main, options) : RunWindowed(main, options);
}

int Main(int argc, const char* const* argv) {
  ParseResult parsed = ParseOptions(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  return RunGame(parsed.options);
}

}  // namespace app
