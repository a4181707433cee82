#pragma once

#include <set>
#include <string>

#include "platform/ads/AdDelivery.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

class HouseAdView;
struct HousePanel;

// Both ad SDKs served from the game's own promotional panels, for the desktop: an ad "loads"
// a short while after it is asked for, shows full screen with a countdown and a close button,
// and raises the events a device SDK raises (paid with a value of 0, impression, clicked,
// opened, closed, the reward) through the same callbacks.
class HouseAds final : public engine::ads::AdDelivery, public engine::ads::MobileAds, public engine::ads::VideoAds {
 public:
  static constexpr double kLoadSeconds = 1.0;
  static constexpr float kInterstitialSeconds = 3.0f;
  static constexpr float kRewardedSeconds = 5.0f;

  HouseAds(const engine::Time& time, HouseAdView& view) : AdDelivery(time), view_(view) {}

  HouseAdView& view() { return view_; }
  // The next panel to fill an ad with; they take turns.
  const HousePanel& NextPanel();

  void SetiOSAppPauseOnBackground(bool) override {}
  void Initialize(std::function<void()> onComplete) override { Post(std::move(onComplete)); }
  void RunOnMainThread(std::function<void()> step) override { Post(std::move(step)); }
  std::shared_ptr<engine::ads::BannerView> CreateBanner(const std::string& adUnitId, engine::ads::BannerSize size,
                                                        engine::ads::BannerPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const engine::ads::AdRequest& request,
                        engine::ads::LoadCallback<engine::ads::InterstitialAd> done) override;
  void LoadRewarded(const std::string& adUnitId, const engine::ads::AdRequest& request,
                    engine::ads::LoadCallback<engine::ads::RewardedAd> done) override;

  bool IsInitialized() const override { return initialized_; }
  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode, engine::ads::VideoAdsListener* listener) override;
  void Load(const std::string& placementId, engine::ads::VideoAdsListener* listener) override;
  void Show(const std::string& placementId, engine::ads::VideoAdsListener* listener) override;

 private:
  HouseAdView& view_;
  size_t nextPanel_ = 0;
  bool initialized_ = false;
  std::set<std::string> loadedPlacements_;
};
