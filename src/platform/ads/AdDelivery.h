#pragma once

#include <functional>
#include <vector>

#include "platform/engine/SceneSystem.h"

namespace engine {
class Time;
}

namespace engine::ads {

// Delivers an ad backend's answers on the main thread, after the frame's updates, as a
// device SDK does: at once (the next delivery point) or after a delay in unscaled seconds,
// so a paused game still gets its answers.
class AdDelivery : public SceneSystem {
 public:
  explicit AdDelivery(const Time& time) : time_(time) {}

  void Post(std::function<void()> step, double delaySeconds = 0);
  void LateFrame() override;

 protected:
  const Time& time() const { return time_; }

 private:
  struct Pending {
    double due;
    std::function<void()> step;
  };
  const Time& time_;
  std::vector<Pending> pending_;
};

}  // namespace engine::ads
