#pragma once

#include "ui/common/BaseView.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

// The daily task panel: the active task of the chain, its progress and the claim button.
class DailyTaskView final : public BaseView {
 public:
  engine::Text* dailyTaskProgressTxt = nullptr;
  engine::Text* taskProgressTxt = nullptr;
  engine::Text* rewardTxt = nullptr;
  engine::Button* claimBtn = nullptr;
  // The claim button's group: faded while the task is not done, so that it reads as off.
  engine::CanvasGroup* claimGroup = nullptr;
  static constexpr float kClaimOffAlpha = 0.45f;

  void InitView() override { Refresh(); }
  void Refresh();
  // The claim button: pays the reward and moves on to the next task.
  void ClaimRWTask();
  // Starts the chain again from its first task; the panel follows the store's event.
  void RefreshRWTask();
};
