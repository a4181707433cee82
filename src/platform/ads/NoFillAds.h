#pragma once

#include "platform/ads/AdDelivery.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

namespace engine::ads {

// Both SDKs for a player or a test that wants no ads: they initialise, and every load fails
// with a clear error, so nothing is ever held or shown.
class NoFillAds final : public AdDelivery, public MobileAds, public VideoAds {
 public:
  static constexpr const char* kNoFill = "no fill: the ads backend is \"none\" in the settings";

  using AdDelivery::AdDelivery;

  void SetiOSAppPauseOnBackground(bool) override {}
  void Initialize(std::function<void()> onComplete) override;
  void RunOnMainThread(std::function<void()> step) override { Post(std::move(step)); }
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                           BannerPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        LoadCallback<InterstitialAd> done) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) override;

  bool IsInitialized() const override { return initialized_; }
  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode, VideoAdsListener* listener) override;
  void Load(const std::string& placementId, VideoAdsListener* listener) override;
  void Show(const std::string& placementId, VideoAdsListener* listener) override;

 private:
  bool initialized_ = false;
};

}  // namespace engine::ads
