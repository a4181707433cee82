#pragma once

#include <functional>
#include <utility>

// The game clock of the signed calls: Unix seconds as set once at start-up, carried
// forward by the engine's real-time clock. Each main scene owns one, so scenes that share a
// process keep clocks of their own.
class ServerTimeTool {
 public:
  // `realtime` is the engine's real time in seconds since start (the owning scene's clock);
  // without one the clock stands still.
  explicit ServerTimeTool(std::function<double()> realtime = nullptr) : realtime_(std::move(realtime)) {}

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
  double ServerLoginTimeSpanSeconds() const {
    return serverLoginTimeSpanSeconds + EngineRealtime() - realtimeLoginSinceStartup;
  }

 private:
  std::function<double()> realtime_;
};
