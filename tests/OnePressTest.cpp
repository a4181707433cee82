#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/sdl/SdlPointer.h"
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
// Ends in a slash because the upgrade entries of the table name their control relative to it:
// "Food/Button" becomes "Canvas/UpgradeView/Page/Pages/Upgrades/Food/Button".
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
  using GameFixture::NewPlayer;
  using GameFixture::screens;
  using GameFixture::Seconds;
  using GameFixture::session;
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

  struct Case {
    const char* name;
    // Brings the game to the control and answers what `measure` must read once it was pressed
    // (nothing: whatever the first press made).
    std::function<std::optional<long long>(OnePress&)> arrange;
    const char* control;
    std::function<long long(OnePress&)> measure;
  };
  static const std::vector<Case>& PayingControls();

  // Presses every paying control with `first`, again with `again` two frames later (within the
  // fade the first press started), and once more a frame after that fade; the control's effect
  // must be there after the first press and never grow.
  void PressEachTwiceWithinItsFadeAndOnceMore(const std::function<bool(const Case&, const std::string&)>& first,
                                              const std::function<bool(const std::string&)>& again) {
    for (const Case& c : PayingControls()) {
      SCOPED_TRACE(c.name);
      const std::optional<long long> arranged = c.arrange(*this);
      if (HasFatalFailure()) return;
      const std::string path = c.control[0] == 'C' ? c.control : std::string(kUpgrades) + c.control;
      ASSERT_TRUE(first(c, path)) << "the control takes the first press";
      const long long expected = arranged ? *arranged : c.measure(*this);
      EXPECT_EQ(c.measure(*this), expected);
      Frames(2);
      again(path);
      EXPECT_EQ(c.measure(*this), expected) << "a second press within the fade";
      Seconds(0.1);
      Frames(1);
      again(path);
      Seconds(0.5);
      EXPECT_EQ(c.measure(*this), expected) << "one more press a frame after the fade";
      NewPlayer();
    }
  }

  // A finger on the screen as SDL reports a phone's touches: fractions of the screen, from the
  // top left, through the window backend's own handling of them.
  void Touch(Uint32 type, SDL_FingerID finger, engine::Vec2 at) {
    const engine::Vec2 screen = scene().screenSize();
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = at.x / screen.x;
    event.tfinger.y = 1 - at.y / screen.y;
    fingers_.Handle(event, screen, screen, scene().input());
  }
  // The centre of the control at `path`, when a press there lands on it.
  std::optional<engine::Vec2> Target(const std::string& path) {
    engine::GameObject* control = scene().Find(path);
    if (!control || !control->activeInHierarchy()) return std::nullopt;
    const engine::Vec2 at = engine::ui::ScreenCenter(*control);
    const engine::GameObject* hit = engine::ui::ElementAt(scene(), at);
    if (!hit || !hit->transform().IsChildOf(control->transform())) return std::nullopt;
    return at;
  }
  // One finger down and up on the control, in one frame.
  bool Tap(const std::string& path) {
    const std::optional<engine::Vec2> at = Target(path);
    if (!at) return false;
    Touch(SDL_FINGERDOWN, 1, *at);
    Touch(SDL_FINGERUP, 1, *at);
    Frames(1);
    return true;
  }

 private:
  engine::SdlPointer fingers_;
};

// Home once: the map behind the home screen is built once and stays.
long long HomeOnce(OnePress& t) {
  if (t.game().currentGameState != GameManager::GAME_STATE::HOME) return 0LL;
  return static_cast<long long>(reinterpret_cast<intptr_t>(t.game().poolManager->mapObj.get()));
}

const std::vector<OnePress::Case>& OnePress::PayingControls() {
  static const std::vector<Case> cases = {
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
      {"pause Leave",
       [](OnePress& t) {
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
  return cases;
}

TEST_F(OnePress, EveryControlThatPaysSpendsOrStartsActsOncePerPress) {
  auto click = [this](const std::string& path) { return Press(path); };
  PressEachTwiceWithinItsFadeAndOnceMore([&](const Case&, const std::string& path) { return click(path); }, click);
}

// The same by finger. The first press is held while a second finger comes down on the control
// and lifts: that finger is not the pointer, so nothing happens until the first one lifts.
TEST_F(OnePress, EveryControlThatPaysSpendsOrStartsActsOncePerFingerPress) {
  auto heldWithASecondFinger = [this](const Case& c, const std::string& path) {
    const std::optional<engine::Vec2> at = Target(path);
    if (!at) return false;
    const long long before = c.measure(*this);
    Touch(SDL_FINGERDOWN, 1, *at);
    Frames(1);
    Touch(SDL_FINGERDOWN, 2, *at);
    Touch(SDL_FINGERUP, 2, *at);
    Frames(1);
    EXPECT_EQ(c.measure(*this), before) << "a second finger is not a press";
    Touch(SDL_FINGERUP, 1, *at);
    Frames(1);
    return true;
  };
  PressEachTwiceWithinItsFadeAndOnceMore(heldWithASecondFinger, [this](const std::string& path) { return Tap(path); });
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
