#pragma once

#include "ui/common/BaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The home screen: the battle button over the map of the enemy's age.
class HomeView final : public BaseView {
 public:
  engine::GameObject* arrowObj = nullptr;  // the tutorial arrow on the battle button
  engine::Text* stageTxt = nullptr;        // which age the next battle is against

  void InitView() override;
  // The home screen is refreshed whenever it is shown: after a won battle it names the next
  // age at once.
  void ShowView() override;
  // The battle button.
  void GoBattle();
  void ShowArrow();
  void HideArrow();
};
