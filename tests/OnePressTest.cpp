#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Time.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleRewardView.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/PauseView.h"
#include "ui/battle/UnitGameView.h"
#include "ui/common/UIManager.h"
#include "ui/home/DailyTaskView.h"

namespace {

constexpr const char* kBattle = "Canvas/HomeView/BattleButton";
constexpr const char* kCollect = "Canvas/BattleRewardView/Box/Collect";
constexpr const char* kCollectDouble = "Canvas/BattleRewardView/Box/CollectDouble";
constexpr const char* kFoodBonus = "Canvas/BattleView/FoodBonus";
constexpr const char* kBuyFoodBonus = "Canvas/BattleView/FoodBonusQuestion/Buy";
constexpr const char* kPause = "Canvas/BattleView/Pause";
constexpr const char* kResume = "Canvas/PauseView/Box/Resume";
constexpr const char* kLeave = "Canvas/PauseView/Box/Leave";
constexpr const char* kConfirmLeave = "Canvas/PauseView/Box/Question/Leave";
constexpr const char* kUpgrades = "Canvas/UpgradeView/Page/Pages/Upgrades/";
constexpr const char* kEvolutionPage = "Canvas/UpgradeView/Page/Header/EvolutionButton";
constexpr const char* kEvolve = "Canvas/UpgradeView/Page/Pages/Evolution/Evolve";
constexpr const char* kConfirmEvolve = "Canvas/EvolveConfirmView/Box/Evolve";
constexpr const char* kDrawOne = "Canvas/CardCollectionView/Page/Header/DrawOne";
constexpr const char* kDrawTen = "Canvas/CardCollectionView/Page/Header/DrawTen";
constexpr const char* kFirstCard = "Canvas/CardCollectionView/Page/Cards/Content/Card0";
constexpr const char* kLevelUp = "Canvas/CardDetailsView/Box/Info/LevelUp";
constexpr const char* kClaim = "Canvas/DailyTaskView/Card/Claim";

}  // namespace

// Every control that pays, spends, draws, evolves, claims, levels up or starts a battle,
// pressed as an impatient player would: twice within the fade its press starts, and once more
// a frame after that fade has ended.
class OnePress : public BattleFixture {
 public:
  // The table's steps reach the fixture through a reference.
  using BattleFixture::Base;
  using BattleFixture::StartBattle;
  using GameFixture::data;
  using GameFixture::Frames;
  using GameFixture::game;
  using GameFixture::screens;
  using GameFixture::NewPlayer;
  using GameFixture::session;
  using GameFixture::Seconds;
  using GameFixture::store;

  const GameConfig& keys() const { return ShippedAssets().gameConfig; }
  int Stored(const std::string& key) { return store().GetInt(key); }
  bool Press(const std::string& path) {
    engine::GameObject* control = scene().Find(path);
    return control && engine::ui::Click(*control);
  }
  void Home(int coins, int gems) {
    store().SetInt(keys().coinCacheTag, coins);
    store().SetInt(keys().gemTag, gems);
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    Seconds(0.2);
  }
  void Tab(const std::string& tab) {
    ASSERT_TRUE(Press("Canvas/BottomView/Bar/" + tab));
    Seconds(0.3);
  }
  // A battle whose enemy base has just fallen with `coins` collected; the battle-end screen is
  // up and taking presses.
  void WonWith(int coins) {
    StartBattle();
    CollectCoins(coins);
    Base(Side::ENEMY).Damage(1e9f);
    Seconds(1.3);
    ASSERT_TRUE(screens().battleRewardView->isShow);
  }
  // The Upgrade tab of a player whose coins cover one purchase at `price` and no more.
  void UpgradesWithCoinsFor(const std::function<int(const DataManager&)>& price) {
    Home(0, 0);
    const int coins = price(data());
    NewPlayer();
    Home(coins, 0);
    Tab("UpgradeTab");
  }
  void Paused(int coins = 0) {
    StartBattle();
    if (coins > 0) CollectCoins(coins);
    ASSERT_TRUE(Press(kPause));
    Seconds(0.2);
    ASSERT_TRUE(screens().pauseView->isShow);
  }
};

// Home once: the map behind the home screen is built once and stays.
long long HomeOnce(OnePress& t) {
  if (t.game().currentGameState != GameManager::GAME_STATE::HOME) return 0LL;
  return static_cast<long long>(reinterpret_cast<intptr_t>(t.game().poolManager->mapObj.get()));
}

