#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "app/Autoplayer.h"
#include "app/DataFolder.h"
#include "app/Drawing.h"
#include "app/FrameStateLog.h"
#include "app/PurchaseBot.h"
#include "app/Recording.h"
#include "app/RunSummary.h"
#include "app/StopSignal.h"
#include "app/TestPayments.h"
#include "battle/GameManager.h"
#include "battle/LoadingView.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/device/DeviceServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"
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
// The bot left a battle that could not end (see Autoplayer::battleTimeLimit).
constexpr int kBattleAbandoned = 3;
// At exit, writes the store still holds get this many tries, a little apart, to land.
constexpr int kExitSaveTries = 10;
constexpr auto kExitSavePause = std::chrono::milliseconds(100);
// A headless run without a frame count stops once the home screen is up, or after this many
// frames (ten minutes of game time) if it never comes.
constexpr long kHeadlessFrameLimit = 60L * 60 * 10;
// The window's screenshot without a frame count: two seconds in.
constexpr long kWindowScreenshotFrame = 120;

int Fail(const std::string& message) {
  std::fprintf(stderr, "warlanes: %s\n", message.c_str());
  return kFailure;
}

std::unique_ptr<engine::PlayerPrefs> OpenStore(const std::filesystem::path& folder, std::string& error) {
  engine::PlayerPrefs::OpenResult opened = engine::PlayerPrefs::Open(folder / "prefs.db");
  if (!opened.prefs) {
    error = opened.error;
    return nullptr;
  }
  // A damaged store was kept aside; the player starts afresh, and the log says where it went.
  if (!opened.setAsideAs.empty()) engine::Log::Error(opened.error);
  return std::move(opened.prefs);
}

// The queued writes get a few seconds to land (a lock held briefly by another program); after
// that the run says that progress was lost instead of ending as if all were well.
bool SaveProgress(engine::PlayerPrefs& prefs) {
  for (int attempt = 1; !prefs.Save().empty(); ++attempt) {
    if (attempt == kExitSaveTries) {
      Fail("the progress of this run could not be saved: " + prefs.WriteProblem());
      return false;
    }
    std::this_thread::sleep_for(kExitSavePause);
  }
  return true;
}

