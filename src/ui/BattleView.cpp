/*
 * Resets the battle screen's food timer and food bonus offer for a new battle, and switches its
 * tutorial arrow.
 */
#include "ui/BattleView.h"

#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "progress/DataManager.h"

void BattleView::InitView() {
  const DataManager& data = *GameManager::instance->dataManager;
  startBattle = true;
  foodProductionTimer = 0;
  currentFoodProductionRate = data.unitFoodMulti / data.GetFoodProductionSpeedValue();
  foodRewardValue = data.PlayerAge().unitData[1].foodGenerator * random().Range(1, 3);
  // Range leaves out its upper bound, so about one battle in three offers the bonus, once the
  // tutorial is finished.
  foodRewardBtnShown = random().Range(0, 3) == 1 && data.tutorialStep == DataManager::kTutorialFinished;
}

void BattleView::ShowArrow() {
  if (arrowObj) arrowObj->SetActive(true);
}

void BattleView::HideArrow() {
  if (arrowObj) arrowObj->SetActive(false);
}
