#pragma once

#include <cstdint>

namespace engine {

// Tick counts of the wall clock: 100-nanosecond units since the start of year 1, in local time.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

// Now, in local time, as a tick count.
int64_t LocalNowTicks();

}  // namespace engine
