/*
 * One set time feeds two readings: the engine's clock carries it forward for the game, while
 * signing adds a stored offset to the wall clock.
 */
#include "util/ServerTimeTool.h"

#include <chrono>
#include <cmath>

namespace {

double SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int RoundedSeconds(double seconds) {
  // nearbyint rounds in the current mode, which is to-nearest-even by default.
  return static_cast<int>(std::nearbyint(seconds));
}

}  // namespace

ServerTimeTool::ServerTimeTool(std::function<double()> realtime, std::function<double()> wallClock)
    : realtime_(std::move(realtime)), wallClock_(wallClock ? std::move(wallClock) : SystemSeconds) {}

void ServerTimeTool::Set(double seconds) {
  // Repeating the stored value keeps the old baselines, so the clock runs on.
  if (seconds <= 0 || seconds == serverTimeSpanSeconds) return;
  serverTimeSpanSeconds = seconds;
  realtimeSinceStartup = EngineRealtime();
  // Set to 1000 at wall time 990, the offset is 10; at wall time 995 a call is signed 1005.
  wallOffset_ = seconds - wallClock_();
}

void ServerTimeTool::SetLogin(double seconds) {
  serverLoginTimeSpanSeconds = seconds;
  realtimeLoginSinceStartup = EngineRealtime();
}

int ServerTimeTool::ServerTimeSpanSecondsInt32() const { return RoundedSeconds(ServerTimeSpanSeconds()); }

int ServerTimeTool::SignedSecondsInt32() const { return RoundedSeconds(wallClock_() + wallOffset_); }
