#pragma once

#include "ui/BasePopup.h"

// The details of one owned card, with its level-up.
class CardDetailsView final : public BasePopup {
 public:
  void InitView() override {}
};
