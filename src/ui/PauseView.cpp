#include "ui/PauseView.h"

#include "battle/GameManager.h"
#include "ui/AudioManager.h"

// The game runs on while the screen fades in; time stops once it is fully shown.
void PauseView::ShowView() {
  FadeIn([this] { GameManager::instance(scene())->PauseGame(); });
}

void PauseView::Close() {
  if (!isShow) return;
  GameManager::instance(scene())->ReumeGame();  // first, since the hide fades in game time
  HideView();
}

void PauseView::SureBtn() {
  if (!isShow) return;
  GameManager::instance(scene())->ReumeGame();
  if (AudioManager* audio = AudioManager::instance(scene())) audio->PlayBtnDown();
  HideView();
  BackToHome();
}

void PauseView::Dismiss() {
  if (!IsShowing()) return;
  GameManager::instance(scene())->ReumeGame();
  HideView();
}

void PauseView::BackToHome() { GameManager::instance(scene())->BackToHome(); }
