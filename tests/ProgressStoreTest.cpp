/*
 * Checks how the player's saved progress is loaded, changed, priced, corrected and written back.
 * Most tests seed the key-value store or edit the assets, call Load so that the DataManager takes
 * those values in, then change it and compare its getters with the stored keys. A Restart followed
 * by a second Load stands for the next run of the game, so whatever survives it came from the
 * store. Event tests subscribe counters after Load and move time on with Seconds, while log tests
 * hold a LogCapture open around the calls they watch. The economy formulas are also tested alone,
 * on small tables with no fixture.
 */
#include <climits>
#include <string>
#include <vector>

#include "progress/Economy.h"
#include "support/LogCapture.h"
#include "support/ProgressFixture.h"

namespace {

// Gives the first card with this stat, or -1 when there is none. Callers must check for -1 before
// they cast the result to an index.
int IndexOfStat(const GameAssets& assets, StatType type) {
  for (size_t i = 0; i < assets.cardData.size(); ++i) {
    if (assets.cardData[i].statType == type) return static_cast<int>(i);
  }
  return -1;
}

// Counts the calls of the event it is subscribed to.
struct Counter {
  int n = 0;
  void Count() { ++n; }
};

}  // namespace

// Adds nothing to the fixture and only gives these tests their suite name. GoogleTest builds a new
// fixture object for each test.
class ProgressStore : public ProgressFixture {};

TEST_F(ProgressStore, AFirstRunLoadsEmptyProgressAndStoresTheFirstSlotUnlocked) {
  Load();
  DataManager& d = data();
  EXPECT_EQ(d.gems(), 0);
  EXPECT_EQ(d.coinCache(), 0);
  EXPECT_EQ(d.playerStage(), 0);
  EXPECT_EQ(d.enemyStage(), 0);
  EXPECT_EQ(d.foodProduceStage(), 0);
  EXPECT_EQ(d.baseHPStage(), 0);
  EXPECT_EQ(d.tutorialStep(), 0);
  EXPECT_EQ(d.currentDailyTaskProgress(), 0);
  ASSERT_EQ(d.unlockUnit().size(), static_cast<size_t>(assets.unitSlotCount));
  EXPECT_EQ(d.unlockUnit()[0], 1);
  // Only slot 0 starts unlocked, so the loop begins at 1.
  for (size_t i = 1; i < d.unlockUnit().size(); ++i) EXPECT_EQ(d.unlockUnit()[i], 0);
  for (const CardDataItem& card : d.cardDataCollection()) EXPECT_EQ(card.cardUnlock, 0);
  EXPECT_EQ(d.unitHealthMulti(), 1.0f);
  EXPECT_EQ(d.unitDamageMulti(), 1.0f);
  EXPECT_EQ(d.unitFoodMulti(), 1.0f);
  EXPECT_EQ(store().GetInt(assets.gameConfig.unlockUnitDataTag + "0"), 1);
  // Loading a missing tutorial step gives 0 without writing the key, unlike the first slot's
  // unlock, which is stored during the load.
  EXPECT_FALSE(store().HasKey("Tutorial"));
}

TEST_F(ProgressStore, ATutorialBegunInAnEarlierRunCountsAsFinished) {
  // Step 0 means not begun and stays 0, while the begun steps 1 and 2 both load as 5, the finished
  // step, which 5 itself keeps.
  for (auto [stored, loaded] : {std::pair{0, 0}, {1, 5}, {2, 5}, {5, 5}}) {
    store().SetInt("Tutorial", stored);
    Load();
    EXPECT_EQ(data().tutorialStep(), loaded) << "stored " << stored;
    EXPECT_EQ(store().GetInt("Tutorial"), loaded);
    // The next round must seed its value before a new Load, so the running data is ended here.
    Restart();
  }
}

TEST_F(ProgressStore, EveryChangeIsStoredAtOnceAndSurvivesARestart) {
  Load();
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
  Load();
  // Taken after the second Load, so the checks below read what came back from the store: 750 - 50
  // = 700 coins and 30 - 5 = 25 gems.
  DataManager& d = data();
  EXPECT_EQ(d.coinCache(), 700);
  EXPECT_EQ(d.gems(), 25);
  EXPECT_EQ(d.foodProduceStage(), 1);
  EXPECT_EQ(d.baseHPStage(), 2);
  EXPECT_EQ(d.unlockUnit()[2], 1);
  EXPECT_EQ(d.enemyStage(), 1);
  EXPECT_EQ(d.playerStage(), 1);
}

