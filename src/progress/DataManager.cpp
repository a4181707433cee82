/*
 * Holds the player's progress in memory, mirrors each change to the preferences store, and raises
 * events so that displays can follow. Configure must run first, since it supplies the tables and
 * store keys that LoadData uses to check and restore saved values. Stages, cards and unlocked
 * units then feed the prices, battle multipliers and daily tasks. The task chain depends on the
 * player's age and on which unit slots are open, so it is restored last.
 */
#include "progress/DataManager.h"

#include <algorithm>
#include <climits>

#include "config/StoreKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/Economy.h"
#include "util/DebugLog.h"

using economy::SaturatingAdd;

// Most settings are kept as pointers or spans into `assets`, which must therefore outlive their
// use here. Unlock flags and cards start out locked until LoadData fills them in.
void DataManager::Configure(const GameAssets& assets) {
  stageConfig_ = assets.stageConfig;
  gameConfig_ = &assets.gameConfig;
  soundConfig_ = &assets.soundConfig;
  foodProduceConfig_ = &assets.foodProduceConfig;
  uiColorConfig_ = &assets.uiColorConfig;
  iconConfig_ = &assets.iconConfig;
  evolveCosts_ = assets.evolveCosts;
  dailyTaskConfig_ = &assets.dailyTaskConfig;
  unlockUnit_.assign(static_cast<size_t>(assets.unitSlotCount), 0);
  cardDataCollection_.clear();
  for (const CardDataConfig& card : assets.cardData) cardDataCollection_.push_back({&card, 0, 0, 0});
}

// --- Loading ---------------------------------------------------------------------------

void DataManager::LoadData() {
  // A stored value the game cannot reach (a damaged or edited store) is held to the nearest
  // one it can and written back, so that no table is read out of range and the file agrees.
  gems_ = LoadInt(gameConfig_->gemTag, 0, INT_MAX);
  coinCache_ = LoadInt(gameConfig_->coinCacheTag, 0, INT_MAX);
  // The age must be known before the base health stage and the daily tasks are loaded, because
  // both pick their tables by it.
  playerStage_ = LoadInt(gameConfig_->playerStageDataTag, 0, LastAge());
  enemyStage_ = LoadInt(gameConfig_->enemyStageDataTag, 0, LastAge());
  const auto& food = foodProduceConfig_->foodProduceLevel;
  // The highest stage allowed depends on the table's size and its last price increase. The table
  // needs at least one entry, because back() is read.
  foodProduceStage_ = LoadInt(gameConfig_->foodProduceStageDataTag, 0,
                              economy::TopUpgradeLevel(static_cast<int>(food.size()), food.back().priceUpgrade));
  const auto& health = PlayerAge().playerBaseHealth;
  baseHPStage_ = LoadInt(gameConfig_->baseHPStageDataTag, 0,
                         economy::TopUpgradeLevel(static_cast<int>(health.size()), health.back().priceUpgrade));

  tutorialStep_ = LoadInt(store_keys::kTutorial, 0, kTutorialFinished);
  // A tutorial left part-way counts as finished: a stored 1 to 4 becomes 5, while 0 stays 0.
  if (tutorialStep_ >= 1 && tutorialStep_ != kTutorialFinished) {
    tutorialStep_ = kTutorialFinished;
    StoreInt(store_keys::kTutorial, tutorialStep_);
  }

  for (size_t i = 0; i < unlockUnit_.size(); ++i) {
    std::string key = gameConfig_->unlockUnitDataTag + std::to_string(i);
    // The first slot is open whatever the store says. The task chain relies on this to find a task
    // that can be played.
    if (i == 0) {
      unlockUnit_[0] = 1;
      StoreInt(key, 1);
    } else {
      unlockUnit_[i] = LoadFlag(key);
    }
  }

  for (size_t i = 0; i < cardDataCollection_.size(); ++i) {
    CardDataItem& card = cardDataCollection_[i];
    const std::string unlockKey = store_keys::Indexed(store_keys::kUnlockCard, i);
    const std::string levelKey = store_keys::Indexed(store_keys::kCardLevel, i);
    const std::string progressKey = store_keys::Indexed(store_keys::kCardProgress, i);
    card.cardUnlock = LoadFlag(unlockKey);
    // A card not yet drawn has no meaningful level or progress.
    if (card.cardUnlock == 1) {
      // The level comes first because it sets the bound for the duplicates: at level 3, a count
      // from 0 to 4 is accepted.
      card.cardLevel = LoadInt(levelKey, 1, CardMaxLevel(static_cast<int>(i)));
      card.cardProgressValue = LoadInt(progressKey, 0, card.cardLevel + 1);
    } else {
      // These two are read as they stand, without correction. NewCard overwrites both when the
      // card is first drawn, and UpdateUnitMulti passes over locked cards.
      card.cardLevel = prefs().GetInt(levelKey);
      card.cardProgressValue = prefs().GetInt(progressKey);
    }
  }
  // The multipliers are not stored, so they are worked out again from the loaded cards.
  UpdateUnitMulti();

  currentDailyTaskProgress_ = LoadInt(store_keys::kCurrentDailyTask, 0, kDailyTasksPerAge - 1);
  LoadDailyTask();
  // The saved position may point at a task for a slot that is locked now. This check needs both
  // the unlock flags and the task list loaded above.
  if (ActiveTaskLocked()) NextDailyTask();
}

