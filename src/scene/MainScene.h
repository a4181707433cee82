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
class Renderer2D;
class RenderContext;
class SpriteAtlas;
}  // namespace engine

// The game's one scene: every manager, screen and dialog, wired together, plus the object
// templates the battle instantiates. It exists for one run of the game.
class MainScene {
 public:
  // With a render context (and the atlas uploaded to it) the scene draws itself every frame;
  // without one it runs undrawn, as tests and the balance simulator do.
  MainScene(const GameAssets& assets, const SceneSettings& settings, engine::PlayerPrefs& prefs, uint64_t seed,
            engine::RenderContext* render = nullptr, const engine::SpriteAtlas* atlas = nullptr);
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

 private:
  void Build(const SceneSettings& settings);

  const GameAssets& assets_;
  engine::Scene scene_;
  engine::FrameLoop loop_;
  GameManager* gameManager_ = nullptr;
  LoadingView* loadingView_ = nullptr;
  engine::Renderer2D* renderer_ = nullptr;
};
