#include "util/ServerTimeTool.h"

#include <cmath>

void ServerTimeTool::Set(double seconds) {
  if (seconds <= 0 || seconds == serverTimeSpanSeconds) return;
  serverTimeSpanSeconds = seconds;
  realtimeSinceStartup = EngineRealtime();
}

void ServerTimeTool::SetLogin(double seconds) {
  serverLoginTimeSpanSeconds = seconds;
  realtimeLoginSinceStartup = EngineRealtime();
}

int ServerTimeTool::ServerTimeSpanSecondsInt32() const {
  // nearbyint rounds in the current mode, which is to-nearest-even by default.
  return static_cast<int>(std::nearbyint(ServerTimeSpanSeconds()));
}
