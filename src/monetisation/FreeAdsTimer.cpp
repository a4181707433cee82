/*
 * Regains free ads over time, up to a capacity, and keeps the count, the capacity and the start of
 * the current period in the preferences store. LoadFromStore must come first, then StartCounting,
 * which credits the time spent away and starts the countdown that Update runs down. A pause stops
 * the countdown, and the return measures the gap by the clock instead. Listeners hear of the count
 * and the remaining time separately.
 */
#include "monetisation/FreeAdsTimer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"
#include "util/DebugLog.h"

namespace {

// A stored tick count: decimal digits only, not negative and not later than `now`.
std::optional<int64_t> ParsePastTicks(const std::string& text, int64_t now) {
  int64_t ticks = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, ticks);
  // from_chars accepts a minus sign and stops at the first character that is not a digit, so "12a"
  // is caught by the end check and "-5" by the sign check; a number too large for 64 bits sets the
  // error. A time later than now would make the elapsed time negative and stretch the countdown.
  if (text.empty() || error != std::errc() || stop != end || ticks < 0 || ticks > now) return std::nullopt;
  return ticks;
}

}  // namespace

// Writes days only when there are some and the fraction only when it is not zero: 93784 seconds
// gives "1.02:03:04", 59 seconds "00:00:59".
std::string TimeSpanText(double seconds) {
  int64_t ticks = static_cast<int64_t>(seconds * static_cast<double>(engine::kTicksPerSecond));
  std::string text = ticks < 0 ? "-" : "";
  // Negated as unsigned, because the lowest int64_t has no positive counterpart.
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t perSecond = engine::kTicksPerSecond;
  const uint64_t totalSeconds = magnitude / perSecond, fraction = magnitude % perSecond;
  const uint64_t days = totalSeconds / 86400;
  char buffer[64];
  if (days > 0) text += std::to_string(days) + ".";
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u", static_cast<unsigned>(totalSeconds / 3600 % 24),
                static_cast<unsigned>(totalSeconds / 60 % 60), static_cast<unsigned>(totalSeconds % 60));
  text += buffer;
  if (fraction > 0) {
    std::snprintf(buffer, sizeof buffer, ".%07u", static_cast<unsigned>(fraction));
    text += buffer;
  }
  return text;
}

void FreeAdsTimer::LoadFromStore() {
  engine::PlayerPrefs& store = prefs();
  MaxFreeAds = store.HasKey(MAX_FREE_ADS_SAVEKEY) ? store.GetInt(MAX_FREE_ADS_SAVEKEY) : DefaultFreeAds;
  if (MaxFreeAds < 0) {
    DebugLog::LogWarning("free rewards: the stored capacity " + std::to_string(MaxFreeAds) +
                         " is negative; the default capacity holds");
    MaxFreeAds = DefaultFreeAds;
  }
  const int64_t now = clock();
  // Both keys are needed, since a count without its period start cannot be caught up. If either is
  // missing, the player starts full.
  if (store.HasKey(FREE_ADS_SAVEKEY) && store.HasKey(RECOVERY_TIME_SAVEKEY)) {
    freeAdsNumber = store.GetInt(FREE_ADS_SAVEKEY);
    const std::string stored = store.GetString(RECOVERY_TIME_SAVEKEY);
    if (std::optional<int64_t> ticks = ParsePastTicks(stored, now)) {
      recoveryStartTime = *ticks;
    } else {
      DebugLog::LogWarning("free rewards: the stored recovery time \"" + stored.substr(0, 40) +
                           "\" is not a past tick count; a fresh period starts now");
      recoveryStartTime = now;
    }
    if (freeAdsNumber < 0) {
      DebugLog::LogWarning("free rewards: the stored count " + std::to_string(freeAdsNumber) +
                           " is negative; it counts as 0");
      freeAdsNumber = 0;
    }
  } else {
    freeAdsNumber = MaxFreeAds;
    recoveryStartTime = now;
  }
  // Happens when the stored capacity is below the stored count: 7 with a capacity of 5 becomes 5.
  // Only this case notifies here; otherwise listeners hear once StartCounting runs.
  if (freeAdsNumber > MaxFreeAds) {
    freeAdsNumber = MaxFreeAds;
    secondsToNextLife = 0;
    NotifyAll();
  }
}

