/*
 * Stands in for both ad SDKs so that a test decides when anything happens. Requests from the game
 * are logged as text in calls, and the callbacks that come with them are stored instead of run:
 * the test later invokes initialized, runs the queued main-thread steps, or fills a load from the
 * front of its queue. Video ads work through one stored listener, the last one passed in, on which
 * the test raises events. The state has no lock, so it belongs on one thread.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

// Both ad SDKs under a test's control: every call is written down, loads wait until the test
// answers them, and the test raises each ad's events itself.
class ScriptedAds final : public engine::ads::MobileAds, public engine::ads::VideoAds {
 public:
  // A full-screen ad whose showability and shows the test controls.
  template <class Base>
  struct Ad : Base {
    bool canShow = true;
    bool destroyed = false;
    int shows = 0;
    std::function<void(const engine::ads::Reward&)> onReward;
    // A destroyed ad stays unshowable even if the test sets canShow back to true.
    bool CanShowAd() const override { return canShow && !destroyed; }
    std::string ResponseInfo() const override { return "scripted response"; }
    void Destroy() override { destroyed = true; }
  };
  struct Interstitial final : Ad<engine::ads::InterstitialAd> {
    // Counts the call without asking CanShowAd, so the test also sees a show of an ad that was not
    // ready.
    void Show() override { ++shows; }
  };
  struct Rewarded final : Ad<engine::ads::RewardedAd> {
    void Show(std::function<void(const engine::ads::Reward&)> reward) override {
      ++shows;
      // The reward is paid only when the test calls onReward; a second show replaces the first
      // one's callback.
      onReward = std::move(reward);
    }
  };
  struct Banner final : engine::ads::BannerView {
    bool visible = true, destroyed = false;
    int loads = 0;
    void LoadAd(const engine::ads::AdRequest&) override { ++loads; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
  };

  std::vector<std::string> calls;
  std::function<void()> initialized;
  std::vector<std::function<void()>> mainThreadSteps;
  std::vector<engine::ads::LoadCallback<engine::ads::InterstitialAd>> interstitialLoads;
  std::vector<engine::ads::LoadCallback<engine::ads::RewardedAd>> rewardedLoads;
  std::shared_ptr<Banner> banner;
  bool videoInitialized = false;
  engine::ads::VideoAdsListener* listener = nullptr;

  void SetiOSAppPauseOnBackground(bool pause) override { calls.push_back(pause ? "pause on background" : "no pause"); }
  void Initialize(std::function<void()> onComplete) override {
    calls.push_back("initialize mobile");
    initialized = std::move(onComplete);
  }
  void RunOnMainThread(std::function<void()> step) override { mainThreadSteps.push_back(std::move(step)); }
  std::shared_ptr<engine::ads::BannerView> CreateBanner(const std::string& id, engine::ads::BannerSize,
                                                        engine::ads::BannerPosition) override {
    calls.push_back("create banner " + id);
    // Only the newest banner is kept here; an earlier one lives on only while its receiver holds
    // it.
    banner = std::make_shared<Banner>();
    return banner;
  }
  void LoadInterstitial(const std::string& id, const engine::ads::AdRequest&,
                        engine::ads::LoadCallback<engine::ads::InterstitialAd> done) override {
    calls.push_back("load interstitial " + id);
    interstitialLoads.push_back(std::move(done));
  }
  void LoadRewarded(const std::string& id, const engine::ads::AdRequest&,
                    engine::ads::LoadCallback<engine::ads::RewardedAd> done) override {
    calls.push_back("load rewarded " + id);
    rewardedLoads.push_back(std::move(done));
  }

  bool IsInitialized() const override { return videoInitialized; }
  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode, engine::ads::VideoAdsListener* l) override {
    calls.push_back("initialize video " + gameId + (testMode ? " test" : ""));
    // Counts as initialised at once, without a word to the listener; a test that needs the event
    // raises it.
    videoInitialized = true;
    listener = l;
  }
  void Load(const std::string& placement, engine::ads::VideoAdsListener* l) override {
    calls.push_back("load video " + placement);
    listener = l;
  }
  void Show(const std::string& placement, engine::ads::VideoAdsListener* l) override {
    calls.push_back("show video " + placement);
    listener = l;
    // Runs after the listener is stored, so the hook can already raise events on it.
    if (duringShow) duringShow();
  }
  // Runs inside the next video show, as an SDK that answers at once would.
  std::function<void()> duringShow;

  // Answers the oldest interstitial load with a fresh ad (returned) or an error.
  std::shared_ptr<Interstitial> FillInterstitial() { return Fill<Interstitial>(interstitialLoads); }
  std::shared_ptr<Rewarded> FillRewarded() { return Fill<Rewarded>(rewardedLoads); }
  // Compares the whole logged text: "load video" does not find "load video main".
  bool Called(const std::string& call) const {
    for (const auto& c : calls) {
      if (c == call) return true;
    }
    return false;
  }

 private:
  // Answers loads in request order; null when none waits. The callback leaves the queue before it
  // runs, because it may ask for another load: with A and B waiting, A's callback finds only B
  // queued, and a new C lands behind it.
  template <class T, class Loads>
  std::shared_ptr<T> Fill(Loads& loads) {
    if (loads.empty()) return nullptr;
    auto done = std::move(loads.front());
    loads.erase(loads.begin());
    auto ad = std::make_shared<T>();
    done(ad, std::nullopt);
    return ad;
  }
};
