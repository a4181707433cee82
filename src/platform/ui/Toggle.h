#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off control: a click flips it. Its graphic (a check mark) shows while it is on. In a
// group at most one toggle is on, and unless the group allows switching off, the one that is
// on stays on when clicked.
class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the value changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& event) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool AnyTogglesOn() const;
  // The first toggle of the group that is on, or null.
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Add(Toggle& toggle);
  void Remove(Toggle& toggle);
  bool AnyTogglesOnExcept(const Toggle& except) const;
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle& on, bool notify);

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
