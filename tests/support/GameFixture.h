#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "config/SceneSettings.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DataManager.h"
#include "scene/MainScene.h"
#include "support/RunUntil.h"
#include "support/ShippedAssets.h"
#include "support/TempDir.h"

// The real main scene on the headless backend with a store in a folder of its own. Tests
// may change `assets`, `settings` and `devices`, and write to `store()`, before Launch.
class GameFixture : public ::testing::Test {
 protected:
  GameAssets assets = ShippedAssets();
  SceneSettings settings = ShippedSettings();
  TempDir dir;
  engine::HeadlessBackend backend;
  // What the next Launch hands the scene; by default the dummy audio driver and recording
  // device services.
  MainSceneDevices devices;

  GameFixture();
  ~GameFixture() override;

  engine::PlayerPrefs& store() { return *prefs_; }
  void Launch(uint64_t seed = 7);
  // Launches and runs until the loading screen has opened the game and gone.
  void LaunchToHome(uint64_t seed = 7);
  // Ends the scene and opens the store again, as quitting and restarting the app does.
  void Restart();
  // Ends the scene and starts over with an empty store, as a new player on the same device.
  void NewPlayer();

  // Bring a balance to `value` through the store's own operations, as a test's setting.
  void SetCoins(int value);
  void SetGems(int value);

  void Frames(int n);
  void Seconds(double seconds);
  // Runs frames until `done` holds, waiting on the server calls out between them; false after
  // `wallSeconds` of real time (support/RunUntil.h).
  bool WaitUntil(const std::function<bool()>& done, double wallSeconds = support::kWallSeconds,
                 std::chrono::milliseconds pause = std::chrono::milliseconds(0));
  // Whether no server call is out, waiting for its delay or for another attempt.
  bool NoCallOut();
  // Runs until no server call has been out for `quietSeconds` of game time in a row.
  bool SettleCalls(double quietSeconds = 1);

  MainScene& main() { return *main_; }
  engine::Scene& scene() { return main_->scene(); }
  GameManager& game() { return main_->gameManager(); }
  DataManager& data() { return *main_->gameManager().dataManager; }
  UIManager& screens() { return main_->context().screens; }
  BattleSession& session() { return *main_->gameManager().session; }
  // The running battle collects coins worth `value`, as if a coin had dropped and landed.
  void CollectCoins(int value) {
    session().DropCoin(value);
    session().LandCoin(value);
  }
  // The running battle's food becomes `food`.
  void SetFood(int food) { session().AddFood(food - session().food()); }

 private:
  std::unique_ptr<engine::PlayerPrefs> prefs_;
  std::unique_ptr<MainScene> main_;
};
