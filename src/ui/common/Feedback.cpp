/*
 * Plays short scale and shake tweens on an element and brings it back to its resting place and
 * size. Pop and Pulse share one scale tween, so each replaces the other, while Refuse has its own
 * tween and can run alongside them. The rest values are measured again before a motion, but only
 * while the tween that alters them is idle.
 */
#include "ui/common/Feedback.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

Feedback& Feedback::Of(engine::Component& on) {
  engine::GameObject& element = on.gameObject();
  if (Feedback* existing = element.GetComponent<Feedback>()) return *existing;
  return element.AddComponent<Feedback>();
}

void Feedback::Awake() {
  restPosition_ = transform().localPosition();
  restScale_ = transform().localScale();
}

// Where the element rests is taken whenever it is still, since layout may have moved it.
void Feedback::TakeRest() {
  if (!shake_.IsActive()) restPosition_ = transform().localPosition();
  if (!scale_.IsActive()) restScale_ = transform().localScale();
}

void Feedback::Pop() {
  TakeRest();
  StopScale();
  // A pop ends a running pulse. Clearing the flag lets the next Pulse(true) start one instead of
  // returning early.
  pulsing_ = false;
  engine::TweenSystem& tweens = *scene().GetSystem<engine::TweenSystem>();
  engine::Sequence pop = tweens.CreateSequence(gameObject());
  pop.Append(tweens.Scale(transform(), restScale_ * kPopScale, kPopSeconds / 3).SetEase(engine::Ease::OutQuad));
  pop.Append(tweens.Scale(transform(), restScale_, kPopSeconds * 2 / 3).SetEase(engine::Ease::OutBounce));
  scale_ = pop;
}

void Feedback::Refuse() {
  TakeRest();
  shake_.Kill();
  // A killed shake can leave the element off to one side, so it is put back before the next one
  // starts.
  transform().SetLocalPosition(restPosition_);
  engine::TweenSystem& tweens = *scene().GetSystem<engine::TweenSystem>();
  engine::Sequence shake = tweens.CreateSequence(gameObject());
  const float x = restPosition_.x;
  // Out to one side, further to the other, and settling back: a head shake.
  for (const auto& [offset, share] : {std::pair{kShakeReach, 0.2f}, std::pair{-kShakeReach, 0.3f},
                                      std::pair{kShakeReach * 0.5f, 0.25f}, std::pair{0.0f, 0.25f}}) {
    // The shares add up to 1, so the shake lasts kShakeSeconds. From a rest at x = 100 it goes to
    // 116, 84, 108 and back to 100.
    shake.Append(tweens.LocalMoveX(transform(), x + offset, kShakeSeconds * share).SetEase(engine::Ease::Linear));
  }
  shake_ = shake;
}

void Feedback::Pulse(bool on) {
  // Repeating the same state neither restarts a running pulse nor, when off, cuts a pop short.
  if (on == pulsing_) return;
  TakeRest();
  StopScale();
  pulsing_ = on;
  if (!on) return;
  scale_ = scene()
               .GetSystem<engine::TweenSystem>()
               ->Scale(transform(), restScale_ * kPulseScale, kPulseHalfPeriod)
               .SetEase(engine::Ease::InOutQuad)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

// TakeRest has to come first: this snaps to restScale_, and an outdated value would undo a scale
// set since.
void Feedback::StopScale() {
  scale_.Kill();
  transform().SetLocalScale(restScale_);
}
