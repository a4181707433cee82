#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// An animation controller's parameters: booleans that hold and triggers that fire once. The
// components that animate an object read them each frame; a trigger stays set until one of
// them consumes it.
class Animator final : public Component {
 public:
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // True once for each time the trigger was set.
  bool ConsumeTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

 private:
  struct Parameter {
    std::string name;
    bool value = false;
  };

  std::vector<Parameter> bools_;
  std::vector<Parameter> triggers_;
};

}  // namespace engine
