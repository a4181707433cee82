/*
 * Fills the end-of-battle screen from the game state and the battle's coins, then pays those coins
 * into the player's balance and returns home. Close pays them once and WatchAds leads to the
 * doubled payout; both paths hide the view, pay, and leave last.
 */
#include "ui/BattleRewardView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/AudioManager.h"

void BattleRewardView::InitView() {
  GameManager& game = *GameManager::instance(scene());
  if (rewardTxt) rewardTxt->SetText(Common::ConvertPrice(game.dataManager->coinInGame));
  // Any state other than WIN reads as a defeat, so the result must be set before this runs.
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

void BattleRewardView::GetNormalReward() {
  DataManager& data = *GameManager::instance(scene())->dataManager;
  data.AddMoreCoin(data.coinInGame);
}

// No advertisement is shown: the doubled payout is granted directly.
void BattleRewardView::GetX2Reward() {
  DataManager& data = *GameManager::instance(scene())->dataManager;
  HideView();
  // With 120 coins from the battle this adds 240 in total, not 240 on top of a normal payout.
  data.AddMoreCoin(data.coinInGame * 2);
  BackToHome();
}

void BattleRewardView::BackToHome() { GameManager::instance(scene())->BackToHome(); }
