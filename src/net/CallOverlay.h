#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace NetWork {

// The waiting overlay a server call shows while it is out: under its own node when the call
// names one (`ownParent`), else by name under `parent`; a call with neither shows nothing.
class CallOverlay {
 public:
  virtual ~CallOverlay() = default;
  virtual void ShowForCall(engine::GameObject* ownParent, const std::string& name, engine::GameObject* parent,
                           const std::string& text) = 0;
  virtual void HideForCall(engine::GameObject* ownParent, const std::string& name) = 0;
};

}  // namespace NetWork
