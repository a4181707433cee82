#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

// A multicast event of callbacks that are identified by object and method, so that a
// subscriber can unsubscribe exactly what it subscribed and subscribing twice is visible.
// A subscriber that is a scene object or component is held by a weak reference: once it is
// destroyed it is no longer called and its subscription is dropped, even if it never
// unsubscribed (end-of-frame destruction makes forgetting easy).
template <class... Args>
class Event {
 public:
  template <class T>
  void Subscribe(T* target, void (T::*method)(Args...)) {
    Handler handler{Key::Of(target, method), {}, {}};
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      engine::Ref<T> ref(target);
      handler.alive = [ref] { return static_cast<bool>(ref); };
      handler.call = [ref, method](Args... args) {
        if (T* live = ref.get()) (live->*method)(args...);
      };
    } else {
      handler.call = [target, method](Args... args) { (target->*method)(args...); };
    }
    handlers_.push_back(std::move(handler));
  }
  template <class T>
  void Unsubscribe(T* target, void (T::*method)(Args...)) {
    Key key = Key::Of(target, method);
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const Handler& h) { return h.key == key; });
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }

  bool HasSubscribers() const { return SubscriberCount() > 0; }
  size_t SubscriberCount() const {
    return static_cast<size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.Alive(); }));
  }

  void Invoke(Args... args) {
    std::erase_if(handlers_, [](const Handler& h) { return !h.Alive(); });
    // A callback may change the subscriptions; the ones present at the call are called, except
    // those whose subscriber an earlier callback destroyed.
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
    std::function<bool()> alive;  // empty for subscribers that are not scene objects
    bool Alive() const { return !alive || alive(); }
  };
  std::vector<Handler> handlers_;
};
