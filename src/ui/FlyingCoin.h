#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "ui/SceneContext.h"

// A coin dropped in battle: after its delay it follows its arc into the battle's coin counter
// in 0.75 s; the counter then pulses, and as the pulse settles the coin counts.
class FlyingCoin final : public ViewComponent {
 public:
  static constexpr float kFlightSeconds = 0.75f;
  static constexpr float kPulseSeconds = 0.25f;

  // The points are copied at once: the battle screen refills its list for the next coin.
  void StartFly(const std::vector<engine::Vec3>& arcPoint, int coinValue, float delayGetCoin);
  // Counts the coin now, wherever it is on its way: the battle's coins, the coin task, the
  // counter and the sound. A coin counts once, however it arrives.
  void Land();
  // Takes the coin away uncounted.
  void Drop();

 private:
  int value_ = 0;
  bool settled_ = false;
};
