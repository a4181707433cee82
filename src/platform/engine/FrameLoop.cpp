#include "platform/engine/FrameLoop.h"

#include <algorithm>

#include "platform/engine/Scene.h"

namespace engine {

void FrameLoop::SetInBackground(bool inBackground) {
  if (inBackground == inBackground_) return;
  inBackground_ = inBackground;
  scene_.BroadcastApplicationPause(inBackground);
}

void FrameLoop::RunFrame(double realSeconds) {
  if (inBackground_) {
    fixedStepsLastFrame_ = 0;
    return;
  }
  Time& t = scene_.time();
  realSeconds = std::max(0.0, realSeconds);
  if (observer_) observer_(realSeconds, scene_.input());
  ++t.frameCount_;
  t.realtime_ += realSeconds;
  t.unscaledDeltaTime_ = static_cast<float>(realSeconds);
  t.unscaledTime_ += realSeconds;
  // A long stall must not turn into a burst of physics steps.
  t.deltaTime_ = std::min(static_cast<float>(realSeconds) * t.timeScale_, t.maximumDeltaTime_);
  t.time_ += t.deltaTime_;

  fixedStepsLastFrame_ = 0;
  // The small tolerance keeps float rounding from dropping a step that is exactly due.
  while (t.fixedTime_ + t.fixedDeltaTime_ <= t.time_ + 1e-9) {
    t.fixedTime_ += t.fixedDeltaTime_;
    t.inFixedStep_ = true;
    scene_.RunFixedUpdate();
    scene_.RunSystemsFixedStep();
    t.inFixedStep_ = false;
    ++fixedStepsLastFrame_;
  }

  scene_.RunUpdate();
  scene_.RunRoutines();
  scene_.RunSystemsLateFrame();
  scene_.RunSystemsRender();
  scene_.ProcessDestroyQueue();
  scene_.input().ClearTransitions();
  if (endObserver_) endObserver_();
}

}  // namespace engine
