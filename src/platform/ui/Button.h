#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A control that runs its click handlers when it is pressed and released over itself while
// interactable, once per press. A press on a button switched off (its own flag, not a canvas
// group above it) runs its refusal handlers instead, so that no control is silently dead.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  UiEvent<> onRefused;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
