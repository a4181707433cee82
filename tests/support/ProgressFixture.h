#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "config/GameAssets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DataManager.h"
#include "support/ShippedAssets.h"
#include "support/TempDir.h"

// The progress store alone: a bare scene with a store in a folder of its own and one object
// carrying a DataManager, no screens. Tests may change `assets` and write to `store()` before
// Load, as a player's earlier runs would have.
class ProgressFixture : public ::testing::Test {
 protected:
  GameAssets assets = ShippedAssets();
  TempDir dir;
  engine::HeadlessBackend backend;

  ProgressFixture() { OpenStore(); }

  engine::PlayerPrefs& store() { return *prefs_; }
  DataManager& data() { return *data_; }

  // Builds the store on the current assets and loads it, as the game does at start-up.
  void Load() {
    scene_ = std::make_unique<engine::Scene>(7, prefs_.get());
    loop_ = std::make_unique<engine::FrameLoop>(*scene_);
    data_ = &scene_->CreateObject("Managers").AddComponent<DataManager>();
    data_->Configure(assets);
    data_->LoadData();
  }
  // Ends the run and opens the store again, as quitting and restarting the app does.
  void Restart() {
    Close();
    OpenStore();
  }
  // Ends the run and starts over with an empty store, as a new player on the same device.
  void NewPlayer() {
    Close();
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) std::filesystem::remove(dir / file);
    OpenStore();
  }
  void Seconds(double seconds) {
    backend.RunFrames(*loop_, static_cast<int>(std::ceil(seconds / backend.frameSeconds() - 1e-9)));
  }

 private:
  void OpenStore() { prefs_ = engine::PlayerPrefs::Open(dir / "prefs.db").prefs; }
  void Close() {
    data_ = nullptr;
    loop_.reset();
    scene_.reset();
    prefs_.reset();
  }

  std::unique_ptr<engine::PlayerPrefs> prefs_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::FrameLoop> loop_;
  DataManager* data_ = nullptr;
};
