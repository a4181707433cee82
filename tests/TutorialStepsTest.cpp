/*
 * Tests the tutorial rules on the player data alone, with no screens. Each test brings a new
 * player to a step by feeding Follow the events in kAdvances, then checks the returned turn, the
 * stored step, the tab locks or the arrow queries. The step lives in the store under "Tutorial",
 * which is why each test can compare it there and why a restart can change what the player sees.
 */
#include <string>
#include <utility>
#include <vector>

#include "progress/Tutorial.h"
#include "support/ProgressFixture.h"

namespace {

// The event each step waits for, in the order a new player meets them.
constexpr std::pair<TutorialStep, TutorialEvent> kAdvances[] = {
    {TutorialStep::PressBattle, TutorialEvent::BattleStarted},
    {TutorialStep::SendUnit, TutorialEvent::UnitSent},
    {TutorialStep::OpenUpgradeTab, TutorialEvent::UpgradeTabOpened},
    {TutorialStep::BuyFoodProduction, TutorialEvent::FoodProductionBought},
    {TutorialStep::OpenBattleTab, TutorialEvent::BattleTabOpened},
};

// Holds BattleLost as well, which kAdvances lacks because no step waits for it.
constexpr TutorialEvent kEvents[] = {TutorialEvent::BattleStarted,        TutorialEvent::UnitSent,
                                     TutorialEvent::BattleLost,           TutorialEvent::UpgradeTabOpened,
                                     TutorialEvent::FoodProductionBought, TutorialEvent::BattleTabOpened};

}  // namespace

class TutorialSteps : public ProgressFixture {
 protected:
  // Read afresh from the data on each call, so it shows the step after the latest Follow.
  TutorialStep Step() { return tutorial::StepOf(data()); }
  // A new player brought to `step` the way the game does.
  void NewPlayerAt(TutorialStep step) {
    // Starting over each time lets one test visit several steps in any order.
    NewPlayer();
    Load();
    // Feeds the awaited events in order and stops at the wanted step: for OpenUpgradeTab it sends
    // BattleStarted and UnitSent, then returns. A step not listed in kAdvances would receive all
    // five.
    for (const auto& [at, event] : kAdvances) {
      if (at == step) return;
      tutorial::Follow(data(), event);
    }
  }
};

TEST_F(TutorialSteps, ANewPlayerIsLedThroughFiveStepsEachStoredAsItComes) {
  Load();
  EXPECT_EQ(tutorial::StartTabs(data()), TutorialTabs::Step1);
  EXPECT_TRUE(tutorial::PointsAtBattleButton(data()));
  int stored = 0;
  for (const auto& [at, event] : kAdvances) {
    SCOPED_TRACE(static_cast<int>(at));
    ASSERT_EQ(Step(), at);
    const TutorialTurn turn = tutorial::Follow(data(), event);
    EXPECT_TRUE(turn.hideArrow) << "the arrow on what was pressed goes";
    // The store must count along at once, from 1 after the first event to 5 after the last,
    // without a separate save.
    EXPECT_EQ(store().GetInt("Tutorial"), ++stored);
    // Only the food purchase changes the tabs: all open, pointing back to battle.
    EXPECT_EQ(turn.tabs.has_value(), event == TutorialEvent::FoodProductionBought);
  }
  EXPECT_TRUE(tutorial::IsFinished(data()));
  // Step3 is the tab state that follows the food purchase: nothing is locked, and the arrow shows
  // the way back to Battle.
  const TutorialTabLocks open = tutorial::LocksOf(TutorialTabs::Step3);
  EXPECT_FALSE(open.setting || open.upgrade || open.battle || open.card || open.store);
  EXPECT_EQ(open.arrow, BottomTab::Battle);
  for (TutorialEvent event : kEvents) {
    EXPECT_FALSE(tutorial::Follow(data(), event).hideArrow);
    EXPECT_TRUE(tutorial::IsFinished(data())) << "a finished tutorial stays finished";
  }
}

TEST_F(TutorialSteps, AnEventTheStepDoesNotWaitForChangesNothing) {
  for (const auto& [at, awaited] : kAdvances) {
    for (TutorialEvent event : kEvents) {
      // BattleLost is left out because it can hide an arrow or change tabs without moving the
      // step; the next test covers it. That leaves four wrong events for each of the five steps,
      // 20 cases.
      if (event == awaited || event == TutorialEvent::BattleLost) continue;
      SCOPED_TRACE("step " + std::to_string(static_cast<int>(at)) + ", event " +
                   std::to_string(static_cast<int>(event)));
      // A fresh player for each pair, so that one case cannot carry its step into the next.
      NewPlayerAt(at);
      const int stored = store().GetInt("Tutorial");
      const TutorialTurn turn = tutorial::Follow(data(), event);
      EXPECT_FALSE(turn.hideArrow);
      EXPECT_FALSE(turn.tabs.has_value());
      EXPECT_EQ(Step(), at);
      EXPECT_EQ(store().GetInt("Tutorial"), stored);
    }
  }
}

