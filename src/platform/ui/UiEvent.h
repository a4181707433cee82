#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers that an interface element calls when something happens to it (a click,
// a changed value). Handlers may add or remove handlers, or destroy the element, while they
// run: each call works on the list as it was when the event fired.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler handler) { handlers_.push_back(std::make_shared<Handler>(std::move(handler))); }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }

  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    // The copy keeps every handler alive while it runs, whatever the handlers do to the list.
    const std::vector<std::shared_ptr<Handler>> snapshot = handlers_;
    for (const auto& handler : snapshot) (*handler)(args...);
  }

 private:
  std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace engine
