#include "app/Game.h"

#include <climits>
#include <cstdio>
#include <iostream>
#include <random>

#include "app/Autoplayer.h"
#include "app/DataFolder.h"
#include "app/Drawing.h"
#include "app/RunSummary.h"
#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SdlRenderContext.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/webview/HelperWebView.h"
#include "scene/MainScene.h"
#include "scene/art/GameArt.h"

namespace app {
namespace {

constexpr int kFailure = 1;
// A headless run without a frame count stops once the home screen is up, or after this many
// frames (ten minutes of game time) if it never comes.
constexpr long kHeadlessFrameLimit = 60L * 60 * 10;
// The window's screenshot without a frame count: two seconds in.
constexpr long kWindowScreenshotFrame = 120;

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

struct Run {
  const GameAssets& assets;
  const SceneSettings& settings;
  engine::PlayerPrefs& prefs;
  uint64_t seed;
};

// The device services of the platform; the headless run plays its sound into SDL's dummy
// driver, a window gets the real one.
MainSceneDevices RealDevices(bool headless, const Options& options) {
  MainSceneDevices devices;
  devices.audioDriver = headless ? "dummy" : "";
  devices.deviceServices = std::make_unique<engine::SdlDeviceServices>(WARLANES_VERSION);
  if (options.embeddedWebView) {
    devices.webViewHost = std::make_unique<engine::webview::HelperWebViewHost>(engine::webview::HelperWebViewHost::BesideProgram());
  }
  return devices;
}

int RunHeadless(const Run& run, const Options& options) {
  // Only a screenshot run draws at all: undrawn runs make no renderer and no atlas.
  std::unique_ptr<engine::SoftwareScreen> screen;
  Drawing drawing;
  if (!options.screenshot.empty()) {
    std::string error;
    screen = engine::SoftwareScreen::Create(1920, 1080, error);
    if (!screen || !PrepareDrawing(screen->renderer(), drawing, error)) return Fail(error);
  }
  MainSceneDevices devices = RealDevices(true, options);
  devices.render = drawing.context.get();
  devices.atlas = screen ? &drawing.atlas : nullptr;
  MainScene main(run.assets, run.settings, run.prefs, run.seed, std::move(devices));
  engine::HeadlessBackend backend;
  Autoplayer* bot = nullptr;
  if (options.autoplay) {
    main.scene().Build([&] {
      bot = &main.scene().CreateObject("Autoplayer").AddComponent<Autoplayer>();
      bot->battles = options.battles;
      bot->progress = options.progress;
      bot->out = &std::cout;
    });
  }
  // Frames before the one saved are not drawn.
  if (main.renderer()) main.renderer()->SetEnabled(false);
  if (options.frames) {
    backend.RunFrames(main.loop(), static_cast<int>(*options.frames) - (screen ? 1 : 0));
  } else if (bot) {
    const long limit = static_cast<long>(options.battles) * static_cast<long>(Autoplayer::kBattleTimeLimit + 60) * 60;
    backend.RunUntil(main.loop(), [&] { return bot->finished(); }, static_cast<int>(std::min<long>(limit, INT_MAX)));
  } else {
    backend.RunUntil(main.loop(), [&] { return HomeIsUp(main); }, kHeadlessFrameLimit);
  }
  if (screen) {
    main.renderer()->SetEnabled(true);
    screen->Clear();
    backend.RunFrame(main.loop());
    std::string error;
    if (!screen->SavePng(options.screenshot, error)) return Fail(error);
  }
  if (bot) bot->WriteSummary();
  else std::cout << RunSummaryLine(main.gameManager()) << std::endl;
  return 0;
}

int RunWindowed(const Run& run, const Options& options) {
  engine::SdlBackend::Options window;
  window.maxFrames = options.frames.value_or(0);
  window.screenshotFile = options.screenshot.string();
  window.screenshotFrame = options.frames.value_or(kWindowScreenshotFrame);
  std::string error;
  auto backend = engine::SdlBackend::Create(window, error);
  if (!backend) return Fail(error + " (--headless runs without a window)");
  Drawing drawing;
  if (!PrepareDrawing(backend->renderer(), drawing, error)) return Fail(error);
  MainSceneDevices devices = RealDevices(false, options);
  devices.render = drawing.context.get();
  devices.atlas = &drawing.atlas;
  MainScene main(run.assets, run.settings, run.prefs, run.seed, std::move(devices));
  if (!backend->Run(main.loop(), main.scene())) return Fail(backend->error());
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
  Run run{*assets.assets, *settings.settings, *prefs, seed};
  return options.headless ? RunHeadless(run, options) : RunWindowed(run, options);
}

int Main(int argc, const char* const* argv) {
  ParseResult parsed = ParseOptions(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  return RunGame(parsed.options);
}

}  // namespace app
