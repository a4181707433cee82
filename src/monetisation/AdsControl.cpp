/*
 * Loads, shows and replaces ads from two SDKs and writes their events to the debug log. For the
 * mobile ads SDK each load first destroys the held ad, then a load handler stores the new one and
 * subscribes its events, and closing a shown ad starts the next load. The video SDK holds its ads
 * itself and reports back through the listener methods, which load again after a completed show.
 * The paced interstitial draws on either SDK, using a counter and a remove-ads flag kept in the
 * preferences. Callbacks that touch the controller are wrapped in WhileAlive, since they can
 * arrive after it is gone.
 */
#include "monetisation/AdsControl.h"

#include "platform/store/PlayerPrefs.h"
#include "util/DebugLog.h"

namespace {

using namespace engine::ads;

// The names an ad kind's log lines use: "Interstitial ad was clicked.", "Loading interstitial ad."
struct AdKind {
  const char* subject;  // "Banner view", "Interstitial ad", "Rewarded ad"
  const char* title;    // "Interstitial", "Rewarded": the unexpected-load line
  const char* lower;    // "interstitial", "rewarded"
};
constexpr AdKind kBanner{"Banner view", "Banner", "banner"};
constexpr AdKind kInterstitial{"Interstitial ad", "Interstitial", "interstitial"};
constexpr AdKind kRewarded{"Rewarded ad", "Rewarded", "rewarded"};

// Joins without a separator, so the rest brings its own leading space: kBanner with " was
// clicked." gives "Banner view was clicked."
std::string Line(const AdKind& kind, const char* rest) { return std::string(kind.subject) + rest; }

// Subscribes the log lines every ad kind writes for its events; `onClosed` runs after the
// closing line.
void LogEvents(AdEvents& events, const AdKind& kind, std::function<void()> onClosed, bool fullScreen) {
  // The handlers capture the kind by value because they outlive this call. The amount is printed
  // in micros, unconverted: 1500000 in USD on a rewarded ad reads "Rewarded ad paid 1500000 USD."
  events.onPaid = [kind](const AdValue& value) {
    DebugLog::Log(Line(kind, " paid ") + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
  };
  events.onImpressionRecorded = [kind] { DebugLog::Log(Line(kind, " recorded an impression.")); };
  events.onClicked = [kind] { DebugLog::Log(Line(kind, " was clicked.")); };
  events.onFullScreenOpened = [kind] { DebugLog::Log(Line(kind, " full screen content opened.")); };
  events.onFullScreenClosed = [kind, onClosed = std::move(onClosed)] {
    DebugLog::Log(Line(kind, " full screen content closed."));
    // The banner passes nullptr here, and calling an empty std::function would throw.
    if (onClosed) onClosed();
  };
  if (fullScreen) {
    events.onFullScreenFailed = [kind](const AdError& error) {
      DebugLog::LogError(Line(kind, " failed to open full screen content with error : ") + error.message);
    };
  }
}

}  // namespace

// Sets the video placement ids that the video loads and shows read, so it has to run before them.
// The video SDK is not started here; that takes a call to InitializeVideoAds.
void AdsControl::Start() {
  if (mobileAds) {
    mobileAds->SetiOSAppPauseOnBackground(true);
    mobileAds->Initialize(WhileAlive([this] { OnMobileAdsInitialized(); }));
  }
  adVideoUnitId = isIPhone ? iOSVideoAdUnitId : androidVideoAdUnitId;
  adVideoRWUnitId = androidVideoRWAdUnitId;
  RemoveAds();
}

void AdsControl::OnMobileAdsInitialized() {
  DebugLog::Log("Initialization complete.");
  // The SDK may report completion on another thread, so the loads are posted to the main one. The
  // flag is read when the posted call runs, not when it is queued. Rewarded ads load whatever the
  // flag says.
  mobileAds->RunOnMainThread(WhileAlive([this] {
    if (!IsRemoveAds()) LoadInterstitialAd();
    LoadRewardAd();
  }));
}

// ---- remove-ads and the paced interstitial

void AdsControl::RemoveAds() {
  prefs().SetInt(kRemoveAdsKey, 1);
  HideBannerAd();
  DestroyBannerAd();
}

// A missing key counts as ads not removed, and so does a stored value other than 1.
bool AdsControl::IsRemoveAds() { return prefs().HasKey(kRemoveAdsKey) && prefs().GetInt(kRemoveAdsKey) == 1; }

void AdsControl::ShowInterstital() {
  if (IsRemoveAds()) return;
  const int shown = prefs().GetInt(kShowAdsKey, 0);
  // Starting from 0, three calls store 1, 2 and 3 and show nothing; the fourth finds 3, which is
  // above 2, and goes on to show.
  if (shown <= kCallsBeforeShow) {
    prefs().SetInt(kShowAdsKey, shown + 1);
    return;
  }
  // Reset before the show is tried, so the count starts over even when no ad turns out to be
  // ready.
  prefs().SetInt(kShowAdsKey, 0);
  switch (currentAdsType) {
    case ADS_TYPE::MEDIATION:
      // Mediation prefers the held mobile interstitial and falls back on the video ad only when
      // that one can't be shown.
      if (!ShowHeldInterstitial()) ShowVideoAd();
      break;
    case ADS_TYPE::VIDEO: ShowVideoAd(); break;
    case ADS_TYPE::MOBILE: ShowHeldInterstitial(); break;
  }
}

// Reports a missing ad by its result instead of logging an error as ShowInterstitialAd does, which
// is what allows the fallback to video.
bool AdsControl::ShowHeldInterstitial() {
  if (!interstitialAd || !interstitialAd->CanShowAd()) return false;
  interstitialAd->Show();
  return true;
}

// ---- banner

void AdsControl::CreateBannerView() {
  if (!mobileAds) return;
  DebugLog::Log("Creating banner view.");
  // Only one banner is held at a time, so the old one is released before the pointer is
  // overwritten.
  DestroyBannerAd();
  bannerView = mobileAds->CreateBanner(Android_Banner_Key, BannerSize{}, BannerPosition::Bottom);
  if (!bannerView) return;
  LogEvents(bannerView->events, kBanner, nullptr, false);
  bannerView->onLoaded = WhileAlive([this](const std::string& response) {
    DebugLog::Log("Banner view loaded an ad with response : " + response);
    // A freshly loaded banner is hidden at once; a ShowBannerAd call after the load makes it
    // visible.
    HideBannerAd();
  });
  bannerView->onLoadFailed = [](const AdError& error) {
    DebugLog::LogError("Banner view failed to load an ad with error : " + error.message);
  };
  DebugLog::Log("Banner view created.");
}

void AdsControl::LoadBannerAd() {
  if (!bannerView) CreateBannerView();
  // Creation leaves the pointer null when there is no mobile SDK or it returns no view, hence the
  // second check.
  if (!bannerView) return;
  DebugLog::Log("Loading banner ad.");
  bannerView->LoadAd(AdRequest{});
}

void AdsControl::ShowBannerAd() {
  if (!bannerView) return;
  DebugLog::Log("Showing banner view.");
  bannerView->Show();
}

void AdsControl::HideBannerAd() {
  if (!bannerView) return;
  DebugLog::Log("Hiding banner view.");
  bannerView->Hide();
}

void AdsControl::DestroyBannerAd() {
  if (!bannerView) return;
  DebugLog::Log("Destroying banner view.");
  bannerView->Destroy();
  bannerView.reset();
}

// ---- interstitial and rewarded ads of the mobile ads SDK, which load and log alike

namespace {

// Destroy releases the ad on the SDK's side, while reset drops only this reference; a copy held
// elsewhere, as in ShowRewardAd, keeps the object itself alive.
template <class Ad>
void DestroyHeld(std::shared_ptr<Ad>& held, const AdKind& kind) {
  if (!held) return;
  DebugLog::Log(std::string("Destroying ") + kind.lower + " ad.");
  held->Destroy();
  held.reset();
}

// The handler of a load: keeps the ad and subscribes its events, or logs why there is none.
// A shown ad that closes loads the next one through `reload`.
template <class Ad>
LoadCallback<Ad> KeepLoaded(std::shared_ptr<Ad>& held, const AdKind& kind, std::function<void()> reload) {
  // Captures a reference to the controller's own pointer, so the handler must not run after the
  // controller is destroyed; the loaders wrap it in WhileAlive for that reason. A failed load is
  // logged and not retried here.
  return [&held, kind, reload](std::shared_ptr<Ad> ad, std::optional<AdError> error) {
    if (error) {
      DebugLog::LogError(Line(kind, " failed to load an ad with error : ") + error->message);
      return;
    }
    if (!ad) {
      DebugLog::LogError(std::string("Unexpected error: ") + kind.title +
                         " load event fired with null ad and null error.");
      return;
    }
    DebugLog::Log(Line(kind, " loaded with response : ") + ad->ResponseInfo());
    held = std::move(ad);
    // Subscribes through the held pointer because the move above has emptied the local one.
    LogEvents(held->events, kind, reload, true);
  };
}

}  // namespace

void AdsControl::LoadInterstitialAd() {
  if (!mobileAds) return;
  DestroyInterstitialAd();
  DebugLog::Log("Loading interstitial ad.");
  // Two guards are needed: this one protects the reload, which runs when a shown ad closes, and
  // the one below protects the load handler, which writes to interstitialAd.
  auto keep = KeepLoaded(interstitialAd, kInterstitial, WhileAlive([this] { LoadInterstitialAd(); }));
  mobileAds->LoadInterstitial(Android_Interestital_Key, AdRequest{}, WhileAlive(keep));
}

void AdsControl::ShowInterstitialAd() {
  if (!interstitialAd || !interstitialAd->CanShowAd()) {
    DebugLog::LogError("Interstitial ad is not ready yet.");
    return;
  }
  DebugLog::Log("Showing interstitial ad.");
  interstitialAd->Show();
}

void AdsControl::DestroyInterstitialAd() { DestroyHeld(interstitialAd, kInterstitial); }

void AdsControl::LoadRewardAd() {
  if (!mobileAds) return;
  DestroyRewardAd();
  DebugLog::Log("Loading rewarded ad.");
  auto keep = KeepLoaded(rewardedAd, kRewarded, WhileAlive([this] { LoadRewardAd(); }));
  mobileAds->LoadRewarded(Android_RW_Key, AdRequest{}, WhileAlive(keep));
}

void AdsControl::DestroyRewardAd() { DestroyHeld(rewardedAd, kRewarded); }

// When no ad is ready the callback is dropped without being called; IsRewardedVideoAvailable makes
// the same check beforehand.
void AdsControl::ShowRewardAd(std::function<void(const Reward&)> showRewardAdConplete) {
  if (!rewardedAd || !rewardedAd->CanShowAd()) {
    DebugLog::LogError("Rewarded ad is not ready yet.");
    return;
  }
  DebugLog::Log("Showing rewarded ad.");
  // The ad may close and be replaced while it runs; this copy keeps it alive until then.
  std::shared_ptr<RewardedAd> ad = rewardedAd;
  ad->Show(std::move(showRewardAdConplete));
}

bool AdsControl::IsRewardedVideoAvailable() const { return rewardedAd && rewardedAd->CanShowAd(); }

// ---- video ads SDK

void AdsControl::InitializeVideoAds() {
  videoGameId = androidVideoGameId;
  // Does nothing when the SDK is already initialized or unsupported. Passing this as listener
  // leads to OnInitializationComplete, which requests the first ads.
  if (videoAds && !videoAds->IsInitialized() && videoAds->IsSupported()) {
    videoAds->Initialize(videoGameId, testMode, this);
  }
}

void AdsControl::LoadVideoAd() {
  if (!videoAds) return;
  DebugLog::Log("Loading Ad: " + adVideoUnitId);
  videoAds->Load(adVideoUnitId, this);
}

void AdsControl::LoadVideoRWAd() {
  if (!videoAds) return;
  DebugLog::Log("Loading Ad: " + adVideoRWUnitId);
  videoAds->Load(adVideoRWUnitId, this);
}

void AdsControl::ShowVideoAd() {
  if (!videoAds) return;
  DebugLog::Log("Showing Ad: " + adVideoUnitId);
  videoAds->Show(adVideoUnitId, this);
}

void AdsControl::ShowVideoRWAd() {
  if (videoAds) videoAds->Show(adVideoRWUnitId, this);
}

// Keeps one callback at a time. It stays stored after it has run, so a later ShowVideoRWAd on its
// own notifies the same one.
void AdsControl::PlayVideoAd(RewardAdsComplete callback) {
  // The show is asked for first: a completion delivered during it reaches the previous callback.
  ShowVideoRWAd();
  OnRewardAdsComplete = std::move(callback);
}

void AdsControl::OnInitializationComplete() {
  DebugLog::Log("Video ads initialization complete.");
  LoadVideoAd();
  LoadVideoRWAd();
}

void AdsControl::OnInitializationFailed(const std::string& errorKind, const std::string& message) {
  DebugLog::Log("Video ads initialization failed: " + errorKind + " - " + message);
}

void AdsControl::OnVideoAdsAdLoaded(const std::string& placementId) { DebugLog::Log("Ad Loaded: " + placementId); }

void AdsControl::OnVideoAdsFailedToLoad(const std::string& placementId, const std::string& errorKind,
                                        const std::string& message) {
  DebugLog::Log("Error loading Ad Unit: " + placementId + " - " + errorKind + " - " + message);
}

// Only logs: a failed show does not call the reward callback.
void AdsControl::OnVideoAdsShowFailure(const std::string& placementId, const std::string& errorKind,
                                       const std::string& message) {
  DebugLog::Log("Error showing Ad Unit " + placementId + ": " + errorKind + " - " + message);
}

void AdsControl::OnVideoAdsShowStart(const std::string&) {}

void AdsControl::OnVideoAdsShowClick(const std::string&) {}

void AdsControl::OnVideoAdsShowComplete(const std::string& placementId, ShowCompletionState state) {
  // Only a rewarded show that ran to completion notifies the caller; another placement or state
  // leaves the callback uncalled.
  if (placementId == adVideoRWUnitId && state == ShowCompletionState::COMPLETED) {
    // Requested before the callback runs, so the next load is already under way when the caller
    // handles the reward.
    LoadVideoRWAd();
    RewardAdsComplete notify = OnRewardAdsComplete;  // the callback may replace itself
    notify(placementId, state);
  }
  if (placementId == adVideoUnitId && state == ShowCompletionState::COMPLETED) LoadVideoAd();
}
