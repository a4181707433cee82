#pragma once

#include "ui/BaseView.h"

namespace engine {
class GameObject;
}

// The home screen with the battle button.
class HomeView final : public BaseView {
 public:
  engine::GameObject* arrowObj = nullptr;  // the tutorial arrow on the battle button

  void InitView() override;
  // The battle button: sets up a battle and shows its screen.
  void GoBattle();
  void ShowArrow();
  void HideArrow();
};
