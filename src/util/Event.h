#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

// A multicast event of callbacks that are identified by object and method, so that a
// subscriber can unsubscribe exactly what it subscribed and subscribing twice is visible.
template <class... Args>
class Event {
 public:
  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    handlers_.push_back({Key::Of(target, method), [target, method](Args... args) { (target->*method)(args...); }});
  }
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    Key key = Key::Of(target, method);
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const Handler& h) { return h.key == key; });
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }

  bool HasSubscribers() const { return !handlers_.empty(); }
  size_t SubscriberCount() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    // A callback may change the subscriptions; the ones present at the call are called.
    auto handlers = handlers_;
    for (const auto& h : handlers) h.call(args...);
  }

 private:
  struct Key {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    template <class T, class M>
    static Key Of(T* target, M method) {
      static_assert(sizeof(M) <= sizeof(Key::method));
      Key key;
      key.target = target;
      std::memcpy(key.method, &method, sizeof(M));
      return key;
    }
    bool operator==(const Key& o) const {
      return target == o.target && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };
  struct Handler {
    Key key;
    std::function<void(Args...)> call;
  };
  std::vector<Handler> handlers_;
};
