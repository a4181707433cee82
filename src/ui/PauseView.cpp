#include "ui/PauseView.h"

#include "battle/GameManager.h"
#include "ui/AudioManager.h"

// The game runs on while the screen fades in; time stops once it is fully shown.
void PauseView::ShowView() {
  FadeIn([] { GameManager::instance->PauseGame(); });
}

void PauseView::Close() {
  if (!isShow) return;
  GameManager::instance->ReumeGame();  // first, since the hide fades in game time
  HideView();
}

void PauseView::SureBtn() {
  if (!isShow) return;
  GameManager::instance->ReumeGame();
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayBtnDown();
  HideView();
  BackToHome();
}

void PauseView::Dismiss() {
  if (!IsShowing()) return;
  GameManager::instance->ReumeGame();
  HideView();
}

void PauseView::BackToHome() { GameManager::instance->BackToHome(); }
