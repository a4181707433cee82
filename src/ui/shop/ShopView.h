#pragma once

#include <vector>

#include "config/Enums.h"
#include "ui/common/BaseView.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace engine::ads {
struct Reward;
}

// The Shop tab: coin packages bought with gems (their amounts follow the player's age), a
// free gem reward limited by the recovering free-reward counter, the NoAds package, and the
// deposit products sold for real money through the deposit flow. A purchase the gems do not
// cover does nothing, without a sound.
class ShopView final : public BaseView {
 public:
  static constexpr int kFreeGems = 50;
  // The gem price of coin package 0, 1 and 2.
  static constexpr int kCoinPackageCost[] = {50, 100, 200};

  engine::Text* freeAdsValueTxt = nullptr;
  engine::Text* freeAdsTimerTxt = nullptr;
  // The free reward's Claim face: lit while a reward is left, greyed when none is.
  engine::Image* freeAdsClaimBtn = nullptr;
  std::vector<engine::Text*> coinValueTxt;
  // The coin amount of each package for the current age; its length decides how many are loaded.
  std::vector<int> coinValue;
  // The faces of the coin package buttons, coloured by whether the gems cover them.
  std::vector<engine::Image*> coinPackageBtn;
  // The NoAds package: what to press while ads are on, and what shows once they are off.
  engine::GameObject* noAdsBuyObj = nullptr;
  engine::GameObject* noAdsOwnedObj = nullptr;

  void InitView() override;
  void LoadCoinValue();

  // The button handlers.
  // True when the package was bought.
  bool PurchaseCoins(int index);
  void FreeCoin();
  void ShowRWVideoAds();
  void EarnFreeCoin(const engine::ads::Reward& reward);
  void BuyIAPPackage(Config::IAPPackageID packageID);
  void BuySuccesss(Config::IAPPackageID packageID);
  void PurchaseItem(int index);

  // Bound to the free-reward counter's two notifications.
  void UpdateFreeAdsTxt();
  void UpdateFreeAdsTimerTxt();
  // Bound to the gem balance's notifications, so the packages follow the gems the moment
  // they change, whichever screen changed them.
  void RefreshPackages();
};
