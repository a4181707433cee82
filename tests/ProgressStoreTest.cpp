#include <climits>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "platform/ui/Text.h"
#include "ui/TopView.h"
#include "ui/UIManager.h"

namespace {

int IndexOfStat(const GameAssets& assets, StatType type) {
  for (size_t i = 0; i < assets.cardData.size(); ++i) {
    if (assets.cardData[i].statType == type) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

class ProgressStore : public GameFixture {};

TEST_F(ProgressStore, AFirstRunLoadsEmptyProgressAndStoresTheFirstSlotUnlocked) {
  LaunchToHome();
  DataManager& d = data();
  EXPECT_EQ(d.gems, 0);
  EXPECT_EQ(d.coinCache, 0);
  EXPECT_EQ(d.playerStage, 0);
  EXPECT_EQ(d.enemyStage, 0);
  EXPECT_EQ(d.foodProduceStage, 0);
  EXPECT_EQ(d.baseHPStage, 0);
  EXPECT_EQ(d.tutorialStep, 0);
  EXPECT_EQ(d.currentDailyTaskProgress, 0);
  ASSERT_EQ(d.unlockUnit.size(), static_cast<size_t>(assets.unitSlotCount));
  EXPECT_EQ(d.unlockUnit[0], 1);
  for (size_t i = 1; i < d.unlockUnit.size(); ++i) EXPECT_EQ(d.unlockUnit[i], 0);
  for (const CardDataItem& card : d.cardDataCollection) EXPECT_EQ(card.cardUnlock, 0);
  EXPECT_EQ(d.unitHealthMulti, 1.0f);
  EXPECT_EQ(d.unitDamageMulti, 1.0f);
  EXPECT_EQ(d.unitFoodMulti, 1.0f);
  EXPECT_EQ(store().GetInt(assets.gameConfig.unlockUnitDataTag + "0"), 1);
  EXPECT_FALSE(store().HasKey("Tutorial"));
}

TEST_F(ProgressStore, ATutorialBegunInAnEarlierRunCountsAsFinished) {
  for (auto [stored, loaded] : {std::pair{0, 0}, {1, 5}, {2, 5}, {5, 5}}) {
    store().SetInt("Tutorial", stored);
    LaunchToHome();
    EXPECT_EQ(data().tutorialStep, loaded) << "stored " << stored;
    EXPECT_EQ(store().GetInt("Tutorial"), loaded);
    Restart();
  }
}

TEST_F(ProgressStore, EveryChangeIsStoredAtOnceAndSurvivesARestart) {
  LaunchToHome();
  data().AddMoreCoin(750);
  data().SubCoin(50);
  data().AddMoreGems(30);
  data().SubGems(5);
  data().NextFoodProduceStage();
  data().NextBaseHealthStage();
  data().NextBaseHealthStage();
  data().UnlockUnit(2);
  data().NextEnemyStage();
  data().NextPlayerStage();
  Restart();
  LaunchToHome();
  DataManager& d = data();
  EXPECT_EQ(d.coinCache, 700);
  EXPECT_EQ(d.gems, 25);
  EXPECT_EQ(d.foodProduceStage, 1);
  EXPECT_EQ(d.baseHPStage, 2);
  EXPECT_EQ(d.unlockUnit[2], 1);
  EXPECT_EQ(d.enemyStage, 1);
  EXPECT_EQ(d.playerStage, 1);
}

TEST_F(ProgressStore, EvolvingFromTheLastAgeStartsTheFirstAgainAndEnemyStagesStopAtTheLastAge) {
  LaunchToHome();
  DataManager& d = data();
  const int last = d.LastAge();
  for (int age = 0; age < last; ++age) {
    d.NextPlayerStage();
    EXPECT_EQ(d.playerStage, age + 1);
  }
  d.NextPlayerStage();
  EXPECT_EQ(d.playerStage, 0);
  EXPECT_EQ(store().GetInt(assets.gameConfig.playerStageDataTag), 0);

  for (int i = 0; i < last + 3; ++i) d.NextEnemyStage();
  EXPECT_EQ(d.enemyStage, last) << "wins at the strongest enemy keep the player there";
}

TEST_F(ProgressStore, ValuesAndPricesPastTheEndOfTheirTablesGrowFromTheLastEntry) {
  assets.foodProduceConfig.foodProduceLevel = {{0.5f, 100}, {0.7f, 200}, {1.0f, 100}};
  assets.stageConfig[0].playerBaseHealth = {{1000, 50}, {1500, 100}};
  LaunchToHome();
  DataManager& d = data();

  d.foodProduceStage = 2;
  EXPECT_FLOAT_EQ(d.GetFoodProductionSpeedValue(), 1.0f);
  d.foodProduceStage = 4;
  EXPECT_FLOAT_EQ(d.GetFoodProductionSpeedValue(), 1.0f + 2 * 0.2f);
  // Price growth in single precision: 100 grows to 110, 121, 134.
  for (auto [stage, price] : {std::pair{3, 110}, {4, 121}, {5, 134}}) {
    d.foodProduceStage = stage;
    EXPECT_EQ(d.GetFoodProductionUpgradePriceValue(), price) << "stage " << stage;
    d.baseHPStage = stage - 1;
    EXPECT_EQ(d.GetBaseHealthUpgradePriceValue(), price) << "stage " << stage - 1;
  }
  d.baseHPStage = 1;
  EXPECT_FLOAT_EQ(d.GetBaseHealthValue(), 1500);
  d.baseHPStage = 3;
  EXPECT_FLOAT_EQ(d.GetBaseHealthValue(), 1500 + 150 + 165);
  // A level far out of range (an edited store) still answers, and quickly.
  d.foodProduceStage = 2000000000;
  EXPECT_EQ(d.GetFoodProductionUpgradePriceValue(), INT_MAX);
}

TEST_F(ProgressStore, DuplicatesCountUpToOneMoreThanTheLevelAndLevelUpNeedsThemAll) {
  LaunchToHome();
  DataManager& d = data();
  d.NewCard(0);
  const CardDataItem& card = d.cardDataCollection[0];
  std::vector<int> progress;
  for (int i = 0; i < 3; ++i) {
    d.UpgradeCard(0);
    progress.push_back(card.cardProgressValue);
  }
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 2}));
  d.NextLevelCard(0);
  EXPECT_EQ(card.cardLevel, 2);
  EXPECT_EQ(card.cardProgressValue, 0);
  d.UpgradeCard(0);
  d.NextLevelCard(0);
  EXPECT_EQ(card.cardLevel, 2) << "progress 1 of 3 levels nothing";
  EXPECT_EQ(store().GetInt("CardLevel0"), 2);
  EXPECT_EQ(store().GetInt("CardProgress0"), 1);
  EXPECT_EQ(store().GetInt("UnlockCard0"), 1);
}