int DataManager::LoadInt(const std::string& key, int low, int high) {
  return LoadChecked(key, low, high, [&](int stored) { return std::clamp(stored, low, high); });
}

int DataManager::LoadFlag(const std::string& key) {
  // Anything but a 1 unlocks nothing.
  return LoadChecked(key, 0, 1, [](int) { return 0; });
}

// Common path of LoadInt and LoadFlag, which differ only in how `correct` repairs a value. A
// missing key is not reported as a wrong type. A value of another type is treated as 0 and then
// repaired if 0 is out of range: a card level stored as text becomes 1.
int DataManager::LoadChecked(const std::string& key, int low, int high, const std::function<int(int)>& correct) {
  engine::PlayerPrefs& store = prefs();
  const bool number = !store.HasKey(key) || store.HoldsInt(key);
  const int stored = number ? store.GetInt(key) : 0;
  const int value = stored >= low && stored <= high ? stored : correct(stored);
  // The type is tested as well as the value: text under a key whose range includes 0 would
  // otherwise pass as a valid 0 and never be replaced in the store.
  if (number && value == stored) return value;
  const std::string was =
      number ? std::to_string(stored) + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")"
             : "is not a whole number";
  DebugLog::LogWarning("progress: the stored " + key + " " + was + "; corrected to " + std::to_string(value));
  StoreInt(key, value);
  return value;
}

void DataManager::NextTutorial() {
  ++tutorialStep_;
  StoreInt(store_keys::kTutorial, tutorialStep_);
}

// --- Daily task chain ----------------------------------------------------------------------

void DataManager::LoadDailyTask() {
  const auto& all = dailyTaskConfig_->dailyTaskList;
  // Rebuilding the list loses no progress, since each task keeps its count in the store. The list
  // belongs to the age at the time of this call and does not follow later changes of playerStage_.
  currentDailyTaskList_.clear();
  for (DailyTaskKind kind : kDailyTaskChain) {
    currentDailyTaskList_.emplace_back(all[static_cast<size_t>(DailyTaskIndex(playerStage_, kind))], prefs());
  }
}

void DataManager::NextDailyTask() {
  do {
    // Positions 0 to 3 step up by one. Position 4 is the last, so it wraps to 0 and the list is
    // rebuilt for the current age.
    if (currentDailyTaskProgress_ > 3) {
      currentDailyTaskProgress_ = 0;
      StoreInt(store_keys::kCurrentDailyTask, currentDailyTaskProgress_);
      LoadDailyTask();
    } else {
      ++currentDailyTaskProgress_;
      StoreInt(store_keys::kCurrentDailyTask, currentDailyTaskProgress_);
    }
  } while (ActiveTaskLocked());  // the first task asks for slot 0, which is never locked
}

