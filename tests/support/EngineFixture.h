#pragma once

#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/Physics2D.h"

// A bare scene with physics on the headless backend at 60 frames a second.
class EngineFixture : public ::testing::Test {
 protected:
  engine::Scene scene{1234};
  engine::Physics2D& physics = scene.AddSystem<engine::Physics2D>(scene);
  engine::FrameLoop loop{scene};
  engine::HeadlessBackend backend;

  void Frames(int n) { backend.RunFrames(loop, n); }
  void Frame() { backend.RunFrame(loop); }
  // Frames until `seconds` of frame time have passed (rounded up to whole frames).
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / backend.frameSeconds() - 1e-9))); }
};
