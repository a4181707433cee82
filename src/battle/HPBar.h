#pragma once

#include "platform/engine/Component.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

// The health bar over a unit or base: a core layer that follows a hit at once and a fore
// layer that trails it, over a background, with the health number.
class HPBar final : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.25f;

  engine::Transform* hpForeValue = nullptr;
  engine::Transform* hpCoreValue = nullptr;
  engine::Transform* hpBackgroundValue = nullptr;  // its object is the one shown and hidden
  engine::TextMesh* hpTxt = nullptr;
  float currentHP = 0;
  float currentValue = 1;
  float maxHP = 0;

  void InitHPView(float initCurrentHP);
  void SetValue(float hpValue);
  void SetValueProgress(float nextValue);
  void Show(bool visible);

 private:
  void ShowNumber();
};
