/*
 * Drives the ad controller through start-up, loading, showing and closing, over scripted SDKs that
 * record their calls as text and leave the callbacks for the test to fire. A test creates the
 * controller, lifts the removal flag if it needs interstitials, finishes the initialisation and
 * then answers the pending loads by hand. Results are read from three places: the recorded calls,
 * the preferences that hold the flag and the pacing count, and the captured log.
 */
#include <gtest/gtest.h>

#include "monetisation/AdsControl.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/ScriptedAds.h"
#include "support/TempDir.h"

namespace {

using engine::ads::ShowCompletionState;
using ADS_TYPE = AdsControl::ADS_TYPE;

// An ad controller on a scene of its own, over the scripted SDKs.
class Ads : public ::testing::Test {
 protected:
  // The order of these members matters: they are destroyed last to first, so the loop goes before
  // its scene, the scene before the SDK and the preferences it was given, and the folder with the
  // preferences file goes last.
  TempDir dir;
  std::unique_ptr<engine::PlayerPrefs> prefs = engine::PlayerPrefs::Open(dir / "prefs.db").prefs;
  ScriptedAds sdk;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  engine::HeadlessBackend backend;
  AdsControl* ads = nullptr;
  LogCapture log;

  // Creates the controller; its start-up runs with the first frame.
  void Create(ADS_TYPE type = ADS_TYPE::MOBILE) {
    // A second call in one test replaces the scene and the controller but keeps the preferences
    // and the SDK, with whatever they have recorded so far.
    scene = std::make_unique<engine::Scene>(1, prefs.get());
    loop = std::make_unique<engine::FrameLoop>(*scene);
    // The SDK pointers, ids and type have to be in place before the frame below, because the
    // start-up it runs already calls the mobile SDK and copies the video ids.
    scene->Build([&] {
      ads = &scene->CreateObject("AdsControl").AddComponent<AdsControl>();
      ads->mobileAds = &sdk;
      ads->videoAds = &sdk;
      ads->Android_Banner_Key = "banner-id";
      ads->Android_Interestital_Key = "interstitial-id";
      ads->Android_RW_Key = "rewarded-id";
      ads->androidVideoGameId = "game-id";
      ads->androidVideoAdUnitId = "video-interstitial";
      ads->iOSVideoAdUnitId = "video-interstitial-ios";
      ads->androidVideoRWAdUnitId = "video-rewarded";
      ads->testMode = true;
      ads->currentAdsType = type;
    });
    backend.RunFrames(*loop, 1);
  }
  // Lets ads be shown again, as a store without the flag does.
  void AllowAds() { prefs->DeleteKey(AdsControl::kRemoveAdsKey); }
  // Initialisation ends in two stages: the SDK's callback queues steps for the main thread, and
  // running those starts the loads. The queue is emptied afterwards so that a later call does not
  // run the same steps again.
  void FinishInitialization() {
    sdk.initialized();
    for (auto& step : sdk.mainThreadSteps) step();
    sdk.mainThreadSteps.clear();
  }
};

TEST_F(Ads, StartUpRemovesAdsLastSoTheInterstitialNeverCountsAndOnlyTheRewardedAdLoads) {
  Create();
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"pause on background", "initialize mobile"}));
  EXPECT_EQ(prefs->GetInt(AdsControl::kRemoveAdsKey), 1);
  EXPECT_TRUE(ads->IsRemoveAds());
  EXPECT_EQ(ads->adVideoUnitId, "video-interstitial");
  EXPECT_EQ(ads->adVideoRWUnitId, "video-rewarded");

  sdk.initialized();
  EXPECT_TRUE(log.Contains("Initialization complete."));
  EXPECT_FALSE(sdk.Called("load rewarded rewarded-id")) << "the loads wait for the main thread";
  FinishInitialization();
  EXPECT_FALSE(sdk.Called("load interstitial interstitial-id"));
  EXPECT_TRUE(sdk.Called("load rewarded rewarded-id"));

  // Five calls are more than a whole pacing cycle of four, yet with ads removed not even the count
  // is written.
  for (int i = 0; i < 5; ++i) ads->ShowInterstital();
  EXPECT_FALSE(prefs->HasKey(AdsControl::kShowAdsKey));
}

