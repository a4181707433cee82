#pragma once

#include <functional>
#include <utility>

namespace engine {

class Input;
class Scene;

// Runs the frames of a scene. One frame: fixed physics steps out of the accumulated scaled
// time (each: FixedUpdate of every component, then the systems' step, which is where Box2D
// steps and trigger contacts are dispatched); Update; resumed routines; the systems' late
// work (tweens, interface); drawing; end-of-frame destruction. Backends feed input before
// a frame and pass how long it lasted.
//
// While the app is in the background (a minimised or hidden window; on a phone, the app off
// the screen) a frame does nothing at all: no time passes and nothing is drawn, so a battle is
// where it was when the app comes back.
class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene) : scene_(scene) {}

  void RunFrame(double realSeconds);
  Scene& scene() const { return scene_; }
  int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

  // Backends report the app going to and leaving the background here; each change is told to
  // every component as OnApplicationPause.
  void SetInBackground(bool inBackground);
  bool inBackground() const { return inBackground_; }

  // Told of every frame as it begins: how long it lasts and the input fed for it. A recording
  // of the session is made from this.
  using FrameObserver = std::function<void(double realSeconds, const Input& input)>;
  void SetFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }
  // Told of every frame that ran, once it has ended.
  void SetFrameEndObserver(std::function<void()> observer) { endObserver_ = std::move(observer); }

 private:
  Scene& scene_;
  int fixedStepsLastFrame_ = 0;
  bool inBackground_ = false;
  FrameObserver observer_;
  std::function<void()> endObserver_;
};

}  // namespace engine
