#pragma once

#include "platform/engine/Component.h"

// The loading screen of the first moments after launch: it stays up for `timeLoading`
// seconds of frame time, then opens the game and fades away.
class LoadingView final : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  float timeLoading = 2.0f;
  float timer = 0;
  // The fading group's opacity, 1 while the screen covers the game.
  float alpha = 1.0f;

  void Start() override { timer = 0; }
  void Update() override;
  void OpenGame();

  bool opened() const { return opened_; }

 private:
  bool opened_ = false;
  float fadeElapsed_ = 0;
};
