#include "ui/PauseView.h"

#include "battle/GameManager.h"

void PauseView::ShowView() {
  BaseView::ShowView();
  GameManager::instance->PauseGame();
}

void PauseView::Close() {
  if (!isShow) return;
  GameManager::instance->ReumeGame();
  HideView();
}

void PauseView::SureBtn() {
  if (!isShow) return;
  GameManager::instance->ReumeGame();
  HideView();
  BackToHome();
}

void PauseView::BackToHome() { GameManager::instance->BackToHome(); }
