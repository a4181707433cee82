#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/BattleFixture.h"
#include "ui/BattleView.h"
#include "ui/DailyTaskView.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kClaim = "Canvas/DailyTaskView/Card/Claim";

}  // namespace

class DailyTasks : public BattleFixture {
 protected:
  void LaunchHome() {
    store().SetInt("Tutorial", 5);
    LaunchToHome();
    Seconds(0.2);
  }
  DailyTaskView& panel() { return *game().uiManager->dailyTaskView; }
  const DailyTask& Active() { return data().ActiveDailyTask(); }
  void MakeActive(int position) {
    while (data().currentDailyTaskProgress() != position) data().NextDailyTask();
    panel().Refresh();
  }
};

TEST_F(DailyTasks, ProgressStopsAtTheTotalWhichEnablesTheClaim) {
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
    store().SetInt("TaskProgress0", stored);
    LaunchHome();
    EXPECT_EQ(Active().GetTaskProgress(), read);
    EXPECT_EQ(Active().IsTaskComplete(), read == total);
    EXPECT_EQ(panel().taskProgressTxt->text(), Active().taskName + " " + std::to_string(read) + "/" + std::to_string(total));
    NewPlayer();
  }
}

TEST_F(DailyTasks, ATaskOfTotalZeroCanBeClaimedAtOnce) {
  assets.dailyTaskConfig.dailyTaskList[0].taskTotal = 0;
  LaunchHome();
  EXPECT_TRUE(Active().IsTaskComplete());
  EXPECT_TRUE(panel().claimBtn->IsInteractable());
  ASSERT_TRUE(engine::ui::Click(*scene().Find(kClaim)));
  EXPECT_EQ(data().gems(), assets.dailyTaskConfig.dailyTaskList[0].reward);
  EXPECT_EQ(data().currentDailyTaskProgress(), 1);
}

TEST_F(DailyTasks, ClaimingPaysTheRewardAndTheFifthLeadsBackToTheFirst) {
  LaunchHome();
  int gems = 0;
  for (int position = 0; position < 5; ++position) {
    SCOPED_TRACE(position);
    const DailyTask& task = Active();
    EXPECT_EQ(task.taskID, std::vector<int>({0, 1, 2, 15, 16})[static_cast<size_t>(position)]);
    engine::ui::Click(*scene().Find(kClaim));
    EXPECT_EQ(data().gems(), gems) << "an unfinished task cannot be claimed";
    data().ProgressTask(kDailyTaskChain[static_cast<size_t>(position)], task.taskTotal);
    ASSERT_TRUE(engine::ui::Click(*scene().Find(kClaim)));
    gems += task.reward;
    EXPECT_EQ(data().gems(), gems);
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
      StartBattle();
      MakeActive(position);
      const DailyTask& task = Active();
      const int expectedId[] = {3 * age, 3 * age + 1, 3 * age + 2, 2 * age + 15, 2 * age + 16};
      ASSERT_EQ(task.taskID, expectedId[position]);

      for (int slot = 0; slot < 4; ++slot) game().SpawnUnits(slot);
      Unit(Side::ENEMY, 0, {3, 0, 0}).Damage(1e9f);
      game().DropCoin({0, 0, 0}, 7);
      Seconds(2.5);  // the coin flies and the counter pulses

      // The coin task counts the 7 and the coin the fallen enemy dropped.
      const int amount[] = {1, 1, 1, 7 + data().EnemyAge().unitData[0].coinEarn, 1};
      EXPECT_EQ(task.GetTaskProgress(), std::min(amount[position], task.taskTotal));
      EXPECT_EQ(panel().taskProgressTxt->text(), task.taskName + " " + std::to_string(task.GetTaskProgress()) + "/" +
                                                     std::to_string(task.taskTotal));
      NewPlayer();
    }
  }
}

TEST_F(DailyTasks, AWonBattleStartsTheChainOverAndALostOneLeavesIt) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    StartBattle();
    MakeActive(2);
    const DailyTask& third = Active();
    data().ProgressTask(DailyTaskKind::SendSlot2, 2);
    CollectCoins(100);
    Base(won ? Side::ENEMY : Side::WARRIOR).Damage(1e9f);
    Seconds(1.2);
    EXPECT_EQ(data().currentDailyTaskProgress(), won ? 0 : 2);
    EXPECT_EQ(third.GetTaskProgress(), won ? 0 : 2);
    EXPECT_EQ(panel().taskProgressTxt->text().find(won ? data().currentDailyTaskList()[0].taskName : third.taskName), 0u);
    NewPlayer();
  }
}
