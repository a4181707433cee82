#pragma once

#include "ui/common/SceneContext.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// One button of the bottom tab bar: its highlight (coloured and stretched up), its lock and
// its tutorial arrow.
class BottomTabItem final : public ViewComponent {
 public:
  static constexpr float kSlideSeconds = 0.1f;
  static constexpr float kHighlightHeight = 1.25f;

  engine::Image* rectFill = nullptr;
  bool isSliding = false;
  engine::GameObject* lockObj = nullptr;
  engine::GameObject* mainIconObj = nullptr;
  engine::GameObject* arrowObj = nullptr;
  bool isLock = false;

  void Awake() override { isSliding = false; }

  void HighlightState();
  void NormalState();
  void Lock();
  void UnLock();
  void ShowArrow();
  void HideArrow();
};
