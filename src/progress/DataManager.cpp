#include "progress/DataManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "config/StoreKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "util/DebugLog.h"

namespace {

int SaturatingAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// One step of a price's growth past the end of its table: p + ceil(p * 0.1), the product in
// single precision because the result is shown and charged as the game always has.
int GrowPrice(int price) {
  float tenth = static_cast<float>(price) * 0.1f;
  return SaturatingAdd(price, static_cast<int>(std::ceil(tenth)));
}

// Levels past the end of a table grow from its last entry. Growth stops changing anything
// once it saturates, so a level far out of range costs no more than that.
int ExtrapolatePrice(int last, int levelsBeyond) {
  int price = last;
  for (int i = 0; i < levelsBeyond; ++i) {
    int next = GrowPrice(price);
    if (next == price) break;
    price = next;
  }
  return price;
}

}  // namespace

void DataManager::Configure(const GameAssets& assets) {
  stageConfig = assets.stageConfig;
  gameConfig = &assets.gameConfig;
  soundConfig = &assets.soundConfig;
  foodProduceConfig = &assets.foodProduceConfig;
  uiColorConfig = &assets.uiColorConfig;
  iconConfig = &assets.iconConfig;
  evolveCosts = assets.evolveCosts;
  dailyTaskConfig = &assets.dailyTaskConfig;
  unlockUnit.assign(static_cast<size_t>(assets.unitSlotCount), 0);
  cardDataCollection.clear();
  for (const CardDataConfig& card : assets.cardData) cardDataCollection.push_back({&card, 0, 0, 0});
}

// --- Loading ---------------------------------------------------------------------------

void DataManager::LoadData() {
  // A stored value the game cannot reach (a damaged or edited store) is held to the nearest
  // one it can and written back, so that no table is read out of range and the file agrees.
  gems = LoadInt(gameConfig->gemTag, 0, INT_MAX);
  coinCache = LoadInt(gameConfig->coinCacheTag, 0, INT_MAX);
  playerStage = LoadInt(gameConfig->playerStageDataTag, 0, LastAge());
  enemyStage = LoadInt(gameConfig->enemyStageDataTag, 0, LastAge());
  const auto& food = foodProduceConfig->foodProduceLevel;
  foodProduceStage = LoadInt(gameConfig->foodProduceStageDataTag, 0, TopUpgradeLevel(static_cast<int>(food.size()), food.back().priceUpgrade));
  const auto& health = PlayerAge().playerBaseHealth;
  baseHPStage = LoadInt(gameConfig->baseHPStageDataTag, 0, TopUpgradeLevel(static_cast<int>(health.size()), health.back().priceUpgrade));

  tutorialStep = LoadInt(store_keys::kTutorial, 0, kTutorialFinished);
  if (tutorialStep >= 1 && tutorialStep != kTutorialFinished) {
    tutorialStep = kTutorialFinished;
    StoreInt(store_keys::kTutorial, tutorialStep);
  }

  for (size_t i = 0; i < unlockUnit.size(); ++i) {
    std::string key = gameConfig->unlockUnitDataTag + std::to_string(i);
    if (i == 0) {
      unlockUnit[0] = 1;
      StoreInt(key, 1);
    } else {
      unlockUnit[i] = LoadFlag(key);
    }
  }

  for (size_t i = 0; i < cardDataCollection.size(); ++i) {
    CardDataItem& card = cardDataCollection[i];
    const std::string unlockKey = store_keys::Indexed(store_keys::kUnlockCard, i);
    const std::string levelKey = store_keys::Indexed(store_keys::kCardLevel, i);
    const std::string progressKey = store_keys::Indexed(store_keys::kCardProgress, i);
    card.cardUnlock = LoadFlag(unlockKey);
    // A card not yet drawn has no meaningful level or progress.
    if (card.cardUnlock == 1) {
      card.cardLevel = LoadInt(levelKey, 1, CardMaxLevel(static_cast<int>(i)));
      card.cardProgressValue = LoadInt(progressKey, 0, card.cardLevel + 1);
    } else {
      card.cardLevel = prefs().GetInt(levelKey);
      card.cardProgressValue = prefs().GetInt(progressKey);
    }
  }
  UpdateUnitMulti();

  currentDailyTaskProgress = LoadInt(store_keys::kCurrentDailyTask, 0, kDailyTasksPerAge - 1);
  LoadDailyTask();
}

