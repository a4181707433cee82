#include "progress/DailyTask.h"

#include "platform/store/PlayerPrefs.h"

int DailyTask::GetTaskProgress() const { return prefs_->GetInt(Key()); }

void DailyTask::NextProgress(int addValue) {
  // Widened so that a huge coin amount cannot wrap the sum.
  long long sum = static_cast<long long>(GetTaskProgress()) + addValue;
  prefs_->SetInt(Key(), sum < taskTotal ? static_cast<int>(sum) : taskTotal);
}

void DailyTask::Reset() { prefs_->SetInt(Key(), 0); }