// Without a display SDL can still open a window that nobody sees, and the run would never
// end. A driver named in SDL_VIDEODRIVER (offscreen, for one) is the caller's choice.
bool HasDisplay() {
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

bool HomeIsUp(const MainScene& main) { return !main.loadingView().gameObject().activeSelf(); }

struct Run {
  const GameAssets& assets;
  const SceneSettings& settings;
  engine::PlayerPrefs& prefs;
  uint64_t seed;
  const Recording* replay = nullptr;    // the session to play back
  RecordingWriter* recorder = nullptr;  // where the session is written as it is played
};

// Every frame the loop runs goes into the recording, with the input fed for it.
void RecordFrames(MainScene& main, RecordingWriter* recorder) {
  if (!recorder) return;
  main.loop().SetFrameObserver(
      [recorder](double seconds, const engine::Input& input) { recorder->WriteFrame(seconds, input.events()); });
}

// The end of a run: its summary line, also written as the recording's closing line.
int EndRun(const Run& run, const std::string& summary) {
  std::cout << summary << std::endl;
  if (run.recorder) {
    run.recorder->WriteEnd(summary);
    if (!run.recorder->ok()) return Fail(run.recorder->error());
  }
  return 0;
}

// Feeds the recorded frames through the input and the frame loop, as the backend that
// recorded them did. Like a headless run, each frame first waits for the server calls out, so
// that a replayed purchase hears its answers when the recorded headless one did.
class ReplayFrames {
 public:
  explicit ReplayFrames(const Recording& recording) : recording_(recording) {}

  size_t remaining() const { return recording_.frames.size() - next_; }
  bool finished() const { return remaining() == 0; }
  // Past the end, a frame of no time and no input.
  void RunFrame(MainScene& main) {
    if (finished()) {
      main.loop().RunFrame(0);
      return;
    }
    const RecordedFrame& frame = recording_.frames[next_++];
    if (auto* calls = main.scene().GetSystem<engine::http::HttpClient>()) calls->WaitForTransfers();
    for (const engine::InputEvent& event : frame.input) main.scene().input().Apply(event);
    main.loop().RunFrame(frame.seconds);
  }

 private:
  const Recording& recording_;
  size_t next_ = 0;
};

// A replay that ran every frame must end where the recorded run ended.
int CheckReplay(const Recording& recording, const ReplayFrames& frames, const std::string& summary) {
  if (!frames.finished()) return 0;
  if (!recording.summary) {
    engine::Log::Warning(
        "the recording has no closing line (the recorded run did not end normally), so the replay "
        "is not checked against it");
    return 0;
  }
  if (engine::json::Dump(engine::json::Parse(summary)) == *recording.summary) return 0;
  return Fail("the replay ended elsewhere than the recorded run, which ended in " + *recording.summary);
}

// The device services of the platform. A window gets the real sound device; nobody hears a
// headless run, which opens none unless SDL_AUDIODRIVER names a driver to play into.
MainSceneDevices RealDevices(bool headless, const Options& options) {
  MainSceneDevices devices;
  devices.openAudio = !headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
  devices.audioDriver = "";
  devices.deviceServices = std::make_unique<engine::SdlDeviceServices>(WARLANES_VERSION);
  if (options.embeddedWebView) {
    devices.webViewHost =
        std::make_unique<engine::webview::HelperWebViewHost>(engine::webview::HelperWebViewHost::BesideProgram());
  }
  return devices;
}

int RunHeadless(const Run& run, const Options& options) {
  // Only a screenshot run draws at all: undrawn runs make no renderer and no atlas.
  std::unique_ptr<engine::SoftwareScreen> screen;
  Drawing drawing;
  const engine::Vec2 screenSize = options.screenGiven ? engine::Vec2{static_cast<float>(options.screenWidth),
                                                                     static_cast<float>(options.screenHeight)}
                                                      : engine::Vec2{1920, 1080};
  if (!options.screenshot.empty()) {
    std::string error;
    screen = engine::SoftwareScreen::Create(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y), error);
    if (!screen || !PrepareDrawing(screen->renderer(), drawing, error)) return Fail(error);
    // The picture is the screen, pixel for pixel, laid out to its shape.
    screen->DrawAtOwnSize();
    drawing.context->SetScreenSize(screenSize);
  }
  MainSceneDevices devices = RealDevices(true, options);
  // The purchase bot plays the browser's part itself: nothing may open the real one.
  if (options.purchases > 0) devices.deviceServices = nullptr;
  devices.render = drawing.context.get();
  devices.atlas = screen ? &drawing.atlas : nullptr;
  MainScene main(run.assets, run.settings, run.prefs, run.seed, std::move(devices));
  main.scene().SetScreenSize(screenSize);
  RecordFrames(main, run.recorder);
  FrameStateLog frameState;
  {
    std::string error;
    if (!frameState.Open(options.frameHashes, options.frameDetail, options.frameDetailFrom, error)) return Fail(error);
  }
  if (frameState.active()) {
    main.loop().SetFrameEndObserver([&frameState, &scene = main.scene()] { frameState.Write(scene); });
  }
  // Frames wait for the server calls that are out, so that the run sees the answers a person
  // would see.
  engine::HeadlessBackend backend(engine::HeadlessBackend::kDefaultFrameSeconds, true);
  Autoplayer* bot = nullptr;
  PurchaseBot* buyer = nullptr;
  if (options.autoplay && options.purchases > 0) {
    main.scene().Build([&] {
      buyer = &main.scene().CreateObject("PurchaseBot").AddComponent<PurchaseBot>();
      buyer->context = &main.context();
      buyer->purchases = options.purchases;
      buyer->out = &std::cout;
    });
  } else if (options.autoplay) {
    main.scene().Build([&] {
      bot = &main.scene().CreateObject("Autoplayer").AddComponent<Autoplayer>();
      bot->context = &main.context();
      bot->battles = options.battles;
      bot->battleTimeLimit = options.battleTimeLimit;
      bot->progress = options.progress;
      bot->out = &std::cout;
    });
  }
  // Frames before the one saved are not drawn.
  if (main.renderer()) main.renderer()->SetEnabled(false);
  StopSignal::Install();
  auto stopAsked = [] { return StopSignal::Received() != 0; };
  std::optional<ReplayFrames> replay;
  if (run.replay) replay.emplace(*run.replay);
  if (replay) {
    long frames = static_cast<long>(replay->remaining());
    if (options.frames) frames = std::min(frames, *options.frames);
    for (long i = 0; i < frames - (screen ? 1 : 0) && !stopAsked(); ++i) replay->RunFrame(main);
  } else if (options.frames) {
    backend.RunUntil(main.loop(), stopAsked, static_cast<int>(*options.frames) - (screen ? 1 : 0));
  } else if (buyer) {
    const long limit =
        static_cast<long>(options.purchases) * static_cast<long>(PurchaseBot::kSettleTimeLimit + 120) * 60;
    const auto bought = [&] { return stopAsked() || buyer->finished(); };
    backend.RunUntil(main.loop(), bought, static_cast<int>(std::min<long>(limit, INT_MAX)));
  } else if (bot) {
    const long limit = static_cast<long>(options.battles) * static_cast<long>(options.battleTimeLimit + 60) * 60;
    const auto played = [&] { return stopAsked() || bot->finished(); };
    backend.RunUntil(main.loop(), played, static_cast<int>(std::min<long>(limit, INT_MAX)));
  } else {
    const auto homeUp = [&] { return stopAsked() || HomeIsUp(main); };
    backend.RunUntil(main.loop(), homeUp, kHeadlessFrameLimit);
  }
  // Stopped by a signal: what was played so far is saved and reported, and the exit says so.
  if (const int signal = StopSignal::Received()) {
    SaveProgress(run.prefs);
    if (bot) bot->WriteSummary();
    else if (buyer) buyer->WriteSummary();
    else EndRun(run, RunSummaryLine(main.gameManager()));
    std::fprintf(stderr, "warlanes: stopped by signal %d\n", signal);
    return 128 + signal;
  }
  if (screen) {
    main.renderer()->SetEnabled(true);
    screen->Clear();
    if (replay) replay->RunFrame(main);
    else backend.RunFrame(main.loop());
    std::string error;
    if (!screen->SavePng(options.screenshot, error)) return Fail(error);
  }
  if (buyer) {
    buyer->WriteSummary();
    if (!SaveProgress(run.prefs)) return kFailure;
    if (buyer->pending() > 0) {
      return Fail(std::to_string(buyer->pending()) + " purchase(s) still pending: neither credited nor failed");
    }
    return 0;
  }
  if (bot) {
    bot->WriteSummary();
    if (!SaveProgress(run.prefs)) return kFailure;
    if (!bot->finished() && !options.frames) return Fail("the bot did not finish its battles within the frame limit");
    if (bot->abandonedBattles() > 0) {
      Fail(std::to_string(bot->abandonedBattles()) + " battle(s) could not end and were left at the time limit");
      return kBattleAbandoned;
    }
    return 0;
  }
  const std::string summary = RunSummaryLine(main.gameManager());
  if (int failed = EndRun(run, summary)) return failed;
  if (!SaveProgress(run.prefs)) return kFailure;
  return replay ? CheckReplay(*run.replay, *replay, summary) : 0;
}