int DataManager::LoadInt(const std::string& key, int low, int high) {
  return LoadChecked(key, low, high, [&](int stored) { return std::clamp(stored, low, high); });
}

int DataManager::LoadFlag(const std::string& key) {
  // Anything but a 1 unlocks nothing.
  return LoadChecked(key, 0, 1, [](int) { return 0; });
}

int DataManager::LoadChecked(const std::string& key, int low, int high, const std::function<int(int)>& correct) {
  engine::PlayerPrefs& store = prefs();
  const bool number = !store.HasKey(key) || store.HoldsInt(key);
  const int stored = number ? store.GetInt(key) : 0;
  const int value = stored >= low && stored <= high ? stored : correct(stored);
  if (number && value == stored) return value;
  const std::string was = number ? std::to_string(stored) + " is out of range (" + std::to_string(low) + " to " +
                                       std::to_string(high) + ")"
                                 : "is not a whole number";
  DebugLog::LogWarning("progress: the stored " + key + " " + was + "; corrected to " + std::to_string(value));
  StoreInt(key, value);
  return value;
}

int DataManager::TopUpgradeLevel(int tableSize, int lastPrice) {
  // Past the table, levels go on until their price reaches the most coins a balance holds.
  constexpr int kLevelsBeyondFreeTable = 1000;
  int price = lastPrice;
  int beyond = 0;
  while (price < INT_MAX && beyond < kLevelsBeyondFreeTable) {
    const int next = GrowPrice(price);
    if (next == price) return tableSize + kLevelsBeyondFreeTable;  // a free level never grows dearer
    price = next;
    ++beyond;
  }
  // The level priced at every coin can still be bought, once.
  return tableSize + beyond;
}

void DataManager::NextTutorial() {
  ++tutorialStep;
  StoreInt(store_keys::kTutorial, tutorialStep);
}

// --- Daily task chain ----------------------------------------------------------------------

void DataManager::LoadDailyTask() {
  const auto& all = dailyTaskConfig->dailyTaskList;
  currentDailyTaskList.clear();
  for (DailyTaskKind kind : kDailyTaskChain) {
    currentDailyTaskList.emplace_back(all[static_cast<size_t>(DailyTaskIndex(playerStage, kind))], prefs());
  }
}

void DataManager::NextDailyTask() {
  if (currentDailyTaskProgress > 3) {
    currentDailyTaskProgress = 0;
    StoreInt(store_keys::kCurrentDailyTask, currentDailyTaskProgress);
    LoadDailyTask();
  } else {
    ++currentDailyTaskProgress;
    StoreInt(store_keys::kCurrentDailyTask, currentDailyTaskProgress);
  }
}

void DataManager::ResetDailyTask() {
  currentDailyTaskProgress = 0;
  StoreInt(store_keys::kCurrentDailyTask, 0);
  LoadDailyTask();
}

void DataManager::ProgressTask(DailyTaskKind kind, int amount) {
  DailyTask& task = ActiveDailyTask();
  if (task.taskID != DailyTaskIndex(playerStage, kind)) return;
  task.NextProgress(amount);
  dailyTaskChanged.Invoke();
}

void DataManager::RestartDailyTasks() {
  ActiveDailyTask().Reset();
  ResetDailyTask();
  dailyTaskChanged.Invoke();
}

// --- Units and stages ----------------------------------------------------------------------