void DataManager::ResetDailyTask() {
  currentDailyTaskProgress_ = 0;
  StoreInt(store_keys::kCurrentDailyTask, 0);
  LoadDailyTask();
}

bool DataManager::ActiveTaskLocked() const {
  const DailyTaskKind kind = kDailyTaskChain[static_cast<size_t>(currentDailyTaskProgress_)];
  if (kind != DailyTaskKind::SendSlot1 && kind != DailyTaskKind::SendSlot2) return false;
  // The distance from SendSlot0 is the slot number, so SendSlot2 checks slot 2. This needs the
  // three send kinds to stay consecutive in the enum.
  return !IsUnitUnlocked(static_cast<size_t>(static_cast<int>(kind) - static_cast<int>(DailyTaskKind::SendSlot0)));
}

void DataManager::ProgressTask(DailyTaskKind kind, int amount) {
  DailyTask& task = ActiveTask();
  // Progress of a kind that is not active now is dropped, not saved for when its turn comes.
  if (task.taskID != DailyTaskIndex(playerStage_, kind)) return;
  task.NextProgress(amount);
  dailyTaskChanged.Invoke();
}

int DataManager::ClaimDailyTask() {
  DailyTask& task = ActiveTask();
  if (!task.IsTaskComplete()) return 0;
  // The reward is copied now because NextDailyTask may rebuild the list, after which `task` would
  // refer to a destroyed element.
  const int reward = task.reward;
  AddMoreGems(reward);
  // The count is cleared while `task` is still valid. Left in the store, it would make the task
  // already complete when the chain came round to it again.
  task.Reset();
  NextDailyTask();
  dailyTaskChanged.Invoke();
  dailyTaskPaid.Invoke(reward);
  return reward;
}

void DataManager::RestartDailyTasks() {
  ClaimDailyTask();
  // After a payment the active task is the following one, so it is looked up again here rather
  // than before the claim.
  ActiveTask().Reset();
  ResetDailyTask();
  dailyTaskChanged.Invoke();
}

// --- Units and stages ----------------------------------------------------------------------

