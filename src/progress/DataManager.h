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
  std::span<const StageConfig> stageConfig() const { return stageConfig_; }
  const GameConfig& gameConfig() const { return *gameConfig_; }
  const SfxConfig& soundConfig() const { return *soundConfig_; }
  const FoodProduceConfig& foodProduceConfig() const { return *foodProduceConfig_; }
  const UIColorConfigs& uiColorConfig() const { return *uiColorConfig_; }
  const IconConfig& iconConfig() const { return *iconConfig_; }
  const DailyTaskConfig& dailyTaskConfig() const { return *dailyTaskConfig_; }
  std::span<const int> evolveCosts() const { return evolveCosts_; }

  // The player's progress, changed only through the operations below.
  int playerStage() const { return playerStage_; }
  int enemyStage() const { return enemyStage_; }
  int foodProduceStage() const { return foodProduceStage_; }
  int baseHPStage() const { return baseHPStage_; }
  std::span<const int> unlockUnit() const { return unlockUnit_; }
  bool IsUnitUnlocked(size_t slot) const { return slot < unlockUnit_.size() && unlockUnit_[slot] == 1; }
  int gems() const { return gems_; }
  int coinCache() const { return coinCache_; }
  std::span<const CardDataItem> cardDataCollection() const { return cardDataCollection_; }
  const CardDataItem& Card(int cardID) const { return cardDataCollection_[static_cast<size_t>(cardID)]; }
  float unitHealthMulti() const { return unitHealthMulti_; }
  float unitDamageMulti() const { return unitDamageMulti_; }
  float unitFoodMulti() const { return unitFoodMulti_; }
  std::span<const DailyTask> currentDailyTaskList() const { return currentDailyTaskList_; }
  int currentDailyTaskProgress() const { return currentDailyTaskProgress_; }
  int tutorialStep() const { return tutorialStep_; }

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
  // A finished daily task paid its reward (the gems, already credited).
  Event<int> dailyTaskPaid;

  static constexpr int kTutorialFinished = 5;
  static constexpr int kDailyTasksPerAge = static_cast<int>(kDailyTaskChain.size());

  // Points the store at the configuration: one card item per card definition and one unlock
  // flag per unit slot.
  void Configure(const GameAssets& assets);

  void LoadData();
  void NextTutorial();

  void LoadDailyTask();
  // The chain moves on to its next task (after the fifth, to the first), passing over a send
  // task for a slot that is still locked: every task the chain shows can be finished.
  void NextDailyTask();
  void ResetDailyTask();
  // Counts `amount` towards the active task when it is the age's task of that kind.
  void ProgressTask(DailyTaskKind kind, int amount);
  // Pays a finished active task (its gems, with their arrival effect) and moves the chain on;
  // answers the gems paid, 0 for a task that is not finished.
  int ClaimDailyTask();
  // Starts the chain again from its first task, with the active task's progress cleared. A
  // finished task is paid first: a mission done in the battle whose win restarts the chain
  // is never lost.
  void RestartDailyTasks();
  // The task of the chain that is active now.
  const DailyTask& ActiveDailyTask() const {
    return currentDailyTaskList_[static_cast<size_t>(currentDailyTaskProgress_)];
  }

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
  // A card levels up once it holds one duplicate more than its level.
  bool CanLevelUpCard(int cardID) const;
  int CardMaxLevel(int cardID) const;

  const StageConfig& PlayerAge() const { return stageConfig_[static_cast<size_t>(playerStage_)]; }
  const StageConfig& EnemyAge() const { return stageConfig_[static_cast<size_t>(enemyStage_)]; }
  // The age evolving leads to; from the last age the cycle starts again at the first.
  const StageConfig& NextAge() const {
    return playerStage_ < LastAge() ? stageConfig_[static_cast<size_t>(playerStage_) + 1] : stageConfig_[0];
  }
  int LastAge() const { return static_cast<int>(stageConfig_.size()) - 1; }
  // The price of evolving out of the current age (into the next, or from the last back to the
  // first); an age without a price cannot be left.
  int EvolveCost() const {
    const size_t index = static_cast<size_t>(playerStage_) + 1;
    return index < evolveCosts_.size() ? evolveCosts_[index] : std::numeric_limits<int>::max();
  }

 private:
  std::span<const StageConfig> stageConfig_;
  const GameConfig* gameConfig_ = nullptr;
  const SfxConfig* soundConfig_ = nullptr;
  const FoodProduceConfig* foodProduceConfig_ = nullptr;
  const UIColorConfigs* uiColorConfig_ = nullptr;
  const IconConfig* iconConfig_ = nullptr;
  const DailyTaskConfig* dailyTaskConfig_ = nullptr;
  std::span<const int> evolveCosts_;

  int playerStage_ = 0;
  int enemyStage_ = 0;
  int foodProduceStage_ = 0;
  int baseHPStage_ = 0;
  std::vector<int> unlockUnit_;
  int gems_ = 0;
  int coinCache_ = 0;
  std::vector<CardDataItem> cardDataCollection_;
  float unitHealthMulti_ = 1.0f;
  float unitDamageMulti_ = 1.0f;
  float unitFoodMulti_ = 1.0f;
  std::vector<DailyTask> currentDailyTaskList_;
  int currentDailyTaskProgress_ = 0;
  int tutorialStep_ = 0;

  DailyTask& ActiveTask() { return currentDailyTaskList_[static_cast<size_t>(currentDailyTaskProgress_)]; }
  void StoreInt(const std::string& key, int value);
  // A stored integer held to [low, high]; a value outside, or of another type, is written back
  // corrected, with one log line.
  int LoadInt(const std::string& key, int low, int high);
  // A stored 0 or 1; anything else is corrected to 0.
  int LoadFlag(const std::string& key);
  int LoadChecked(const std::string& key, int low, int high, const std::function<int(int)>& correct);
  void StoreCard(int cardID);
  // The active task asks for units of a slot that is still locked.
  bool ActiveTaskLocked() const;
  engine::Routine RefreshCoinTextLater();
  engine::Routine RefreshGemTextLater();
};
