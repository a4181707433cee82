/*
 * Keeps named booleans and triggers in two separate lists, so a bool and a trigger may share a
 * name without affecting each other. Setting a name creates its entry; reading one that was never
 * set gives false. Triggers are flags, not counters.
 */
#include "platform/engine/Animator.h"

#include <algorithm>

namespace engine {
namespace {

template <class List>
auto FindIn(List& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
}

}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
  auto it = FindIn(bools_, name);
  if (it == bools_.end()) bools_.push_back({std::string(name), value});
  else it->value = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = FindIn(bools_, name);
  return it != bools_.end() && it->value;
}

void Animator::SetTrigger(std::string_view name) {
  auto it = FindIn(triggers_, name);
  if (it == triggers_.end()) triggers_.push_back({std::string(name), true});
  else it->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
  auto it = FindIn(triggers_, name);
  if (it != triggers_.end()) it->value = false;
}

// Clears the flag as it reports it, so only the first caller gets true. Two SetTrigger calls
// before one consume still give a single true.
bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = FindIn(triggers_, name);
  if (it == triggers_.end() || !it->value) return false;
  it->value = false;
  return true;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = FindIn(triggers_, name);
  return it != triggers_.end() && it->value;
}

}  // namespace engine
