#pragma once

#include <vector>

#include "battle/BaseController.h"
#include "platform/engine/Component.h"

struct StageConfig;

namespace engine {
class SpriteRenderer;
}

// The tinting and hit blink of a unit's or base's sprites.
class BodyComponent final : public engine::Component {
 public:
  static constexpr float kBlinkSeconds = 0.1f;
  static constexpr int kBlinkLoops = 5;

  std::vector<engine::SpriteRenderer*> spriteArr;  // the sprites that blink
  engine::SpriteRenderer* bodyPart = nullptr;
  engine::SpriteRenderer* headPart = nullptr;  // never touched
  engine::SpriteRenderer* weapon = nullptr;
  std::vector<bool> isBlinking;

  // Made when the component wakes, so that a hit in its first frame blinks too.
  void Awake() override { isBlinking.assign(spriteArr.size(), false); }

  // 0: a unit's translucent flicker; anything else: a base's red flash.
  void Blink(int blinkType);
  void BlinkSpr(engine::SpriteRenderer& bodySpr, int spriteIndex, int typeBlink);
  // The side's colours, always those of the first age.
  // Every unit wears the first age's side colours.
  void InitColor(BaseController::UNIT_TYPE type, const StageConfig& firstAge);
};
