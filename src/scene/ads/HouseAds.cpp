/*
 * Implements both ad interfaces with one HouseAdView and a rotating list of panels. A load is
 * posted to the delivery queue and answered kLoadSeconds later with an ad object or a listener
 * call. Showing an ad hands the view two handlers, and presses on the view come back through them
 * as the ad's events. The view gets weak references to ad objects, so it never keeps one alive,
 * and presses that arrive after Destroy are dropped. Both full-screen paths ask the view whether
 * it is showing, so they cannot overlap.
 */
#include "scene/ads/HouseAds.h"

#include "scene/ads/HouseAdView.h"
#include "scene/ads/HousePanels.h"

using namespace engine::ads;

namespace {

// For the panel named ages this gives: house ad "ages".
std::string ResponseOf(const HousePanel& panel) { return std::string("house ad \"") + panel.name + "\""; }

// A full-screen house ad; `Base` is the interstitial or the rewarded interface. It shows once.
// While it raises an event it holds itself, since a handler may drop the last other reference.
template <class Base>
class HouseFullScreenAd : public Base, public std::enable_shared_from_this<HouseFullScreenAd<Base>> {
 public:
  // Owner and panel are held by reference; the panels are constants that last for the whole
  // program, while the owner has to outlive its ads.
  HouseFullScreenAd(HouseAds& owner, const HousePanel& panel, float closeAfter)
      : owner_(owner), panel_(panel), closeAfter_(closeAfter) {}

  // The last condition reaches beyond this ad: the view is shared, so any other full-screen ad
  // blocks this one too.
  bool CanShowAd() const override { return !shown_ && !destroyed_ && !owner_.view().IsShowing(); }
  std::string ResponseInfo() const override { return ResponseOf(panel_); }
  void Destroy() override { destroyed_ = true; }

 protected:
  // `beforeClosed` runs when the user closes the ad, just ahead of the closed event; it may be
  // empty.
  void Present(std::function<void()> beforeClosed) {
    auto self = this->shared_from_this();
    if (!CanShowAd()) {
      Raise(this->events.onFullScreenFailed, AdError{shown_ ? "the ad was shown already" : "another ad is showing"});
      return;
    }
    // Set before the view and the handlers run, so a second Show from inside an event is refused.
    shown_ = true;
    std::weak_ptr<HouseFullScreenAd> weak = self;
    owner_.view().Present(panel_, closeAfter_,
                          {[weak] {
                             if (auto ad = weak.lock(); ad && !ad->destroyed_) Raise(ad->events.onClicked);
                           },
                           [weak, beforeClosed = std::move(beforeClosed)] {
                             // The view may still hold this handler when the ad has been released
                             // or destroyed; then neither the extra step nor the event happens.
                             auto ad = weak.lock();
                             if (!ad || ad->destroyed_) return;
                             if (beforeClosed) beforeClosed();
                             Raise(ad->events.onFullScreenClosed);
                           }});
    Raise(this->events.onFullScreenOpened);
    // The opened handler may have called Destroy, so the flag is read again before each further
    // event. `self` keeps the object valid for that read.
    if (destroyed_) return;
    Raise(this->events.onImpressionRecorded);
    if (destroyed_) return;
    Raise(this->events.onPaid, AdValue{0, "USD"});
  }

 private:
  HouseAds& owner_;
  const HousePanel& panel_;
  float closeAfter_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class HouseInterstitial final : public HouseFullScreenAd<InterstitialAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  void Show() override { Present(nullptr); }
};

class HouseRewarded final : public HouseFullScreenAd<RewardedAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  // The reward is earned by watching to the end, which is the only way to close the ad.
  void Show(std::function<void(const Reward&)> onReward) override {
    // Passing the reward as the step before closing means the listener has its one gem by the time
    // the closed event arrives.
    Present([onReward = std::move(onReward)] {
      if (onReward) onReward(Reward{"gems", 1});
    });
  }
};

// A banner strip along the bottom of the screen.
class HouseBanner final : public BannerView, public std::enable_shared_from_this<HouseBanner> {
 public:
  explicit HouseBanner(HouseAds& owner) : owner_(owner) {}

