#pragma once

#include <string>

#include "ui/BaseView.h"

// The daily task panel: the active task of the chain, its progress and the claim button.
class DailyTaskView final : public BaseView {
 public:
  std::string dailyTaskProgressTxt;
  std::string taskProgressTxt;
  std::string rewardTxt;
  bool claimBtnInteractable = false;

  void InitView() override { Refresh(); }
  void Refresh();
  // The claim button: pays the reward and moves on to the next task.
  void ClaimRWTask();
  // Starts the chain again from its first task.
  void RefreshRWTask();

 private:
  void NextTask();
};