TEST_F(ProgressStore, EvolvingFromTheLastAgeStartsTheFirstAgainAndEnemyStagesStopAtTheLastAge) {
  Load();
  DataManager& d = data();
  const int last = d.LastAge();
  for (int age = 0; age < last; ++age) {
    d.NextPlayerStage();
    EXPECT_EQ(d.playerStage(), age + 1);
  }
  // The loop above has reached the last age, so this one further step has to wrap to 0.
  d.NextPlayerStage();
  EXPECT_EQ(d.playerStage(), 0);
  EXPECT_EQ(store().GetInt(assets.gameConfig.playerStageDataTag), 0);

  // Starting from stage 0, `last` calls reach the last age. The three extra ones show that the
  // enemy stage stops there instead of wrapping as the player's does.
  for (int i = 0; i < last + 3; ++i) d.NextEnemyStage();
  EXPECT_EQ(d.enemyStage(), last) << "wins at the strongest enemy keep the player there";
}

TEST(Economy, ValuesAndPricesPastTheEndOfTheirTablesGrowFromTheLastEntry) {
  const std::vector<FoodProduce> food = {{0.5f, 100}, {0.7f, 200}, {1.0f, 100}};
  const std::vector<PlayerBaseHealth> health = {{1000, 50}, {1500, 100}};
  EXPECT_FLOAT_EQ(economy::FoodProductionSpeed(food, 2), 1.0f);
  // Level 4 lies two past the last index, 2, and each extra level adds 0.2. The table's own last
  // step is 0.3, so the growth does not repeat that step.
  EXPECT_FLOAT_EQ(economy::FoodProductionSpeed(food, 4), 1.0f + 2 * 0.2f);
  // Price growth in single precision: 100 grows to 110, 121, 134.
  for (auto [level, price] : {std::pair{3, 110}, {4, 121}, {5, 134}}) {
    // A fraction of a price rounds up: 121 grown by a tenth is 133.1, which costs 134. Single
    // precision matters here, because in double precision 100 * 1.1 lands just above 110 and would
    // round up to 111.
    EXPECT_EQ(economy::FoodProductionUpgradePrice(food, level), price) << "level " << level;
    // The health table has one entry fewer but the same last price of 100, so its prices match the
    // food prices one level earlier.
    EXPECT_EQ(economy::BaseHealthUpgradePrice(health, level - 1), price) << "level " << level - 1;
  }
  EXPECT_FLOAT_EQ(economy::BaseHealth(health, 1), 1500);
  // Health growth compounds: a tenth of 1500 is 150, then a tenth of 1650 is 165.
  EXPECT_FLOAT_EQ(economy::BaseHealth(health, 3), 1500 + 150 + 165);
  // A level far out of range (an edited store) still answers, and quickly.
  EXPECT_EQ(economy::FoodProductionUpgradePrice(food, 2000000000), INT_MAX);
}

TEST_F(ProgressStore, TheStoreReadsItsValuesAndPricesAtItsOwnLevels) {
  assets.foodProduceConfig.foodProduceLevel = {{0.5f, 100}, {0.7f, 200}, {1.0f, 100}};
  // No player stage is stored, so the game loads at age 0 and the health table of the first stage
  // is the one in use.
  assets.stageConfig[0].playerBaseHealth = {{1000, 50}, {1500, 100}};
  // Food level 4 and health level 3 each lie two past the end of their table, so both upgrade
  // prices come to 121.
  store().SetInt(assets.gameConfig.foodProduceStageDataTag, 4);
  store().SetInt(assets.gameConfig.baseHPStageDataTag, 3);
  Load();
  EXPECT_FLOAT_EQ(data().GetFoodProductionSpeedValue(), 1.0f + 2 * 0.2f);
  EXPECT_EQ(data().GetFoodProductionUpgradePriceValue(), 121);
  EXPECT_FLOAT_EQ(data().GetBaseHealthValue(), 1500 + 150 + 165);
  EXPECT_EQ(data().GetBaseHealthUpgradePriceValue(), 121);
}

