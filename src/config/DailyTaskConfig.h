#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/FieldChecks.h"

// What a daily task counts. Each age has one task of each kind, met in this order.
enum class DailyTaskKind { SendSlot0, SendSlot1, SendSlot2, CollectCoins, DefeatEnemies };

inline constexpr std::array<DailyTaskKind, 5> kDailyTaskChain{DailyTaskKind::SendSlot0, DailyTaskKind::SendSlot1,
                                                              DailyTaskKind::SendSlot2, DailyTaskKind::CollectCoins,
                                                              DailyTaskKind::DefeatEnemies};

// The task that counts units sent from one of the first three slots.
constexpr DailyTaskKind SendUnitsTask(int slot) {
  return static_cast<DailyTaskKind>(static_cast<int>(DailyTaskKind::SendSlot0) + slot);
}

// Where the task of a kind for an age sits in the list. The ages share the list, so the
// send tasks advance by three per age and the coin and enemy tasks, which follow them,
// by two.
constexpr int DailyTaskIndex(int age, DailyTaskKind kind) {
  switch (kind) {
    case DailyTaskKind::SendSlot0: return 3 * age;
    case DailyTaskKind::SendSlot1: return 3 * age + 1;
    case DailyTaskKind::SendSlot2: return 3 * age + 2;
    case DailyTaskKind::CollectCoins: return 2 * age + 15;
    case DailyTaskKind::DefeatEnemies: return 2 * age + 16;
  }
  return 0;
}

// One daily task. Its taskID equals its index in the list (see DailyTaskIndex).
struct DailyTaskItem {
  int taskID{};
  std::string taskName;
  int taskTotal{};  // progress at which the task is complete
  int reward{};     // gems paid on claim

  static constexpr const char* kRecordName = "DailyTaskItem";
  template <class V>
  void Fields(V& v) {
    v("taskID", taskID);
    v("taskName", taskName, check::notEmpty);
    v("taskTotal", taskTotal);
    v("reward", reward);
  }
};

struct DailyTaskConfig {
  std::vector<DailyTaskItem> dailyTaskList;

  static constexpr const char* kRecordName = "DailyTaskConfig";
  template <class V>
  void Fields(V& v) {
    v("dailyTaskList", dailyTaskList);
  }
};
