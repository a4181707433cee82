#pragma once

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}

// One button of the bottom tab bar: its highlight, its lock and its tutorial arrow.
class BottomTabItem final : public engine::Component {
 public:
  bool isSliding = false;
  engine::GameObject* lockObj = nullptr;
  engine::GameObject* mainIconObj = nullptr;
  engine::GameObject* arrowObj = nullptr;
  bool isLock = false;
  bool isHighlighted = false;

  void Awake() override { isSliding = false; }

  void HighlightState();
  void NormalState();
  void Lock();
  void UnLock();
  void ShowArrow();
  void HideArrow();
};
