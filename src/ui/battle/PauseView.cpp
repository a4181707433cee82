#include "ui/battle/PauseView.h"

#include "battle/BattleSession.h"
#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/common/AudioManager.h"

// The game runs on while the screen fades in; time stops once it is fully shown.
void PauseView::ShowView() {
  ShowQuestion(false);
  FadeIn([this] { context->game->PauseGame(); });
}

void PauseView::Close() {
  if (!isShow) return;
  context->game->ReumeGame();  // first, since the hide fades in game time
  HideView();
}

int PauseView::CoinsAtStake() const { return session ? session->coinInGame() + session->coins().inFlight() : 0; }

// Time stands still while the screen is up, so the count cannot change under the question.
void PauseView::SureBtn() {
  if (!isShow) return;
  const int coins = CoinsAtStake();
  if (coins <= 0) {
    Leave();
    return;
  }
  PlaySound(&AudioManager::PlayBtnDown);
  if (leaveTxt) {
    leaveTxt->SetText("Leave now and the " + Common::ConvertPrice(coins) + " coins of this battle are lost.");
  }
  ShowQuestion(true);
}

void PauseView::ConfirmLeave() {
  if (!isShow) return;
  Leave();
}

void PauseView::CancelLeave() {
  if (!isShow) return;
  PlaySound(&AudioManager::PlayBtnDown);
  ShowQuestion(false);
}

void PauseView::ShowQuestion(bool asking) {
  for (engine::GameObject* button : choice) button->SetActive(!asking);
  if (leavePanel) leavePanel->SetActive(asking);
}

void PauseView::Leave() {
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
