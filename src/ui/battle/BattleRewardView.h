#pragma once

#include "ui/common/BaseView.h"

class BattleSession;

namespace engine {
class Text;
}

// The battle-end screen: shows the battle's coins and pays them out, once or doubled. The
// battle session pays once, whichever button is pressed how often.
class BattleRewardView final : public BaseView {
 public:
  BattleSession* session = nullptr;
  engine::Text* rewardTxt = nullptr;
  engine::Text* titleTxt = nullptr;  // says whether the battle was won
  engine::Text* hintTxt = nullptr;   // what to do next, while the tutorial leads on from a loss

  void InitView() override;
  void Close();
  void WatchAds();
  void GetNormalReward();
  void GetX2Reward();
  void ShowRWVideoAds() { GetX2Reward(); }
  void BackToHome();
};
