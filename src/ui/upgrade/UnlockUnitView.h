#pragma once

#include <functional>

#include "ui/common/SceneContext.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One warrior unit slot of the upgrade page. Unlocked, it shows the unit's name, picture and
// base stats; locked, its picture under a lock and the unlock button with its price, coloured
// by whether the coins cover it.
class UnlockUnitView final : public ViewComponent {
 public:
  engine::GameObject* lockFrame = nullptr;
  engine::GameObject* unlockFrame = nullptr;
  engine::Text* unitName = nullptr;
  engine::Text* unlockPrice = nullptr;
  engine::Text* damageTxt = nullptr;  // each inside a parent shown and hidden with it
  engine::Text* hpTxt = nullptr;
  engine::Image* StatBtn = nullptr;
  engine::Image* unitIcon = nullptr;
  engine::Image* unlockBtn = nullptr;
  int unitIndex = 0;
  // Run once the slot is bought, so that the page recolours its other slots and buttons for
  // the new balance.
  std::function<void()> unlocked;

  // The unlock button: buys the slot when the coins cover its price.
  // True when the coins covered the unlock.
  bool UnlockItem();
  void UnlockView();
  void LockView();

 private:
  // Name, picture and stats of the slot's unit in the player's age.
  void FillUnit();
  void ShowStats(bool shown);
  int Price() const;
};
