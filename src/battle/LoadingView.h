#pragma once

#include "platform/engine/Component.h"

class GameManager;

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// The loading screen of the first moments after launch: it stays up for `timeLoading`
// seconds of frame time, then opens the game and fades away in a quarter of a second.
class LoadingView final : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  // The game it opens once loaded.
  GameManager* game = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Image* progressBar = nullptr;  // fills while the screen is up
  float timeLoading = 2.0f;
  float timer = 0;

  void Start() override { timer = 0; }
  void Update() override;
  void OpenGame();

  bool opened() const { return opened_; }

 private:
  bool opened_ = false;
};
