/*
 * Turns pointer events into handler calls: a refusal fires on the press, a click only when
 * TakeClick grants it.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (isActiveAndEnabled() && !interactable() && GroupsAllowInput()) onRefused.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!TakeClick()) return;
  onClick.Invoke();
}

}  // namespace engine
