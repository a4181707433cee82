/*
 * Drives the Upgrade tab through the running game: the tests press real buttons by their scene
 * paths and compare what the view shows with the DataManager, the store and the sounds heard. The
 * fixture seeds the store first, then launches the game and opens the tab, so starting state other
 * than coins is written before OpenWithCoins. Two kinds of spending are covered: purchases within
 * an age, which raise one level, and evolving, which goes through a confirmation box and resets
 * the age's progress. Expected prices, names and most texts are taken from the configuration or
 * the DataManager, so rebalancing the game does not by itself break the tests.
 */
#include <functional>
#include <string>

#include "battle/Common.h"
#include "battle/PoolManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ShellFixture.h"
#include "ui/common/AffordColor.h"
#include "ui/common/ValueText.h"
#include "ui/upgrade/EvolveConfirmView.h"
#include "ui/upgrade/UnlockUnitView.h"
#include "ui/upgrade/UpgradeView.h"

namespace {

// Ends in a slash because the Purchase rows append their own relative button path to it.
constexpr const char* kUpgrades = "Canvas/UpgradeView/Page/Pages/Upgrades/";
constexpr const char* kEvolutionPage = "Canvas/UpgradeView/Page/Header/EvolutionButton";
// Takes presses only while the evolution page is shown, so tests press kEvolutionPage before this
// one.
constexpr const char* kEvolve = "Canvas/UpgradeView/Page/Pages/Evolution/Evolve";
constexpr const char* kConfirmEvolve = "Canvas/EvolveConfirmView/Box/Evolve";
constexpr const char* kNotYet = "Canvas/EvolveConfirmView/Box/Cancel";

}  // namespace

class Upgrades : public ShellFixture {
 public:
  // These two are public because the Purchase lambdas reach them through an Upgrades&. A TEST_F
  // body is a derived class, and C++ lets it use protected members only through its own type.
  UpgradeView& view() { return *ui().upgradeView; }
  UnlockUnitView& slot(int i) { return *view().unitViewArr[static_cast<size_t>(i)]; }

 protected:
  // A returning player with `coins` on the Upgrade tab.
  void OpenWithCoins(int coins) {
    // The balance goes into the store before the launch, which is when the game loads it.
    store().SetInt(assets.gameConfig.coinCacheTag, coins);
    LaunchWithTutorialDone();
    ASSERT_TRUE(OpenTab("UpgradeTab"));
    ASSERT_TRUE(view().isShow);
    // Drops the sound made by opening the tab, so that Heard() later reports only what the test
    // itself caused.
    ForgetSound();
  }
  // Presses the evolution button and answers its question with `answer`.
  void EvolveAnswering(const char* answer) {
    // Needs the evolution page open and enough coins, or the press does not bring up the box. The
    // ASSERTs leave only this helper when they fail; the calling test carries on.
    ASSERT_TRUE(Click(kEvolve));
    // The box is given a moment to open before it is checked and pressed.
    Seconds(0.15);
    ASSERT_TRUE(ui().evolveConfirmView->isShow);
    // Forgets the sounds of opening the question, leaving Heard() with those of the answer alone.
    ForgetSound();
    ASSERT_TRUE(Click(answer));
  }
  // Colours are compared with what AffordColor gives for the current data, not with fixed values.
  engine::Color Active() { return AffordColor(data(), true); }
  engine::Color Inactive() { return AffordColor(data(), false); }
};

// Each purchase of the upgrades page: the button, what it costs now, and the level it raises.
struct Purchase {
  // Path below kUpgrades.
  const char* button;
  // A function, not a number: the table is built before the game is launched, and the price is
  // read from the data of the current pass.
  std::function<int(const DataManager&)> price;
  std::function<int(const DataManager&)> level;
  // The image whose colour tells whether the price is covered. It is looked up through the fixture
  // on use, since the table exists before the first launch.
  std::function<engine::Image*(Upgrades&)> look;
  // The sound expected from a successful purchase; a refused one is silent.
  std::string sound;
};

