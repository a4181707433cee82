#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Transform* parent() const { return parent_; }
  // Re-parents; with `worldPositionStays` the object keeps its place in the world.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[index]; }
  // A descendant by a path of child names, "a/b/c".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 position() const { return LocalToWorld().Translation(); }
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  // Turns the object so that its up axis points along `direction`.
  void SetUp(Vec3 direction);

  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorld().InverseAffine().MultiplyPoint(world); }

  const Mat4& LocalToWorld() const;
  // Grows whenever this transform's place in the world changes, also through a parent.
  uint64_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  void Changed();
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 localToWorld_;
  mutable bool worldDirty_ = false;
  uint64_t version_ = 0;
};

}  // namespace engine
