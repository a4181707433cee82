#pragma once

#include "ui/SceneContext.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One unit button of the battle screen: the slot's picture and food cost, masked while the
// food does not cover it.
class UnitGameView final : public ViewComponent {
 public:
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

 private:
  int Cost() const;
};