TEST_F(Ads, ThePacedInterstitialCountsThreeCallsShowsOnTheFourthAndCarriesOnAcrossRestarts) {
  Create();
  // This has to come before the initialisation finishes: while the removal flag is set no
  // interstitial load is requested, and there would be nothing to fill.
  AllowAds();
  FinishInitialization();
  auto interstitial = sdk.FillInterstitial();
  ASSERT_TRUE(interstitial);
  EXPECT_TRUE(log.Contains("Interstitial ad loaded with response : scripted response"));
  for (int expected : {1, 2, 3}) {
    ads->ShowInterstital();
    EXPECT_EQ(prefs->GetInt(AdsControl::kShowAdsKey), expected);
  }
  EXPECT_EQ(interstitial->shows, 0);
  ads->ShowInterstital();
  // The fourth call finds 3 stored, so it shows the ad and puts the count back to 0; the fifth
  // then starts the next cycle at 1.
  EXPECT_EQ(prefs->GetInt(AdsControl::kShowAdsKey), 0);
  EXPECT_EQ(interstitial->shows, 1);
  EXPECT_FALSE(log.Contains("Showing interstitial ad.")) << "the paced show writes no line";
  ads->ShowInterstital();
  EXPECT_EQ(prefs->GetInt(AdsControl::kShowAdsKey), 1);
}