TEST_F(Upgrades, APurchaseTheCoinsDoNotCoverIsRefusedSilentlyAndOneTheyCoverIsMadeOnce) {
  const std::string up = ShippedAssets().soundConfig.TabButtonUp.name;
  const std::string down = ShippedAssets().soundConfig.TabButtonDown.name;
  const Purchase purchases[] = {
      {"Food/Button", [](auto& d) { return d.GetFoodProductionUpgradePriceValue(); },
       [](auto& d) { return d.foodProduceStage(); }, [](Upgrades& t) { return t.view().foodProductionBtn; }, up},
      {"Stronghold/Button", [](auto& d) { return d.GetBaseHealthUpgradePriceValue(); },
       [](auto& d) { return d.baseHPStage(); }, [](Upgrades& t) { return t.view().baseHealthBtn; }, up},
      {"Slot1/Unlock", [](auto& d) { return d.PlayerAge().unitData[1].priceUpgrade; },
       [](auto& d) { return d.unlockUnit()[1]; }, [](Upgrades& t) { return t.slot(1).unlockBtn; }, down},
  };
  // Each row runs as a player of its own, with a launch at the start and NewPlayer() at the end,
  // so level 0 and then level 1 can be expected every time.
  for (const Purchase& p : purchases) {
    SCOPED_TRACE(p.button);
    OpenWithCoins(0);
    const int cost = p.price(data());
    // One coin short and then the exact price pin the boundary: with a cost of 50, 49 coins buy
    // nothing and stay 49, while 50 buy one level and leave 0.
    SetCoins(cost - 1);
    // Redraws the page for the balance just set, before its colours are read.
    view().InitView();
    EXPECT_EQ(p.look(*this)->color(), Inactive());
    ASSERT_TRUE(Click(kUpgrades + std::string(p.button))) << "the button stays pressable";
    EXPECT_EQ(data().coinCache(), cost - 1);
    EXPECT_EQ(p.level(data()), 0);
    EXPECT_EQ(Heard(), "");

    SetCoins(cost);
    view().InitView();
    EXPECT_EQ(p.look(*this)->color(), Active());
    ASSERT_TRUE(Click(kUpgrades + std::string(p.button)));
    EXPECT_EQ(data().coinCache(), 0);
    EXPECT_EQ(p.level(data()), 1);
    EXPECT_EQ(Heard(), p.sound);
    NewPlayer();
  }
}

TEST_F(Upgrades, AFoodPurchaseRefreshesItsRowAndRecoloursEveryOtherButtonForTheNewBalance) {
  OpenWithCoins(0);
  const DataManager* d = &data();
  const int food = d->GetFoodProductionUpgradePriceValue();
  // Slot 1 is the first one with something to buy, as slot 0 is open from the start.
  const int slotPrice = d->PlayerAge().unitData[1].priceUpgrade;
  // Enough for the food level and the unlock, but not for both.
  SetCoins(std::max(food, slotPrice));
  // The balance is the dearer of the two prices. With food at 20 and the slot at 50 the player has
  // 50, and buying food leaves 30, so the slot's button must turn grey although it was not the one
  // pressed.
  view().InitView();
  ASSERT_EQ(slot(1).unlockBtn->color(), Active());
  ASSERT_TRUE(Click(std::string(kUpgrades) + "Food/Button"));

  EXPECT_EQ(view().foodProductionSpeedTxt->text(), ValueText(d->GetFoodProductionSpeedValue()) + "/s");
  EXPECT_EQ(view().foodProductionUpgradePriceTxt->text(),
            Common::ConvertPrice(d->GetFoodProductionUpgradePriceValue()));
  // Gives the price check above its force: if both levels cost the same, a row that was never
  // refreshed would pass it too.
  EXPECT_NE(d->GetFoodProductionUpgradePriceValue(), food) << "the next level has its own price";
  // The expected colour is worked out from the balance left, so the check holds whichever price is
  // the dearer.
  EXPECT_EQ(slot(1).unlockBtn->color(), d->coinCache() >= slotPrice ? Active() : Inactive());
  EXPECT_EQ(view().foodProductionBtn->color(),
            d->coinCache() >= d->GetFoodProductionUpgradePriceValue() ? Active() : Inactive());
  EXPECT_FALSE(view().evolutionBtn->IsInteractable());
}

