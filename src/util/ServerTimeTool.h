#pragma once

#include <functional>

// The game clock of the signed calls: Unix seconds as set once at start-up, carried
// forward by the engine's real-time clock. Process-wide.
class ServerTimeTool {
 public:
  static inline double serverTimeSpanSeconds = 0;
  static inline double realtimeSinceStartup = 0;
  static inline double serverLoginTimeSpanSeconds = 0;
  static inline double realtimeLoginSinceStartup = 0;

  // Where the engine's real time comes from (the running scene's clock).
  static void SetRealtimeSource(std::function<double()> source);
  static double EngineRealtime();

  // Stores `seconds` when it is positive and new, together with the engine's real time now.
  static void Set(double seconds);
  static void SetLogin(double seconds);
  static double realDeltaTimeSinceStartup() { return EngineRealtime() - realtimeSinceStartup; }
  static double ServerTimeSpanSeconds() { return serverTimeSpanSeconds + realDeltaTimeSinceStartup(); }
  // Rounded to the nearest whole second, halves to the even neighbour.
  static int ServerTimeSpanSecondsInt32();
  static double ServerLoginTimeSpanSeconds() {
    return serverLoginTimeSpanSeconds + EngineRealtime() - realtimeLoginSinceStartup;
  }
};
