#pragma once

#include <string>

#include "config/DailyTaskConfig.h"

namespace engine {
class PlayerPrefs;
}

// A daily task of the current chain: its definition and its progress in the store, kept
// under "TaskProgress" + taskID.
class DailyTask : public DailyTaskItem {
 public:
  DailyTask(const DailyTaskItem& item, engine::PlayerPrefs& prefs) : DailyTaskItem(item), prefs_(&prefs) {}

  int GetTaskProgress() const;
  bool IsTaskComplete() const { return GetTaskProgress() == taskTotal; }
  // Adds to the progress, which never goes past the total.
  void NextProgress(int addValue);
  void Reset();

 private:
  std::string Key() const { return "TaskProgress" + std::to_string(taskID); }
  engine::PlayerPrefs* prefs_;
};
