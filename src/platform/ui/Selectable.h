#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class RectTransform;
class UiSystem;

// Base of the controls that take input (buttons, toggles, text fields). A control is
// interactable when its own flag is on and no enabled canvas group above it says otherwise.
// Its look follows its state through a transition: a colour tint on its target graphic
// (normal, highlighted under the pointer, pressed, disabled), or a press that scales the
// control down and back.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, Scale };
  enum class State { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Own flag and every canvas group above.
  bool IsInteractable() const;
  // Every canvas group above lets input through (the control's own flag aside).
  bool GroupsAllowInput() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition transition);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  // The scale factor of the Scale transition while pressed.
  float pressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale) { pressedScale_ = scale; }
  // The graphic the colour tint applies to; by default the graphic on this object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  State currentState() const { return state_; }
  bool isPointerDown() const { return pointerDown_; }
  RectTransform& rectTransform() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  // Gives the object a RectTransform when it has none.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Works out the state and applies the transition; the toolkit calls it every frame.
  void UpdateVisualState();
  // Drawn after the control's children (a text field's caret).
  virtual void DrawOverlay(RenderContext& /*context*/, const UiDrawState& /*state*/) {}

 protected:
  // Whether the element under the pointer is this control or lies inside it.
  bool PointerInside() const;
  // Whether a click ends a press this control took while it was interactable and is still
  // interactable: a press begun while its screen was fading in, or a second click without a
  // new press, does not act. Each press gives one click at most.
  bool TakeClick();

 private:
  void ApplyTransition(State state);
  void RestoreScale();

  UiSystem* ui_ = nullptr;  // set while enabled; the scene's systems outlive its objects
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  float pressedScale_ = 0.9f;
  Ref<Graphic> targetGraphic_;
  State state_ = State::Normal;
  bool pointerDown_ = false;
  bool pressTaken_ = false;
  bool scaledDown_ = false;
  Vec3 restScale_ = Vec3::One();
};

}  // namespace engine