void FreeAdsTimer::SaveToStore() {
  engine::PlayerPrefs& store = prefs();
  store.SetInt(MAX_FREE_ADS_SAVEKEY, MaxFreeAds);
  store.SetInt(FREE_ADS_SAVEKEY, freeAdsNumber);
  store.SetString(RECOVERY_TIME_SAVEKEY, std::to_string(recoveryStartTime));
  // A failed save is only logged; the values in memory stay in use.
  if (std::string error = store.Save(); !error.empty()) {
    DebugLog::LogError("Could not save LivesManager preferences: " + error);
  }
}

void FreeAdsTimer::StartCounting() {
  secondsToNextLife = CatchUp();
  calculateSteps = true;
  NotifyAll();
}

// Grants one free ad for each whole period passed and returns the seconds left to the next, or 0
// when full. With a 10-minute period, 2 of 5 ads and 25 minutes gone, the count becomes 4 and 5
// minutes remain, so it returns 300.
double FreeAdsTimer::CatchUp() {
  const int64_t now = clock();
  double elapsedMinutes = static_cast<double>(now - recoveryStartTime) / static_cast<double>(engine::kTicksPerMinute);
  while (freeAdsNumber < MaxFreeAds && MinutesToRecover <= elapsedMinutes) {
    ++freeAdsNumber;
    recoveryStartTime = now;
    elapsedMinutes -= MinutesToRecover;
  }
  SaveToStore();
  return freeAdsNumber < MaxFreeAds ? (MinutesToRecover - elapsedMinutes) * 60 : 0;
}

void FreeAdsTimer::Update() {
  if (!calculateSteps || HasMaxLives()) return;
  if (secondsToNextLife > 0) {
    // Wall-clock time: the countdown runs on while a battle is paused.
    secondsToNextLife -= time().unscaledDeltaTime();
    NotifyRecoveryTimeChanged();
  }
  if (secondsToNextLife <= 0) {
    GiveOneLife();
    NotifyLivesChanged();
    // GiveOneLife has already notified, but with the expired countdown still in place, so the new
    // value is set here and sent again.
    secondsToNextLife = HasMaxLives() ? 0 : PeriodSeconds();
    NotifyRecoveryTimeChanged();
  }
}

void FreeAdsTimer::OnApplicationPause(bool paused) {
  if (paused) {
    applicationWasPaused = true;
    calculateSteps = false;
  } else if (applicationWasPaused) {
    applicationWasPaused = false;
    StartCounting();
  }
}

std::string FreeAdsTimer::RemainingTimeString() const {
  if (HasMaxLives() && !CustomFullLivesText.empty()) return CustomFullLivesText;
  const std::string standard = TimeSpanText(secondsToNextLife);
  if (secondsToNextLife > 3600) {
    if (!SimpleHourFormat) return standard.substr(0, 8);
    // Halves go to the even neighbour, in single precision: two and a half hours show as 2.
    const float hours = std::nearbyint(static_cast<float>(secondsToNextLife / 3600));
    return ">" + std::to_string(static_cast<long long>(hours)) + " hr";
  }
  // Cuts minutes and seconds out of "hh:mm:ss" and drops any fraction: 299.5 seconds shows as
  // "04:59".
  return standard.size() > 3 ? standard.substr(3, 5) : standard;
}

bool FreeAdsTimer::ConsumeLife() {
  if (freeAdsNumber <= 0) return false;
  // Checked before the count drops, because only leaving the full state starts a period. Going
  // from 5 of 5 to 4 starts the countdown; going from 4 to 3 leaves the running one alone.
  if (HasMaxLives()) {
    recoveryStartTime = clock();
    secondsToNextLife = PeriodSeconds();
    NotifyRecoveryTimeChanged();
  }
  --freeAdsNumber;
  NotifyLivesChanged();
  SaveToStore();
  return true;
}

void FreeAdsTimer::GiveOneLife() {
  // At capacity nothing is added and the period start is not moved.
  if (freeAdsNumber >= MaxFreeAds) return;
  ++freeAdsNumber;
  recoveryStartTime = clock();
  SaveToStore();
  NotifyAll();
}

void FreeAdsTimer::FillLives() {
  freeAdsNumber = MaxFreeAds;
  // No countdown runs at capacity, so the remaining time is zero before listeners are told.
  secondsToNextLife = 0;
  NotifyAll();
}

void FreeAdsTimer::NotifyAll() {
  NotifyLivesChanged();
  NotifyRecoveryTimeChanged();
}
