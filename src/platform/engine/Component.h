#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Collider2D;
class GameObject;
class Input;
class PlayerPrefs;
class Random;
class Scene;
class Time;
class Transform;

// A behaviour attached to a scene object. The engine calls the hooks a subclass overrides:
// Awake when the object first becomes active, OnEnable/OnDisable as it turns on and off,
// Start before its first update, Update every frame, FixedUpdate every physics step,
// OnDestroy when it is removed, OnApplicationPause when the app goes to or leaves the
// background, OnTriggerEnter2D when one of its trigger contacts begins.
class Component : public Object {
 public:
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Time& time() const;
  const Input& input() const;
  Random& random() const;
  PlayerPrefs& prefs() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs `routine` at once up to its first wait; the frame loop resumes it after that. It
  // ends when it returns, when StopRoutine is called, or when this object is deactivated
  // or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Scene;

  enum HookFlag : uint32_t {
    kHasUpdate = 1u << 0,
    kHasFixedUpdate = 1u << 1,
    kHasStart = 1u << 2,
  };
  template <class T>
  static constexpr uint32_t HookFlagsOf();

  GameObject* owner_ = nullptr;
  uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

// Which frame hooks a component type overrides, so that the frame loop only calls those.
// A type that inherits Update from Component names it as `void (Component::*)()`.
template <class T>
constexpr uint32_t Component::HookFlagsOf() {
  static_assert(std::is_base_of_v<Component, T>);
  uint32_t flags = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kHasUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kHasFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) flags |= kHasStart;
  return flags;
}

}  // namespace engine
