#include "battle/LoadingView.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void LoadingView::Update() {
  float dt = time().deltaTime();
  if (opened_) {
    // Constant-speed fade; once transparent the loading screen is done for this launch.
    fadeElapsed_ += dt;
    alpha = std::max(0.0f, 1.0f - fadeElapsed_ / kFadeSeconds);
    if (fadeElapsed_ >= kFadeSeconds) gameObject().SetActive(false);
    return;
  }
  if (timer + dt >= timeLoading) {
    OpenGame();
  } else {
    timer += dt;
  }
}

void LoadingView::OpenGame() {
  if (opened_) return;
  opened_ = true;
  GameManager::instance->LoadGame();
}
