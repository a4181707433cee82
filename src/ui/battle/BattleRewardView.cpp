/*
 * Fills the payout screen from the finished battle and sends its buttons to the session's payment.
 * Closing and the doubled route both hide the screen, pay, and only then return home.
 */
#include "ui/battle/BattleRewardView.h"

#include "battle/BattleSession.h"
#include "battle/Common.h"
#include "battle/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/Tutorial.h"
#include "ui/common/AudioManager.h"

void BattleRewardView::InitView() {
  const GameManager& game = *context->game;
  if (rewardTxt) rewardTxt->SetText(Common::ConvertPrice(session->coinInGame()));
  // Any state but WIN reads as a defeat, so the result must be set before this runs.
  const bool won = game.currentGameState == GameManager::GAME_STATE::WIN;
  if (titleTxt) titleTxt->SetText(won ? "Victory!" : "Defeat");
  if (hintTxt) hintTxt->gameObject().SetActive(tutorial::HintsAtFoodProduction(*context->data, !won));
}

void BattleRewardView::Close() {
  HideView();
  GetNormalReward();
  BackToHome();
}

void BattleRewardView::WatchAds() {
  PlaySound(&AudioManager::PlayBtnDown);
  GetX2Reward();
}

// Only pays; hiding and going home are left to Close.
void BattleRewardView::GetNormalReward() { session->Pay(1); }

// No advertisement is shown: the doubled payout is granted directly.
void BattleRewardView::GetX2Reward() {
  HideView();
  session->Pay(2);
  BackToHome();
}

void BattleRewardView::BackToHome() { context->game->BackToHome(); }
