/*
 * Polling timers that compare the clock with a stored nextTime and move it when a due read
 * consumes the tick.
 */
#include "util/IntervalTime.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

IntervalTime::IntervalTime(const engine::Time& clock, float _interval) : IntervalTime(clock, _interval, _interval) {}

IntervalTime::IntervalTime(const engine::Time& clock, float start_interval, float _interval)
    : interval(_interval), nextTime(static_cast<float>(clock.time()) + start_interval), clock_(&clock) {}

float IntervalTime::Now() const { return static_cast<float>(clock_->time()); }

bool IntervalTime::IsNextTime() {
  float now = Now();
  if (now <= nextTime) return false;
  // Counts from the read, not the due time: due at 10 with interval 2 and read at 13, it is next
  // due after 15.
  nextTime = now + interval;
  return true;
}

bool HighIntervalTime::IsNextTime() {
  float now = static_cast<float>(clock_->time());
  float late = now - nextTime;
  if (late < 0) return false;
  // Equals the old nextTime plus interval: due at 10, interval 2, read at 13 gives 12, already due
  // again.
  nextTime = now + interval - late;
  return true;
}

float IntervalRandomTime::Now() const { return static_cast<float>(clock_->time()); }

void IntervalRandomTime::RandomNextTime() { nextTime = Now() + random_->Range(time.x, time.y); }

bool IntervalRandomTime::IsAutoNextTime() {
  // Strict comparison: a read exactly at nextTime is not due yet.
  if (!(nextTime < Now())) return false;
  RandomNextTime();
  return true;
}

bool IntervalRandomTime::IsNextTime() const { return nextTime < Now(); }
