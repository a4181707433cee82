#include "util/ServerTimeTool.h"

#include <cmath>
#include <utility>

namespace {

std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}

}  // namespace

void ServerTimeTool::SetRealtimeSource(std::function<double()> source) { Source() = std::move(source); }

double ServerTimeTool::EngineRealtime() { return Source() ? Source()() : 0.0; }

void ServerTimeTool::Set(double seconds) {
  if (seconds <= 0 || seconds == serverTimeSpanSeconds) return;
  serverTimeSpanSeconds = seconds;
  realtimeSinceStartup = EngineRealtime();
}

void ServerTimeTool::SetLogin(double seconds) {
  serverLoginTimeSpanSeconds = seconds;
  realtimeLoginSinceStartup = EngineRealtime();
}

int ServerTimeTool::ServerTimeSpanSecondsInt32() {
  // nearbyint rounds in the current mode, which is to-nearest-even by default.
  return static_cast<int>(std::nearbyint(ServerTimeSpanSeconds()));
}
