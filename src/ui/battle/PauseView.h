#pragma once

#include "ui/common/BaseView.h"

// The pause screen: stops the game's time and offers to resume or to give up the battle.
class PauseView final : public BaseView {
 public:
  void Start() override { isShow = false; }
  void InitView() override {}
  void ShowView() override;
  void Close();
  void SureBtn();
  // Withdraws the screen if it is up or coming up, and lets time run again.
  void Dismiss();
  void BackToHome();
};
