#pragma once

#include "ui/common/BaseView.h"

namespace engine {
class Text;
}  // namespace engine

// Asks before evolving, since evolving wipes the coins, the upgrades and the unit unlocks of
// the age: which age comes next and what it costs, with a way back.
class EvolveConfirmView final : public BaseView {
 public:
  engine::Text* questionTxt = nullptr;  // "Evolve to the Bronze Age?"
  engine::Text* priceTxt = nullptr;

  // Fills in the next age and the price.
  void InitView() override;
  // Evolves, once per showing: the dialog goes the moment it is pressed.
  void Confirm();
  void Cancel();
};
