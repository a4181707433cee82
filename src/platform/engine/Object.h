#pragma once

#include <memory>

namespace engine {

// Base of scene objects and components: something that can be destroyed while others still
// hold a reference to it. A `Ref` turns null the moment its target is destroyed, so game code
// can ask whether a remembered unit or base "still exists".
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *alive_ = false; }

  // False from the moment Destroy takes effect; the memory stays valid until the frame ends.
  bool IsAlive() const { return *alive_; }

 protected:
  void MarkDestroyed() { *alive_ = false; }

 private:
  template <class T>
  friend class Ref;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A weak reference to a scene object or component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), alive_(target ? target->alive_ : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  Ref(const Ref<U>& other) : target_(other.get()), alive_(other.get() ? other.alive_ : nullptr) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  template <class U>
  friend class Ref;
  T* target_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
