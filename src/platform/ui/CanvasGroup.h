#pragma once

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Fades and gates a whole subtree of the interface. Alpha multiplies the drawing of every
// element below; `interactable` false makes every Selectable below refuse input; with
// `blocksRaycasts` false pointers pass through the subtree to what lies behind it. Nested
// groups combine (alphas multiply, either flag off wins) unless a group ignores its parents.
// A disabled group has no effect.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  void Awake() override { RectTransform::Require(gameObject()); }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
