#pragma once

#include "ui/BaseView.h"

namespace engine {
class Text;
}

// The battle-end screen: shows the battle's coins and pays them out, once or doubled.
class BattleRewardView final : public BaseView {
 public:
  engine::Text* rewardTxt = nullptr;
  engine::Text* titleTxt = nullptr;  // says whether the battle was won

  void InitView() override;
  void Close();
  void WatchAds();
  void GetNormalReward();
  void GetX2Reward();
  void ShowRWVideoAds() { GetX2Reward(); }
  void BackToHome();
};