TEST_F(Upgrades, EveryPriceFollowsTheCoinsTheMomentTheyChangeWithTheTabOpen) {
  OpenWithCoins(0);
  ASSERT_TRUE(Click(kEvolutionPage));  // the evolve button takes presses only on its page
  const DataManager& d = data();
  ASSERT_EQ(view().foodProductionBtn->color(), Inactive());
  ASSERT_EQ(slot(1).unlockBtn->color(), Inactive());
  // The dearest of the four prices, so a single credit covers them all and taking the same amount
  // away returns the balance to 0.
  const int most = std::max({d.GetFoodProductionUpgradePriceValue(), d.GetBaseHealthUpgradePriceValue(),
                             d.PlayerAge().unitData[1].priceUpgrade, d.EvolveCost()});
  // Coins credited from elsewhere (the shop's packages, a battle's reward) light every price
  // they cover at once; spending them greys it again.
  data().AddMoreCoin(most);
  // No InitView() here, unlike the tests above: the colours have to follow from the change of
  // coins alone.
  EXPECT_EQ(view().foodProductionBtn->color(), Active());
  EXPECT_EQ(view().baseHealthBtn->color(), Active());
  EXPECT_EQ(slot(1).unlockBtn->color(), Active());
  // The evolve button shows an uncovered price by refusing presses, whereas the purchase buttons
  // stay pressable and only change colour.
  EXPECT_TRUE(view().evolutionBtn->IsInteractable());
  data().SubCoin(most);
  EXPECT_EQ(view().foodProductionBtn->color(), Inactive());
  EXPECT_EQ(slot(1).unlockBtn->color(), Inactive());
  EXPECT_FALSE(view().evolutionBtn->IsInteractable());
}

TEST_F(Upgrades, LockedSlotsShowTheirPriceAndUnlockedOnesTheKindsOwnNumbers) {
  OpenWithCoins(0);
  const StageConfig& age = data().PlayerAge();
  ASSERT_EQ(view().unitViewArr.size(), age.Units.size());
  // A slot's place in the array must match its unitIndex, because the same number picks its unit,
  // price and icon from the age's configuration.
  for (size_t i = 0; i < view().unitViewArr.size(); ++i) {
    EXPECT_EQ(slot(static_cast<int>(i)).unitIndex, static_cast<int>(i));
  }

  UnlockUnitView& open = slot(0);
  EXPECT_TRUE(open.unlockFrame->activeSelf());
  EXPECT_FALSE(open.lockFrame->activeSelf());
  EXPECT_FALSE(open.unlockBtn->gameObject().activeSelf());
  EXPECT_TRUE(open.unitName->gameObject().activeInHierarchy());
  EXPECT_EQ(open.unitName->text(), age.Units[0].unitName);
  EXPECT_EQ(open.damageTxt->text(), ValueText(age.Units[0].damage));
  EXPECT_EQ(open.hpTxt->text(), ValueText(age.Units[0].hP));
  EXPECT_TRUE(open.damageTxt->gameObject().activeInHierarchy());
  EXPECT_EQ(open.unitIcon->sprite(), age.unitIcons[0].name);

  UnlockUnitView& locked = slot(2);
  EXPECT_TRUE(locked.lockFrame->activeSelf());
  EXPECT_TRUE(locked.unlockBtn->gameObject().activeSelf());
  // activeInHierarchy also counts the parents, so this holds whether the text itself or the frame
  // around it is switched off.
  EXPECT_FALSE(locked.unitName->gameObject().activeInHierarchy());
  EXPECT_FALSE(locked.damageTxt->gameObject().activeInHierarchy());
  EXPECT_FALSE(locked.hpTxt->gameObject().activeInHierarchy());
  EXPECT_EQ(locked.unlockPrice->text(), Common::ConvertPrice(age.unitData[2].priceUpgrade));
  EXPECT_EQ(locked.unitIcon->sprite(), age.unitIcons[2].name) << "a locked slot still shows who it holds";
}

