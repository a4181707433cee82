/*
 * Tests a counter that hands back one free ad per recovery period. Two kinds of time are at work:
 * `now` moves only when a test changes it and decides what time away is worth, while the countdown
 * runs down with the frames of the headless backend. Launch builds a new scene over the same
 * preference store, so what one counter stored is what the next one reads. Store plants a state of
 * the test's choosing and must come before the Launch that is to read it.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "monetisation/FreeAdsTimer.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

constexpr int64_t kMinute = engine::kTicksPerMinute;
// A local time well after the start of year 1.
constexpr int64_t kNoon = 639'000'000'000'000'000;

// A counter on a scene of its own, over a clock the test moves.
class FreeAds : public ::testing::Test {
 protected:
  TempDir dir;
  // Declared after `dir` and before `scene`, so the store outlives the scene that points at it and
  // is gone before its directory is.
  std::unique_ptr<engine::PlayerPrefs> prefs = engine::PlayerPrefs::Open(dir / "prefs.db").prefs;
  // In ticks, like kMinute; the counter reads it through the lambda set in Launch.
  int64_t now = kNoon;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  engine::HeadlessBackend backend;
  FreeAdsTimer* timer = nullptr;
  // Launch does not reset these, so they add up over a whole test.
  int livesNotes = 0, timeNotes = 0;

  struct Listener {
    FreeAds* test;
    void Lives() { ++test->livesNotes; }
    void Time() { ++test->timeNotes; }
  } listener{this};

  // Creates the counter and runs its start-up (the first frame).
  void Launch(double minutesToRecover = 30) {
    Close();
    scene = std::make_unique<engine::Scene>(1, prefs.get());
    loop = std::make_unique<engine::FrameLoop>(*scene);
    // The settings, the clock and both subscriptions are in place before the first frame runs the
    // start-up, so start-up works with them and its own notifications are counted.
    scene->Build([&] {
      timer = &scene->CreateObject("FreeAdsTimer").AddComponent<FreeAdsTimer>();
      timer->DefaultFreeAds = 3;
      timer->MinutesToRecover = minutesToRecover;
      timer->clock = [this] { return now; };
      timer->OnLivesChanged.Subscribe(&listener, &Listener::Lives);
      timer->OnRecoveryTimeChanged.Subscribe(&listener, &Listener::Time);
    });
    backend.RunFrames(*loop, 1);
  }
  // Ends the scene; its counter stores itself as it goes.
  void Close() {
    timer = nullptr;
    // The loop was built on the scene, so it goes first.
    loop.reset();
    scene.reset();
  }
  // Writes a stored state for the next launch.
  void Store(int number, const std::string& start) {
    // Closing comes first because the counter stores itself when its scene ends; done later, that
    // would overwrite the values written here.
    Close();
    prefs->SetInt(FreeAdsTimer::MAX_FREE_ADS_SAVEKEY, 3);
    prefs->SetInt(FreeAdsTimer::FREE_ADS_SAVEKEY, number);
    prefs->SetString(FreeAdsTimer::RECOVERY_TIME_SAVEKEY, start);
  }
  // Ends the scene while the whole fixture still stands. Left to the destructors, the listener
  // would go before the scene, as it is declared after it.
  void TearDown() override { Close(); }
};

TEST_F(FreeAds, AFirstRunIsFullAndAClaimStartsAThirtyMinuteCountdown) {
  Launch();
  EXPECT_EQ(timer->freeAdsNumber, 3);
  EXPECT_EQ(timer->RemainingTimeString(), "FREE");
  EXPECT_GT(livesNotes, 0);
  ASSERT_TRUE(timer->ConsumeLife());
  EXPECT_EQ(timer->LivesText(), "2");
  EXPECT_EQ(timer->recoveryStartTime, now);
  EXPECT_EQ(timer->RemainingTimeString(), "30:00");
  // One frame takes 1/60 s off 1800 s, and the text drops the fraction: 1799.98 s reads 29:59, not
  // 30:00.
  backend.RunFrames(*loop, 1);
  EXPECT_EQ(timer->RemainingTimeString(), "29:59");
  EXPECT_EQ(prefs->GetInt(FreeAdsTimer::FREE_ADS_SAVEKEY), 2);
  EXPECT_EQ(prefs->GetString(FreeAdsTimer::RECOVERY_TIME_SAVEKEY), std::to_string(now));
}

TEST_F(FreeAds, TimeAwayIsRecoveredFromTheClockAndTheLeftoverLivesOnlyInTheCountdown) {
  // 65 minutes hold two whole periods of 30, so 1 + 2 = 3: full, and nothing is left to count
  // down.
  Store(1, std::to_string(kNoon - 65 * kMinute));
  Launch();
  EXPECT_EQ(timer->freeAdsNumber, 3);
  EXPECT_EQ(timer->secondsToNextLife, 0);

  // 40 minutes hold one whole period and 10 minutes over: the count goes from 1 to 2 and the
  // countdown opens at 30 - 10 = 20 minutes. The start time moves to now, not to ten minutes ago.
  Store(1, std::to_string(kNoon - 40 * kMinute));
  Launch();
  EXPECT_EQ(timer->freeAdsNumber, 2);
  EXPECT_EQ(timer->recoveryStartTime, kNoon);
  EXPECT_NEAR(timer->secondsToNextLife, 20 * 60, 0.02);  // less the first frame
  EXPECT_EQ(timer->RemainingTimeString(), "19:59");
  // The clock has not moved and the stored start is now, so no time has passed by the store's
  // reckoning and the 10 minutes over are gone.
  Launch();  // a restart right after begins a full period again
  EXPECT_NEAR(timer->secondsToNextLife, 30 * 60, 0.02);
}

TEST_F(FreeAds, PauseStopsTheCountdownAndResumeSettlesTheTimeAway) {
  Launch();
  timer->ConsumeLife();
  timer->OnApplicationPause(true);
  const double left = timer->secondsToNextLife;
  // Half a second of frames, which would show in the countdown if it still ran.
  backend.RunFrames(*loop, 30);
  EXPECT_EQ(timer->secondsToNextLife, left);
  // One minute more than a period, so resuming gives back the one ad claimed. The frames run while
  // paused do not move this clock.
  now += 31 * kMinute;
  timer->OnApplicationPause(false);
  EXPECT_EQ(timer->freeAdsNumber, 3);
  EXPECT_TRUE(timer->calculateSteps);
}

TEST_F(FreeAds, TheCountdownGivesOneBackWhenItRunsOut) {
  Launch(1.0 / 60);  // one second
  timer->ConsumeLife();
  timer->ConsumeLife();
  // A period is 60 frames here; the extra one covers rounding in the summed frame times. Two
  // claims left 1, so the count is 2, still below 3, and a new one-second countdown has begun.
  backend.RunFrames(*loop, 61);
  EXPECT_EQ(timer->freeAdsNumber, 2);
  EXPECT_NEAR(timer->secondsToNextLife, 1.0, 0.05);
  EXPECT_EQ(prefs->GetInt(FreeAdsTimer::FREE_ADS_SAVEKEY), 2);
}

TEST_F(FreeAds, ACountAboveCapacityIsCutAndAClaimAtZeroChangesNothing) {
  Store(7, std::to_string(kNoon));
  Launch();
  EXPECT_EQ(timer->freeAdsNumber, 3);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(timer->ConsumeLife());
  // With the key gone, a write by the refused claim would bring it back and be seen.
  prefs->DeleteKey(FreeAdsTimer::FREE_ADS_SAVEKEY);
  EXPECT_FALSE(timer->ConsumeLife());
  EXPECT_FALSE(prefs->HasKey(FreeAdsTimer::FREE_ADS_SAVEKEY)) << "nothing stored";
  EXPECT_EQ(timer->freeAdsNumber, 0);
}

TEST_F(FreeAds, AStoredStartThatIsNoPastTickCountStartsAFreshPeriod) {
  // None of these can be a start: they are not plain whole numbers, are negative, lie a minute
  // ahead of the clock, or have more digits than 64 bits hold. The stored count of 1 is kept and
  // only the start is replaced.
  for (const std::string& bad : std::vector<std::string>{"soon", "-5", "12abc", "", std::to_string(kNoon + kMinute),
                                                         "99999999999999999999999"}) {
    SCOPED_TRACE(bad);
    LogCapture log;
    Store(1, bad);
    Launch();
    EXPECT_EQ(timer->freeAdsNumber, 1);
    EXPECT_EQ(timer->recoveryStartTime, kNoon);
    EXPECT_NEAR(timer->secondsToNextLife, 30 * 60, 0.02);
    EXPECT_TRUE(log.Contains("a fresh period starts now"));
  }
  // A count below zero is raised to 0. The start equals the clock, so no recovered ad hides the
  // result.
  Store(-4, std::to_string(kNoon));
  Launch();
  EXPECT_EQ(timer->freeAdsNumber, 0);
}

TEST_F(FreeAds, TheCountdownTexts) {
  Launch(300);
  // A claim takes the counter off full, where it would show its full text instead of a countdown.
  timer->ConsumeLife();
  struct Case {
    double seconds;
    bool simpleHours;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {3600, false, "00:00"},     // exactly one hour is not more than one: minutes and seconds
      {3599.5, false, "59:59"},   {59, false, "00:59"},
      {3661, false, "01:01:01"},  {9000, true, ">2 hr"},  // 2.5 hours round to the even 2
      {12600, true, ">4 hr"},     // 3.5 to 4
      {5400, true, ">2 hr"},      {4000, true, ">1 hr"},
  };
  // clang-format on
  for (const Case& c : cases) {
    timer->SimpleHourFormat = c.simpleHours;
    timer->secondsToNextLife = c.seconds;
    EXPECT_EQ(timer->RemainingTimeString(), c.text) << c.seconds;
  }
  timer->CustomFullLivesText = "";
  timer->FillLives();
  EXPECT_EQ(timer->RemainingTimeString(), "00:00");
}

TEST_F(FreeAds, AStoreThatCannotBeWrittenIsLoggedAndTheCounterCarriesOn) {
  Launch();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &other), SQLITE_OK);
  // The second connection takes the database's write lock, so the counter's own write fails while
  // the claim still counts in memory.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  EXPECT_TRUE(timer->ConsumeLife());
  EXPECT_EQ(timer->freeAdsNumber, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Could not save LivesManager preferences: "), 1);
  // Frees the lock before the relaunch, in which the old counter stores its 2 while closing and
  // the new one reads it.
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Launch();
  EXPECT_EQ(timer->freeAdsNumber, 2) << "written once the store could take it";
}

}  // namespace
