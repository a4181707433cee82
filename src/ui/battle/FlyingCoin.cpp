/*
 * Starts two tweens together, one moving the coin along its arc and one pulsing the counter's icon
 * once the flight time has passed. The end of the pulse's growth calls Land, while the battle
 * screen may settle the coin earlier through Land or Drop. Both share one flag, so the first call
 * decides the outcome and later ones do nothing.
 */
#include "ui/battle/FlyingCoin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"

void FlyingCoin::StartFly(const std::vector<engine::Vec3>& arcPoint, int coinValue, float delayGetCoin) {
  engine::TweenSystem& tweens = *scene().GetSystem<engine::TweenSystem>();
  engine::PathOptions path;
  path.local = true;
  path.resolution = 10;
  tweens.Path(transform(), arcPoint, kFlightSeconds, path)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delayGetCoin)
      .OnComplete([this] { gameObject().SetActive(false); });

  value_ = coinValue;
  if (!counter) return;
  engine::Transform& icon = *counter;
  // With a delay of 0.5 s the flight ends at 1.25 s and this callback runs at 1.5 s. The coin may
  // have been settled and destroyed by then, so it is reached through the handle, not through
  // this.
  engine::Ref<FlyingCoin> coin(this);
  // The pulse belongs to the counter, so it runs on while the coin itself is hidden.
  tweens.Scale(icon, 1.25f, kPulseSeconds)
      .SetEase(engine::Ease::OutBounce)
      .SetDelay(delayGetCoin + kFlightSeconds)
      .OnComplete([&tweens, &icon, coin] {
        tweens.Scale(icon, 1.0f, kPulseSeconds).SetEase(engine::Ease::OutBounce);
        if (FlyingCoin* arrived = coin.get()) arrived->Land();
      });
}

void FlyingCoin::Land() {
  if (settled_) return;
  settled_ = true;
  if (landed) landed(value_);
  scene().Destroy(gameObject());
}

bool FlyingCoin::Drop() {
  if (settled_) return false;
  settled_ = true;
  scene().Destroy(gameObject());
  return true;
}
