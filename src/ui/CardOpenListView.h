#pragma once

#include "ui/BaseView.h"

// The result screen of a card draw.
class CardOpenListView final : public BaseView {
 public:
  void InitView() override {}
};
