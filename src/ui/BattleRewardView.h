#pragma once

#include <string>

#include "ui/BaseView.h"

// The battle-end screen: shows the battle's coins and pays them out, once or doubled.
class BattleRewardView final : public BaseView {
 public:
  std::string rewardTxt;

  void InitView() override;
  void Close();
  void WatchAds();
  void GetNormalReward();
  void GetX2Reward();
  void ShowRWVideoAds() { GetX2Reward(); }
  void BackToHome();
};
