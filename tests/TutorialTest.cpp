#include <functional>
#include <string>

#include "battle/PoolManager.h"
#include "battle/TowerController.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Text.h"
#include "support/ShellFixture.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/home/BottomTabItem.h"
#include "ui/home/BottomView.h"
#include "ui/home/HomeView.h"
#include "ui/upgrade/UpgradeView.h"

namespace {

constexpr const char* kBattleButton = "Canvas/HomeView/BattleButton";
constexpr const char* kFirstUnit = "Canvas/BattleView/UnitButton0";
constexpr const char* kFoodButton = "Canvas/UpgradeView/Page/Pages/Upgrades/Food/Button";

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

class Tutorial : public ShellFixture {
 protected:
  BottomView& bar() { return *ui().bottomView; }
  // Which tabs refuse a press, in bar order: setting, upgrade, battle, card, store.
  std::vector<bool> Locks() {
    return {bar().settingTab->isLock, bar().upgradeTab->isLock, bar().battleTab->isLock, bar().cardTab->isLock,
            bar().storeTab->isLock};
  }
  // Runs game time until `done` holds, for at most `limit` seconds; answers whether it held.
  bool RunUntil(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit; t += 0.1) {
      if (done()) return true;
      Seconds(0.1);
    }
    return done();
  }
  // After a battle's end: home, through the payout when there is one.
  void GoHome() {
    RunUntil([&] { return ui().battleRewardView->isShow || game().currentGameState == State::HOME; }, 3);
    if (game().currentGameState != State::HOME) {
      ASSERT_TRUE(Click("Canvas/BattleRewardView/Box/Collect"));
    }
    ASSERT_TRUE(RunUntil([&] { return game().currentGameState == State::HOME; }, 3));
    Seconds(2.5);  // the screens fade and the coins land in the top bar
  }
  // From a new player's home screen: into the first battle, and a clubman sent as soon as the
  // food allows, which moves the tutorial on.
  void StartTheFirstBattleAndSendAClubman() {
    ASSERT_TRUE(Click(kBattleButton));
    Seconds(0.2);
    const int cost = data().PlayerAge().unitData[0].foodGenerator;
    ASSERT_TRUE(RunUntil([&] { return session().food() >= cost; }, 30));
    ASSERT_TRUE(Click(kFirstUnit));
    ASSERT_EQ(data().tutorialStep(), 2);
  }
  // Sends nobody more and lets the enemy take the player's base.
  void LoseTheBattle() {
    ASSERT_TRUE(RunUntil([&] { return game().currentGameState != State::IN_BATTLE; }, 600));
    ASSERT_EQ(session().stats().outcome, State::LOSE);
    GoHome();
  }
  // Fights battles from the home screen, sending a clubman whenever the food allows, until
  // the coins cover `price`.
  void EarnCoins(int price) {
    for (int battle = 0; battle < 20 && data().coinCache() < price; ++battle) {
      ASSERT_TRUE(OpenTab("BattleTab"));
      ASSERT_TRUE(Click(kBattleButton));
      Seconds(0.2);
      const bool ended = RunUntil(
          [&] {
            if (session().food() >= data().PlayerAge().unitData[0].foodGenerator) Click(kFirstUnit);
            return game().currentGameState != State::IN_BATTLE;
          },
          600);
      ASSERT_TRUE(ended);
      GoHome();
    }
    ASSERT_GE(data().coinCache(), price);
  }
};

