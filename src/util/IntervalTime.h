#pragma once

#include "platform/engine/Math.h"

namespace engine {
class Random;
class Time;
}  // namespace engine

// Polling timers on the game clock (scaled time, standing still while the game is paused).
// Each is read on a clock of the running scene, given when it is made.

// Due once `interval` has passed since it was last due; a late read shifts the cadence.
class IntervalTime {
 public:
  IntervalTime(const engine::Time& clock, float _interval);
  // With a different first delay.
  IntervalTime(const engine::Time& clock, float start_interval, float _interval);

  // True when due; the read consumes the tick.
  bool IsNextTime();
  void ForceNextTime() { nextTime = 0; }

  float interval;
  float nextTime;

 private:
  float Now() const;
  const engine::Time* clock_;
};

// Keeps its cadence whatever the reads: after a long gap it is due on consecutive reads
// until it has caught up. Due at once when new.
class HighIntervalTime {
 public:
  HighIntervalTime(const engine::Time& clock, float interval_) : interval(interval_), clock_(&clock) {}

  bool IsNextTime();

  float interval;
  float nextTime = 0;

 private:
  const engine::Time* clock_;
};

// Due after a random delay between time.x and time.y.
class IntervalRandomTime {
 public:
  IntervalRandomTime(const engine::Time& clock, engine::Random& random, float x, float y)
      : time(x, y), clock_(&clock), random_(&random) {}

  float x() const { return time.x; }
  float y() const { return time.y; }
  void RandomNextTime();
  // Due, and then scheduled again.
  bool IsAutoNextTime();
  // Due, without scheduling.
  bool IsNextTime() const;

  engine::Vec2 time;
  float nextTime = 0;

 private:
  float Now() const;
  const engine::Time* clock_;
  engine::Random* random_;
};
