#pragma once

#include <string>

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
  // Appends the system's own state to a frame's detail (see Scene::WriteStateDetail), one line
  // per item; a system whose state the objects already show writes nothing.
  virtual void WriteStateDetail(std::string& /*out*/) const {}
};

}  // namespace engine