TEST_F(ProgressStore, DuplicatesCountUpToOneMoreThanTheLevelAndLevelUpNeedsThemAll) {
  Load();
  DataManager& d = data();
  d.NewCard(0);
  // Held by reference, so each later read shows the card as the calls have left it.
  const CardDataItem& card = d.cardDataCollection()[0];
  std::vector<int> progress;
  for (int i = 0; i < 3; ++i) {
    d.UpgradeCard(0);
    progress.push_back(card.cardProgressValue);
  }
  // A new card is at level 1 and needs two duplicates, so the third one is not counted.
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 2}));
  EXPECT_TRUE(d.CanLevelUpCard(0));
  d.NextLevelCard(0);
  EXPECT_EQ(card.cardLevel, 2);
  // Levelling up spends the collected duplicates, and level 2 then asks for three.
  EXPECT_EQ(card.cardProgressValue, 0);
  d.UpgradeCard(0);
  EXPECT_FALSE(d.CanLevelUpCard(0));
  d.NextLevelCard(0);
  EXPECT_EQ(card.cardLevel, 2) << "progress 1 of 3 levels nothing";
  EXPECT_EQ(store().GetInt("CardLevel0"), 2);
  EXPECT_EQ(store().GetInt("CardProgress0"), 1);
  EXPECT_EQ(store().GetInt("UnlockCard0"), 1);
}

TEST_F(ProgressStore, ACardAtTheLastFactorLevelsNoFurtherAndItsDuplicatesStopCounting) {
  // The number of factors is the highest level, so two factors let the card reach level 2 and no
  // further.
  assets.cardData[0].upgradeFactorDataList = {1.1f, 1.2f};
  Load();
  DataManager& d = data();
  d.NewCard(0);
  d.UpgradeCard(0);
  d.UpgradeCard(0);
  d.NextLevelCard(0);
  ASSERT_EQ(d.cardDataCollection()[0].cardLevel, 2);
  EXPECT_TRUE(d.IsCardMaxLevel(0));
  EXPECT_FALSE(d.CanLevelUpCard(0));
  for (int i = 0; i < 5; ++i) d.UpgradeCard(0);
  EXPECT_EQ(d.cardDataCollection()[0].cardProgressValue, 0);
  d.NextLevelCard(0);
  EXPECT_EQ(d.cardDataCollection()[0].cardLevel, 2);
}

TEST_F(ProgressStore, OwnedCardsMultiplyOnlyTheirOwnStat) {
  int damage = IndexOfStat(assets, StatType::UnitDamageMultiplier);
  int critical = IndexOfStat(assets, StatType::CriticalChance);
  ASSERT_GE(damage, 0);
  ASSERT_GE(critical, 0);
  // A second damage card: the collection holds whatever the assets author.
  CardDataConfig second = assets.cardData[static_cast<size_t>(damage)];
  // `second` is a copy, so its factors can differ from those of the first damage card. The lists
  // are chosen so that level 2 here and level 1 there both give 1.1.
  second.upgradeFactorDataList = {1.05f, 1.1f, 1.15f};
  assets.cardData[static_cast<size_t>(damage)].upgradeFactorDataList = {1.1f, 1.2f, 1.3f};
  assets.cardData.push_back(second);
  const int secondIndex = static_cast<int>(assets.cardData.size()) - 1;
  Load();
  DataManager& d = data();
  d.NewCard(damage);
  d.NewCard(secondIndex);
  d.UpgradeCard(secondIndex);
  d.UpgradeCard(secondIndex);
  d.NextLevelCard(secondIndex);
  // A card at level n uses factor n - 1 of its list: the first card at level 1 gives 1.1, the
  // second at level 2 gives 1.1, and the two are multiplied.
  EXPECT_FLOAT_EQ(d.unitDamageMulti(), 1.1f * 1.1f);
  d.NewCard(critical);
  // Owning a critical chance card must leave the damage, health and food multipliers as they were.
  EXPECT_FLOAT_EQ(d.unitDamageMulti(), 1.1f * 1.1f);
  EXPECT_EQ(d.unitHealthMulti(), 1.0f);
  EXPECT_EQ(d.unitFoodMulti(), 1.0f);
}

