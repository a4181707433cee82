#pragma once

namespace engine {

class Scene;

// Runs the frames of a scene. One frame: fixed physics steps out of the accumulated scaled
// time (each: FixedUpdate of every component, then the systems' step, which is where Box2D
// steps and trigger contacts are dispatched); Update; resumed routines; the systems' late
// work (tweens, interface); drawing; end-of-frame destruction. Backends feed input before
// a frame and pass how long it lasted.
class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene) : scene_(scene) {}

  void RunFrame(double realSeconds);
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

 private:
  Scene& scene_;
  int fixedStepsLastFrame_ = 0;
};

}  // namespace engine
