/*
 * Drives the chain of five daily missions on the real home and battle screens. A test first writes
 * what the game should find at launch, such as unlocked slots, the age or a saved position, then
 * launches and moves the active task on, either directly through the data or by real battle
 * events. Results are read back from the data, the mission panel's texts and the store, which have
 * to agree. Tests with several cases end each one with NewPlayer(), because progress, gems and
 * unlocked slots are all saved.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleView.h"
#include "ui/common/UIManager.h"
#include "ui/home/DailyTaskView.h"

namespace {

constexpr const char* kClaim = "Canvas/DailyTaskView/Card/Claim";

}  // namespace

class DailyTasks : public BattleFixture {
 protected:
  void LaunchHome() {
    // Stored before the launch, so that the game already finds this tutorial step when it starts.
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    Seconds(0.2);
  }
  DailyTaskView& panel() { return *screens().dailyTaskView; }
  // Looks up the task that is active now. A reference kept from an earlier call goes on naming the
  // old task after a claim, which tests use to see that its count was reset.
  const DailyTask& Active() { return data().ActiveDailyTask(); }
  // The chain shows a send task only for an unlocked slot.
  void UnlockSlots(std::initializer_list<int> slots) {
    // One flag per slot, its key being the tag followed by the slot number. Slot 0 needs no flag.
    for (int slot : slots) store().SetInt(assets.gameConfig.unlockUnitDataTag + std::to_string(slot), 1);
  }
  // Steps the chain forward until the wanted position is active. With slots 1 and 2 locked, going
  // from 0 to 3 takes a single step.
  void MakeActive(int position) {
    for (int step = 0; data().currentDailyTaskProgress() != position; ++step) {
      // The chain has five positions, so five steps without a hit mean that the wanted one is
      // passed over, as for a locked slot; the check keeps the loop from running forever.
      ASSERT_LT(step, 5) << "the chain passes over position " << position;
      data().NextDailyTask();
    }
    // The chain was moved behind the panel's back, so the panel is told to show the new task.
    panel().Refresh();
  }
};

TEST_F(DailyTasks, ProgressStopsAtTheTotalWhichEnablesTheClaim) {
  // A total of 50 lets two gains of 30 pass it, and it is set before the launch.
  assets.dailyTaskConfig.dailyTaskList[15].taskTotal = 50;  // the first age's coin task
  LaunchHome();
  MakeActive(3);
  const DailyTask& task = Active();
  ASSERT_EQ(task.taskID, 15);
  EXPECT_EQ(panel().dailyTaskProgressTxt->text(), "Mission ");
  data().ProgressTask(DailyTaskKind::CollectCoins, 30);
  EXPECT_EQ(task.GetTaskProgress(), 30);
  EXPECT_EQ(panel().taskProgressTxt->text(), task.taskName + " 30/50");
  EXPECT_FALSE(panel().claimBtn->IsInteractable());
  // 30 and 30 make 60, but the count stops at 50, and that capped value is also what the store
  // receives.
  data().ProgressTask(DailyTaskKind::CollectCoins, 30);
  EXPECT_EQ(task.GetTaskProgress(), 50);
  EXPECT_EQ(store().GetInt("TaskProgress15"), 50);
  EXPECT_EQ(panel().taskProgressTxt->text(), task.taskName + " 50/50");
  EXPECT_TRUE(panel().claimBtn->IsInteractable());
}

TEST_F(DailyTasks, AStoredCountOutsideTheTaskReadsAsItsNearestEnd) {
  const int total = assets.dailyTaskConfig.dailyTaskList[0].taskTotal;
  for (const auto& [stored, read] : {std::pair{-7, 0}, std::pair{total + 1000, total}, std::pair{INT32_MIN, 0}}) {
    SCOPED_TRACE(stored);
    // Written straight to the store before the launch, past the limit that ProgressTask() keeps,
    // so it is the reading side that has to bring the value into range.
    store().SetInt("TaskProgress0", stored);
    LaunchHome();
    EXPECT_EQ(Active().GetTaskProgress(), read);
    EXPECT_EQ(Active().IsTaskComplete(), read == total);
    EXPECT_EQ(panel().taskProgressTxt->text(),
              Active().taskName + " " + std::to_string(read) + "/" + std::to_string(total));
    NewPlayer();
  }
}

TEST_F(DailyTasks, ATaskOfTotalZeroCanBeClaimedAtOnce) {
  assets.dailyTaskConfig.dailyTaskList[0].taskTotal = 0;
  LaunchHome();
  // A count of 0 already reaches a total of 0, so no progress is needed.
  EXPECT_TRUE(Active().IsTaskComplete());
  EXPECT_TRUE(panel().claimBtn->IsInteractable());
  ASSERT_TRUE(engine::ui::Click(*scene().Find(kClaim)));
  EXPECT_EQ(data().gems(), assets.dailyTaskConfig.dailyTaskList[0].reward);
  EXPECT_EQ(data().currentDailyTaskProgress(), 3) << "a new player's locked slots have no send task";
}

TEST_F(DailyTasks, ClaimingPaysTheRewardAndTheFifthLeadsBackToTheFirst) {
  // With both slots open the chain passes over nothing, and five claims visit all five positions.
  UnlockSlots({1, 2});
  LaunchHome();
  int gems = 0;
  for (int position = 0; position < 5; ++position) {
    SCOPED_TRACE(position);
    const DailyTask& task = Active();
    EXPECT_EQ(task.taskID, std::vector<int>({0, 1, 2, 15, 16})[static_cast<size_t>(position)]);
    // Not asserted, since the button may refuse the press; the unchanged gems are the check.
    engine::ui::Click(*scene().Find(kClaim));
    EXPECT_EQ(data().gems(), gems) << "an unfinished task cannot be claimed";
    data().ProgressTask(kDailyTaskChain[static_cast<size_t>(position)], task.taskTotal);
    ASSERT_TRUE(engine::ui::Click(*scene().Find(kClaim)));
    gems += task.reward;
    EXPECT_EQ(data().gems(), gems);
    // This reference still names the task just claimed, while the panel below already shows the
    // next one's reward.
    EXPECT_EQ(task.GetTaskProgress(), 0);
    EXPECT_EQ(panel().rewardTxt->text(), std::to_string(Active().reward));
  }
  EXPECT_EQ(data().currentDailyTaskProgress(), 0);
  EXPECT_EQ(Active().taskID, 0);
  EXPECT_EQ(store().GetInt("CurrentDailyTask"), 0);
}

// Every battle event against every task of the chain, in two ages: only the active task of
// the event's kind moves, and units from slot 3 never count.
TEST_F(DailyTasks, EachEventAdvancesOnlyTheActiveTaskOfItsKind) {
  for (int age : {0, 1}) {
    for (int position = 0; position < 5; ++position) {
      SCOPED_TRACE("age " + std::to_string(age) + ", task " + std::to_string(position));
      store().SetInt(assets.gameConfig.playerStageDataTag, age);
      UnlockSlots({1, 2, 3});
      StartBattle();
      MakeActive(position);
      const DailyTask& task = Active();
      // The send tasks come three to an age and the other two kinds two to an age from 15 on, so
      // age 1 expects 3, 4, 5, 17 and 18.
      const int expectedId[] = {3 * age, 3 * age + 1, 3 * age + 2, 2 * age + 15, 2 * age + 16};
      ASSERT_EQ(task.taskID, expectedId[position]);

      // Sends one unit from every slot, so each send task should count 1; the unit from slot 3
      // belongs to none of them.
      for (int slot = 0; slot < 4; ++slot) game().SpawnUnits(slot);
      // Damage far beyond its health fells the enemy, whose own coin joins the 7 dropped next.
      Unit(Side::ENEMY, 0, {3, 0, 0}).Damage(1e9f);
      game().DropCoin({0, 0, 0}, 7);
      Seconds(2.5);  // the coin flies and the counter pulses

      // The coin task counts the 7 and the coin the fallen enemy dropped.
      const int amount[] = {1, 1, 1, 7 + data().EnemyAge().unitData[0].coinEarn, 1};
      // The count stops at the total, so a task whose total is smaller than what happened in the
      // battle shows its total.
      EXPECT_EQ(task.GetTaskProgress(), std::min(amount[position], task.taskTotal));
      EXPECT_EQ(panel().taskProgressTxt->text(),
                task.taskName + " " + std::to_string(task.GetTaskProgress()) + "/" + std::to_string(task.taskTotal));
      NewPlayer();
    }
  }
}

TEST_F(DailyTasks, AWonBattleStartsTheChainOverAndALostOneLeavesIt) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    UnlockSlots({1, 2});
    StartBattle();
    MakeActive(2);
    const DailyTask& third = Active();
    data().ProgressTask(DailyTaskKind::SendSlot2, 2);
    CollectCoins(100);
    // Felling a base ends the battle: the enemy's is a win, the player's a loss.
    Base(won ? Side::ENEMY : Side::WARRIOR).Damage(1e9f);
    Seconds(1.2);
    EXPECT_EQ(data().currentDailyTaskProgress(), won ? 0 : 2);
    EXPECT_EQ(third.GetTaskProgress(), won ? 0 : 2);
    // A position of 0 means that the panel's text starts with the task's name.
    EXPECT_EQ(panel().taskProgressTxt->text().find(won ? data().currentDailyTaskList()[0].taskName : third.taskName),
              0u);
    NewPlayer();
  }
}

namespace {

// Counts how often the gem event fires, since the sum alone would not tell whether the effect was
// played.
struct Tally {
  int count = 0;
  void Count() { ++count; }
};

}  // namespace

// A mission finished in the battle whose win restarts the chain is paid, with the gem effect,
// once: whether it was left for the win to pay or claimed in the battle, the Claim button
// pressed twice within its fade and once more a frame later.
TEST_F(DailyTasks, AMissionFinishedInAWonBattleIsPaidOnceAndNeverLost) {
  struct Case {
    const char* name;
    bool finished;
    bool claimedInBattle;
    bool won;
  };
  for (const Case& c : {Case{"left for the win", true, false, true}, Case{"claimed in battle", true, true, true},
                        Case{"claimed, then lost", true, true, false}, Case{"unfinished", false, false, true}}) {
    SCOPED_TRACE(c.name);
    store().SetInt("Tutorial", 5);
    StartBattle();
    Tally effects;
    data().gemsGained.Subscribe(&effects, &Tally::Count);
    // Kept for the whole case, so that the first task's count can be checked even after the chain
    // has moved on.
    const DailyTask& first = Active();
    const int reward = first.reward;
    // The unfinished case stays one short of the total, the nearest miss that must still pay
    // nothing.
    data().ProgressTask(DailyTaskKind::SendSlot0, c.finished ? first.taskTotal : first.taskTotal - 1);
    if (c.claimedInBattle) {
      ASSERT_TRUE(engine::ui::Click(*scene().Find(kClaim)));
      // The later presses come two frames after the first and again after the 0.1-second wait.
      // They may be refused, so only the first is asserted and the gems show whether one of them
      // paid.
      Frames(2);
      engine::ui::Click(*scene().Find(kClaim));
      Seconds(0.1);
      Frames(1);
      engine::ui::Click(*scene().Find(kClaim));
    }
    CollectCoins(100);
    Base(c.won ? Side::ENEMY : Side::WARRIOR).Damage(1e9f);
    Seconds(1.2);
    const int paid = c.finished ? reward : 0;
    EXPECT_EQ(data().gems(), paid);
    // The store is checked as well, so that the reward is known to be saved and paid once there
    // too.
    EXPECT_EQ(store().GetInt(assets.gameConfig.gemTag), paid);
    EXPECT_EQ(effects.count, c.finished ? 1 : 0) << "the gems arrive with their effect";
    EXPECT_EQ(store().GetInt("TaskProgress" + std::to_string(first.taskID)), 0)
        << "a task that paid starts from nothing";
    if (c.won) {
      EXPECT_EQ(data().currentDailyTaskProgress(), 0) << "the win starts the chain again";
    }
    EXPECT_FALSE(panel().claimBtn->IsInteractable());
    engine::ui::Click(*scene().Find(kClaim));
    EXPECT_EQ(data().gems(), paid) << "nothing is left to claim";
    // The event holds the address of a tally that ends with this pass of the loop, so it has to be
    // let go before then.
    data().gemsGained.Unsubscribe(&effects, &Tally::Count);
    NewPlayer();
  }
}

// The chain passes over a send task for a slot that is still locked, whether it gets there
// by a claim or by a stored position.
TEST_F(DailyTasks, ASendTaskForALockedSlotIsPassedOver) {
  // With only slot 2 unlocked the chain runs 0, 2, 3, leaving out position 1. A saved position 1
  // with slots 1 and 2 locked loads as 3.
  struct Case {
    const char* name;
    std::initializer_list<int> unlocked;  // slots besides slot 0
    int storedPosition;
    std::vector<int> positions;  // the active position at load and after each claim
  };
  // clang-format off
  const Case cases[] = {
      {"only the first slot", {}, 0, {0, 3, 4, 0}},
      {"the second slot", {1}, 0, {0, 1, 3, 4, 0}},
      {"the third slot only", {2}, 0, {0, 2, 3}},
      {"a stored locked position", {}, 1, {3, 4, 0}},
      {"a stored unlocked position", {1, 2}, 2, {2, 3}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnlockSlots(c.unlocked);
    store().SetInt("CurrentDailyTask", c.storedPosition);
    LaunchHome();
    for (size_t step = 0; step < c.positions.size(); ++step) {
      SCOPED_TRACE(step);
      const int position = data().currentDailyTaskProgress();
      EXPECT_EQ(position, c.positions[step]);
      // The store must follow the correction made at load, so a saved 1 that was passed over reads
      // 3 from then on.
      EXPECT_EQ(store().GetInt("CurrentDailyTask"), position);
      EXPECT_EQ(panel().taskProgressTxt->text().find(Active().taskName), 0u);
      data().ProgressTask(kDailyTaskChain[static_cast<size_t>(position)], Active().taskTotal);
      // The claim moves the chain to the position the next step expects. The one after the last
      // listed position is claimed into but not checked.
      ASSERT_TRUE(engine::ui::Click(*scene().Find(kClaim)));
      Seconds(0.2);
    }
    NewPlayer();
  }
}
