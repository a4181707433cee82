/*
 * Turns pointer events, the control's own flag and the canvas groups above it into one visual
 * state, and shows that state as a tint or a scale. The handlers record presses, and
 * UpdateVisualState derives the state and calls ApplyTransition only when it differs from the
 * stored one. A press is tracked twice: pointerDown_ drives the look, while pressTaken_ survives
 * the release so that TakeClick can consume it.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

RectTransform& Selectable::rectTransform() const { return RectTransform::Require(gameObject()); }

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  UpdateVisualState();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInput(); }

bool Selectable::GroupsAllowInput() const {
  // The walk starts at the control's own object. A blocking group ends it at once, before its
  // ignoreParentGroups is looked at; a disabled group counts for nothing, so its
  // ignoreParentGroups does not stop the walk either.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    const RectTransform* rt = RectTransform::Of(object);
    const CanvasGroup* group = rt ? rt->canvasGroup() : object.GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    if (!group->interactable()) return false;
    if (group->ignoreParentGroups()) break;
  }
  return true;
}

void Selectable::SetTransition(Transition transition) {
  if (transition_ == transition) return;
  // The old transition's effect is undone while it is still current. Otherwise a change to None
  // would leave the control tinted or shrunk.
  RestoreScale();
  if (Graphic* g = targetGraphic()) g->SetRendererColor(Color::White());
  transition_ = transition;
  ApplyTransition(state_);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyTransition(state_);
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  const RectTransform* rt = RectTransform::Of(gameObject());
  return rt ? rt->graphic() : gameObject().GetComponent<Graphic>();
}

bool Selectable::PointerInside() const {
  // ui_ is null while the control is disabled, which counts as the pointer being outside.
  const GameObject* over = ui_ ? ui_->hovered() : nullptr;
  return over && over->transform().IsChildOf(transform());
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pressTaken_ = IsInteractable();
  if (!pressTaken_) return;
  pointerDown_ = true;
  UpdateVisualState();
}

bool Selectable::TakeClick() {
  const bool taken = pressTaken_;
  // Cleared before the other tests, so a refused click uses up the press as well.
  pressTaken_ = false;
  return taken && isActiveAndEnabled() && IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pointerDown_ = false;
  UpdateVisualState();
}

void Selectable::Awake() { RectTransform::Require(gameObject()); }

void Selectable::OnEnable() {
  ui_ = &UiSystem::Of(scene());
  ui_->Register(*this);
  UpdateVisualState();
}

void Selectable::OnDisable() {
  pointerDown_ = false;
  pressTaken_ = false;
  RestoreScale();
  // Set directly, because UpdateVisualState could choose Highlighted or Disabled and leave that
  // look on a control that no longer updates.
  state_ = State::Normal;
  ApplyTransition(state_);
  if (ui_) ui_->Unregister(*this);
  ui_ = nullptr;
}

void Selectable::UpdateVisualState() {
  State state = State::Normal;
  // Disabled takes precedence over the pointer. A held press moved off the control shows Normal
  // and returns to Pressed when it comes back, since pointerDown_ is kept.
  if (!IsInteractable()) {
    state = State::Disabled;
  } else if (PointerInside()) {
    state = pointerDown_ ? State::Pressed : State::Highlighted;
  }
  if (state == state_) return;
  state_ = state;
  ApplyTransition(state);
}

void Selectable::ApplyTransition(State state) {
  switch (transition_) {
    case Transition::None: break;
    case Transition::ColorTint: {
      Graphic* g = targetGraphic();
      if (!g) break;
      const Color* c = &colors_.normal;
      if (state == State::Highlighted) c = &colors_.highlighted;
      if (state == State::Pressed) c = &colors_.pressed;
      if (state == State::Disabled) c = &colors_.disabled;
      const float k = colors_.colorMultiplier;
      // The multiplier applies to alpha too: the default disabled alpha of 0.5 becomes 1 with a
      // multiplier of 2.
      g->SetRendererColor({c->r * k, c->g * k, c->b * k, c->a * k});
      break;
    }
    case Transition::Scale:
      // The guard keeps restScale_ from being taken twice in one press. A second pass at factor
      // 0.9 would shrink 1 to 0.81 and lose the true resting scale.
      if (state == State::Pressed && !scaledDown_) {
        restScale_ = transform().localScale();
        scaledDown_ = true;
        transform().SetLocalScale({restScale_.x * pressedScale_, restScale_.y * pressedScale_, restScale_.z});
      } else if (state != State::Pressed) {
        RestoreScale();
      }
      break;
  }
}

void Selectable::RestoreScale() {
  if (!scaledDown_) return;
  scaledDown_ = false;
  transform().SetLocalScale(restScale_);
}

}  // namespace engine
