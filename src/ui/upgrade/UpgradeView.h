#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "ui/common/BaseView.h"

class DataManager;
class UnlockUnitView;

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The Upgrade tab, where coins are spent. Its upgrades page buys the next level of food
// production and of stronghold health and unlocks the age's unit slots; its evolution page
// moves the player into the next age, which wipes the coins and every upgrade of the age. A
// press that the coins do not cover does nothing, without a sound.
class UpgradeView final : public BaseView {
 public:
  engine::Text* foodProductionSpeedTxt = nullptr;
  engine::Text* foodProductionUpgradePriceTxt = nullptr;
  engine::Text* baseHealthSpeedTxt = nullptr;
  engine::Text* baseHealthUpgradePriceTxt = nullptr;
  engine::Image* foodProductionBtn = nullptr;
  engine::Image* baseHealthBtn = nullptr;
  std::vector<UnlockUnitView*> unitViewArr;  // in slot order
  engine::CanvasGroup* upgradesTab = nullptr;
  engine::CanvasGroup* evolutionTab = nullptr;
  engine::GameObject* upgradesActiveBtn = nullptr;
  engine::GameObject* upgradesInactiveBtn = nullptr;
  engine::GameObject* evolutionActiveBtn = nullptr;
  engine::GameObject* evolutionInactiveBtn = nullptr;
  engine::Image* currentAgeIcon = nullptr;
  engine::Text* currentAgeName = nullptr;
  engine::Image* nextAgeIcon = nullptr;
  engine::Text* nextAgeName = nullptr;
  engine::Text* priceUpgradeAgeTxt = nullptr;
  engine::Button* evolutionBtn = nullptr;
  engine::Text* damageValueTxt = nullptr;
  engine::Text* healthValueTxt = nullptr;
  engine::GameObject* arrowObj = nullptr;  // the tutorial arrow on the food production button
  // The welcome to a new age: a banner over the evolution page, shown for a moment.
  engine::CanvasGroup* evolvedBanner = nullptr;
  engine::Text* evolvedTxt = nullptr;
  static constexpr float kBannerSeconds = 2.2f;

  void InitView() override;
  void RefreshUpgrade();
  void RefreshUnitView();
  void RefreshEvolution();
  void RefreshEvolutionBtn();
  // Bound to the coin balance's notifications: every coin price's colour and the evolution
  // button follow the coins the moment they change.
  void RefreshPrices();
  void UpdatePowerBar();

  // The page buttons.
  void SelectUpgradeTab();
  void SelectUpgradeTabNoSound();
  void SelectEvolutionTab();
  // The purchase buttons.
  // The two level purchases; true when the coins covered the level.
  bool UpgradeFoodProduction();
  bool UpgradeBaseHealth();
  // The evolution button: asks first, since evolving wipes the age's progress.
  bool AskToEvolve();
  // Evolves when the coins cover it (the confirmation's answer); true when it did.
  bool Evolute();
  // Welcomes the player to the age just reached.
  void Celebrate();

  void ShowArrow();
  void HideArrow();

 private:
  void ShowPage(bool upgrades);
  // Shared by the two level purchases: pays, raises the level and refreshes.
  bool BuyLevel(int price, void (DataManager::*nextLevel)());
};