void DataManager::UpdateUnitMulti() {
  // Starting from 1 each time makes repeated calls harmless. Cards of the same kind multiply:
  // damage factors of 1.2 and 1.5 give 1.8.
  unitHealthMulti_ = unitDamageMulti_ = unitFoodMulti_ = 1.0f;
  for (const CardDataItem& card : cardDataCollection_) {
    if (card.cardUnlock != 1) continue;
    const auto& factors = card.cardData->upgradeFactorDataList;
    // Levels count from 1 and the list from 0, so level 3 reads entry 2. The clamp keeps a level
    // beyond the list on its last entry.
    float factor =
        factors[static_cast<size_t>(std::clamp<int>(card.cardLevel, 1, static_cast<int>(factors.size())) - 1)];
    switch (card.cardData->statType) {
      case StatType::UnitDamageMultiplier: unitDamageMulti_ *= factor; break;
      case StatType::UnitHealthMultiplier: unitHealthMulti_ *= factor; break;
      case StatType::FoodProduction: unitFoodMulti_ *= factor; break;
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
  unlockUnit_[static_cast<size_t>(unitIndex)] = 1;
  StoreInt(gameConfig_->unlockUnitDataTag + std::to_string(unitIndex), 1);
}

void DataManager::ResetUnits() {
  for (size_t i = 0; i < unlockUnit_.size(); ++i) {
    unlockUnit_[i] = i == 0 ? 1 : 0;
    StoreInt(gameConfig_->unlockUnitDataTag + std::to_string(i), unlockUnit_[i]);
  }
}

void DataManager::NextPlayerStage() {
  if (playerStage_ + 1 == static_cast<int>(stageConfig_.size())) {
    ResetPlayerStage();  // evolving from the last age starts the first one again
    return;
  }
  // Only the age changes here. Units, upgrade stages and the task chain have their own reset
  // calls.
  ++playerStage_;
  StoreInt(gameConfig_->playerStageDataTag, playerStage_);
}

void DataManager::ResetPlayerStage() {
  playerStage_ = 0;
  StoreInt(gameConfig_->playerStageDataTag, 0);
}

void DataManager::NextEnemyStage() {
  enemyStage_ = std::min(enemyStage_ + 1, LastAge());
  StoreInt(gameConfig_->enemyStageDataTag, enemyStage_);
}

void DataManager::ResetEnemyStage() {
  enemyStage_ = 0;
  StoreInt(gameConfig_->enemyStageDataTag, 0);
}

void DataManager::NextFoodProduceStage() {
  foodProduceStage_ = SaturatingAdd(foodProduceStage_, 1);
  StoreInt(gameConfig_->foodProduceStageDataTag, foodProduceStage_);
}

void DataManager::ResetFoodProduceStage() {
  foodProduceStage_ = 0;
  StoreInt(gameConfig_->foodProduceStageDataTag, 0);
}

void DataManager::NextBaseHealthStage() {
  baseHPStage_ = SaturatingAdd(baseHPStage_, 1);
  StoreInt(gameConfig_->baseHPStageDataTag, baseHPStage_);
}

void DataManager::ResetBaseHealthStage() {
  baseHPStage_ = 0;
  StoreInt(gameConfig_->baseHPStageDataTag, 0);
}

// --- Currencies ----------------------------------------------------------------------------

namespace {

// A balance after a credit, held at the largest one the store keeps; a credit cut short at that
// bound says so, with what it could not add.
int Credited(int balance, int amount, const std::string& what) {
  const int held = SaturatingAdd(balance, amount);
  // Summed in 64 bits so the part cut off can be measured: 1000 added to 2147483000 is held at
  // 2147483647, and 353 is reported as not credited.
  const long long lost = static_cast<long long>(balance) + amount - held;
  if (lost > 0) {
    DebugLog::LogWarning("progress: a credit of " + std::to_string(amount) + " " + what + " to " +
                         std::to_string(balance) + " passes the largest balance; held at " + std::to_string(held) +
                         ", " + std::to_string(lost) + " not credited");
  }
  return held;
}

}  // namespace

void DataManager::AddMoreCoin(int coinValue) {
  coinCache_ = Credited(coinCache_, coinValue, "coins");
  // Stored before the event is raised, so a listener that reads the balance gets the new one.
  StoreInt(gameConfig_->coinCacheTag, coinCache_);
  coinsGained.Invoke();
  // The text is rewritten later in any case, so the total shows even if the effect is cut.
  StartRoutine(RefreshCoinTextLater());
}

void DataManager::SubCoin(int coinValue) {
  coinCache_ = SaturatingAdd(coinCache_, -coinValue);
  StoreInt(gameConfig_->coinCacheTag, coinCache_);
  coinsChanged.Invoke();
}

void DataManager::AddMoreGems(int gemValue) {
  gems_ = Credited(gems_, gemValue, "gems");
  StoreInt(gameConfig_->gemTag, gems_);
  gemsGained.Invoke();
  StartRoutine(RefreshGemTextLater());
}

// The caller makes sure the balance covers the price first, as card_draw::Draw does through
// CanDraw.
void DataManager::SubGems(int gemValue) {
  gems_ = SaturatingAdd(gems_, -gemValue);
  StoreInt(gameConfig_->gemTag, gems_);
  gemsChanged.Invoke();
}

void DataManager::ResetCoin() {
  coinCache_ = 0;
  StoreInt(gameConfig_->coinCacheTag, 0);
  coinsChanged.Invoke();
}

engine::Routine DataManager::RefreshCoinTextLater() {
  // The event carries no amount. After several quick gains each routine still raises its own
  // event, and listeners read whatever the balance is by then.
  co_await engine::WaitForSeconds{2.0f};
  coinsChanged.Invoke();
}

engine::Routine DataManager::RefreshGemTextLater() {
  co_await engine::WaitForSeconds{1.0f};
  gemsChanged.Invoke();
}

// --- Values and prices ---------------------------------------------------------------------

float DataManager::GetFoodProductionSpeedValue() const {
  return economy::FoodProductionSpeed(foodProduceConfig_->foodProduceLevel, foodProduceStage_);
}

int DataManager::GetFoodProductionUpgradePriceValue() const {
  return economy::FoodProductionUpgradePrice(foodProduceConfig_->foodProduceLevel, foodProduceStage_);
}

float DataManager::GetBaseHealthValue() const {
  // The table belongs to the player's age, so the same upgrade stage can give another value after
  // evolving.
  return economy::BaseHealth(PlayerAge().playerBaseHealth, baseHPStage_);
}

int DataManager::GetBaseHealthUpgradePriceValue() const {
  return economy::BaseHealthUpgradePrice(PlayerAge().playerBaseHealth, baseHPStage_);
}

// --- Cards ---------------------------------------------------------------------------------

int DataManager::CardMaxLevel(int cardID) const {
  return static_cast<int>(cardDataCollection_[static_cast<size_t>(cardID)].cardData->upgradeFactorDataList.size());
}

bool DataManager::IsCardMaxLevel(int cardID) const {
  return cardDataCollection_[static_cast<size_t>(cardID)].cardLevel >= CardMaxLevel(cardID);
}

bool DataManager::CanLevelUpCard(int cardID) const {
  const CardDataItem& card = Card(cardID);
  // Level 1 needs 2 duplicates, level 2 needs 3, and so on. UpgradeCard stops counting at exactly
  // this number, which is why equality is enough.
  return card.cardProgressValue == card.cardLevel + 1 && !IsCardMaxLevel(cardID);
}

// The first copy gives the card itself and is not counted as a duplicate. Call this only for a
// card not yet owned, since it overwrites level and count.
void DataManager::NewCard(int cardID) {
  CardDataItem& card = cardDataCollection_[static_cast<size_t>(cardID)];
  card.cardUnlock = 1;
  card.cardLevel = 1;
  card.cardProgressValue = 0;
  StoreCard(cardID);
  UpdateUnitMulti();
}

void DataManager::UpgradeCard(int cardID) {
  CardDataItem& card = cardDataCollection_[static_cast<size_t>(cardID)];
  // Duplicates count up to one more than the level; at the top level they count no more.
  if (!IsCardMaxLevel(cardID)) {
    // Both branches add one, and a full count matches neither. At level 2 the count runs 1, 2, 3
    // and then stays at 3 until NextLevelCard, so further copies are dropped. The level does not
    // change here, so the multipliers need no update.
    if (card.cardProgressValue == card.cardLevel) {
      card.cardProgressValue = card.cardLevel + 1;
    } else if (card.cardProgressValue < card.cardLevel) {
      ++card.cardProgressValue;
    }
  }
  StoreCard(cardID);
}

void DataManager::NextLevelCard(int cardID) {
  if (!CanLevelUpCard(cardID)) return;
  CardDataItem& card = cardDataCollection_[static_cast<size_t>(cardID)];
  ++card.cardLevel;
  // The count starts again from nothing: a level 2 card with 3 duplicates becomes level 3 with 0
  // and then needs 4.
  card.cardProgressValue = 0;
  StoreCard(cardID);
  UpdateUnitMulti();
}

// Writes the same three keys per card that LoadData reads, numbered by the card's position.
// Changing the order of the card definitions would hand saved progress to other cards.
void DataManager::StoreCard(int cardID) {
  const CardDataItem& card = cardDataCollection_[static_cast<size_t>(cardID)];
  const auto index = static_cast<size_t>(cardID);
  StoreInt(store_keys::Indexed(store_keys::kUnlockCard, index), card.cardUnlock);
  StoreInt(store_keys::Indexed(store_keys::kCardLevel, index), card.cardLevel);
  StoreInt(store_keys::Indexed(store_keys::kCardProgress, index), card.cardProgressValue);
}

// The class's own values are all saved through here; task counts are written by DailyTask itself.
void DataManager::StoreInt(const std::string& key, int value) { prefs().SetInt(key, value); }
