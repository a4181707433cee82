#pragma once

#include "ui/common/SceneContext.h"

class BattleSession;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One unit button of the battle screen: the slot's picture and food cost, masked while the
// food does not cover it. Sending is the battle session's.
class UnitGameView final : public ViewComponent {
 public:
  BattleSession* session = nullptr;
  engine::GameObject* maskItem = nullptr;
  engine::Text* foodTxt = nullptr;
  engine::Image* unitIcon = nullptr;
  bool isEnable = false;
  int unitIndex = 0;

  void InitItem();
  void RefreshUnitView();
  void EnableUnit();
  void DisableUnit();
  // The button: sends a unit of the slot when the food covers it.
  void GenerateUnit();
};
