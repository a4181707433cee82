#include <string>

#include "battle/Common.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/PauseView.h"
#include "ui/common/UIManager.h"
#include "ui/home/DailyTaskView.h"
#include "ui/home/HomeView.h"

// How a battle ends: the first base to fall decides it, its ending belongs to it alone, and
// the payout screen pays exactly the coins it shows.
class BattleEnd : public BattleFixture {
 protected:
  using State = GameManager::GAME_STATE;

  BattleRewardView& reward() { return *screens().battleRewardView; }
  BattleView& battle() { return *screens().battleView; }
  int Coins() { return store().GetInt(assets.gameConfig.coinCacheTag); }
  int EnemyStage() { return store().GetInt(assets.gameConfig.enemyStageDataTag); }
  bool Press(const std::string& path) {
    engine::GameObject* control = scene().Find(path);
    return control && engine::ui::Click(*control);
  }
  // Runs `seconds` and counts how often the payout screen opened meanwhile.
  int RewardScreensWithin(double seconds) {
    int opened = 0;
    bool was = reward().IsShowing();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      const bool is = reward().IsShowing();
      opened += is && !was;
      was = is;
    }
    return opened;
  }
};

TEST_F(BattleEnd, TheFirstBaseToFallDecidesTheBattle) {
  struct Case {
    const char* name;
    Side first, second;
    State result;
    int stageAfter;
    const char* title;
  };
  for (const Case& c :
       {Case{"a missile fells the own base after the win", Side::ENEMY, Side::WARRIOR, State::WIN, 1, "Victory!"},
        Case{"a missile fells the enemy base after the loss", Side::WARRIOR, Side::ENEMY, State::LOSE, 0, "Defeat"}}) {
    SCOPED_TRACE(c.name);
    StartBattle();
    CollectCoins(100);
    Base(c.first).Damage(1e9f);
    Seconds(0.5);
    Base(c.second).Damage(1e9f);
    EXPECT_EQ(game().currentGameState, c.result);
    EXPECT_EQ(RewardScreensWithin(1.0), 1);
    EXPECT_EQ(reward().titleTxt->text(), c.title);
    EXPECT_FALSE(reward().hintTxt->gameObject().activeInHierarchy()) << "no tutorial to lead on";
    EXPECT_EQ(EnemyStage(), c.stageAfter);
    const int shown = session().coinInGame();
    ASSERT_TRUE(Press("Canvas/BattleRewardView/Box/Collect"));
    EXPECT_EQ(RewardScreensWithin(3.0), 0) << "no second payout at home";
    EXPECT_EQ(Coins(), shown);
    EXPECT_EQ(EnemyStage(), c.stageAfter);
    EXPECT_EQ(game().currentGameState, State::HOME);
    NewPlayer();
  }
}

TEST_F(BattleEnd, TheEndingOfABattleLeftBehindNeverReachesTheNextBattle) {
  StartBattle();
  CollectCoins(100);
  Base(Side::ENEMY).Damage(1e9f);
  // Leaving the won battle at once (the way the pause screen's Leave goes home), then BATTLE.
  game().BackToHome();
  Seconds(0.3);
  ASSERT_TRUE(Press("Canvas/HomeView/BattleButton"));
  ASSERT_EQ(game().currentGameState, State::IN_BATTLE);
  EXPECT_EQ(RewardScreensWithin(3.0), 0) << "the old win sequence ended with its battle";
  EXPECT_EQ(game().currentGameState, State::IN_BATTLE);
  EXPECT_EQ(EnemyStage(), 0);
  EXPECT_EQ(session().coinInGame(), 0) << "and so did its coins in flight";
}

TEST_F(BattleEnd, ADecidedBattleCannotBePausedOrLeft) {
  // With the pause gone, Leave lands on nothing, and the payout and the stage come as won.
  auto expectTheWinPaysOut = [this] {
    Seconds(0.3);
    EXPECT_FALSE(screens().pauseView->IsShowing());
    EXPECT_EQ(scene().time().timeScale(), 1.0f);
    Press("Canvas/PauseView/Box/Leave");
    EXPECT_EQ(RewardScreensWithin(1.0), 1);
    EXPECT_EQ(EnemyStage(), 1);
  };
  // The pause is refused once a base has fallen.
  StartBattle();
  CollectCoins(100);
  Base(Side::ENEMY).Damage(1e9f);
  Press("Canvas/BattleView/Pause");
  expectTheWinPaysOut();
  NewPlayer();

  // A pause still fading in when the base falls is withdrawn, and time runs on.
  StartBattle();
  CollectCoins(100);
  ASSERT_TRUE(Press("Canvas/BattleView/Pause"));
  Frames(2);
  Base(Side::ENEMY).Damage(1e9f);
  expectTheWinPaysOut();
}

TEST_F(BattleEnd, CoinsInTheAirLandWhenThePayoutScreenOpensAndNothingLandsLater) {
  for (const bool doubled : {false, true}) {
    SCOPED_TRACE(doubled ? "Collect x2" : "Collect");
    StartBattle();
    // The coin task is active, so the coins' task progress shows too; a loss keeps the chain.
    while (data().currentDailyTaskProgress() != 3) data().NextDailyTask();
    screens().dailyTaskView->Refresh();
    const DailyTask& task = data().ActiveDailyTask();
    ASSERT_EQ(task.taskID, 15);
    CollectCoins(40);
    for (int i = 0; i < 6; ++i) game().DropCoin(Base(Side::ENEMY).transform().position(), 25);
    Frames(1);
    Base(Side::WARRIOR).Damage(1e9f);
    Seconds(GameManager::kBattleEndDelay + 0.05);
    ASSERT_TRUE(reward().IsShowing());
    EXPECT_EQ(session().coinInGame(), 40 + 6 * 25);
    EXPECT_EQ(reward().rewardTxt->text(), Common::ConvertPrice(40 + 6 * 25));
    EXPECT_EQ(task.GetTaskProgress(), std::min(task.taskTotal, 40 + 6 * 25));
    // A missile that hits the enemy base now makes no coin that could land after the payout.
    Base(Side::ENEMY).Damage(1);
    Seconds(0.2);
    ASSERT_TRUE(Press(doubled ? "Canvas/BattleRewardView/Box/CollectDouble" : "Canvas/BattleRewardView/Box/Collect"));
    Seconds(3);
    EXPECT_EQ(Coins(), (doubled ? 2 : 1) * (40 + 6 * 25));
    EXPECT_EQ(session().coinInGame(), 40 + 6 * 25);
    NewPlayer();
  }
}

TEST_F(BattleEnd, HomeAfterABattleShowsTheNextAgeAndTheMissionPanelAtOnce) {
  assets.stageConfig[1].Name = "Bronze Test Age";
  StartBattle();
  CollectCoins(100);
  Base(Side::ENEMY).Damage(1e9f);
  Seconds(GameManager::kBattleEndDelay + 0.2);
  ASSERT_TRUE(Press("Canvas/BattleRewardView/Box/Collect"));
  Seconds(0.3);
  EXPECT_EQ(screens().homeView->stageTxt->text(), "Next battle: Bronze Test Age");
  EXPECT_EQ(game().poolManager->mapObj->name(), assets.stageConfig[1].MapPrefab.name);
  DailyTaskView& panel = *screens().dailyTaskView;
  EXPECT_TRUE(panel.isShow) << "the Battle tab's mission panel, without a tab switch";
  const DailyTask& task = data().ActiveDailyTask();
  EXPECT_EQ(panel.taskProgressTxt->text(),
            task.taskName + " " + std::to_string(task.GetTaskProgress()) + "/" + std::to_string(task.taskTotal));
}