TEST_F(Upgrades, EvolvingWipesTheAgesProgressAndKeepsGemsCardsAndTheTutorial) {
  // evolveCosts is indexed by the age being entered: entry 1 is the price of going from age 0 to
  // age 1.
  const int cost = ShippedAssets().evolveCosts[1];
  // Everything that evolving should reset starts away from its reset value, and what it should
  // keep is set as well, so both outcomes can be told from a fresh game.
  store().SetInt(assets.gameConfig.foodProduceStageDataTag, 2);
  store().SetInt(assets.gameConfig.baseHPStageDataTag, 3);
  store().SetInt(assets.gameConfig.unlockUnitDataTag + "1", 1);
  store().SetInt(assets.gameConfig.unlockUnitDataTag + "2", 1);
  store().SetInt(assets.gameConfig.enemyStageDataTag, 3);
  store().SetInt(assets.gameConfig.gemTag, 70);
  store().SetInt("UnlockCard0", 1);
  store().SetInt("CardLevel0", 1);
  store().SetInt("CurrentDailyTask", 2);
  // The 2000 beyond the price are there to be lost; with the exact price, a balance of 0 would
  // prove nothing about the remainder.
  OpenWithCoins(cost + 2000);
  // Gives the active task some progress, so that its return to 0 can be seen later.
  data().ProgressTask(DailyTaskKind::SendSlot2, 1);

  ASSERT_TRUE(Click(kEvolutionPage));
  EXPECT_EQ(view().evolutionTab->alpha(), 1.0f);
  EXPECT_EQ(view().upgradesTab->alpha(), 0.0f);
  EXPECT_TRUE(view().evolutionActiveBtn->activeSelf());
  EXPECT_FALSE(view().upgradesActiveBtn->activeSelf());
  EXPECT_EQ(view().priceUpgradeAgeTxt->text(), Common::ConvertPrice(cost));
  // Held by reference from before the evolution, because ActiveDailyTask() gives a different task
  // afterwards.
  const DailyTask& thirdTask = data().ActiveDailyTask();
  // It asks first, naming the age and the price; "Not yet" changes nothing.
  EvolveAnswering(kNotYet);
  EXPECT_EQ(ui().evolveConfirmView->questionTxt->text(), "Evolve to the " + assets.stageConfig[1].Name + "?");
  EXPECT_EQ(ui().evolveConfirmView->priceTxt->text(), Common::ConvertPrice(cost));
  // What goes is counted out: the price and the rest, every coin.
  EXPECT_EQ(ui().evolveConfirmView->lossTxt->text(),
            "You lose all " + Common::ConvertPrice(cost + 2000) + " of your coins.");
  EXPECT_FALSE(ui().evolveConfirmView->cycleTxt->gameObject().activeInHierarchy()) << "not the last age";
  // The box takes a moment to close; its texts can still be read until then and after.
  Seconds(0.15);
  EXPECT_FALSE(ui().evolveConfirmView->isShow);
  EXPECT_EQ(data().coinCache(), cost + 2000);
  EXPECT_EQ(data().playerStage(), 0);
  EvolveAnswering(kConfirmEvolve);

  const DataManager& d = data();
  EXPECT_EQ(Heard(), assets.soundConfig.Evolve.name);
  EXPECT_EQ(d.coinCache(), 0) << "what is left after paying is lost";
  EXPECT_EQ(d.playerStage(), 1);
  EXPECT_EQ(d.enemyStage(), 0);
  EXPECT_EQ(d.foodProduceStage(), 0);
  EXPECT_EQ(d.baseHPStage(), 0);
  // Slots 1 and 2 were unlocked above and are locked again, while slot 0 stays open.
  EXPECT_EQ(std::vector<int>(d.unlockUnit().begin(), d.unlockUnit().end()), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(d.gems(), 70);
  EXPECT_EQ(d.cardDataCollection()[0].cardUnlock, 1);
  EXPECT_EQ(d.tutorialStep(), 5);
  EXPECT_EQ(d.currentDailyTaskProgress(), 0);
  EXPECT_EQ(data().ActiveDailyTask().taskID, 3) << "the first task of the new age's chain";
  EXPECT_EQ(thirdTask.GetTaskProgress(), 0) << "the task that was active starts over";
  // Read from the store itself, to show that the new age is recorded there and not only in the
  // DataManager.
  EXPECT_EQ(store().GetInt(assets.gameConfig.playerStageDataTag), 1);
  Frames(1);
  // The map is that of stage 0 although the player is now in age 1: it goes with the enemy's
  // stage, which went from 3 back to 0.
  EXPECT_EQ(game().poolManager->mapObj->name(), assets.stageConfig[0].MapPrefab.name);

  // The screen follows: the new age is current and the one after it is next.
  EXPECT_EQ(view().currentAgeName->text(), assets.stageConfig[1].Name);
  EXPECT_EQ(view().nextAgeName->text(), assets.stageConfig[2].Name);
  EXPECT_EQ(view().priceUpgradeAgeTxt->text(), Common::ConvertPrice(assets.evolveCosts[2]));
  EXPECT_FALSE(view().evolutionBtn->IsInteractable());
  EXPECT_EQ(slot(0).unitName->text(), assets.stageConfig[1].Units[0].unitName);
  EXPECT_EQ(view().foodProductionBtn->color(), Inactive());

  // The new age is welcomed for a moment.
  EXPECT_TRUE(view().evolvedBanner->gameObject().activeSelf());
  EXPECT_EQ(view().evolvedTxt->text(), "Welcome to the " + assets.stageConfig[1].Name + "!");
  // One second past the banner's time, as a margin for it to disappear.
  Seconds(UpgradeView::kBannerSeconds + 1);
  EXPECT_FALSE(view().evolvedBanner->gameObject().activeSelf());
}

TEST_F(Upgrades, TheEvolutionTheCoinsDoNotCoverIsRefused) {
  OpenWithCoins(ShippedAssets().evolveCosts[1] - 1);
  ASSERT_TRUE(Click(kEvolutionPage));
  EXPECT_FALSE(view().evolutionBtn->IsInteractable());
  // Switching to the evolution page makes a sound of its own, which would spoil the check for
  // silence below.
  ForgetSound();
  // Called directly because the disabled button would stop a press first; this shows that
  // Evolute() checks the price itself.
  view().Evolute();
  EXPECT_EQ(data().playerStage(), 0);
  EXPECT_EQ(data().coinCache(), assets.evolveCosts[1] - 1);
  EXPECT_EQ(Heard(), "");
}

TEST_F(Upgrades, FromTheLastAgeEvolvingStartsTheFirstAgain) {
  const int last = static_cast<int>(ShippedAssets().stageConfig.size()) - 1;
  // Starting over has a price too, so evolveCosts needs an entry one past the last age: with six
  // ages, last is 5 and the cost is entry 6.
  const int cost = ShippedAssets().evolveCosts[static_cast<size_t>(last) + 1];
  store().SetInt(assets.gameConfig.playerStageDataTag, last);
  OpenWithCoins(cost);
  EXPECT_EQ(view().currentAgeName->text(), assets.stageConfig[static_cast<size_t>(last)].Name);
  EXPECT_EQ(view().nextAgeName->text(), assets.stageConfig[0].Name);
  EXPECT_EQ(view().nextAgeIcon->sprite(), assets.stageConfig[0].Icon.name);
  EXPECT_EQ(view().priceUpgradeAgeTxt->text(), Common::ConvertPrice(cost));
  ASSERT_TRUE(Click(kEvolutionPage));
  EvolveAnswering(kNotYet);
  // The question says the climb starts over, and what the player takes along.
  const engine::Text& cycle = *ui().evolveConfirmView->cycleTxt;
  EXPECT_TRUE(cycle.gameObject().activeInHierarchy());
  EXPECT_NE(cycle.text().find("starts the climb again from the " + assets.stageConfig[0].Name), std::string::npos)
      << cycle.text();
  EXPECT_NE(cycle.text().find("cards kept"), std::string::npos) << cycle.text();
  // Lets the refused question close before it is asked again.
  Seconds(0.15);
  EvolveAnswering(kConfirmEvolve);
  EXPECT_EQ(data().playerStage(), 0);
  EXPECT_EQ(view().nextAgeName->text(), assets.stageConfig[1].Name);
}

TEST_F(Upgrades, OpeningTheTabLandsOnTheUpgradesPageWithThePowerBarOfTheOwnedCards) {
  OpenWithCoins(0);
  EXPECT_EQ(view().damageValueTxt->text(), "1.00");
  EXPECT_EQ(view().healthValueTxt->text(), "1.00");
  ASSERT_TRUE(Click(kEvolutionPage));
  EXPECT_EQ(Heard(), assets.soundConfig.TabButtonDown.name);
  // Leaves while the evolution page is showing, so that coming back proves the tab returns to the
  // upgrades page.
  ASSERT_TRUE(OpenTab("BattleTab"));
  ASSERT_TRUE(OpenTab("UpgradeTab"));
  EXPECT_EQ(view().upgradesTab->alpha(), 1.0f);
  EXPECT_TRUE(view().upgradesTab->interactable());
  // Pages are hidden through their CanvasGroup and not deactivated, so a hidden page must also let
  // presses through to the one on show.
  EXPECT_FALSE(view().evolutionTab->blocksRaycasts());

  data().NewCard(0);  // a damage card at level 1
  view().UpdatePowerBar();
  EXPECT_EQ(view().damageValueTxt->text(), MultiplierText(data().unitDamageMulti()));
  // Makes sure the card really moved the multiplier; otherwise a bar that was never updated could
  // still match.
  EXPECT_NE(view().damageValueTxt->text(), "1.00");
  EXPECT_EQ(view().healthValueTxt->text(), "1.00");
}
