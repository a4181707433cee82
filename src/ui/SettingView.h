#pragma once

#include "ui/BaseView.h"

// The Setting tab: sound, music and vibration switches and the links out of the game.
class SettingView final : public BaseView {
 public:
  void InitView() override {}
};