TEST_F(TutorialSteps, ALostBattleOpensTheUpgradeTabOnlyOnceAUnitWasSent) {
  // Lost before any unit was sent: the unit arrow goes, the step stays, only Battle is open.
  NewPlayerAt(TutorialStep::SendUnit);
  TutorialTurn turn = tutorial::Follow(data(), TutorialEvent::BattleLost);
  EXPECT_TRUE(turn.hideArrow);
  ASSERT_TRUE(turn.tabs.has_value());
  // The tabs are set again to what they were at the start, so the player can only go back to
  // battle.
  EXPECT_EQ(*turn.tabs, TutorialTabs::Step1);
  EXPECT_EQ(Step(), TutorialStep::SendUnit);
  const TutorialTabLocks first = tutorial::LocksOf(TutorialTabs::Step1);
  EXPECT_TRUE(first.setting && first.upgrade && first.card && first.store);
  EXPECT_FALSE(first.battle);

  // Lost after the first unit: the Upgrade tab opens with its arrow; the rest stay locked.
  NewPlayerAt(TutorialStep::OpenUpgradeTab);
  turn = tutorial::Follow(data(), TutorialEvent::BattleLost);
  EXPECT_FALSE(turn.hideArrow);
  ASSERT_TRUE(turn.tabs.has_value());
  EXPECT_EQ(*turn.tabs, TutorialTabs::Step2);
  EXPECT_EQ(Step(), TutorialStep::OpenUpgradeTab) << "opening the tab moves it on, not the loss";
  const TutorialTabLocks second = tutorial::LocksOf(TutorialTabs::Step2);
  EXPECT_TRUE(second.setting && second.card && second.store);
  // Battle stays open beside Upgrade, so the player can still fight before following the arrow.
  EXPECT_FALSE(second.upgrade || second.battle);
  EXPECT_EQ(second.arrow, BottomTab::Upgrade);

  // Later losses leave the tabs alone: the player fights on for the coins of the purchase.
  NewPlayerAt(TutorialStep::BuyFoodProduction);
  turn = tutorial::Follow(data(), TutorialEvent::BattleLost);
  EXPECT_FALSE(turn.hideArrow || turn.tabs.has_value());
}

TEST_F(TutorialSteps, EachArrowShowsAtItsOwnStepAndTheUnitArrowOnceFoodReachesThree) {
  NewPlayerAt(TutorialStep::PressBattle);
  EXPECT_TRUE(tutorial::PointsAtBattleButton(data()));
  // Food of 10 is far above the threshold, so the step alone keeps this arrow away.
  EXPECT_FALSE(tutorial::PointsAtUnitButtons(data(), 10));

  NewPlayerAt(TutorialStep::SendUnit);
  EXPECT_FALSE(tutorial::PointsAtBattleButton(data()));
  // The threshold itself counts: 2 is too little and 3 is enough.
  EXPECT_FALSE(tutorial::PointsAtUnitButtons(data(), 2));
  EXPECT_TRUE(tutorial::PointsAtUnitButtons(data(), 3));
  EXPECT_FALSE(tutorial::PointsAtFoodProduction(data()));

  NewPlayerAt(TutorialStep::BuyFoodProduction);
  EXPECT_TRUE(tutorial::PointsAtFoodProduction(data()));
  EXPECT_FALSE(tutorial::PointsAtUnitButtons(data(), 10));
  EXPECT_FALSE(tutorial::IsFinished(data()));
}

TEST_F(TutorialSteps, ATutorialBrokenOffCountsAsFinishedAtTheNextStart) {
  NewPlayerAt(TutorialStep::BuyFoodProduction);
  // The step was stored as 3, which the next load does not resume: it treats any tutorial already
  // begun but not completed as done.
  Restart();
  Load();
  EXPECT_TRUE(tutorial::IsFinished(data()));
  EXPECT_EQ(tutorial::StartTabs(data()), TutorialTabs::Step4);
  EXPECT_FALSE(tutorial::PointsAtFoodProduction(data()));
  const TutorialTabLocks all = tutorial::LocksOf(TutorialTabs::Step4);
  // Unlike Step3, which also opens every tab, Step4 carries no arrow, so a returning player is not
  // pointed anywhere.
  EXPECT_FALSE(all.setting || all.upgrade || all.battle || all.card || all.store || all.arrow.has_value());
}
