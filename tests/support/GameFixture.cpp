/*
 * Runs the real main scene over a preferences store in the fixture's own directory and moves it on
 * frame by frame. The constructor opens the store, Launch builds the scene on it, and the helpers
 * that touch the scene or its data need that launch first. The scene holds on to the store while
 * it lives, so wherever both are dropped the scene goes first.
 */
#include "support/GameFixture.h"

#include <cmath>
#include <filesystem>

#include "battle/LoadingView.h"
#include "net/HttpManager.h"
#include "net/paycenter/PayCenterHttpManager.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"
#include "scene/sound/Music.h"

// The static local is filled on the first call and kept for the rest of the process. A failed load
// aborts, as there would be nothing to return a reference to.
const GameAssets& ShippedAssets() {
  static const std::unique_ptr<const GameAssets> assets = [] {
    AssetLoadResult loaded = LoadGameAssets(std::filesystem::path(WARLANES_SOURCE_ASSETS) / "config");
    if (!loaded.assets) {
      ADD_FAILURE() << loaded.error;
      std::abort();
    }
    return std::move(loaded.assets);
  }();
  return *assets;
}

const SceneSettings& ShippedSettings() {
  static const std::unique_ptr<const SceneSettings> settings = [] {
    SettingsLoadResult loaded = LoadSceneSettings(std::filesystem::path(WARLANES_SOURCE_ASSETS) / "settings.json");
    if (!loaded.settings) {
      ADD_FAILURE() << loaded.error;
      std::abort();
    }
    return std::move(loaded.settings);
  }();
  return *settings;
}

GameFixture::GameFixture() { prefs_ = engine::PlayerPrefs::Open(dir / "prefs.db").prefs; }

GameFixture::~GameFixture() {
  main_.reset();  // the scene's teardown still writes to the store
}

void GameFixture::Launch(uint64_t seed) {
  main_ = std::make_unique<MainScene>(assets, settings, *prefs_, seed, std::move(devices));
  // The devices were moved into the scene, so a later Launch starts from default ones unless the
  // test sets its own again.
  devices = MainSceneDevices{};
  // The music is made on a worker; tests wait for it here rather than race their frames
  // against it, and it plays from the first frame.
  main_->scene().GetSystem<engine::AudioLibrary>()->Find(kMusicClipName);
}

void GameFixture::LaunchToHome(uint64_t seed) {
  Launch(seed);
  const auto loaded = [&] { return !main_->loadingView().gameObject().activeSelf(); };
  int frames = backend.RunUntil(main_->loop(), loaded, 100000);
  // A fatal assertion only returns from this function; the calling test carries on unless it
  // checks for the failure itself.
  ASSERT_LT(frames, 100000) << "the loading screen never went";
}

// Closes the store and opens the same file again, so what was saved is still there. No scene
// exists afterwards until the next Launch.
void GameFixture::Restart() {
  main_.reset();
  prefs_.reset();
  prefs_ = engine::PlayerPrefs::Open(dir / "prefs.db").prefs;
}

void GameFixture::NewPlayer() {
  main_.reset();
  prefs_.reset();
  // The files can go only once the store is closed. The -wal and -shm files are SQLite's
  // companions to the database; a leftover log could hold the old player's data. Removing a file
  // that does not exist is no error.
  for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) std::filesystem::remove(dir / file);
  prefs_ = engine::PlayerPrefs::Open(dir / "prefs.db").prefs;
}

// Works by the difference, through the game's own calls: with 80 held and 50 wanted, SubCoin gets
// 30. An equal amount makes no call.
void GameFixture::SetCoins(int value) {
  const int change = value - data().coinCache();
  if (change > 0) data().AddMoreCoin(change);
  if (change < 0) data().SubCoin(-change);
}

void GameFixture::SetGems(int value) {
  const int change = value - data().gems();
  if (change > 0) data().AddMoreGems(change);
  if (change < 0) data().SubGems(-change);
}

void GameFixture::Frames(int n) { backend.RunFrames(main_->loop(), n); }

void GameFixture::Seconds(double seconds) {
  // Part frames round up: at 60 frames a second, 0.16 seconds is 9.6 and runs 10. The small
  // subtraction keeps a whole count, such as 12 for 0.2 seconds, from becoming 13 through
  // floating-point error.
  Frames(static_cast<int>(std::ceil(seconds / backend.frameSeconds() - 1e-9)));
}

bool GameFixture::WaitUntil(const std::function<bool()>& done, double wallSeconds, std::chrono::milliseconds pause) {
  return support::RunFramesUntil(
      engine::http::HttpClient::Of(scene()), [this] { Frames(1); }, done, wallSeconds, pause);
}

// A call counts as out while the client has it in flight or either manager still lists it. A
// manager that is null has no calls to wait for.
bool GameFixture::NoCallOut() {
  const auto* game = NetWork::HttpManager::Instance(scene());
  const auto* pay = NetWorkPayC::PayCenterHttpManager::Instance(scene());
  return engine::http::HttpClient::Of(scene()).InFlight() == 0 && (!game || game->uniqueAPIs.empty()) &&
         (!pay || pay->uniqueAPIs.empty());
}

bool GameFixture::SettleCalls(double quietSeconds) {
  // The quiet span is game time counted in frames, not wall time: half a second at 60 frames a
  // second is 30 frames.
  const int quietFrames = static_cast<int>(std::ceil(quietSeconds / backend.frameSeconds() - 1e-9));
  return support::RunFramesUntilQuiet(
      engine::http::HttpClient::Of(scene()), [this] { Frames(1); }, [this] { return NoCallOut(); }, quietFrames);
}
