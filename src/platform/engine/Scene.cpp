/*
 * Runs the life of scene objects, from creation through waking, starting and frame hooks to
 * destruction. Activation wakes and enables components at once, or at the end of the outermost
 * build while one is open, and enabling queues a Start that runs ahead of the next fixed or normal
 * update. Destroy only marks objects and stops their routines; ProcessDestroyQueue later runs the
 * closing hooks and frees the memory, so raw pointers in the listener lists stay valid in between.
 * Hooks may create, disable or destroy objects at nearly every step, which is why loops go by
 * index and flags are set before a hook is called.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/engine/Log.h"

namespace engine {

Scene::Scene(uint64_t randomSeed, PlayerPrefs* prefs) : prefs_(prefs), random_(randomSeed) {}

Scene::~Scene() {
  // Tearing the scene down is one last destruction of everything, with its hooks.
  for (const auto& object : objects_) {
    // Destroying a parent marks its children too, so objects reached later in the list may already
    // be done.
    if (!object->destroyQueued_) Destroy(*object);
  }
  ProcessDestroyQueue();
  // Systems go last, so that OnDisable and OnDestroy hooks can still reach them through GetSystem.
  systems_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  // The list holds pointers, so the returned reference stays good when the vector grows.
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) {
    object.transform().SetParent(parent, false);  // also settles the active state
  }
  return object;
}

GameObject& Scene::Instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation, Transform* parent) {
  BeginBuild();
  GameObject& root = CreateObject(tmpl.name(), parent);
  tmpl.BuildInto(root);
  // The place is set before EndBuild, so Awake already sees the final world position and rotation.
  // Inside an outer build the waking waits for that build to end.
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  EndBuild();
  return root;
}

GameObject* Scene::Instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
  const ObjectTemplate* tmpl = templates_.Find(templateName);
  if (!tmpl) {
    Log::Error("no object template named \"" + std::string(templateName) + "\"");
    return nullptr;
  }
  return &Instantiate(*tmpl, position, rotation, parent);
}

void Scene::Destroy(GameObject& object, float delay) {
  if (object.destroyQueued_) return;
  // A delayed object stays fully alive until it falls due: with the clock at 10 and a delay of 1.5
  // it is marked by the first ProcessDestroyQueue that sees 11.5 or later. The weak reference lets
  // the entry lapse if the object is destroyed earlier.
  if (delay > 0) {
    timedDestroys_.push_back({Ref<GameObject>(&object), time_.time() + delay});
    return;
  }
  // Marks the whole subtree, taking itself as a parameter because a lambda has no name to recurse
  // by. References turn null here, but no OnDisable or OnDestroy runs yet.
  auto mark = [this](auto& self, GameObject& o) -> void {
    if (o.destroyQueued_) return;
    o.destroyQueued_ = true;
    o.MarkDestroyed();
    for (auto& c : o.components_) {
      c->MarkDestroyed();
      routines_.StopAllOf(*c);
    }
    for (Transform* child : o.transform().children()) self(self, child->gameObject());
  };
  mark(mark, object);
  destroyPending_ = true;
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  // For "Canvas/TopBar/Coins" this is "Canvas", and the rest goes to the root's own Find. Without
  // a slash it is the whole path.
  std::string_view rootName = path.substr(0, slash);
  for (const auto& object : objects_) {
    if (object->transform().parent() || !object->IsAlive() || object->name() != rootName) continue;
    if (slash == std::string_view::npos) return object.get();
    // Roots may share a name, so a miss below one moves on to the next.
    if (GameObject* found = object->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    if (!object->transform().parent() && object->IsAlive()) roots.push_back(object.get());
  }
  return roots;
}

// --- Building and activation ---------------------------------------------------------------

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  // Only the outermost build wakes objects; an inner one, going from depth 2 to 1, leaves its
  // objects in the queue.
  if (--buildDepth_ > 0) return;
  // Objects woken here may build more (Awake can instantiate), which appends to the list.
  for (size_t i = 0; i < pendingWake_.size(); ++i) {
    // An Awake that instantiates runs this loop again from the first entry. The awoken_ flag
    // prevents a second Awake, and the inner call's clear ends the outer loop after its current
    // object.
    GameObject* object = pendingWake_[i].get();
    // The object may have been destroyed or deactivated since it was queued.
    if (!object || !object->activeInHierarchy()) continue;
    for (size_t k = 0; k < object->components_.size(); ++k) {
      Component& component = *object->components_[k];
      WakeComponent(component);
      EnableComponent(component);
    }
  }
  pendingWake_.clear();
}

void Scene::RefreshActive(GameObject& root) {
  Transform* parent = root.transform().parent();
  bool active = root.activeSelf_ && !root.destroyQueued_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (active != root.activeInHierarchy_) {
    // Stored before the hooks run, because EnableComponent turns away components of an inactive
    // object and the children read this value from their parent.
    root.activeInHierarchy_ = active;
    if (active) Activate(root);
    else Deactivate(root);
  }
  // Children follow; iterate over a copy since hooks may re-parent.
  std::vector<Transform*> children = root.transform().children();
  // Children are checked even when the root's own state did not change.
  for (Transform* child : children) RefreshActive(child->gameObject());
}

void Scene::Activate(GameObject& object) {
  // Held back until EndBuild, so that no Awake sees a half-built tree.
  if (building()) {
    pendingWake_.push_back(Ref<GameObject>(&object));
    return;
  }
  for (size_t k = 0; k < object.components_.size(); ++k) {
    Component& component = *object.components_[k];
    WakeComponent(component);
    EnableComponent(component);
  }
}

void Scene::Deactivate(GameObject& object) {
  for (size_t k = 0; k < object.components_.size(); ++k) DisableComponent(*object.components_[k]);
}

void Scene::WakeComponent(Component& component) {
  if (component.awoken_ || !component.IsAlive()) return;
  // Set before the call, so an Awake that leads back here does not run twice.
  component.awoken_ = true;
  component.Awake();
}

void Scene::EnableComponent(Component& component) {
  GameObject& object = component.gameObject();
  // OnEnable needs a finished wake-up and an active object, and onEnableCalled_ keeps it paired
  // with OnDisable: one call for each stretch of being enabled.
  if (!component.awoken_ || !component.enabled_ || component.onEnableCalled_ || !object.activeInHierarchy_ ||
      !component.IsAlive()) {
    return;
  }
  component.onEnableCalled_ = true;
  component.OnEnable();
  QueueStart(component);
}

void Scene::DisableComponent(Component& component) {
  // A component that never got its OnEnable gets no OnDisable either.
  if (!component.onEnableCalled_) return;
  component.onEnableCalled_ = false;
  routines_.StopAllOf(component);
  component.OnDisable();
}

void Scene::QueueStart(Component& component) {
  // Switching a component off and on before its Start leaves a single entry in the queue.
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  pendingStarts_.push_back(Ref<Component>(&component));
}

void Scene::RunPendingStarts() {
  // A Start may enable more components; they start in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* component = pendingStarts_[i].get();
    if (!component) continue;
    // Cleared even when the component is skipped below, so that enabling it later can queue it
    // again.
    component->startQueued_ = false;
    if (component->started_ || !component->isActiveAndEnabled()) continue;
    // Listeners are registered during this pass and the caller runs its hooks afterwards, so a
    // component gets its first Update or FixedUpdate in the same phase as its Start.
    component->started_ = true;
    // From its start on the component gets the frame hooks it has.
    if (component->hooks_ & Component::kHasUpdate) updaters_.push_back(component);
    if (component->hooks_ & Component::kHasFixedUpdate) fixedUpdaters_.push_back(component);
    component->Start();
  }
  pendingStarts_.clear();
}

// --- Frame phases --------------------------------------------------------------------------

template <class Hook>
void Scene::RunHook(std::vector<Component*>& listeners, Hook&& hook) {
  // Components started during the pass are appended and wait for the next one.
  const size_t count = listeners.size();
  for (size_t i = 0; i < count; ++i) {
    Component& component = *listeners[i];
    // Checked just before each call, since an earlier hook in the pass may have disabled or
    // destroyed this component.
    if (component.enabled_ && component.IsAlive() && component.owner_->activeInHierarchy_) hook(component);
  }
}

void Scene::RunFixedUpdate() {
  RunPendingStarts();
  RunHook(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunSystemsFixedStep() {
  for (auto& system : systems_) system->FixedStep();
}

void Scene::RunUpdate() {
  RunPendingStarts();
  RunHook(updaters_, [](Component& c) { c.Update(); });
}

void Scene::RunRoutines() { routines_.Tick(time_); }

void Scene::RunSystemsLateFrame() {
  for (auto& system : systems_) system->LateFrame();
}

void Scene::RunSystemsRender() {
  for (auto& system : systems_) system->Render();
}

// Feeds both StateHash and WriteStateDetail, so the two cover the same objects. The order is that
// of creation, and the values are local, not world.
template <class Visit>
void Scene::VisitStateObjects(Visit&& visit) const {
  for (const auto& object : objects_) {
    if (!object->activeInHierarchy_ || object->destroyQueued_) continue;
    const Transform& t = object->transform();
    const Vec3 position = t.localPosition(), scale = t.localScale();
    const Quat rotation = t.localRotation();
    const std::array<float, 10> values = {position.x, position.y, position.z, scale.x,    scale.y,
                                          scale.z,    rotation.x, rotation.y, rotation.z, rotation.w};
    visit(*object, values);
  }
}

uint64_t Scene::StateHash() const {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the bytes
  auto mix = [&hash](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 0x100000001b3ull;
  };
  // Hashes the raw bytes, so 0.0 and -0.0 count as different although they compare equal.
  auto mixValue = [&mix](const auto& value) { mix(&value, sizeof value); };
  mixValue(time_.time());
  mixValue(time_.fixedTime());
  mixValue(random_.Fingerprint());
  VisitStateObjects([&](const GameObject& object, const std::array<float, 10>& values) {
    mix(object.name().data(), object.name().size());
    for (float f : values) mixValue(f);
  });
  return hash;
}

void Scene::WriteStateDetail(std::string& out) const {
  char line[64];
  std::snprintf(line, sizeof line, "time %a fixed %a random %016llx\n", time_.time(), time_.fixedTime(),
                static_cast<unsigned long long>(random_.Fingerprint()));
  out += line;
  VisitStateObjects([&](const GameObject& object, const std::array<float, 10>& values) {
    // The object's path from its root names it, "Canvas/TopBar/Coins".
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
      path = t->gameObject().name() + "/" + path;
    }
    out += path;
    for (float f : values) {
      // Widening a float to double is exact, so finite values that differ in a single bit print
      // differently.
      std::snprintf(line, sizeof line, " %a", static_cast<double>(f));
      out += line;
    }
    out += '\n';
  });
  for (const auto& system : systems_) system->WriteStateDetail(out);
}

void Scene::BroadcastApplicationPause(bool paused) {
  // Every enabled component hears it, also one whose Start has not run yet.
  const size_t count = objects_.size();
  // Objects created by a hook during the broadcast lie beyond the count and are not told.
  for (size_t i = 0; i < count; ++i) {
    GameObject& object = *objects_[i];
    for (size_t k = 0; k < object.components_.size() && object.activeInHierarchy_ && !object.destroyQueued_; ++k) {
      Component& component = *object.components_[k];
      if (component.onEnableCalled_) component.OnApplicationPause(paused);
    }
  }
}

void Scene::DispatchTriggerEnter(GameObject& object, Collider2D& other) {
  if (!object.activeInHierarchy_ || object.destroyQueued_) return;
  for (size_t k = 0; k < object.components_.size(); ++k) {
    Component& component = *object.components_[k];
    if (component.started_ && component.enabled_) component.OnTriggerEnter2D(other);
    // Checked after each hook, so one that destroys or deactivates the object keeps its remaining
    // components from hearing of the contact.
    if (object.destroyQueued_ || !object.activeInHierarchy_) return;
  }
}

void Scene::ProcessDestroyQueue() {
  // Timed destructions that fell due this frame take effect now.
  if (!timedDestroys_.empty()) {
    std::vector<Ref<GameObject>> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
      // The object was already destroyed another way, so its entry is simply dropped.
      if (!t.object) return true;
      if (t.at > time_.time()) return false;
      due.push_back(t.object);
      return true;
    });
    for (auto& ref : due) {
      // Destroying a parent earlier in this loop also marks its children, whose references are
      // then null.
      if (GameObject* object = ref.get()) Destroy(*object);
    }
  }
  if (!destroyPending_) return;

  // Hooks may destroy further objects; run until no object is left without its hooks run.
  for (bool more = true; more;) {
    more = false;
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
      GameObject& object = *objects_[i];
      if (!object.destroyQueued_ || object.destroyHooksRun_) continue;
      // Set before the hooks, so each object gets them once. If a hook on object 5 destroys object
      // 2, this pass is already beyond it and the next one picks it up.
      object.destroyHooksRun_ = true;
      more = true;
      for (size_t k = 0; k < object.components_.size(); ++k) {
        Component& component = *object.components_[k];
        // Routines need no stopping here, as Destroy has done that already.
        if (component.onEnableCalled_) {
          component.onEnableCalled_ = false;
          component.OnDisable();
        }
        // A component destroyed before it woke gets no OnDestroy.
        if (component.awoken_) component.OnDestroy();
      }
    }
  }

  // Unhook dying subtrees from surviving parents, free their routines, then free them.
  for (const auto& object : objects_) {
    Transform* parent = object->transform().parent();
    // Only the top of a dying subtree is unhooked, or the surviving parent would keep a dangling
    // child pointer. Links inside the subtree go with it.
    if (object->destroyQueued_ && parent && !parent->gameObject().destroyQueued_) {
      object->transform().DetachFromParent();
    }
  }
  // Freeing a coroutine destroys its locals, so this happens while the owning components still
  // exist.
  routines_.CollectStopped();
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  // The lists hold raw pointers and the test reads the component, so they must be purged before
  // the objects are freed.
  std::erase_if(updaters_, dead);
  std::erase_if(fixedUpdaters_, dead);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyQueued_; });
  destroyPending_ = false;
}

}  // namespace engine
