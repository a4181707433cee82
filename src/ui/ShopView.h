#pragma once

#include "ui/BaseView.h"

// The Shop tab.
class ShopView final : public BaseView {
 public:
  void InitView() override {}
};
