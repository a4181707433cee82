#pragma once

#include <functional>
#include <utility>

// The game clock: Unix seconds as set once at start-up, carried forward by the engine's
// real-time clock. Each main scene owns one, so scenes that share a process keep clocks of
// their own. The time a call is signed with is the wall clock's instead (plus the offset the
// set time has from it): a headless run simulates its frames far faster than real time, and a
// server refuses a call stamped from its future.
class ServerTimeTool {
 public:
  // `realtime` is the engine's real time in seconds since start (the owning scene's clock);
  // without one the clock stands still. `wallClock` gives Unix seconds (the system clock when
  // none is given).
  explicit ServerTimeTool(std::function<double()> realtime = nullptr, std::function<double()> wallClock = nullptr);

  double serverTimeSpanSeconds = 0;
  double realtimeSinceStartup = 0;
  double serverLoginTimeSpanSeconds = 0;
  double realtimeLoginSinceStartup = 0;

  double EngineRealtime() const { return realtime_ ? realtime_() : 0.0; }

  // Stores `seconds` when it is positive and new, together with the engine's real time now.
  void Set(double seconds);
  void SetLogin(double seconds);
  double realDeltaTimeSinceStartup() const { return EngineRealtime() - realtimeSinceStartup; }
  double ServerTimeSpanSeconds() const { return serverTimeSpanSeconds + realDeltaTimeSinceStartup(); }
  // Rounded to the nearest whole second, halves to the even neighbour.
  int ServerTimeSpanSecondsInt32() const;
  // The Unix second a call is signed with: the wall clock now, moved by the offset the last
  // set time had from it; rounded as above.
  int SignedSecondsInt32() const;
  double ServerLoginTimeSpanSeconds() const {
    return serverLoginTimeSpanSeconds + EngineRealtime() - realtimeLoginSinceStartup;
  }

 private:
  std::function<double()> realtime_;
  std::function<double()> wallClock_;
  // The set time less the wall clock when it was set.
  double wallOffset_ = 0;
};
