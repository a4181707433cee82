#pragma once

#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "config/GameAssets.h"
#include "platform/engine/Component.h"
#include "progress/CardDataItem.h"
#include "progress/DailyTask.h"
#include "util/Event.h"

// The player's lasting progress and the economy's value and price formulas. Every
// persistent value is written to the preferences store the moment it changes, one key at
// a time.
class DataManager final : public engine::Component {
 public:
  // Configuration, shared and read-only.
  std::span<const StageConfig> stageConfig;
  const GameConfig* gameConfig = nullptr;
  const SfxConfig* soundConfig = nullptr;
  const FoodProduceConfig* foodProduceConfig = nullptr;
  const UIColorConfigs* uiColorConfig = nullptr;
  const IconConfig* iconConfig = nullptr;

  int playerStage = 0;
  int enemyStage = 0;
  int foodProduceStage = 0;
  int baseHPStage = 0;
  std::vector<int> unlockUnit;
  int gems = 0;
  int coinCache = 0;
  std::span<const int> evolveCosts;
  std::vector<CardDataItem> cardDataCollection;
  float unitHealthMulti = 1.0f;
  float unitDamageMulti = 1.0f;
  float unitFoodMulti = 1.0f;
  const DailyTaskConfig* dailyTaskConfig = nullptr;
  std::vector<DailyTask> currentDailyTaskList;
  int currentDailyTaskProgress = 0;
  int tutorialStep = 0;

  // Raised as the progress changes, for the top bar and the daily task panel. A gain starts
  // its arrival effect at once (coinsGained, gemsGained) and shows the new balance later
  // (coinsChanged after 2 s, gemsChanged after 1 s), so the total shows even if the effect is
  // cut; spending and resetting show it at once.
  Event<> coinsGained;
  Event<> coinsChanged;
  Event<> gemsGained;
  Event<> gemsChanged;
  // The active daily task moved on, or the chain started again.
  Event<> dailyTaskChanged;

  static constexpr int kTutorialFinished = 5;
  static constexpr int kDailyTasksPerAge = static_cast<int>(kDailyTaskChain.size());

  // Points the store at the configuration: one card item per card definition and one unlock
  // flag per unit slot.
  void Configure(const GameAssets& assets);

  void LoadData();
  void NextTutorial();

  void LoadDailyTask();
  void NextDailyTask();
  void ResetDailyTask();
  // Counts `amount` towards the active task when it is the age's task of that kind.
  void ProgressTask(DailyTaskKind kind, int amount);
  // Starts the chain again from its first task, with the active task's progress cleared.
  void RestartDailyTasks();
  // The task of the chain that is active now.
  DailyTask& ActiveDailyTask() { return currentDailyTaskList[currentDailyTaskProgress]; }

  void UpdateUnitMulti();
  void UnlockUnit(int unitIndex);
  void ResetUnits();

  void NextPlayerStage();
  void ResetPlayerStage();
  // Wins at the strongest enemy stage keep the player there: the way on is evolution.
  void NextEnemyStage();
  void ResetEnemyStage();
  void NextFoodProduceStage();
  void ResetFoodProduceStage();
  void NextBaseHealthStage();
  void ResetBaseHealthStage();

  void AddMoreCoin(int coinValue);
  void SubCoin(int coinValue);
  void AddMoreGems(int gemValue);
  void SubGems(int gemValue);
  void ResetCoin();

  float GetFoodProductionSpeedValue() const;
  int GetFoodProductionUpgradePriceValue() const;
  float GetBaseHealthValue() const;
  int GetBaseHealthUpgradePriceValue() const;

  void NewCard(int cardID);
  void UpgradeCard(int cardID);
  void NextLevelCard(int cardID);
  // A card at the last entry of its factor list levels no further.
  bool IsCardMaxLevel(int cardID) const;
  int CardMaxLevel(int cardID) const;
  // The highest food production or stronghold level the game reaches with a table of
  // `tableSize` levels whose last price is `lastPrice`: one past the first level priced at
  // every coin a balance can hold.
  static int TopUpgradeLevel(int tableSize, int lastPrice);

  const StageConfig& PlayerAge() const { return stageConfig[playerStage]; }
  const StageConfig& EnemyAge() const { return stageConfig[enemyStage]; }
  // The age evolving leads to; from the last age the cycle starts again at the first.
  const StageConfig& NextAge() const {
    return playerStage < LastAge() ? stageConfig[static_cast<size_t>(playerStage) + 1] : stageConfig[0];
  }
  int LastAge() const { return static_cast<int>(stageConfig.size()) - 1; }
  // The price of evolving out of the current age (into the next, or from the last back to the
  // first); an age without a price cannot be left.
  int EvolveCost() const {
    const size_t index = static_cast<size_t>(playerStage) + 1;
    return index < evolveCosts.size() ? evolveCosts[index] : std::numeric_limits<int>::max();
  }

 private:
  void StoreInt(const std::string& key, int value);
  // A stored integer held to [low, high]; a value outside, or of another type, is written back
  // corrected, with one log line.
  int LoadInt(const std::string& key, int low, int high);
  // A stored 0 or 1; anything else is corrected to 0.
  int LoadFlag(const std::string& key);
  int LoadChecked(const std::string& key, int low, int high, const std::function<int(int)>& correct);
  void StoreCard(int cardID);
  engine::Routine RefreshCoinTextLater();
  engine::Routine RefreshGemTextLater();
};