void DataManager::UpdateUnitMulti() {
  unitHealthMulti = unitDamageMulti = unitFoodMulti = 1.0f;
  for (const CardDataItem& card : cardDataCollection) {
    if (card.cardUnlock != 1) continue;
    const auto& factors = card.cardData->upgradeFactorDataList;
    float factor = factors[static_cast<size_t>(std::clamp<int>(card.cardLevel, 1, static_cast<int>(factors.size())) - 1)];
    switch (card.cardData->statType) {
      case StatType::UnitDamageMultiplier: unitDamageMulti *= factor; break;
      case StatType::UnitHealthMultiplier: unitHealthMulti *= factor; break;
      case StatType::FoodProduction: unitFoodMulti *= factor; break;
      // Shown on the card; they change no battle number.
      case StatType::StrongholdHealth:
      case StatType::GoldGainedMultiplier:
      case StatType::CriticalChance:
      case StatType::CriticalDamage:
      case StatType::BlockChance:
      case StatType::ExtraGoldChance:
      case StatType::FoodOnDeathChance:
      case StatType::AdBoostMultiplier:
      case StatType::AttackSpeed:
      case StatType::MovementSpeed:
      case StatType::LifeSteal:
      case StatType::BattleSpeed: break;
    }
  }
}

void DataManager::UnlockUnit(int unitIndex) {
  unlockUnit[static_cast<size_t>(unitIndex)] = 1;
  StoreInt(gameConfig->unlockUnitDataTag + std::to_string(unitIndex), 1);
}

void DataManager::ResetUnits() {
  for (size_t i = 0; i < unlockUnit.size(); ++i) {
    unlockUnit[i] = i == 0 ? 1 : 0;
    StoreInt(gameConfig->unlockUnitDataTag + std::to_string(i), unlockUnit[i]);
  }
}

void DataManager::NextPlayerStage() {
  if (playerStage + 1 == static_cast<int>(stageConfig.size())) {
    ResetPlayerStage();  // evolving from the last age starts the first one again
    return;
  }
  ++playerStage;
  StoreInt(gameConfig->playerStageDataTag, playerStage);
}

void DataManager::ResetPlayerStage() {
  playerStage = 0;
  StoreInt(gameConfig->playerStageDataTag, 0);
}

void DataManager::NextEnemyStage() {
  enemyStage = std::min(enemyStage + 1, LastAge());
  StoreInt(gameConfig->enemyStageDataTag, enemyStage);
}

void DataManager::ResetEnemyStage() {
  enemyStage = 0;
  StoreInt(gameConfig->enemyStageDataTag, 0);
}

void DataManager::NextFoodProduceStage() {
  foodProduceStage = SaturatingAdd(foodProduceStage, 1);
  StoreInt(gameConfig->foodProduceStageDataTag, foodProduceStage);
}

void DataManager::ResetFoodProduceStage() {
  foodProduceStage = 0;
  StoreInt(gameConfig->foodProduceStageDataTag, 0);
}

void DataManager::NextBaseHealthStage() {
  baseHPStage = SaturatingAdd(baseHPStage, 1);
  StoreInt(gameConfig->baseHPStageDataTag, baseHPStage);
}

void DataManager::ResetBaseHealthStage() {
  baseHPStage = 0;
  StoreInt(gameConfig->baseHPStageDataTag, 0);
}

// --- Currencies ----------------------------------------------------------------------------

void DataManager::AddMoreCoin(int coinValue) {
  coinCache = SaturatingAdd(coinCache, coinValue);
  StoreInt(gameConfig->coinCacheTag, coinCache);
  coinsGained.Invoke();
  // The text is rewritten later in any case, so the total shows even if the effect is cut.
  StartRoutine(RefreshCoinTextLater());
}

void DataManager::SubCoin(int coinValue) {
  coinCache = SaturatingAdd(coinCache, -coinValue);
  StoreInt(gameConfig->coinCacheTag, coinCache);
  coinsChanged.Invoke();
}

void DataManager::AddMoreGems(int gemValue) {
  gems = SaturatingAdd(gems, gemValue);
  StoreInt(gameConfig->gemTag, gems);
  gemsGained.Invoke();
  StartRoutine(RefreshGemTextLater());
}

void DataManager::SubGems(int gemValue) {
  gems = SaturatingAdd(gems, -gemValue);
  StoreInt(gameConfig->gemTag, gems);
  gemsChanged.Invoke();
}

void DataManager::ResetCoin() {
  coinCache = 0;
  StoreInt(gameConfig->coinCacheTag, 0);
  coinsChanged.Invoke();
}

engine::Routine DataManager::RefreshCoinTextLater() {
  co_await engine::WaitForSeconds{2.0f};
  coinsChanged.Invoke();
}

