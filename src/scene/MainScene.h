#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"

struct GameAssets;
struct SceneSettings;
class GameManager;
class LoadingView;

namespace engine {
class Physics2D;
class PlayerPrefs;
}  // namespace engine

// The game's one scene: every manager, screen and dialog, wired together, plus the object
// templates the battle instantiates. It exists for one run of the game.
class MainScene {
 public:
  MainScene(const GameAssets& assets, const SceneSettings& settings, engine::PlayerPrefs& prefs, uint64_t seed);
  ~MainScene();
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  engine::Scene& scene() { return scene_; }
  engine::FrameLoop& loop() { return loop_; }
  GameManager& gameManager() const { return *gameManager_; }
  LoadingView& loadingView() const { return *loadingView_; }
  const GameAssets& assets() const { return assets_; }

 private:
  void Build(const SceneSettings& settings);

  const GameAssets& assets_;
  engine::Scene scene_;
  engine::FrameLoop loop_;
  GameManager* gameManager_ = nullptr;
  LoadingView* loadingView_ = nullptr;
};
