/*
 * Gives a component its access to the scene and its services by way of owner_. That pointer starts
 * null and is followed unchecked, so these calls need an owner to be set first and do not belong
 * in a constructor.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Time& Component::time() const { return owner_->scene().time(); }
const Input& Component::input() const { return owner_->scene().input(); }
Random& Component::random() const { return owner_->scene().random(); }
PlayerPrefs& Component::prefs() const { return owner_->scene().prefs(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the scene is told, so code it runs in response already reads the new value.
  enabled_ = enabled;
  if (enabled) {
    scene().EnableComponent(*this);
  } else {
    scene().DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && IsAlive(); }

// Only the object's state is tested, not enabled_, so a disabled component can still start
// routines. A refusal logs a warning and returns 0.
RoutineId Component::StartRoutine(Routine routine) {
  if (!IsAlive() || !owner_->activeInHierarchy()) {
    Log::Warning("a routine cannot start on the inactive object \"" + owner_->name() + "\"");
    return 0;
  }
  return scene().routines().Start(*this, std::move(routine), scene().time());
}

void Component::StopRoutine(RoutineId id) { scene().routines().Stop(id); }

void Component::StopAllRoutines() { scene().routines().StopAllOf(*this); }

}  // namespace engine
