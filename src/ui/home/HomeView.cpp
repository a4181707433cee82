/*
 * Names the enemy's age on the home screen, starts the battle, and turns on the arrow when the
 * tutorial points at the battle button.
 */
#include "ui/home/HomeView.h"

#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"

void HomeView::InitView() {
  const DataManager& data = *context->data;
  if (stageTxt) stageTxt->SetText("Next battle: " + data.EnemyAge().Name);
  // This only ever turns the arrow on; hiding it takes a call to HideArrow.
  if (tutorial::PointsAtBattleButton(data)) ShowArrow();
}

void HomeView::ShowView() {
  InitView();
  BaseView::ShowView();
}

void HomeView::GoBattle() { context->game->StartBattle(); }

void HomeView::ShowArrow() {
  if (arrowObj) arrowObj->SetActive(true);
}

void HomeView::HideArrow() {
  if (arrowObj) arrowObj->SetActive(false);
}
