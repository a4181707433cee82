#pragma once

#include <functional>

namespace engine {

class FrameLoop;

// Drives the frame loop without a window: every frame lasts exactly `frameSeconds`, on a
// clock of its own, so a run is the same however fast the machine is. A backend that waits
// for transfers holds each frame until the scene's HTTP calls out have finished (bounded by
// their time-outs): frames that take no real time then see every answer when a person's
// frames would, instead of running past it.
class HeadlessBackend {
 public:
  static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

  explicit HeadlessBackend(double frameSeconds = kDefaultFrameSeconds, bool waitForTransfers = false)
      : frameSeconds_(frameSeconds), waitForTransfers_(waitForTransfers) {}

  double frameSeconds() const { return frameSeconds_; }
  void RunFrame(FrameLoop& loop) const;
  void RunFrames(FrameLoop& loop, int frames) const;
  // Runs frames until `done` answers true or `maxFrames` have run; returns the frames run.
  int RunUntil(FrameLoop& loop, const std::function<bool()>& done, int maxFrames) const;

 private:
  double frameSeconds_;
  bool waitForTransfers_;
};

}  // namespace engine
