#pragma once

#include "ui/common/BaseView.h"

namespace engine {
class Text;
}  // namespace engine

// Asks before evolving, since evolving wipes the coins, the upgrades and the unit unlocks of
// the age: which age comes next, what it costs, how many coins go with it and, from the last
// age, that the climb starts again at the first; with a way back.
class EvolveConfirmView final : public BaseView {
 public:
  engine::Text* questionTxt = nullptr;  // "Evolve to the Bronze Age?"
  engine::Text* priceTxt = nullptr;
  engine::Text* lossTxt = nullptr;   // "You lose all 12.50 k of your coins."
  engine::Text* cycleTxt = nullptr;  // shown at the last age only

  // Fills in the next age, the price and what goes.
  void InitView() override;
  // Evolves, once per showing: the dialog goes the moment it is pressed.
  void Confirm();
  void Cancel();
};