int RunWindowed(const Run& run, const Options& options) {
  engine::SdlBackend::Options window;
  window.windowWidth = options.screenWidth;
  window.windowHeight = options.screenHeight;
  window.maxFrames = options.frames.value_or(0);
  window.screenshotFile = options.screenshot.string();
  window.screenshotFrame = options.frames.value_or(kWindowScreenshotFrame);
  if (!HasDisplay()) {
    return Fail("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); use --headless");
  }
  std::string error;
  auto backend = engine::SdlBackend::Create(window, error);
  if (!backend) return Fail(error + " (--headless runs without a window)");
  Drawing drawing;
  if (!PrepareDrawing(backend->renderer(), drawing, error)) return Fail(error);
  MainSceneDevices devices = RealDevices(false, options);
  devices.render = drawing.context.get();
  devices.atlas = &drawing.atlas;
  MainScene main(run.assets, run.settings, run.prefs, run.seed, std::move(devices));
  RecordFrames(main, run.recorder);
  if (!backend->Run(main.loop(), main.scene(), drawing.context.get())) return Fail(backend->error());
  // A recorded session ends with its summary, as a headless run does, to check replays against.
  if (run.recorder) {
    if (int failed = EndRun(run, RunSummaryLine(main.gameManager()))) return failed;
  }
  return SaveProgress(run.prefs) ? 0 : kFailure;
}

}  // namespace