TEST_F(Tutorial, ANewPlayerIsLedThroughTheFirstBattleTheUpgradeTabAndBackToBattle) {
  LaunchToHome();
  Seconds(0.3);
  // Step 0: only the Battle tab is open and the arrow points at the battle button.
  EXPECT_EQ(data().tutorialStep(), 0);
  EXPECT_EQ(Locks(), (std::vector<bool>{true, true, false, true, true}));
  EXPECT_TRUE(Shown(ui().homeView->arrowObj));
  for (const char* locked : {"SettingTab", "UpgradeTab", "CardTab", "StoreTab"}) {
    OpenTab(locked);
    EXPECT_EQ(bar().currentTab, BottomView::TAB_STATE::BATTLE) << locked;
  }

  // Step 1: the first battle; the arrow on the unit button comes with a food tick that
  // brings three or more.
  ASSERT_TRUE(Click(kBattleButton));
  EXPECT_EQ(data().tutorialStep(), 1);
  EXPECT_FALSE(Shown(ui().homeView->arrowObj));
  Seconds(0.2);
  BattleView& battle = *ui().battleView;
  EXPECT_FALSE(Shown(battle.arrowObj));
  const int foodAtStart = session().food();
  ASSERT_TRUE(RunUntil([&] { return Shown(battle.arrowObj); }, 30));
  EXPECT_GE(session().food(), 3);
  EXPECT_EQ(session().food(), std::max(foodAtStart + 1, 3));
  const int cost = data().PlayerAge().unitData[0].foodGenerator;
  ASSERT_TRUE(RunUntil([&] { return session().food() >= cost; }, 30));
  EXPECT_TRUE(Shown(battle.arrowObj));
  ASSERT_TRUE(Click(kFirstUnit));
  EXPECT_EQ(data().tutorialStep(), 2);
  EXPECT_FALSE(Shown(battle.arrowObj));

  // Step 2: the battle is lost; the Upgrade tab opens, with an arrow on it.
  LoseTheBattle();
  EXPECT_EQ(data().tutorialStep(), 2);
  EXPECT_EQ(Locks(), (std::vector<bool>{true, false, false, true, true}));
  EXPECT_TRUE(Shown(bar().upgradeTab->arrowObj));

  // Step 3: on the Upgrade tab the arrow points at food production; the other tabs stay
  // shut until it is bought, and more battles may be fought for the coins.
  ASSERT_TRUE(OpenTab("UpgradeTab"));
  EXPECT_EQ(data().tutorialStep(), 3);
  EXPECT_FALSE(Shown(bar().upgradeTab->arrowObj));
  UpgradeView& upgrade = *ui().upgradeView;
  EXPECT_TRUE(Shown(upgrade.arrowObj));
  const int price = data().GetFoodProductionUpgradePriceValue();
  if (data().coinCache() < price) {
    EarnCoins(price);
    EXPECT_EQ(data().tutorialStep(), 3);
    EXPECT_EQ(Locks(), (std::vector<bool>{true, false, false, true, true}));
    ASSERT_TRUE(OpenTab("UpgradeTab"));
    EXPECT_TRUE(Shown(upgrade.arrowObj)) << "shown whenever the screen opens at this step";
  }
  ASSERT_TRUE(Click(kFoodButton));
  EXPECT_EQ(data().foodProduceStage(), 1);

  // Step 4: every tab opens and the arrow points at the Battle tab.
  EXPECT_EQ(data().tutorialStep(), 4);
  EXPECT_FALSE(Shown(upgrade.arrowObj));
  EXPECT_EQ(Locks(), (std::vector<bool>(5, false)));
  EXPECT_TRUE(Shown(bar().battleTab->arrowObj));

  // Step 5: back on the Battle tab the tutorial is over.
  ASSERT_TRUE(OpenTab("BattleTab"));
  EXPECT_EQ(data().tutorialStep(), 5);
  EXPECT_FALSE(Shown(bar().battleTab->arrowObj));
  EXPECT_EQ(store().GetInt("Tutorial"), 5);
}

TEST_F(Tutorial, AFirstBattleLostWithoutAUnitSentKeepsTheStepAndOnlyTheBattleTab) {
  LaunchToHome();
  Seconds(0.3);
  ASSERT_TRUE(Click(kBattleButton));
  Seconds(0.2);
  ASSERT_TRUE(RunUntil([&] { return Shown(ui().battleView->arrowObj); }, 30));
  LoseTheBattle();
  EXPECT_EQ(data().tutorialStep(), 1);
  EXPECT_FALSE(Shown(ui().battleView->arrowObj));
  EXPECT_FALSE(Shown(ui().homeView->arrowObj)) << "the home arrow does not come back";
  EXPECT_EQ(Locks(), (std::vector<bool>{true, true, false, true, true}));
  // The next battle points at the unit button again.
  ASSERT_TRUE(Click(kBattleButton));
  Seconds(0.2);
  EXPECT_TRUE(RunUntil([&] { return Shown(ui().battleView->arrowObj); }, 30));
}

