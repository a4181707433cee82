/*
 * Keeps the parent and child links of scene objects and converts between local and world
 * placement. Local position, rotation and scale are what is stored; world setters convert into
 * them through the parent. The world matrix is a cache, marked stale down the whole subtree by
 * Changed and rebuilt when LocalToWorld is next asked for.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refuses a descendant as parent, since a cycle would make the walks up the tree endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values depend on the old parent, so they are read before detaching.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
    // A world scale of 2 under a parent scale of 4 gives 0.5; under a zero scale the world value
    // is kept undivided.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    localRotation_ = parent_ ? parent_->rotation().Inverse() * worldRot : worldRot;
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
  }
  Changed();
  // Comes last, so the owner finds links and placement settled.
  owner_->ParentChanged();
}

// Leaves the cached matrix as it is; a caller that keeps the object must call Changed, as
// SetParent does.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      // The first child of that name is taken, with no return to a later namesake if the rest of
      // the path fails. An empty path yields this transform itself.
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(Quat r) {
  localRotation_ = r;
  Changed();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Changed();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(Quat world) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world); }

void Transform::SetUp(Vec3 direction) { SetRotation(Quat::FromToRotation({0, 1, 0}, direction)); }

const Mat4& Transform::LocalToWorld() const {
  if (worldDirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent refreshes stale ancestors first, up to the nearest valid matrix.
    localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return localToWorld_;
}

void Transform::Changed() {
  worldDirty_ = true;
  ++version_;
  // Goes through children that are already stale too, so that their version still moves on.
  for (Transform* child : children_) child->Changed();
}

}  // namespace engine
