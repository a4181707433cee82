#include "ui/BattleRewardView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "progress/DataManager.h"

void BattleRewardView::InitView() { rewardTxt = Common::ConvertPrice(GameManager::instance->dataManager->coinInGame); }

void BattleRewardView::Close() {
  HideView();
  GetNormalReward();
  BackToHome();
}

void BattleRewardView::WatchAds() { GetX2Reward(); }

void BattleRewardView::GetNormalReward() {
  DataManager& data = *GameManager::instance->dataManager;
  data.AddMoreCoin(data.coinInGame);
}

void BattleRewardView::GetX2Reward() {
  DataManager& data = *GameManager::instance->dataManager;
  HideView();
  data.AddMoreCoin(data.coinInGame * 2);
  BackToHome();
}

void BattleRewardView::BackToHome() { GameManager::instance->BackToHome(); }
