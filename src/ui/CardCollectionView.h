#pragma once

#include "ui/BaseView.h"

// The Card tab: the owned cards and the draws.
class CardCollectionView final : public BaseView {
 public:
  void InitView() override {}
};
