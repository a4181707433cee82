/*
 * Sells coins for gems, grants free and package gems, and keeps the shop's texts and colours in
 * step with the balance. LoadCoinValue has to run before a coin purchase, because PurchaseCoins
 * pays the amounts stored in coinValue and does not look them up again. PurchaseCoins,
 * ShowRWVideoAds and BuyIAPPackage finish with RefreshPackages, so the buttons reflect the new gem
 * count.
 */
#include "ui/shop/ShopView.h"

#include "battle/Common.h"
#include "battle/GameManager.h"
#include "config/GameAssets.h"
#include "monetisation/AdsControl.h"
#include "monetisation/FreeAdsTimer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "ui/common/AffordColor.h"
#include "ui/common/AudioManager.h"
#include "ui/common/Visibility.h"

void ShopView::InitView() {
  LoadCoinValue();
  UpdateFreeAdsTxt();
  UpdateFreeAdsTimerTxt();
}

void ShopView::LoadCoinValue() {
  const DataManager& data = *context->data;
  const auto& packages = data.gameConfig().shopCoinValue;
  // The configuration holds a row for every age; a store from elsewhere may not match it.
  if (data.playerStage() >= 0 && static_cast<size_t>(data.playerStage()) < packages.size()) {
    const std::vector<int>& amounts = packages[static_cast<size_t>(data.playerStage())].coinValue;
    // The shorter list sets how many packages are loaded: with 3 slots and 2 configured amounts,
    // slot 2 keeps its earlier value and text.
    for (size_t i = 0; i < coinValue.size() && i < amounts.size(); ++i) {
      coinValue[i] = amounts[i];
      if (i < coinValueTxt.size() && coinValueTxt[i]) coinValueTxt[i]->SetText(Common::ConvertPrice(coinValue[i]));
    }
  }
  RefreshPackages();
}

void ShopView::RefreshPackages() {
  const DataManager& data = *context->data;
  for (size_t i = 0; i < coinPackageBtn.size() && i < std::size(kCoinPackageCost); ++i) {
    // Only the colour changes here; PurchaseCoins checks the gems again. With 120 gems, the
    // packages at 50 and 100 count as covered and the one at 200 does not.
    if (coinPackageBtn[i]) coinPackageBtn[i]->SetColor(AffordColor(data, data.gems() >= kCoinPackageCost[i]));
  }
  // Without an ads object the package counts as not yet bought.
  const bool removed = context->ads && context->ads->IsRemoveAds();
  ShowElement(noAdsBuyObj, !removed);
  ShowElement(noAdsOwnedObj, removed);
}

bool ShopView::PurchaseCoins(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kCoinPackageCost))) return false;
  DataManager& data = *context->data;
  const int cost = kCoinPackageCost[index];
  // The check precedes any change, so a refusal leaves both balances alone. Exactly 50 gems are
  // enough for package 0 and leave none.
  if (data.gems() < cost) return false;
  data.SubGems(cost);
  if (static_cast<size_t>(index) < coinValue.size()) data.AddMoreCoin(coinValue[static_cast<size_t>(index)]);
  RefreshPackages();
  return true;
}

void ShopView::FreeCoin() {
  PlaySound(&AudioManager::PlayBtnDown);
  // The count is tested here because ShowRWVideoAds uses up a life and pays the gems without
  // testing it.
  if (const FreeAdsTimer* counter = context->game->freeAdsTimer; counter && counter->freeAdsNumber >= 1) {
    ShowRWVideoAds();
  }
}

// The reward is granted directly: no ad is shown on this path.
void ShopView::ShowRWVideoAds() {
  if (FreeAdsTimer* counter = context->game->freeAdsTimer) counter->ConsumeLife();
  context->data->AddMoreGems(kFreeGems);
  RefreshPackages();
}

void ShopView::EarnFreeCoin(const engine::ads::Reward&) { ShowRWVideoAds(); }

void ShopView::UpdateFreeAdsTxt() {
  const FreeAdsTimer* counter = context->game->freeAdsTimer;
  if (freeAdsValueTxt && counter) freeAdsValueTxt->SetText(counter->LivesText());
  if (freeAdsClaimBtn) {
    // This is the same condition as in FreeCoin, so the face is lit when a press would pay.
    const bool claimable = counter && counter->freeAdsNumber >= 1;
    freeAdsClaimBtn->SetColor(claimable ? engine::Color{1, 1, 1, 1} : AffordColor(*context->data, false));
  }
}

void ShopView::UpdateFreeAdsTimerTxt() {
  const FreeAdsTimer* counter = context->game->freeAdsTimer;
  if (freeAdsTimerTxt && counter) freeAdsTimerTxt->SetText(counter->RemainingTimeString());
}

void ShopView::BuyIAPPackage(Config::IAPPackageID packageID) {
  PlaySound(&AudioManager::PlayBtnDown);
  if (packageID == Config::IAPPackageID::NoAds) {
    if (AdsControl* ads = context->ads) ads->RemoveAds();
  } else {
    // BuySuccesss only adds gems; the recolouring is left to the call below, which also swaps the
    // NoAds faces.
    BuySuccesss(packageID);
  }
  RefreshPackages();
}

void ShopView::BuySuccesss(Config::IAPPackageID packageID) {
  using ID = Config::IAPPackageID;
  switch (packageID) {
    case ID::gems_pack1: context->data->AddMoreGems(500); break;
    case ID::gems_pack2: context->data->AddMoreGems(100); break;  // 100, as the package has always granted
    case ID::gems_pack3: context->data->AddMoreGems(2000); break;
    // NoAds grants no gems, and the development strip offers only the first three packs.
    case ID::NoAds:
    case ID::gems_pack4:
    case ID::gems_pack5:
    case ID::gems_pack6:
    case ID::gems_pack7: break;
  }
}

void ShopView::PurchaseItem(int index) { context->game->BuyProduct(index); }
