#pragma once

#include <cstdint>

namespace engine {

// The frame loop's clocks. Scaled time stands still at time scale 0 (the game's pause);
// unscaled and real time do not. While physics steps run, deltaTime is the fixed step and
// time is the time of the step being run.
class Time {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double realtimeSinceStartup() const { return realtime_; }
  double fixedTime() const { return fixedTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  bool inFixedTimeStep() const { return inFixedStep_; }
  uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Frames per second the window backend paces itself to; 0 or less means as fast as it can.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }

 private:
  friend class FrameLoop;

  float deltaTime_ = 0;
  double time_ = 0;
  float unscaledDeltaTime_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double fixedTime_ = 0;
  float fixedDeltaTime_ = kDefaultFixedDeltaTime;
  float maximumDeltaTime_ = kDefaultMaximumDeltaTime;
  float timeScale_ = 1;
  int targetFrameRate_ = -1;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
