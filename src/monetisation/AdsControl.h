#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/StoreKeys.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "util/InstanceMonoBase.h"

// The one place that talks to advertising: a paced interstitial after every battle, the
// permanent remove-ads switch, rewarded ads with a caller's reward, and the banner. Every
// launch ends its start-up by removing ads, so the paced interstitial returns at once; the
// rewarded ad is still loaded and stays available to callers.
class AdsControl final : public InstanceMonoBase<AdsControl>, public engine::ads::VideoAdsListener {
 public:
  // Where ShowInterstital takes its interstitial from.
  enum class ADS_TYPE { MOBILE = 0, VIDEO = 1, MEDIATION = 2 };
  using ShowCompletionState = engine::ads::ShowCompletionState;
  using RewardAdsComplete = std::function<void(const std::string& placementId, ShowCompletionState state)>;

  static constexpr const char* kRemoveAdsKey = store_keys::kRemoveAds;
  static constexpr const char* kShowAdsKey = store_keys::kShowAds;
  // ShowInterstital only counts while the stored counter is at most this.
  static constexpr int kCallsBeforeShow = 2;

  // The two SDKs, set with the scene; either may be missing, and then its operations do nothing.
  engine::ads::MobileAds* mobileAds = nullptr;
  engine::ads::VideoAds* videoAds = nullptr;

  // Configured ids. The app ids and the iOS ids are held but not read.
  std::string Android_AppID, IOS_AppID;
  std::string Android_Banner_Key, Android_Interestital_Key, Android_RW_Key;
  std::string IOS_Banner_Key, IOS_Interestital_Key, IOS_RW_Key;
  std::string androidVideoGameId, iOSVideoGameId;
  std::string androidVideoAdUnitId, iOSVideoAdUnitId;
  std::string androidVideoRWAdUnitId, iOSVideoRWAdUnitId;
  bool testMode = false;
  ADS_TYPE currentAdsType = ADS_TYPE::MOBILE;
  // The platform the game runs on; the video interstitial placement follows it.
  bool isIPhone = false;

  // Working state.
  std::string adVideoUnitId;
  std::string adVideoRWUnitId;
  std::string videoGameId;
  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
  RewardAdsComplete OnRewardAdsComplete = [](const std::string&, ShowCompletionState) {};

  void Start() override;

  void RemoveAds();
  bool IsRemoveAds();
  void ShowInterstital();

  void CreateBannerView();
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();

  void LoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();

  void LoadRewardAd();
  void DestroyRewardAd();
  void ShowRewardAd(std::function<void(const engine::ads::Reward&)> showRewardAdConplete);
  bool IsRewardedVideoAvailable() const;

  void InitializeVideoAds();
  void LoadVideoAd();
  void ShowVideoAd();
  void LoadVideoRWAd();
  void ShowVideoRWAd();
  void PlayVideoAd(RewardAdsComplete callback);

  // The video ads SDK's listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& errorKind, const std::string& message) override;
  void OnVideoAdsAdLoaded(const std::string& placementId) override;
  void OnVideoAdsFailedToLoad(const std::string& placementId, const std::string& errorKind,
                              const std::string& message) override;
  void OnVideoAdsShowFailure(const std::string& placementId, const std::string& errorKind,
                             const std::string& message) override;
  void OnVideoAdsShowStart(const std::string& placementId) override;
  void OnVideoAdsShowClick(const std::string& placementId) override;
  void OnVideoAdsShowComplete(const std::string& placementId, ShowCompletionState state) override;

 private:
  void OnMobileAdsInitialized();
  // The interstitial of the mobile ads SDK when it is held and can be shown.
  bool ShowHeldInterstitial();
  // Wraps an SDK callback so that it runs only while this controller lives.
  template <class F>
  auto WhileAlive(F call) {
    return [self = engine::Ref<AdsControl>(this), call = std::move(call)](auto&&... args) {
      if (self) call(std::forward<decltype(args)>(args)...);
    };
  }
};
