#include "ui/battle/BattleRewardView.h"

#include "battle/BattleSession.h"
#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/ui/Text.h"
#include "ui/common/AudioManager.h"

void BattleRewardView::InitView() {
  const GameManager& game = *context->game;
  if (rewardTxt) rewardTxt->SetText(Common::ConvertPrice(session->coinInGame()));
  if (titleTxt) titleTxt->SetText(game.currentGameState == GameManager::GAME_STATE::WIN ? "Victory!" : "Defeat");
}

void BattleRewardView::Close() {
  HideView();
  GetNormalReward();
  BackToHome();
}

void BattleRewardView::WatchAds() {
  PlaySound(&AudioManager::PlayBtnDown);
  GetX2Reward();
}

void BattleRewardView::GetNormalReward() { session->Pay(1); }

// No advertisement is shown: the doubled payout is granted directly.
void BattleRewardView::GetX2Reward() {
  HideView();
  session->Pay(2);
  BackToHome();
}

void BattleRewardView::BackToHome() { context->game->BackToHome(); }
