#include "ui/GameScreens.h"

#include "battle/GameManager.h"
#include "progress/DataManager.h"
#include "progress/Tutorial.h"
#include "ui/BattleRewardView.h"
#include "ui/BattleView.h"
#include "ui/BottomView.h"
#include "ui/DailyTaskView.h"
#include "ui/HomeView.h"
#include "ui/PauseView.h"
#include "ui/TopView.h"

void GameScreens::Register(GameManager& game) { game.uiManager = &ui; }

void GameScreens::Attach(GameManager& game) {
  data_ = game.dataManager;
  BattleEvents& events = game.events;
  events.homeEntered.Subscribe(this, &GameScreens::OnHomeEntered);
  events.battleDecided.Subscribe(this, &GameScreens::OnBattleDecided);
  events.battleEnded.Subscribe(this, &GameScreens::OnBattleEnded);
  events.rewardDue.Subscribe(this, &GameScreens::OnRewardDue);
  events.outcomeShown.Subscribe(this, &GameScreens::OnOutcomeShown);
  events.homeReturned.Subscribe(this, &GameScreens::OnHomeReturned);
  events.coinDropped.Subscribe(ui.battleView, &BattleView::SpawnCoin);
  events.waveStarted.Subscribe(ui.battleView, &BattleView::FadeWavePanel);
}

void GameScreens::OnHomeEntered() {
  ui.topView->ShowView();
  ui.topView->InitView();
  ui.bottomView->InitView();
  ui.bottomView->ShowView();
  ui.dailyTaskView->InitView();
  ui.dailyTaskView->ShowView();
}

void GameScreens::OnBattleDecided(bool won) {
  ui.battleView->EndInput();
  // A pause opened just before the fall is withdrawn: leaving now would forfeit a decided
  // battle's payout.
  ui.pauseView->Dismiss();
  if (won) return;
  const TutorialTurn turn = tutorial::Follow(*data_, TutorialEvent::BattleLost);
  if (turn.hideArrow) ui.battleView->HideArrow();
  if (turn.tabs) ui.bottomView->ShowTutorialTabs(*turn.tabs);
}

// The coins still flying land before the payout screen opens, so it shows exactly what its
// buttons pay.
void GameScreens::OnBattleEnded(bool) { ui.battleView->LandCoinsInFlight(); }

void GameScreens::OnRewardDue() {
  ui.battleRewardView->InitView();
  ui.battleRewardView->ShowView();
}

// A battle that pays nothing takes its flying coins away uncounted.
void GameScreens::OnOutcomeShown(bool won) {
  ui.battleView->DropCoinsInFlight();
  ui.battleView->ShowOutcome(won);
}

void GameScreens::OnHomeReturned() {
  ui.battleView->DropCoinsInFlight();
  ui.homeView->ShowView();
  ui.bottomView->ShowView();
  // Home is the Battle tab, whose mission panel stayed up through the battle: it stays,
  // refreshed for a chain a win may have restarted.
  ui.dailyTaskView->InitView();
  ui.battleView->HideView();
}
