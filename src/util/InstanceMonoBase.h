#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

// Base of the single-instance scene objects: the first one created becomes Instance; any
// later one destroys its own object at once. Subclasses put their creation work in
// OnInstanceAwake, which runs only for the instance that won.
template <class T>
class InstanceMonoBase : public engine::Component {
 public:
  static T* Instance() { return instance_.get(); }

  void Awake() final {
    if (instance_) {
      scene().Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    OnInstanceAwake();
  }

 protected:
  virtual void OnInstanceAwake() {}

 private:
  // A weak reference, so a destroyed instance leaves the place free.
  static inline engine::Ref<T> instance_;
};

// A plain process-wide object, made on first use.
template <class T>
class CSingleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};
