/*
 * Answers ad requests with a failure while keeping the timing of a real backend. Answers go
 * through Post, so a caller gets its callback from the delivery queue and not from inside its own
 * call. Initialisation is the one request that succeeds.
 */
#include "platform/ads/NoFillAds.h"

namespace engine::ads {

namespace {

// A banner that never fills.
class NoFillBanner final : public BannerView, public std::enable_shared_from_this<NoFillBanner> {
 public:
  explicit NoFillBanner(AdDelivery& delivery) : delivery_(delivery) {}
  void LoadAd(const AdRequest&) override {
    // The posted step holds a weak reference, so a banner released before delivery raises nothing;
    // destroyed_ is read at delivery, so Destroy after LoadAd silences the failure too.
    delivery_.Post([weak = weak_from_this()] {
      auto self = weak.lock();
      if (self && !self->destroyed_) Raise(self->onLoadFailed, AdError{NoFillAds::kNoFill});
    });
  }
  void Show() override {}
  void Hide() override {}
  void Destroy() override { destroyed_ = true; }

 private:
  AdDelivery& delivery_;
  bool destroyed_ = false;
};

}  // namespace

void NoFillAds::Initialize(std::function<void()> onComplete) { Post(std::move(onComplete)); }

std::shared_ptr<BannerView> NoFillAds::CreateBanner(const std::string&, BannerSize, BannerPosition) {
  // weak_from_this in LoadAd needs a shared_ptr owner; without one the lock fails and no error is
  // raised.
  return std::make_shared<NoFillBanner>(*this);
}

void NoFillAds::LoadInterstitial(const std::string&, const AdRequest&, LoadCallback<InterstitialAd> done) {
  Post([done = std::move(done)] { done(nullptr, AdError{kNoFill}); });
}

void NoFillAds::LoadRewarded(const std::string&, const AdRequest&, LoadCallback<RewardedAd> done) {
  Post([done = std::move(done)] { done(nullptr, AdError{kNoFill}); });
}

void NoFillAds::Initialize(const std::string&, bool, VideoAdsListener* listener) {
  initialized_ = true;
  Post([listener] { listener->OnInitializationComplete(); });
}

void NoFillAds::Load(const std::string& placementId, VideoAdsListener* listener) {
  Post([placementId, listener] { listener->OnVideoAdsFailedToLoad(placementId, "NO_FILL", kNoFill); });
}

void NoFillAds::Show(const std::string& placementId, VideoAdsListener* listener) {
  Post([placementId, listener] { listener->OnVideoAdsShowFailure(placementId, "NOT_READY", kNoFill); });
}

}  // namespace engine::ads