engine::Routine DataManager::RefreshGemTextLater() {
  co_await engine::WaitForSeconds{1.0f};
  gemsChanged.Invoke();
}

// --- Values and prices ---------------------------------------------------------------------

float DataManager::GetFoodProductionSpeedValue() const {
  const auto& table = foodProduceConfig->foodProduceLevel;
  const int n = static_cast<int>(table.size());
  if (foodProduceStage < n) return table[static_cast<size_t>(foodProduceStage)].produceRate;
  float extra = static_cast<float>(foodProduceStage - n + 1) * 0.2f;
  return table.back().produceRate + extra;
}

int DataManager::GetFoodProductionUpgradePriceValue() const {
  const auto& table = foodProduceConfig->foodProduceLevel;
  const int n = static_cast<int>(table.size());
  if (foodProduceStage < n) return table[static_cast<size_t>(foodProduceStage)].priceUpgrade;
  return ExtrapolatePrice(table.back().priceUpgrade, foodProduceStage - n + 1);
}

float DataManager::GetBaseHealthValue() const {
  const auto& table = PlayerAge().playerBaseHealth;
  const int n = static_cast<int>(table.size());
  if (baseHPStage < n) return table[static_cast<size_t>(baseHPStage)].baseHealth;
  float health = table.back().baseHealth;
  for (int i = 0; i < baseHPStage - n + 1; ++i) {
    float tenth = health * 0.1f;
    float next = health + std::ceil(tenth);
    if (next == health || std::isinf(next)) break;
    health = next;
  }
  return health;
}

int DataManager::GetBaseHealthUpgradePriceValue() const {
  const auto& table = PlayerAge().playerBaseHealth;
  const int n = static_cast<int>(table.size());
  if (baseHPStage < n) return table[static_cast<size_t>(baseHPStage)].priceUpgrade;
  return ExtrapolatePrice(table.back().priceUpgrade, baseHPStage - n + 1);
}

// --- Cards ---------------------------------------------------------------------------------

int DataManager::CardMaxLevel(int cardID) const {
  return static_cast<int>(cardDataCollection[static_cast<size_t>(cardID)].cardData->upgradeFactorDataList.size());
}

bool DataManager::IsCardMaxLevel(int cardID) const {
  return cardDataCollection[static_cast<size_t>(cardID)].cardLevel >= CardMaxLevel(cardID);
}

void DataManager::NewCard(int cardID) {
  CardDataItem& card = cardDataCollection[static_cast<size_t>(cardID)];
  card.cardUnlock = 1;
  card.cardLevel = 1;
  card.cardProgressValue = 0;
  StoreCard(cardID);
  UpdateUnitMulti();
}

void DataManager::UpgradeCard(int cardID) {
  CardDataItem& card = cardDataCollection[static_cast<size_t>(cardID)];
  // Duplicates count up to one more than the level; at the top level they count no more.
  if (!IsCardMaxLevel(cardID)) {
    if (card.cardProgressValue == card.cardLevel) {
      card.cardProgressValue = card.cardLevel + 1;
    } else if (card.cardProgressValue < card.cardLevel) {
      ++card.cardProgressValue;
    }
  }
  StoreCard(cardID);
}

void DataManager::NextLevelCard(int cardID) {
  CardDataItem& card = cardDataCollection[static_cast<size_t>(cardID)];
  if (card.cardProgressValue != card.cardLevel + 1 || IsCardMaxLevel(cardID)) return;
  ++card.cardLevel;
  card.cardProgressValue = 0;
  StoreCard(cardID);
  UpdateUnitMulti();
}

void DataManager::StoreCard(int cardID) {
  const CardDataItem& card = cardDataCollection[static_cast<size_t>(cardID)];
  const auto index = static_cast<size_t>(cardID);
  StoreInt(store_keys::Indexed(store_keys::kUnlockCard, index), card.cardUnlock);
  StoreInt(store_keys::Indexed(store_keys::kCardLevel, index), card.cardLevel);
  StoreInt(store_keys::Indexed(store_keys::kCardProgress, index), card.cardProgressValue);
}

void DataManager::StoreInt(const std::string& key, int value) { prefs().SetInt(key, value); }