  void LoadAd(const AdRequest&) override {
    // The panel is picked when the load is delivered, not when it is asked for. Until then panel_
    // stays null, or keeps the previous panel on a reload.
    owner_.Post(
        [weak = weak_from_this()] {
          auto self = weak.lock();
          if (!self || self->destroyed_) return;
          self->panel_ = &self->owner_.NextPanel();
          Raise(self->onLoaded, ResponseOf(*self->panel_));
        },
        HouseAds::kLoadSeconds);
  }
  // Does nothing before the first load has been delivered. `self` keeps the banner alive while its
  // events are raised.
  void Show() override {
    if (destroyed_ || !panel_) return;
    auto self = shared_from_this();
    owner_.view().ShowBanner(*panel_, [weak = weak_from_this()] {
      if (auto banner = weak.lock(); banner && !banner->destroyed_) Raise(banner->events.onClicked);
    });
    Raise(events.onImpressionRecorded);
    Raise(events.onPaid, AdValue{0, "USD"});
  }
  void Hide() override {
    if (panel_) owner_.view().HideBanner();
  }
  void Destroy() override {
    // Takes the strip down first, since the view would otherwise go on showing a banner whose
    // clicks are ignored.
    Hide();
    destroyed_ = true;
  }

 private:
  HouseAds& owner_;
  const HousePanel* panel_ = nullptr;
  bool destroyed_ = false;
};

}  // namespace

// One counter serves banners, full-screen ads and video placements alike, going 0, 1, 2, 0.
const HousePanel& HouseAds::NextPanel() {
  const HousePanel& panel = kHousePanels[nextPanel_];
  nextPanel_ = (nextPanel_ + 1) % kHousePanels.size();
  return panel;
}

std::shared_ptr<BannerView> HouseAds::CreateBanner(const std::string&, BannerSize, BannerPosition) {
  return std::make_shared<HouseBanner>(*this);
}

// The ad object is made on delivery, so a turn of the panels is not used up before then. The
// second argument stays default because a house ad has no load error to report.
void HouseAds::LoadInterstitial(const std::string&, const AdRequest&, LoadCallback<InterstitialAd> done) {
  auto load = [this, done = std::move(done)] {
    done(std::make_shared<HouseInterstitial>(*this, NextPanel(), kInterstitialSeconds), {});
  };
  Post(std::move(load), kLoadSeconds);
}

void HouseAds::LoadRewarded(const std::string&, const AdRequest&, LoadCallback<RewardedAd> done) {
  auto load = [this, done = std::move(done)] {
    done(std::make_shared<HouseRewarded>(*this, NextPanel(), kRewardedSeconds), {});
  };
  Post(std::move(load), kLoadSeconds);
}

void HouseAds::Initialize(const std::string&, bool, VideoAdsListener* listener) {
  // IsInitialized is true at once, while the listener hears of it through the queue and so must
  // live until then.
  initialized_ = true;
  Post([listener] { listener->OnInitializationComplete(); });
}

void HouseAds::Load(const std::string& placementId, VideoAdsListener* listener) {
  Post(
      [this, placementId, listener] {
        // A placement counts as loaded from its delivery on. The names form a set, so loading one
        // twice still allows a single show.
        loadedPlacements_.insert(placementId);
        listener->OnVideoAdsAdLoaded(placementId);
      },
      kLoadSeconds);
}

void HouseAds::Show(const std::string& placementId, VideoAdsListener* listener) {
  if (!loadedPlacements_.contains(placementId) || view_.IsShowing()) {
    Post([placementId, listener] {
      listener->OnVideoAdsShowFailure(placementId, "NOT_READY", "the placement is not loaded");
    });
    return;
  }
  // One load pays for one show; the placement must be loaded again before the next.
  loadedPlacements_.erase(placementId);
  // The view offers no close button before the countdown ends, so closing is reported as
  // COMPLETED.
  view_.Present(
      NextPanel(), kRewardedSeconds,
      {[placementId, listener] { listener->OnVideoAdsShowClick(placementId); },
       [placementId, listener] { listener->OnVideoAdsShowComplete(placementId, ShowCompletionState::COMPLETED); }});
  listener->OnVideoAdsShowStart(placementId);
}
