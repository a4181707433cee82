#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class Transform;
}

// A coin dropped in battle, as the player sees it: after its delay it follows its arc into
// the battle's coin counter in 0.75 s; the counter then pulses, and as the pulse settles the
// coin reports its landing. What a landed coin is worth is the battle's business, not the
// coin's.
class FlyingCoin final : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.75f;
  static constexpr float kPulseSeconds = 0.25f;

  // The counter's icon, pulsed by the landing; without one the coin never lands.
  engine::Transform* counter = nullptr;
  // Told the coin's value when it lands.
  std::function<void(int)> landed;

  // The points are copied at once: the battle screen refills its list for the next coin.
  void StartFly(const std::vector<engine::Vec3>& arcPoint, int coinValue, float delayGetCoin);
  // Reports the landing now and takes the coin away. A coin lands once, however it arrives.
  void Land();
  // Takes the coin away without a landing; answers whether it was still on its way.
  bool Drop();

 private:
  int value_ = 0;
  bool settled_ = false;
};