TEST_F(Tutorial, AnInterruptedTutorialIsNeverResumed) {
  struct Case {
    int stored;
    int loaded;
    std::vector<bool> locks;
  };
  for (const Case& c : {Case{0, 0, {true, true, false, true, true}}, Case{1, 5, std::vector<bool>(5, false)},
                        Case{3, 5, std::vector<bool>(5, false)}, Case{4, 5, std::vector<bool>(5, false)}}) {
    SCOPED_TRACE(c.stored);
    store().SetInt("Tutorial", c.stored);
    LaunchToHome();
    Seconds(0.3);
    EXPECT_EQ(data().tutorialStep(), c.loaded);
    EXPECT_EQ(Locks(), c.locks);
    EXPECT_EQ(Shown(ui().homeView->arrowObj), c.loaded == 0);
    for (BottomTabItem* tab : {bar().upgradeTab, bar().battleTab}) EXPECT_FALSE(Shown(tab->arrowObj));
    ASSERT_TRUE(OpenTab("UpgradeTab") || c.loaded == 0);
    EXPECT_FALSE(Shown(ui().upgradeView->arrowObj));
    NewPlayer();
  }
}

TEST_F(Tutorial, ArrowsBounceAHundredUnitsDownAndBackEverySecondWithOneTweenEach) {
  LaunchToHome();
  Seconds(0.3);
  engine::GameObject& arrow = *ui().homeView->arrowObj;
  ASSERT_TRUE(Shown(&arrow));
  float high = -1e9f, low = 1e9f;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const float y = arrow.transform().localPosition().y;
    high = std::max(high, y);
    low = std::min(low, y);
  }
  EXPECT_NEAR(high - low, 100.0f, 1.0f);
  const int tweens = scene().GetSystem<engine::TweenSystem>()->ActiveCount();
  ui().homeView->HideArrow();
  ui().homeView->ShowArrow();
  Frames(1);
  EXPECT_EQ(scene().GetSystem<engine::TweenSystem>()->ActiveCount(), tweens)
      << "showing it again starts no second tween";
}

TEST_F(Tutorial, AWonFirstBattleChangesNothingAndTheFirstLossOpensTheUpgradeTab) {
  LaunchToHome();
  Seconds(0.3);
  ASSERT_NO_FATAL_FAILURE(StartTheFirstBattleAndSendAClubman());
  CollectCoins(100);
  game().poolManager->towerList[1]->Damage(1e9f);  // the enemy base falls
  GoHome();
  EXPECT_EQ(data().tutorialStep(), 2);
  EXPECT_EQ(Locks(), (std::vector<bool>{true, true, false, true, true}));
  EXPECT_FALSE(Shown(bar().upgradeTab->arrowObj));

  ASSERT_TRUE(Click(kBattleButton));
  Seconds(0.2);
  LoseTheBattle();
  EXPECT_EQ(Locks(), (std::vector<bool>{true, false, false, true, true}));
  EXPECT_TRUE(Shown(bar().upgradeTab->arrowObj));
}

TEST_F(Tutorial, TheDefeatThatLeadsToTheUpgradeTabSaysWhatToDoThere) {
  LaunchToHome();
  Seconds(0.3);
  ASSERT_NO_FATAL_FAILURE(StartTheFirstBattleAndSendAClubman());
  const engine::GameObject& hint = ui().battleRewardView->hintTxt->gameObject();
  // A won battle leads nowhere yet: no hint.
  CollectCoins(100);
  game().poolManager->towerList[1]->Damage(1e9f);
  ASSERT_TRUE(RunUntil([&] { return ui().battleRewardView->isShow; }, 3));
  EXPECT_FALSE(Shown(&hint));
  GoHome();

  ASSERT_TRUE(Click(kBattleButton));
  Seconds(0.2);
  CollectCoins(100);
  game().poolManager->towerList[0]->Damage(1e9f);  // the player's base falls
  ASSERT_TRUE(RunUntil([&] { return ui().battleRewardView->isShow; }, 3));
  EXPECT_EQ(ui().battleRewardView->titleTxt->text(), "Defeat");
  EXPECT_TRUE(Shown(&hint));
  EXPECT_NE(ui().battleRewardView->hintTxt->text().find("upgrade food production"), std::string::npos);
  GoHome();
  EXPECT_TRUE(Shown(bar().upgradeTab->arrowObj));
}
