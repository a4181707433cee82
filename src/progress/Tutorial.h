#pragma once

#include <optional>

class DataManager;

// The first-run tutorial: a new player is led through one battle, the first unit sent, the
// Upgrade tab, one food production purchase and back to the Battle tab. It has no texts, only
// locked tabs and bouncing arrows on the control to press next. Its step is the progress
// store's tutorialStep, moved on only by NextTutorial; the screens tell the tutorial what the
// player did and do what it answers.
enum class TutorialStep {
  PressBattle = 0,        // home, an arrow on the battle button
  SendUnit = 1,           // the first battle, an arrow on the unit buttons once food allows
  OpenUpgradeTab = 2,     // the battle goes on; once it is lost, the Upgrade tab opens with an arrow
  BuyFoodProduction = 3,  // the Upgrade tab, an arrow on food production
  OpenBattleTab = 4,      // every tab open, an arrow on the Battle tab
  Finished = 5,
};

// What the player did that the tutorial may follow.
enum class TutorialEvent {
  BattleStarted,
  UnitSent,
  BattleLost,
  UpgradeTabOpened,
  FoodProductionBought,
  BattleTabOpened
};

// The bottom bar's lock patterns, each named after the bar's operation that applies it.
enum class TutorialTabs { Step1, Step2, Step3, Step4 };

enum class BottomTab { Setting, Upgrade, Battle, Card, Store };

struct TutorialTabLocks {
  bool setting, upgrade, battle, card, store;  // true: locked
  std::optional<BottomTab> arrow;              // the tab an arrow is shown on, if any
};

// What the screen that reported an event does: hide the arrow it shows for the tutorial, and
// apply a lock pattern to the bottom bar.
struct TutorialTurn {
  bool hideArrow = false;
  std::optional<TutorialTabs> tabs;
};

namespace tutorial {

TutorialStep StepOf(const DataManager& data);
bool IsFinished(const DataManager& data);

// The lock pattern the bottom bar takes at every start: a new player's, or all tabs open.
TutorialTabs StartTabs(const DataManager& data);
TutorialTabLocks LocksOf(TutorialTabs tabs);

// Where an arrow points now.
bool PointsAtBattleButton(const DataManager& data);
// The unit buttons' arrow comes once the food reaches 3 or more.
bool PointsAtUnitButtons(const DataManager& data, int food);
bool PointsAtFoodProduction(const DataManager& data);
// A battle lost while the tutorial leads to the food production upgrade: its battle-end
// screen says so, since the arrow that leads there waits on the tab bar behind it.
bool HintsAtFoodProduction(const DataManager& data, bool lost);

// Follows what the player did: advances the step when the event is the one the step waits for
// and answers what the reporting screen does. An event the step does not wait for changes
// nothing and answers nothing to do.
TutorialTurn Follow(DataManager& data, TutorialEvent event);

}  // namespace tutorial