TEST_F(ProgressStore, ACardAtTheLastFactorLevelsNoFurtherAndItsDuplicatesStopCounting) {
  assets.cardData[0].upgradeFactorDataList = {1.1f, 1.2f};
  LaunchToHome();
  DataManager& d = data();
  d.NewCard(0);
  d.UpgradeCard(0);
  d.UpgradeCard(0);
  d.NextLevelCard(0);
  ASSERT_EQ(d.cardDataCollection[0].cardLevel, 2);
  EXPECT_TRUE(d.IsCardMaxLevel(0));
  for (int i = 0; i < 5; ++i) d.UpgradeCard(0);
  EXPECT_EQ(d.cardDataCollection[0].cardProgressValue, 0);
  d.NextLevelCard(0);
  EXPECT_EQ(d.cardDataCollection[0].cardLevel, 2);
}

TEST_F(ProgressStore, OwnedCardsMultiplyOnlyTheirOwnStat) {
  int damage = IndexOfStat(assets, StatType::UnitDamageMultiplier);
  int critical = IndexOfStat(assets, StatType::CriticalChance);
  ASSERT_GE(damage, 0);
  ASSERT_GE(critical, 0);
  // A second damage card: the collection holds whatever the assets author.
  CardDataConfig second = assets.cardData[static_cast<size_t>(damage)];
  second.upgradeFactorDataList = {1.05f, 1.1f, 1.15f};
  assets.cardData[static_cast<size_t>(damage)].upgradeFactorDataList = {1.1f, 1.2f, 1.3f};
  assets.cardData.push_back(second);
  const int secondIndex = static_cast<int>(assets.cardData.size()) - 1;
  LaunchToHome();
  DataManager& d = data();
  d.NewCard(damage);
  d.NewCard(secondIndex);
  d.UpgradeCard(secondIndex);
  d.UpgradeCard(secondIndex);
  d.NextLevelCard(secondIndex);
  EXPECT_FLOAT_EQ(d.unitDamageMulti, 1.1f * 1.1f);
  d.NewCard(critical);
  EXPECT_FLOAT_EQ(d.unitDamageMulti, 1.1f * 1.1f);
  EXPECT_EQ(d.unitHealthMulti, 1.0f);
  EXPECT_EQ(d.unitFoodMulti, 1.0f);
}

