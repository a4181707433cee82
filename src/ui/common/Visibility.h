#pragma once

#include "platform/engine/GameObject.h"

// Shows or hides a scene element a view may not have been given.
inline void ShowElement(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
