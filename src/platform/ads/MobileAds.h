#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The mobile ads SDK as the game sees it: a banner, an interstitial and a rewarded ad, each
// addressed by an ad unit id. A device build wraps the vendor's SDK behind these classes; the
// desktop has its own backends. Every callback arrives on the main thread.
namespace engine::ads {

// A load always starts from a fresh request; the game sets nothing on it.
struct AdRequest {};

struct AdError {
  std::string message;
};

// What an ad earned, in micro-units of the currency.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

// What a rewarded ad grants the user once watched.
struct Reward {
  std::string type;
  double amount = 0;
};

// The events every ad object raises. Unset handlers are skipped.
struct AdEvents {
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpressionRecorded;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenOpened;
  std::function<void()> onFullScreenClosed;
  std::function<void(const AdError&)> onFullScreenFailed;
};

// A loaded interstitial or rewarded ad. Destroy releases it; a destroyed ad raises nothing.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  AdEvents events;
  virtual bool CanShowAd() const = 0;
  // The SDK's description of the answer that filled the ad.
  virtual std::string ResponseInfo() const = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  // `onReward` is called once the user has earned the reward.
  virtual void Show(std::function<void(const Reward&)> onReward) = 0;
};

enum class BannerPosition { Top, Bottom };

// The SDK's standard banner, 320x50 density-independent pixels.
struct BannerSize {
  int width = 320;
  int height = 50;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvents events;
  // `response` describes the answer; empty when the SDK has none.
  std::function<void(const std::string& response)> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

// A load ends with an ad, or with an error; a faulty SDK may hand neither.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  // iOS only: pause the app while a full-screen ad shows.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // Runs `step` on the main thread at the next frame update.
  virtual void RunOnMainThread(std::function<void()> step) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                                   BannerPosition position) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<InterstitialAd> done) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) = 0;
};

// Calls an event handler when it is set.
template <class F, class... Args>
void Raise(const F& handler, Args&&... args) {
  if (handler) {
    F copy = handler;  // the handler may replace itself
    copy(std::forward<Args>(args)...);
  }
}

}  // namespace engine::ads
