#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

// The small motions with which an element answers the player: a pop when something was
// bought, unlocked or levelled there, a short sideways shake when a press is refused (a
// locked tab, a switched-off button, a price the balance does not cover), and a steady pulse
// that draws the eye to something waiting to be taken. Each motion starts from where the
// element rests, so presses in quick succession never walk it away.
class Feedback final : public engine::Component {
 public:
  static constexpr float kPopScale = 1.18f, kPopSeconds = 0.3f;
  static constexpr float kShakeReach = 16, kShakeSeconds = 0.28f;
  static constexpr float kPulseScale = 1.08f, kPulseHalfPeriod = 0.45f;

  // The feedback of the element `on` belongs to, made the first time it is asked for.
  static Feedback& Of(engine::Component& on);

  void Pop();
  void Refuse();
  void Pulse(bool on);
  bool pulsing() const { return pulsing_; }

  void Awake() override;

 private:
  void TakeRest();
  void StopScale();

  engine::Vec3 restPosition_;
  engine::Vec3 restScale_;
  engine::Tween shake_;
  engine::Tween scale_;
  bool pulsing_ = false;
};
