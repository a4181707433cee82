#pragma once

#include <string>
#include <vector>

// One daily task. Its taskID equals its index in the list and decides its kind: for age p,
// 3p, 3p + 1 and 3p + 2 send units of slots 0, 1, 2; 2p + 15 collects coins; 2p + 16 defeats
// enemies.
struct DailyTaskItem {
  int taskID{};
  std::string taskName;
  int taskTotal{};  // progress at which the task is complete
  int reward{};     // gems paid on claim
};

struct DailyTaskConfig {
  std::vector<DailyTaskItem> dailyTaskList;
};
