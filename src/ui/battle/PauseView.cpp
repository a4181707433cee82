#include "ui/battle/PauseView.h"

#include "battle/GameManager.h"
#include "ui/common/AudioManager.h"

// The game runs on while the screen fades in; time stops once it is fully shown.
void PauseView::ShowView() {
  FadeIn([this] { context->game->PauseGame(); });
}

void PauseView::Close() {
  if (!isShow) return;
  context->game->ReumeGame();  // first, since the hide fades in game time
  HideView();
}

void PauseView::SureBtn() {
  if (!isShow) return;
  context->game->ReumeGame();
  PlaySound(&AudioManager::PlayBtnDown);
  HideView();
  BackToHome();
}

void PauseView::Dismiss() {
  if (!IsShowing()) return;
  context->game->ReumeGame();
  HideView();
}

void PauseView::BackToHome() { context->game->BackToHome(); }
