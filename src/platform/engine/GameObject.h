#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

// An object of the scene: a name, an active flag, a tag, a layer, a transform and the
// components that give it behaviour. Objects are created and destroyed by their Scene.
class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Adds a component; on an active object outside a scene build its Awake and OnEnable run
  // at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  // This object's component of type T, else the nearest ancestor's.
  template <class T>
  T* GetComponentInParent() const;
  // This object's component of type T, else the first found depth-first below it.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by a path of child names, "a/b/c".
  GameObject* Find(std::string_view path) const;

 private:
  friend class Scene;
  friend class Transform;

  void AttachComponent(std::unique_ptr<Component> component, uint32_t hooks);
  void ParentChanged();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool destroyHooksRun_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  AttachComponent(std::move(component), Component::HookFlagsOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (const Transform* child : transform_.children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  auto visit = [&](auto& self, const GameObject& object) -> void {
    if (!includeInactive && !object.activeInHierarchy_) return;
    for (const auto& c : object.components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
    for (const Transform* child : object.transform_.children()) self(self, child->gameObject());
  };
  visit(visit, *this);
  return out;
}

}  // namespace engine