TEST_F(OnePress, EveryControlThatPaysSpendsOrStartsActsOncePerPress) {
  struct Case {
    const char* name;
    // Brings the game to the control and answers what `measure` must read once it was pressed
    // (nothing: whatever the first press made).
    std::function<std::optional<long long>(OnePress&)> arrange;
    const char* control;
    std::function<long long(OnePress&)> measure;
  };
  const Case cases[] = {
      {"Collect",
       [](OnePress& t) {
         t.WonWith(100);
         return std::optional<long long>(t.data().coinCache() + t.session().coinInGame());
       },
       kCollect, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().coinCacheTag)); }},
      {"Collect x2",
       [](OnePress& t) {
         t.WonWith(100);
         return static_cast<long long>(t.data().coinCache() + 2 * t.session().coinInGame());
       },
       kCollectDouble, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().coinCacheTag)); }},
      {"BATTLE",
       [](OnePress& t) {
         t.Home(0, 0);
         return 2LL;
       },
       kBattle, [](OnePress& t) { return static_cast<long long>(t.game().poolManager->towerList.size()); }},
      {"food bonus",
       [](OnePress& t) {
         t.store().SetInt(t.keys().gemTag, 500);
         t.StartBattle();
         t.screens().battleView->foodRewardBtn->SetActive(true);
         EXPECT_TRUE(t.Press(kFoodBonus));  // the question with the price first
         return static_cast<long long>(t.data().gems() - BattleView::kFoodBonusGems);
       },
       kBuyFoodBonus, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().gemTag)); }},
      {"food bonus button, which only asks",
       [](OnePress& t) {
         t.store().SetInt(t.keys().gemTag, 500);
         t.StartBattle();
         t.screens().battleView->foodRewardBtn->SetActive(true);
         return 500LL;
       },
       kFoodBonus, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().gemTag)); }},
      {"X1 draw",
       [](OnePress& t) {
         t.Home(0, 1000);
         t.Tab("CardTab");
         return 900LL;
       },
       kDrawOne, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().gemTag)); }},
      {"X10 draw",
       [](OnePress& t) {
         t.Home(0, 5000);
         t.Tab("CardTab");
         return 4050LL;
       },
       kDrawTen, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().gemTag)); }},
      {"card level-up",
       [](OnePress& t) {
         t.store().SetInt("UnlockCard0", 1);
         t.store().SetInt("CardLevel0", 1);
         t.store().SetInt("CardProgress0", 2);
         t.Home(0, 0);
         t.Tab("CardTab");
         EXPECT_TRUE(t.Press(kFirstCard));
         t.Seconds(0.3);
         return 2LL;
       },
       kLevelUp, [](OnePress& t) { return static_cast<long long>(t.Stored("CardLevel0")); }},
      {"food production",
       [](OnePress& t) {
         t.UpgradesWithCoinsFor([](const DataManager& d) { return d.GetFoodProductionUpgradePriceValue(); });
         return 1LL;
       },
       "Food/Button", [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().foodProduceStageDataTag)); }},
      {"stronghold",
       [](OnePress& t) {
         t.UpgradesWithCoinsFor([](const DataManager& d) { return d.GetBaseHealthUpgradePriceValue(); });
         return 1LL;
       },
       "Stronghold/Button", [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().baseHPStageDataTag)); }},
      {"unit slot",
       [](OnePress& t) {
         t.Home(1000000, 0);
         t.Tab("UpgradeTab");
         return static_cast<long long>(1000000 - t.data().PlayerAge().unitData[1].priceUpgrade);
       },
       "Slot1/Unlock", [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().coinCacheTag)); }},
      {"evolve",
       [](OnePress& t) {
         t.Home(100000000, 0);
         t.Tab("UpgradeTab");
         EXPECT_TRUE(t.Press(kEvolutionPage));
         t.Seconds(0.2);
         EXPECT_TRUE(t.Press(kEvolve));  // the question before evolving
         t.Seconds(0.2);
         return 1LL;
       },
       kConfirmEvolve, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().playerStageDataTag)); }},
      {"claim",
       [](OnePress& t) {
         t.Home(0, 0);
         const DailyTask& task = t.data().ActiveDailyTask();
         t.data().ProgressTask(DailyTaskKind::SendSlot0, task.taskTotal);
         return static_cast<long long>(task.reward);
       },
       kClaim, [](OnePress& t) { return static_cast<long long>(t.Stored(t.keys().gemTag)); }},
      {"pause Leave", [](OnePress& t) {
         t.Paused();
         return std::nullopt;
       },
       kLeave, HomeOnce},
      {"pause Leave, losing coins",
       [](OnePress& t) {
         t.Paused(100);
         EXPECT_TRUE(t.Press(kLeave));  // the question first
         return std::nullopt;
       },
       kConfirmLeave, HomeOnce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<long long> arranged = c.arrange(*this);
    if (HasFatalFailure()) return;
    const std::string path = c.control[0] == 'C' ? c.control : std::string(kUpgrades) + c.control;
    ASSERT_TRUE(Press(path)) << "the control takes the first press";
    const long long expected = arranged ? *arranged : c.measure(*this);
    EXPECT_EQ(c.measure(*this), expected);
    Frames(2);
    Press(path);
    EXPECT_EQ(c.measure(*this), expected) << "a second press within the fade";
    Seconds(0.1);
    Frames(1);
    Press(path);
    Seconds(0.5);
    EXPECT_EQ(c.measure(*this), expected) << "one more press a frame after the fade";
    NewPlayer();
  }
}

TEST_F(OnePress, ResumeThenLeaveWithinTheFadeResumesTheBattle) {
  Paused();
  ASSERT_TRUE(Press(kResume));
  EXPECT_EQ(scene().time().timeScale(), 1.0f);
  Frames(2);
  Press(kLeave);
  Press(kResume);
  Seconds(0.3);
  EXPECT_EQ(game().currentGameState, GameManager::GAME_STATE::IN_BATTLE) << "the battle goes on";
  EXPECT_FALSE(screens().pauseView->isShow);
  EXPECT_EQ(scene().time().timeScale(), 1.0f);
}

TEST_F(OnePress, UnitButtonsDoNothingOnceABaseHasFallen) {
  StartBattle();
  SetFood(1000);
  const std::string slot0 = "Canvas/BattleView/UnitButton0";
  ASSERT_TRUE(Press(slot0));
  ASSERT_EQ(game().poolManager->warriorList.size(), 1u);
  CollectCoins(10);  // the battle-end screen comes after a second
  Base(Side::WARRIOR).Damage(1e9f);
  const int food = session().food();
  Press(slot0);
  Seconds(0.5);
  Press(slot0);
  EXPECT_EQ(session().food(), food);
  EXPECT_EQ(game().poolManager->warriorList.size(), 1u) << "no unit joins a decided battle";
  // Nor during the fade back home, nor on the home screen.
  game().BackToHome();
  Press(slot0);
  SetFood(1000);
  screens().battleView->unitGameViewArr[0]->GenerateUnit();
  EXPECT_TRUE(game().poolManager->warriorList.empty());
}
