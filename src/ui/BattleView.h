#pragma once

#include "ui/BaseView.h"

namespace engine {
class GameObject;
}

// The screen over the battlefield: the food meter, the unit buttons, the battle's coins.
class BattleView final : public BaseView {
 public:
  float currentFoodProductionRate = 0;  // seconds per food
  float foodProductionTimer = 0;
  bool startBattle = false;
  int foodRewardValue = 0;
  bool foodRewardBtnShown = false;
  engine::GameObject* arrowObj = nullptr;

  void InitView() override;
  void ShowArrow();
  void HideArrow();
};
