#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A control that runs its click handlers when it is pressed and released over itself while
// interactable, once per press.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace engine
