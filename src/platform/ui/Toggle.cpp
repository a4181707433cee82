/*
 * Keeps a toggle's value, its check graphic and its group in agreement. Clicks and group-wide
 * switching off go through Set, which applies the group's rule, updates the graphic and then tells
 * the group and the listeners. The group holds references that may become empty, so its methods
 * test each one.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Remove(*this);
  group_ = group;
  if (!group) return;
  group->Add(*this);
  // A toggle that joins while on turns the others off.
  if (isOn_) group->NotifyToggleOn(*this, false);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = group_.get();
  // The last toggle that is on in a group that forbids switching off is turned back to on here.
  // The next test then sees no change, and no event fires.
  if (group && !on && isOn_ && !group->allowSwitchOff() && !group->AnyTogglesOnExcept(*this)) on = true;
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // The others are switched off first, so their false events come before this toggle's true one.
  if (group && on) group->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetRendererAlpha(isOn_ ? 1 : 0);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!TakeClick()) return;
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.get()) group->Remove(*this);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

bool ToggleGroup::AnyTogglesOnExcept(const Toggle& except) const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [&](const Ref<Toggle>& t) { return t && t.get() != &except && t->isOn(); });
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& t : toggles_) {
    if (t && t->isOn()) return t.get();
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allow = allowSwitchOff_;
  // Lifted for the loop, since otherwise Set would refuse to turn off the last toggle.
  allowSwitchOff_ = true;
  // Iterates over a copy, because listeners called by Set may add or remove toggles.
  for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (Toggle* toggle = t.get()) toggle->Set(false, notify);
  }
  allowSwitchOff_ = allow;
}

void ToggleGroup::Add(Toggle& toggle) {
  // Joining also drops references to toggles that are gone, and the search below prevents
  // duplicates.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  for (const auto& t : std::vector<Ref<Toggle>>(toggles_)) {
    Toggle* toggle = t.get();
    if (!toggle || toggle == &on || !toggle->isOn()) continue;
    // Written directly, without Set and its switch-off rule, so the graphic and the event have to
    // be handled here.
    toggle->isOn_ = false;
    toggle->ShowGraphic();
    if (notify) toggle->onValueChanged.Invoke(false);
  }
}

}  // namespace engine