TEST_F(ProgressStore, TheDailyChainTakesTheFiveTasksOfTheAgeAndWrapsAfterTheFifth) {
  store().SetInt(assets.gameConfig.playerStageDataTag, 1);
  store().SetInt("CurrentDailyTask", 3);
  Load();
  DataManager& d = data();
  std::vector<int> ids;
  for (const DailyTask& task : d.currentDailyTaskList()) ids.push_back(task.taskID);
  // The ids are not consecutive, so a position in the chain (0 to 4) must not be taken for a task
  // id.
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 5, 17, 18}));
  d.NextDailyTask();
  EXPECT_EQ(d.currentDailyTaskProgress(), 4);
  // Position 3 moved to 4, the last of the five, so this step goes back to 0.
  d.NextDailyTask();
  EXPECT_EQ(d.currentDailyTaskProgress(), 0);
  EXPECT_EQ(store().GetInt("CurrentDailyTask"), 0);
}

TEST_F(ProgressStore, AGainRaisesItsEffectAtOnceAndItsBalanceLaterWhileASpendShowsAtOnce) {
  Load();
  Counter coinsGained, coinsChanged, gemsGained, gemsChanged;
  data().coinsGained.Subscribe(&coinsGained, &Counter::Count);
  data().coinsChanged.Subscribe(&coinsChanged, &Counter::Count);
  data().gemsGained.Subscribe(&gemsGained, &Counter::Count);
  data().gemsChanged.Subscribe(&gemsChanged, &Counter::Count);

  data().AddMoreCoin(50);
  data().AddMoreGems(7);
  EXPECT_EQ(data().coinCache(), 50) << "the balance rises at once";
  EXPECT_EQ(store().GetInt(assets.gameConfig.coinCacheTag), 50);
  EXPECT_EQ(coinsGained.n, 1);
  EXPECT_EQ(gemsGained.n, 1);
  // The balance and the store already hold the gain, but the event that announces the new total
  // waits, so a listener must not expect it right after the credit.
  EXPECT_EQ(coinsChanged.n + gemsChanged.n, 0) << "the new totals show after the effect";
  // The gem total is announced within 1.05 seconds. The coin total takes longer and arrives by
  // 2.05 seconds.
  Seconds(1.05);
  EXPECT_EQ(gemsChanged.n, 1);
  EXPECT_EQ(coinsChanged.n, 0);
  Seconds(1.0);
  EXPECT_EQ(coinsChanged.n, 1);

  data().SubCoin(20);
  data().SubGems(2);
  data().ResetCoin();
  // One delayed event from the gain, one from SubCoin and one from ResetCoin.
  EXPECT_EQ(coinsChanged.n, 3);
  EXPECT_EQ(gemsChanged.n, 2);
  EXPECT_EQ(coinsGained.n + gemsGained.n, 2) << "spending starts no effect";
}

TEST_F(ProgressStore, ACreditPastTheLargestBalanceIsHeldThereAndLogged) {
  const GameConfig& keys = assets.gameConfig;
  // Only 10 more gems fit below the limit, so a credit of 50 leaves 40 uncredited. The coins are
  // already full, so none of their 660 fit.
  store().SetInt(keys.gemTag, INT_MAX - 10);
  store().SetInt(keys.coinCacheTag, INT_MAX);
  Load();
  // Opened after Load, so it holds only what the credits log.
  LogCapture log;
  data().AddMoreGems(50);
  data().AddMoreCoin(660);
  EXPECT_EQ(data().gems(), INT_MAX);
  EXPECT_EQ(data().coinCache(), INT_MAX);
  EXPECT_EQ(store().GetInt(keys.gemTag), INT_MAX);
  EXPECT_EQ(store().GetInt(keys.coinCacheTag), INT_MAX);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "a credit of 50 gems to 2147483637 passes the largest balance; held at "
                      "2147483647, 40 not credited"),
            1)
      << log.All();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "a credit of 660 coins to 2147483647 passes the largest balance"), 1);

  // Spending from the top and crediting what fits stay exact and quiet.
  data().SubGems(100);
  // The balance is 100 below the limit, so this credit lands exactly on it and logs nothing. The
  // count stays at two, one for the gems and one for the coins.
  data().AddMoreGems(100);
  EXPECT_EQ(data().gems(), INT_MAX);
  EXPECT_EQ(log.Count("passes the largest balance"), 2);
}

