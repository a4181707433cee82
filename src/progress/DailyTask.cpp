#include "progress/DailyTask.h"

#include <algorithm>

#include "platform/store/PlayerPrefs.h"

// A stored count outside 0..total (an edited or damaged store) reads as the nearest end, so a
// task is never stuck above its total or shown below zero.
int DailyTask::GetTaskProgress() const { return std::clamp(prefs_->GetInt(Key()), 0, std::max(taskTotal, 0)); }

void DailyTask::NextProgress(int addValue) {
  // Widened so that a huge coin amount cannot wrap the sum.
  long long sum = static_cast<long long>(GetTaskProgress()) + addValue;
  prefs_->SetInt(Key(), sum < taskTotal ? static_cast<int>(sum) : taskTotal);
}

void DailyTask::Reset() { prefs_->SetInt(Key(), 0); }
