#include "ui/home/HomeView.h"

#include "battle/BattleSession.h"
#include "battle/GameManager.h"
#include "battle/WaveManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"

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
  game.currentGameState = GameManager::GAME_STATE::IN_BATTLE;
  game.session->InitData();
  HideView();
  context->screens.bottomView->HideView();
  context->screens.dailyTaskView->ShowView();
  context->screens.battleView->InitView();
  context->screens.battleView->ShowView();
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
