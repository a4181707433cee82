#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/StoreKeys.h"
#include "platform/device/WallClock.h"
#include "platform/engine/Component.h"
#include "util/Event.h"

// A recovering counter of free rewards, in the manner of a lives system: up to MaxFreeAds are
// available, a claim takes one, and a spent one comes back every MinutesToRecover minutes of
// wall-clock time, also while the game is in the background or not running. It stores itself
// on every change, when the game resumes and when it is destroyed.
class FreeAdsTimer final : public engine::Component {
 public:
  static constexpr const char* MAX_FREE_ADS_SAVEKEY = store_keys::kMaxFreeAds;
  static constexpr const char* FREE_ADS_SAVEKEY = store_keys::kFreeAdsNumber;
  static constexpr const char* RECOVERY_TIME_SAVEKEY = store_keys::kFreeAdsRecoveryTime;

  // Configured on the scene object.
  int DefaultFreeAds = 0;
  bool SimpleHourFormat = false;
  double MinutesToRecover = 30;
  std::string CustomFullLivesText = "FREE";
  // The wall clock, in local ticks; tests replace it.
  std::function<int64_t()> clock = engine::LocalNowTicks;

  int MaxFreeAds = 0;
  int freeAdsNumber = 0;
  int64_t recoveryStartTime = 0;  // local ticks
  double secondsToNextLife = 0;
  bool calculateSteps = false;
  bool applicationWasPaused = false;

  Event<> OnLivesChanged;
  Event<> OnRecoveryTimeChanged;

  void Awake() override { LoadFromStore(); }
  void Start() override { StartCounting(); }
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override { SaveToStore(); }

  bool HasMaxLives() const { return freeAdsNumber >= MaxFreeAds; }
  std::string LivesText() const { return std::to_string(freeAdsNumber); }
  std::string RemainingTimeString() const;

  bool ConsumeLife();
  void GiveOneLife();
  void FillLives();

  void NotifyAll();
  void NotifyLivesChanged() { OnLivesChanged.Invoke(); }
  void NotifyRecoveryTimeChanged() { OnRecoveryTimeChanged.Invoke(); }

  void LoadFromStore();
  void SaveToStore();

 private:
  // Catch-up with the clock, then count down each frame.
  void StartCounting();
  // Recovers what the time since the period began has earned; the countdown to the next one.
  double CatchUp();
  double PeriodSeconds() const { return MinutesToRecover * 60; }
};

// The standard text of a time span of `seconds`: [-][d.]hh:mm:ss[.fffffff].
std::string TimeSpanText(double seconds);