int RunGame(const Options& given) {
  Options options = given;
  // A replay runs as recorded: its seed and asset paths, unless the command line names others.
  std::optional<Recording> replay;
  std::optional<TemporaryFolder> replayData;
  if (!options.replay.empty()) {
    RecordingLoadResult loaded = LoadRecording(options.replay);
    if (!loaded.recording) return Fail(loaded.error);
    replay = std::move(loaded.recording);
    options.seed = replay->header.seed;
    if (!options.configGiven && !replay->header.configDir.empty()) options.configDir = replay->header.configDir;
    if (!options.settingsGiven && !replay->header.settingsFile.empty()) {
      options.settingsFile = replay->header.settingsFile;
    }
    // Without a folder named, the replay plays on a fresh store and leaves the player's own alone.
    if (options.dataDir.empty()) {
      std::string error;
      replayData = TemporaryFolder::Create(error);
      if (!replayData) return Fail(error);
      options.dataDir = replayData->path();
    }
  }
  AssetLoadResult assets = LoadGameAssets(options.configDir);
  if (!assets.assets) return Fail(assets.error);
  SettingsLoadResult settings = LoadSceneSettings(options.settingsFile);
  if (!settings.settings) return Fail(settings.error);

  std::string error;
  const std::filesystem::path folder = options.dataDir.empty() ? DefaultDataFolder(error) : options.dataDir;
  std::unique_ptr<engine::PlayerPrefs> prefs = folder.empty() ? nullptr : OpenStore(folder, error);
  if (!prefs) return Fail("cannot open the player's data: " + error);

  // The desktop run's payments go to the game's own sandbox, started before the first frame.
  SceneSettings sceneSettings = *settings.settings;
  std::unique_ptr<LocalPayCenter> testPayments;
  if (sceneSettings.testPayments) {
    testPayments = StartTestPayments(sceneSettings.functionDefine, folder, error);
    if (!testPayments) return Fail(error);
    sceneSettings.functionDefine.payCenterUrl = testPayments->root();
  }

  uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  std::unique_ptr<RecordingWriter> recorder;
  if (!options.record.empty()) {
    std::error_code ec;
    RecordingHeader header{seed, std::filesystem::absolute(options.configDir, ec),
                           std::filesystem::absolute(options.settingsFile, ec)};
    recorder = RecordingWriter::Create(options.record, header, error);
    if (!recorder) return Fail(error);
  }
  Run run{*assets.assets, sceneSettings, *prefs, seed, replay ? &*replay : nullptr, recorder.get()};
  return options.headless ? RunHeadless(run, options) : RunWindowed(run, options);
}

int Main(int argc, const char* const* argv) {
  ParseResult parsed = ParseOptions(argc, argv);
  if (parsed.exitCode) {
    std::fprintf(*parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
    return *parsed.exitCode;
  }
  return RunGame(parsed.options);
}

}  // namespace app
