#pragma once

#include "ui/BaseView.h"

// The Upgrade tab: upgrades, unit unlocks and evolution.
class UpgradeView final : public BaseView {
 public:
  void InitView() override {}
};