TEST_F(ProgressStore, TheDailyChainTakesTheFiveTasksOfTheAgeAndWrapsAfterTheFifth) {
  store().SetInt(assets.gameConfig.playerStageDataTag, 1);
  store().SetInt("CurrentDailyTask", 3);
  LaunchToHome();
  DataManager& d = data();
  std::vector<int> ids;
  for (const DailyTask& task : d.currentDailyTaskList) ids.push_back(task.taskID);
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 5, 17, 18}));
  d.NextDailyTask();
  EXPECT_EQ(d.currentDailyTaskProgress, 4);
  d.NextDailyTask();
  EXPECT_EQ(d.currentDailyTaskProgress, 0);
  EXPECT_EQ(store().GetInt("CurrentDailyTask"), 0);
}

TEST_F(ProgressStore, TheTopBarShowsANewCoinBalanceAtTheLatestTwoSecondsLater) {
  LaunchToHome();
  TopView& top = *screens().topView;
  data().AddMoreCoin(50);
  EXPECT_EQ(store().GetInt(assets.gameConfig.coinCacheTag), 50);
  Seconds(2.05);
  EXPECT_EQ(top.coinCacheTxt->text(), "50");
}

TEST_F(ProgressStore, StoredValuesTheGameCannotReachAreCorrectedInTheFileWithOneLogLineEach) {
  const GameConfig& keys = assets.gameConfig;
  const auto& health = assets.stageConfig.back().playerBaseHealth;
  const int topHealthLevel = DataManager::TopUpgradeLevel(static_cast<int>(health.size()), health.back().priceUpgrade);
  struct Case {
    std::string key;
    int stored;
    int corrected;
  };
  const int lastAge = static_cast<int>(assets.stageConfig.size()) - 1;
  const std::vector<Case> cases = {
      {keys.playerStageDataTag, 99, lastAge},
      {keys.enemyStageDataTag, 999999, lastAge},
      {keys.coinCacheTag, -50, 0},
      {keys.gemTag, INT_MIN, 0},
      {keys.baseHPStageDataTag, 1000000, topHealthLevel},
      {keys.foodProduceStageDataTag, -1, 0},
      {"Tutorial", -5, 0},
      {"CurrentDailyTask", 12, 4},
      {keys.unlockUnitDataTag + "1", 7, 0},
      {"UnlockCard0", 1, 1},
      {"CardLevel0", 1000, static_cast<int>(assets.cardData[0].upgradeFactorDataList.size())},
      {"CardProgress0", -3, 0},
  };
  for (const Case& c : cases) store().SetInt(c.key, c.stored);
  store().SetString(keys.unlockUnitDataTag + "2", "yes");  // a text where a number goes
  {
    LogCapture log;
    LaunchToHome();
    for (const Case& c : cases) {
      if (c.stored == c.corrected) continue;
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the stored " + c.key + " "), 1) << c.key << "\n" << log.All();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the stored " + keys.unlockUnitDataTag + "2 is not a whole number"), 1);
  }
  DataManager& d = data();
  EXPECT_EQ(d.playerStage, lastAge);
  EXPECT_EQ(d.enemyStage, lastAge);
  EXPECT_EQ(d.coinCache, 0);
  EXPECT_EQ(d.gems, 0);
  EXPECT_EQ(d.baseHPStage, topHealthLevel);
  EXPECT_EQ(d.tutorialStep, 0);
  EXPECT_EQ(d.currentDailyTaskProgress, 4);
  EXPECT_EQ(d.unlockUnit[1], 0);
  EXPECT_EQ(d.unlockUnit[2], 0);
  EXPECT_EQ(d.cardDataCollection[0].cardLevel, d.CardMaxLevel(0));
  EXPECT_EQ(d.cardDataCollection[0].cardProgressValue, 0);
  // The stronghold at the highest level still shows a number a player can read.
  EXPECT_LT(d.GetBaseHealthValue(), 1e12f);

  // The file holds the corrected values: the next start finds nothing to correct.
  LogCapture again;
  Restart();
  for (const Case& c : cases) EXPECT_EQ(store().GetInt(c.key), c.corrected) << c.key;
  EXPECT_TRUE(store().HoldsInt(keys.unlockUnitDataTag + "2"));
  LaunchToHome();
  EXPECT_EQ(again.Count(engine::LogLevel::Warning, "the stored "), 0) << again.All();
}
