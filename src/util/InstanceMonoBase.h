#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

// Base of the single-instance scene objects: the first one created in a scene becomes that
// scene's Instance; any later one in the same scene destroys its own object at once. Each
// scene keeps its own, so two scenes in one process never share one. Subclasses put their
// creation work in OnInstanceAwake, which runs only for the instance that won.
template <class T>
class InstanceMonoBase : public engine::Component {
 public:
  // The instance of `scene`, or null when it has none (or it was destroyed).
  static T* Instance(const engine::Scene& scene) { return scene.Unique<T>(); }

  void Awake() final {
    if (!scene().template ClaimUnique<T>(static_cast<T&>(*this))) {
      scene().Destroy(gameObject());
      return;
    }
    OnInstanceAwake();
  }

 protected:
  virtual void OnInstanceAwake() {}
};
