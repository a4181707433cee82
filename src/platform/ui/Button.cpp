#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (!TakeClick()) return;
  onClick.Invoke();
}

}  // namespace engine
