#include "ui/battle/BattleRewardView.h"

#include "battle/BattleSession.h"
#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/ui/Text.h"
#include "ui/common/AudioManager.h"

void BattleRewardView::InitView() {
  GameManager& game = *GameManager::instance(scene());
  if (rewardTxt) rewardTxt->SetText(Common::ConvertPrice(session->coinInGame()));
  if (titleTxt) titleTxt->SetText(game.currentGameState == GameManager::GAME_STATE::WIN ? "Victory!" : "Defeat");
}

void BattleRewardView::Close() {
  HideView();
  GetNormalReward();
  BackToHome();
}

void BattleRewardView::WatchAds() {
  if (AudioManager* audio = AudioManager::instance(scene())) audio->PlayBtnDown();
  GetX2Reward();
}

void BattleRewardView::GetNormalReward() { session->Pay(1); }

// No advertisement is shown: the doubled payout is granted directly.
void BattleRewardView::GetX2Reward() {
  HideView();
  session->Pay(2);
  BackToHome();
}

void BattleRewardView::BackToHome() { GameManager::instance(scene())->BackToHome(); }
