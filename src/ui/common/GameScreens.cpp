#include "ui/common/GameScreens.h"

#include "battle/GameManager.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/PauseView.h"
#include "ui/home/BottomView.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"
#include "ui/home/TopView.h"

void GameScreens::Attach() {
  BattleEvents& events = context->game->events;
  events.homeEntered.Subscribe(this, &GameScreens::OnHomeEntered);
  events.battleStarted.Subscribe(this, &GameScreens::OnBattleStarted);
  events.battleDecided.Subscribe(this, &GameScreens::OnBattleDecided);
  events.battleEnded.Subscribe(this, &GameScreens::OnBattleEnded);
  events.rewardDue.Subscribe(this, &GameScreens::OnRewardDue);
  events.outcomeShown.Subscribe(this, &GameScreens::OnOutcomeShown);
  events.homeReturned.Subscribe(this, &GameScreens::OnHomeReturned);
  events.coinDropped.Subscribe(screens().battleView, &BattleView::SpawnCoin);
  events.waveStarted.Subscribe(screens().battleView, &BattleView::FadeWavePanel);
}

void GameScreens::OnHomeEntered() {
  screens().topView->ShowView();
  screens().topView->InitView();
  screens().bottomView->InitView();
  screens().bottomView->ShowView();
  screens().dailyTaskView->InitView();
  screens().dailyTaskView->ShowView();
}

void GameScreens::OnBattleStarted() {
  screens().homeView->HideView();
  screens().bottomView->HideView();
  screens().dailyTaskView->ShowView();
  screens().battleView->InitView();
  screens().battleView->ShowView();
  if (tutorial::Follow(*context->data, TutorialEvent::BattleStarted).hideArrow) screens().homeView->HideArrow();
}

void GameScreens::OnBattleDecided(bool won) {
  screens().battleView->EndInput();
  // A pause opened just before the fall is withdrawn: leaving now would forfeit a decided
  // battle's payout.
  screens().pauseView->Dismiss();
  if (won) return;
  const TutorialTurn turn = tutorial::Follow(*context->data, TutorialEvent::BattleLost);
  if (turn.hideArrow) screens().battleView->HideArrow();
  if (turn.tabs) screens().bottomView->ShowTutorialTabs(*turn.tabs);
}

// The coins still flying land before the payout screen opens, so it shows exactly what its
// buttons pay.
void GameScreens::OnBattleEnded(bool) { screens().battleView->LandCoinsInFlight(); }

void GameScreens::OnRewardDue() {
  screens().battleRewardView->InitView();
  screens().battleRewardView->ShowView();
}

// A battle that pays nothing takes its flying coins away uncounted.
void GameScreens::OnOutcomeShown(bool won) {
  screens().battleView->DropCoinsInFlight();
  screens().battleView->ShowOutcome(won);
}

void GameScreens::OnHomeReturned() {
  screens().battleView->DropCoinsInFlight();
  screens().homeView->ShowView();
  screens().bottomView->ShowView();
  // Home is the Battle tab, whose mission panel stayed up through the battle: it stays,
  // refreshed for a chain a win may have restarted.
  screens().dailyTaskView->InitView();
  screens().battleView->HideView();
}
