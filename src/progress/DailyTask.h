#pragma once

#include <string>

#include "config/DailyTaskConfig.h"
#include "config/StoreKeys.h"

namespace engine {
class PlayerPrefs;
}

// A daily task of the current chain: its definition and its progress in the store, kept
// under store_keys::kTaskProgress + taskID.
class DailyTask : public DailyTaskItem {
 public:
  DailyTask(const DailyTaskItem& item, engine::PlayerPrefs& prefs) : DailyTaskItem(item), prefs_(&prefs) {}

  int GetTaskProgress() const;
  bool IsTaskComplete() const { return GetTaskProgress() == taskTotal; }
  // Adds to the progress, which never goes past the total.
  void NextProgress(int addValue);
  void Reset();

 private:
  std::string Key() const { return store_keys::Indexed(store_keys::kTaskProgress, static_cast<size_t>(taskID)); }
  engine::PlayerPrefs* prefs_;
};
