#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

// The health bar over a unit or base: a core layer that follows a hit at once and a fore
// layer that trails it, over a background, with the health number. The core takes the
// colour of its side, so that own and enemy bars tell apart at a glance.
class HPBar final : public engine::Component {
 public:
  static constexpr float kSlideSeconds = 0.25f;
  // A unit's number shows this long after its last hit: units bunched in a fight would
  // otherwise stack their numbers into an unreadable pile.
  static constexpr float kNumberSeconds = 1.0f;
  static constexpr engine::Color kOwnColor{0.35f, 0.85f, 0.3f, 1};
  static constexpr engine::Color kEnemyColor{0.92f, 0.28f, 0.24f, 1};

  engine::Transform* hpForeValue = nullptr;
  engine::Transform* hpCoreValue = nullptr;
  engine::Transform* hpBackgroundValue = nullptr;  // its object is the one shown and hidden
  engine::SpriteRenderer* hpCoreFill = nullptr;
  engine::TextMesh* hpTxt = nullptr;
  float currentHP = 0;
  float currentValue = 1;
  float maxHP = 0;
  // Bases show their number throughout; units only while they are being hit.
  bool numberWhileHitOnly = false;

  void InitHPView(float initCurrentHP);
  void SetSide(bool own);
  void SetValue(float hpValue);
  void SetValueProgress(float nextValue);
  void Show(bool visible);

  void Update() override;

 private:
  void ShowNumber();

  float numberTimer_ = 0;
};
