#include "platform/ads/AdDelivery.h"

#include "platform/engine/Time.h"

namespace engine::ads {

void AdDelivery::Post(std::function<void()> step, double delaySeconds) {
  pending_.push_back({time_.unscaledTime() + delaySeconds, std::move(step)});
}

void AdDelivery::LateFrame() {
  // Steps posted while these run wait for the next frame.
  std::vector<Pending> due;
  const double now = time_.unscaledTime();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.step();
}

}  // namespace engine::ads
