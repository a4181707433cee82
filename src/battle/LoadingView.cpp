/*
 * Fills a bar as frame time adds up, then opens the game once and fades the screen out before
 * switching its object off.
 */
#include "battle/LoadingView.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

void LoadingView::Update() {
  if (opened_) return;
  float dt = time().deltaTime();
  if (timer + dt >= timeLoading) {
    OpenGame();
  } else {
    timer += dt;
  }
  if (progressBar && timeLoading > 0) progressBar->SetFillAmount(std::min(1.0f, timer / timeLoading));
}

void LoadingView::OpenGame() {
  if (opened_) return;
  // Set before LoadGame, so that a second call from anywhere returns early and the game loads only
  // once.
  opened_ = true;
  game->LoadGame();
  if (!canvasGroup) {
    gameObject().SetActive(false);
    return;
  }
  engine::FadeGroup(*scene().GetSystem<engine::TweenSystem>(), *canvasGroup, 0.0f, kFadeSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { gameObject().SetActive(false); });
}