TEST_F(Ads, WithNoInterstitialMediationFallsBackToTheVideoPlacementAndMobileShowsNothing) {
  struct Case {
    ADS_TYPE type;
    bool videoShown;
  };
  // Initialisation is never finished in these cases, so no interstitial is filled and only the
  // fallback can show something.
  for (Case c : {Case{ADS_TYPE::MEDIATION, true}, Case{ADS_TYPE::MOBILE, false}, Case{ADS_TYPE::VIDEO, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The SDK is shared by the cases, so a video shown for the first type would otherwise still be
    // on record when the mobile type is checked.
    sdk.calls.clear();
    Create(c.type);
    AllowAds();
    // Starting at 3 makes the single call below the one that is due to show. The count returns to
    // 0 even for the mobile type, where nothing appears.
    prefs->SetInt(AdsControl::kShowAdsKey, 3);
    ads->ShowInterstital();
    EXPECT_EQ(prefs->GetInt(AdsControl::kShowAdsKey), 0);
    EXPECT_EQ(sdk.Called("show video video-interstitial"), c.videoShown);
  }
}

TEST_F(Ads, AClosedInterstitialLoadsTheNextAndFailuresAreOnlyLogged) {
  Create();
  AllowAds();
  FinishInitialization();
  auto first = sdk.FillInterstitial();
  ads->ShowInterstitialAd();
  EXPECT_TRUE(log.Contains("Showing interstitial ad."));
  engine::ads::Raise(first->events.onPaid, engine::ads::AdValue{1200, "USD"});
  engine::ads::Raise(first->events.onFullScreenClosed);
  EXPECT_TRUE(log.Contains("Interstitial ad paid 1200 USD."));
  EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed."));
  EXPECT_TRUE(first->destroyed) << "the old ad is destroyed before the new load";
  // The fill used up the start-up load, so the one pending now is the reload that closing asked
  // for.
  ASSERT_EQ(sdk.interstitialLoads.size(), 1u);

  sdk.interstitialLoads.front()(nullptr, engine::ads::AdError{"no fill"});
  sdk.interstitialLoads.clear();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Interstitial ad failed to load an ad with error : no fill"), 1);
  // The closed ad is gone and its replacement failed, so this show has nothing to present and logs
  // an error instead.
  ads->ShowInterstitialAd();
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Interstitial ad is not ready yet."), 1);

  ads->LoadRewardAd();
  // Neither an ad nor an error is a case of its own, with its own message.
  sdk.rewardedLoads.back()(nullptr, std::nullopt);
  EXPECT_EQ(
      log.Count(engine::LogLevel::Error, "Unexpected error: Rewarded load event fired with null ad and null error."),
      1);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable());
}

TEST_F(Ads, ARewardedAdHandsTheCallersRewardOverAndReloadsWhenClosed) {
  Create();
  FinishInitialization();
  auto rewarded = sdk.FillRewarded();
  ASSERT_TRUE(ads->IsRewardedVideoAvailable());
  int rewards = 0;
  // The show comes before the reward is fired, since it is what passes the caller's callback on to
  // the ad.
  ads->ShowRewardAd([&](const engine::ads::Reward&) { ++rewards; });
  EXPECT_TRUE(log.Contains("Showing rewarded ad."));
  rewarded->onReward(engine::ads::Reward{"gems", 1});
  engine::ads::Raise(rewarded->events.onFullScreenClosed);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(sdk.rewardedLoads.size(), 1u) << "closing reloads";
}

TEST_F(Ads, ALoadedBannerHidesAtOnceAndRemovingAdsDestroysIt) {
  Create();
  ads->LoadBannerAd();
  ASSERT_TRUE(sdk.banner);
  EXPECT_TRUE(sdk.Called("create banner banner-id"));
  EXPECT_EQ(sdk.banner->loads, 1);
  engine::ads::Raise(sdk.banner->onLoaded, std::string("filled"));
  EXPECT_TRUE(log.Contains("Banner view loaded an ad with response : filled"));
  EXPECT_FALSE(sdk.banner->visible);
  ads->ShowBannerAd();
  EXPECT_TRUE(sdk.banner->visible);
  // A handle of the test's own, so the banner's last state can be read after the controller has
  // let go of it.
  auto banner = sdk.banner;
  ads->RemoveAds();
  EXPECT_FALSE(banner->visible);
  EXPECT_TRUE(banner->destroyed);
  EXPECT_EQ(ads->bannerView, nullptr);
  EXPECT_TRUE(log.Contains("Destroying banner view."));
}

TEST_F(Ads, OnlyACompletedVideoRewardReloadsAndNotifies) {
  Create();
  // Called by hand, because start-up with the mobile type initialises the mobile SDK alone. The
  // completion that follows is likewise raised by the test in the SDK's place.
  ads->InitializeVideoAds();
  EXPECT_TRUE(sdk.Called("initialize video game-id test"));
  ads->OnInitializationComplete();
  EXPECT_TRUE(sdk.Called("load video video-interstitial"));
  EXPECT_TRUE(sdk.Called("load video video-rewarded"));

  int notified = 0;
  ads->PlayVideoAd([&](const std::string&, ShowCompletionState) { ++notified; });
  // Drops the loads and the show recorded so far, so that an empty list after the loop proves
  // neither state caused a reload.
  sdk.calls.clear();
  for (ShowCompletionState state : {ShowCompletionState::SKIPPED, ShowCompletionState::UNKNOWN}) {
    ads->OnVideoAdsShowComplete("video-rewarded", state);
  }
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(sdk.calls.empty());
  ads->OnVideoAdsShowComplete("video-rewarded", ShowCompletionState::COMPLETED);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"load video video-rewarded"});
  // The unit id passed in decides which placement is loaded again.
  ads->OnVideoAdsShowComplete("video-interstitial", ShowCompletionState::COMPLETED);
  EXPECT_TRUE(sdk.Called("load video video-interstitial"));
}

TEST_F(Ads, PlayVideoAdStoresItsCallbackAfterAskingForTheShow) {
  Create();
  std::vector<std::string> heard;
  ads->PlayVideoAd([&](const std::string&, ShowCompletionState) { heard.push_back("first"); });
  // A completion that arrives during the next show reaches the callback before it.
  sdk.duringShow = [&] { ads->OnVideoAdsShowComplete("video-rewarded", ShowCompletionState::COMPLETED); };
  ads->PlayVideoAd([&](const std::string&, ShowCompletionState) { heard.push_back("second"); });
  sdk.duringShow = nullptr;
  ads->OnVideoAdsShowComplete("video-rewarded", ShowCompletionState::COMPLETED);
  ads->OnVideoAdsShowComplete("video-rewarded", ShowCompletionState::COMPLETED);
  // The completion raised inside the second show still finds the first callback. The two sent
  // afterwards both find the second, because using a callback does not remove it.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "second"})) << "kept after use";
}

}  // namespace
