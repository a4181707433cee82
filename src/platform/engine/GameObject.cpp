/*
 * Holds a scene object's own flags and components and passes each change that matters on to its
 * Scene, which refreshes activity and wakes components.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  scene_->RefreshActive(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  ++scene_->layerChanges_;
}

void GameObject::ParentChanged() { scene_->RefreshActive(*this); }

void GameObject::AttachComponent(std::unique_ptr<Component> component, uint32_t hooks) {
  Component& added = *component;
  added.owner_ = this;
  added.hooks_ = hooks;
  components_.push_back(std::move(component));
  if (!activeInHierarchy_ || destroyQueued_) return;
  // During a build waking is put off: the object is queued again for each component added. An
  // inactive or destroy-queued object has already returned above, so it is neither queued nor
  // woken here.
  if (scene_->building()) {
    scene_->pendingWake_.push_back(Ref<GameObject>(this));
    return;
  }
  scene_->WakeComponent(added);
  scene_->EnableComponent(added);
}

GameObject* GameObject::Find(std::string_view path) const {
  Transform* found = transform_.Find(path);
  return found ? &found->gameObject() : nullptr;
}

}  // namespace engine
