#include "progress/Tutorial.h"

#include <array>

#include "progress/DataManager.h"

static_assert(static_cast<int>(TutorialStep::Finished) == DataManager::kTutorialFinished,
              "the store finishes a broken-off tutorial at the machine's last step");

namespace tutorial {

namespace {

// The step machine: at a step, an event may move it on and tells the reporting screen what to do.
struct Rule {
  TutorialStep at;
  TutorialEvent on;
  bool advances;
  TutorialTurn turn;
};

constexpr std::array<Rule, 7> kRules{{
    {TutorialStep::PressBattle, TutorialEvent::BattleStarted, true, {true, {}}},
    {TutorialStep::SendUnit, TutorialEvent::UnitSent, true, {true, {}}},
    // A first battle lost before any unit was sent starts no lesson: the unit arrow goes and
    // the step stays, with the new player's tabs.
    {TutorialStep::SendUnit, TutorialEvent::BattleLost, false, {true, TutorialTabs::Step1}},
    {TutorialStep::OpenUpgradeTab, TutorialEvent::BattleLost, false, {false, TutorialTabs::Step2}},
    {TutorialStep::OpenUpgradeTab, TutorialEvent::UpgradeTabOpened, true, {true, {}}},
    {TutorialStep::BuyFoodProduction, TutorialEvent::FoodProductionBought, true, {true, TutorialTabs::Step3}},
    {TutorialStep::OpenBattleTab, TutorialEvent::BattleTabOpened, true, {true, {}}},
}};

}  // namespace

TutorialStep StepOf(const DataManager& data) { return static_cast<TutorialStep>(data.tutorialStep()); }

bool IsFinished(const DataManager& data) { return StepOf(data) == TutorialStep::Finished; }

// A tutorial broken off in an earlier run is never resumed (the store finishes it when it
// loads), so only a player who never pressed the battle button sees the new player's tabs.
TutorialTabs StartTabs(const DataManager& data) {
  return StepOf(data) == TutorialStep::PressBattle ? TutorialTabs::Step1 : TutorialTabs::Step4;
}

TutorialTabLocks LocksOf(TutorialTabs tabs) {
  switch (tabs) {
    case TutorialTabs::Step1: return {true, true, false, true, true, {}};
    case TutorialTabs::Step2: return {true, false, false, true, true, BottomTab::Upgrade};
    case TutorialTabs::Step3: return {false, false, false, false, false, BottomTab::Battle};
    case TutorialTabs::Step4: return {false, false, false, false, false, {}};
  }
  return {false, false, false, false, false, {}};
}

bool PointsAtBattleButton(const DataManager& data) { return StepOf(data) == TutorialStep::PressBattle; }

bool PointsAtUnitButtons(const DataManager& data, int food) {
  return StepOf(data) == TutorialStep::SendUnit && food > 2;
}

bool PointsAtFoodProduction(const DataManager& data) { return StepOf(data) == TutorialStep::BuyFoodProduction; }

bool HintsAtFoodProduction(const DataManager& data, bool lost) {
  const TutorialStep step = StepOf(data);
  return lost && (step == TutorialStep::OpenUpgradeTab || step == TutorialStep::BuyFoodProduction);
}

TutorialTurn Follow(DataManager& data, TutorialEvent event) {
  const TutorialStep step = StepOf(data);
  for (const Rule& rule : kRules) {
    if (rule.at != step || rule.on != event) continue;
    if (rule.advances) data.NextTutorial();
    return rule.turn;
  }
  return {};
}

}  // namespace tutorial
