#include "platform/device/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// Ticks from the start of year 1 to the Unix epoch.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

int64_t LocalNowTicks() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int64_t unixTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  return kUnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
