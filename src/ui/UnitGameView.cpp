#include "ui/UIManager.h"
#include "ui/UnitGameView.h"

#include "battle/GameManager.h"
#include "battle/PoolManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/AudioManager.h"
#include "ui/BattleView.h"

int UnitGameView::Cost() const {
  return GameManager::instance(scene())->dataManager->PlayerAge().unitData[static_cast<size_t>(unitIndex)].foodGenerator;
}

void UnitGameView::InitItem() {
  DisableUnit();
  if (foodTxt) foodTxt->SetText(std::to_string(Cost()));
  const StageConfig& age = GameManager::instance(scene())->dataManager->PlayerAge();
  if (unitIcon) unitIcon->SetSprite(age.unitIcons[static_cast<size_t>(unitIndex)].name);
}

void UnitGameView::RefreshUnitView() {
  const GameManager& game = *GameManager::instance(scene());
  if (game.dataManager->food < Cost() || game.poolManager->RoomFor(true) == 0) DisableUnit();
  else EnableUnit();
}

void UnitGameView::EnableUnit() {
  isEnable = true;
  if (maskItem) maskItem->SetActive(false);
}

void UnitGameView::DisableUnit() {
  isEnable = false;
  if (maskItem) maskItem->SetActive(true);
}

void UnitGameView::GenerateUnit() {
  GameManager& game = *GameManager::instance(scene());
  DataManager& data = *game.dataManager;
  // Once a base has fallen the battle is decided: a unit sent now would walk on into the
  // home screen and the next battle.
  if (game.currentGameState != GameManager::GAME_STATE::IN_BATTLE) return;
  const int cost = Cost();
  // The food is tested here, not through the button's look; a full side takes no more and
  // keeps its food.
  if (data.food < cost || game.poolManager->RoomFor(true) == 0) return;
  if (AudioManager* audio = AudioManager::instance(scene())) audio->PlayBtnDown();
  game.SpawnUnits(unitIndex);
  data.food -= cost;
  BattleView& battle = *game.uiManager->battleView;
  battle.UpdateFoodTxt();
  battle.RefreshUnlockUnits();
  if (tutorial::Follow(data, TutorialEvent::UnitSent).hideArrow) battle.HideArrow();
}