TEST_F(ProgressStore, TheDailyChainRaisesItsEventOnEveryCountClaimAndRestart) {
  Load();
  data().UnlockUnit(1);  // the chain shows the second slot's task once the slot is unlocked
  Counter changed;
  data().dailyTaskChanged.Subscribe(&changed, &Counter::Count);
  const DailyTask& first = data().ActiveDailyTask();
  data().ProgressTask(DailyTaskKind::CollectCoins, 5);
  EXPECT_EQ(changed.n, 0) << "only the active task's kind counts";
  EXPECT_EQ(first.GetTaskProgress(), 0);
  // Filling the whole total in one call raises the event once, not once per unit.
  data().ProgressTask(DailyTaskKind::SendSlot0, first.taskTotal);
  EXPECT_EQ(changed.n, 1);
  ASSERT_TRUE(first.IsTaskComplete());

  // Copied before the claim moves the chain on to the next task.
  const int reward = first.reward;
  data().ClaimDailyTask();
  EXPECT_EQ(changed.n, 2);
  EXPECT_EQ(data().gems(), reward);
  EXPECT_EQ(store().GetInt(assets.gameConfig.gemTag), reward);
  EXPECT_EQ(data().currentDailyTaskProgress(), 1);
  EXPECT_EQ(store().GetInt("TaskProgress0"), 0) << "a claimed task starts again from nothing";

  // Gives the second task some progress, so that the restart has something to clear. This call and
  // the restart each raise the event, taking the count from 2 to 4.
  data().ProgressTask(DailyTaskKind::SendSlot1, 1);
  data().RestartDailyTasks();
  EXPECT_EQ(changed.n, 4);
  EXPECT_EQ(data().currentDailyTaskProgress(), 0);
  EXPECT_EQ(store().GetInt("TaskProgress1"), 0) << "the restart clears the task that was active";
}

TEST_F(ProgressStore, StoredValuesTheGameCannotReachAreCorrectedInTheFileWithOneLogLineEach) {
  const GameConfig& keys = assets.gameConfig;
  const auto& health = assets.stageConfig.back().playerBaseHealth;
  // The stored player stage of 99 is corrected to the last age, so the health table of that age
  // sets the highest level allowed.
  const int topHealthLevel = economy::TopUpgradeLevel(static_cast<int>(health.size()), health.back().priceUpgrade);
  struct Case {
    std::string key;
    int stored;
    int corrected;
  };
  const int lastAge = static_cast<int>(assets.stageConfig.size()) - 1;
  // Numbers too high drop to the highest valid value, such as daily task 12 to position 4, and
  // negative ones rise to 0. An unlock flag of 7 becomes 0, not 1. UnlockCard0 is valid as stored
  // and must stay unchanged.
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
    Load();
    for (const Case& c : cases) {
      // A value that needed no correction has no log line to look for.
      if (c.stored == c.corrected) continue;
      // The space after the key keeps it from matching a longer key that begins the same way, such
      // as slot 10 for slot 1.
      EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the stored " + c.key + " "), 1) << c.key << "\n" << log.All();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the stored " + keys.unlockUnitDataTag + "2 is not a whole number"),
              1);
  }
  DataManager& d = data();
  EXPECT_EQ(d.playerStage(), lastAge);
  EXPECT_EQ(d.enemyStage(), lastAge);
  EXPECT_EQ(d.coinCache(), 0);
  EXPECT_EQ(d.gems(), 0);
  EXPECT_EQ(d.baseHPStage(), topHealthLevel);
  EXPECT_EQ(d.tutorialStep(), 0);
  EXPECT_EQ(d.currentDailyTaskProgress(), 4);
  EXPECT_EQ(d.unlockUnit()[1], 0);
  EXPECT_EQ(d.unlockUnit()[2], 0);
  EXPECT_EQ(d.cardDataCollection()[0].cardLevel, d.CardMaxLevel(0));
  EXPECT_EQ(d.cardDataCollection()[0].cardProgressValue, 0);
  // The stronghold at the highest level still shows a number a player can read.
  EXPECT_LT(d.GetBaseHealthValue(), 1e12f);

  // The file holds the corrected values: the next start finds nothing to correct.
  LogCapture again;
  Restart();
  // Read before the next Load, so the values come from the earlier correction and not from a new
  // one.
  for (const Case& c : cases) EXPECT_EQ(store().GetInt(c.key), c.corrected) << c.key;
  // The text was replaced by a whole number in the store, not just read as 0.
  EXPECT_TRUE(store().HoldsInt(keys.unlockUnitDataTag + "2"));
  Load();
  EXPECT_EQ(again.Count(engine::LogLevel::Warning, "the stored "), 0) << again.All();
}
