#pragma once

namespace engine {

// A per-scene facility that the frame loop drives at fixed points of every frame:
// physics after each step's FixedUpdates, tweens and interface layout after the routines,
// drawing at the end. Systems run in the order they were added.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void FixedStep() {}
  virtual void LateFrame() {}
  virtual void Render() {}
};

}  // namespace engine
