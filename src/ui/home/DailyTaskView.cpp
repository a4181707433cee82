#include "ui/home/DailyTaskView.h"

#include "battle/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/common/Feedback.h"

void DailyTaskView::Refresh() {
  const DailyTask& task = context->data->ActiveDailyTask();
  if (dailyTaskProgressTxt) dailyTaskProgressTxt->SetText("Mission ");
  if (taskProgressTxt) {
    taskProgressTxt->SetText(task.taskName + " " + std::to_string(task.GetTaskProgress()) + "/" +
                             std::to_string(task.taskTotal));
  }
  if (rewardTxt) rewardTxt->SetText(std::to_string(task.reward));
  const bool due = task.IsTaskComplete();
  if (claimBtn) {
    claimBtn->SetInteractable(due);
    // A reward waiting to be taken pulses: an unclaimed task starts over when a battle is won.
    Feedback::Of(*claimBtn).Pulse(due);
  }
  if (claimGroup) claimGroup->SetAlpha(due ? 1 : kClaimOffAlpha);
}

// The store pays, moves the chain on and raises dailyTaskChanged, which refreshes this panel.
void DailyTaskView::ClaimRWTask() { context->data->ClaimDailyTask(); }

void DailyTaskView::RefreshRWTask() { context->data->RestartDailyTasks(); }
