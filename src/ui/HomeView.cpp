/*
 * Names the next opponent on the home screen and turns a press of the battle button into a running
 * battle. Showing the screen refreshes its text and arrow first, so they match the current
 * progress.
 */
#include "ui/HomeView.h"

#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/BattleView.h"
#include "ui/BottomView.h"
#include "ui/DailyTaskView.h"
#include "ui/UIManager.h"

void HomeView::InitView() {
  const DataManager& data = *GameManager::instance(scene())->dataManager;
  if (stageTxt) stageTxt->SetText("Next battle: " + data.EnemyAge().Name);
  if (tutorial::PointsAtBattleButton(data)) ShowArrow();
}

void HomeView::ShowView() {
  InitView();
  BaseView::ShowView();
}

void HomeView::GoBattle() {
  GameManager& game = *GameManager::instance(scene());
  DataManager& data = *game.dataManager;
  // Unit buttons send nothing in any other state.
  game.currentGameState = GameManager::GAME_STATE::IN_BATTLE;
  // Comes before the battle screen's InitView, which reads the session's coins and food.
  game.session->InitData();
  HideView();
  game.uiManager->bottomView->HideView();
  game.uiManager->dailyTaskView->ShowView();
  game.uiManager->battleView->InitView();
  game.uiManager->battleView->ShowView();
  game.CreateScene();
  game.waveManager->InitWave();
  if (tutorial::Follow(data, TutorialEvent::BattleStarted).hideArrow) HideArrow();
}

void HomeView::ShowArrow() {
  if (arrowObj) arrowObj->SetActive(true);
}

void HomeView::HideArrow() {
  if (arrowObj) arrowObj->SetActive(false);
}
