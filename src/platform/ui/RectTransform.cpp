/*
 * Derives an element's rectangle from its anchors, pivot and size delta, and keeps its place
 * solely in the Transform's local position. No rectangle is stored: each query climbs through the
 * parents that have a RectTransform and computes sizes on the way back. Setters that alter
 * anchors, pivot or size pass through ChangeLayout, which restores the anchored position and then
 * shifts the descendants whose reference points moved. The lookup of sibling components is the one
 * cached result.
 */
#include "platform/ui/RectTransform.h"

#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Selectable.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject& object) {
  // Exact type test: cheaper than a cast, and nothing derives from this final class.
  for (const auto& c : object.components()) {
    const Component& component = *c;
    if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

RectTransform& RectTransform::Require(GameObject& object) {
  if (RectTransform* existing = Of(object)) return *existing;
  return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
  GameObject& object = scene.CreateObject(std::move(name), parent);
  RectTransform& rt = object.AddComponent<RectTransform>();
  // The default anchors sit at the middle of the parent, so this writes that middle into the local
  // position. Under a 200 x 100 parent with pivot (0, 0) the element lands at (100, 50), not at
  // the parent's pivot.
  rt.SetAnchoredPosition({0, 0});
  return rt;
}

RectTransform& RectTransform::Create(Scene& scene, std::string name, RectTransform& parent) {
  return Create(scene, std::move(name), &parent.transform());
}

RectTransform* RectTransform::parentRectTransform() const {
  const Transform* parent = transform().parent();
  return parent ? Of(parent->gameObject()) : nullptr;
}

Rect2D RectTransform::ParentRect() const {
  const RectTransform* parent = parentRectTransform();
  return parent ? parent->rect() : Rect2D{};
}

Rect2D RectTransform::RectIn(const Rect2D& parentRect) const {
  // Anchors contribute a share of the parent and sizeDelta adds to it: parent width 400, anchors
  // 0.25 to 0.75 and a delta of 20 give 400 * 0.5 + 20 = 220. With pivot 0.5 the left edge is then
  // at -110.
  const Vec2 size = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::ReferencePoint(const Rect2D& parentRect) const {
  // The pivot picks a point between the two anchors. For a parent spanning -200 to 200, anchors 0
  // and 1 with pivot 0.25 give -200 + 400 * 0.25 = -100.
  const Vec2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return parentRect.min() + Mul(parentRect.size(), anchor);
}

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy() - ReferencePoint(ParentRect()); }

void RectTransform::SetAnchoredPosition(Vec2 v) {
  const Vec3 local = transform().localPosition();
  const Vec2 target = ReferencePoint(ParentRect()) + v;
  if (target != local.xy()) transform().SetLocalPosition({target, local.z});
}

void RectTransform::MoveLocal(Vec2 delta) {
  if (delta == Vec2{}) return;
  const Vec3 local = transform().localPosition();
  transform().SetLocalPosition({local.xy() + delta, local.z});
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
  const Rect2D parentRect = ParentRect();
  // Must be read before the change runs, because the reference point depends on the anchors and
  // pivot about to be replaced.
  const Vec2 anchored = transform().localPosition().xy() - ReferencePoint(parentRect);
  const Rect2D before = RectIn(parentRect);
  change();
  MoveLocal(ReferencePoint(parentRect) + anchored - transform().localPosition().xy());
  const Rect2D after = RectIn(parentRect);
  // Children are placed relative to this pivot, so a mere move carries them along; they need
  // settling only when the rectangle itself differs.
  if (before != after) ChildrenFollow(before, after);
}

void RectTransform::ChildrenFollow(const Rect2D& before, const Rect2D& after) {
  for (Transform* childTransform : transform().children()) {
    RectTransform* child = Of(childTransform->gameObject());
    // Elements below a child without a RectTransform see a zero-sized parent rectangle either way,
    // so that branch can be skipped.
    if (!child) continue;
    // Moving by the shift of the reference point keeps the anchored position. If a centred parent
    // grows from 100 to 200 wide, a child anchored at its right edge goes from reference 50 to 100
    // and moves by 50.
    child->MoveLocal(child->ReferencePoint(after) - child->ReferencePoint(before));
    const Rect2D childBefore = child->RectIn(before);
    const Rect2D childAfter = child->RectIn(after);
    // Descent stops at a child whose size does not depend on its parent, such as one with both
    // anchors at one point.
    if (childBefore != childAfter) child->ChildrenFollow(childBefore, childAfter);
  }
}

void RectTransform::SetAnchorMin(Vec2 v) {
  ChangeLayout([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
  ChangeLayout([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vec2 v) {
  ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
  ChangeLayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // The opposite corner stays put: the size shrinks by the offset while the pivot moves by the
  // rest of it. With size 100, pivot 0.5 and anchored position 0, raising the left offset from -50
  // to -30 gives size 80 and position 10, so the right edge remains at 50.
  const Vec2 offset = v - offsetMin();
  const Vec2 anchored = anchoredPosition();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored + Mul(offset, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  const Vec2 anchored = anchoredPosition();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchored + Mul(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect2D parentRect = ParentRect();
  Vec2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) {
    delta.x = size - parentRect.width * (anchorMax_.x - anchorMin_.x);
  } else {
    delta.y = size - parentRect.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(delta);
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  ChangeLayout([&] {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    sizeDelta_ = size;
  });
  // Comes after the layout change because the position is measured from the new anchor.
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  const Vec2 size{-(left + right), -(bottom + top)};
  ChangeLayout([&] {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = size;
  });
  // Margins of 10 left and 30 right give a size delta of -40 and, with pivot 0.5, a position of 10
  // - 20 = -10.
  SetAnchoredPosition(Vec2{left, bottom} + Mul(size, pivot_));
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
  const Rect2D r = rect();
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.x, r.y, 0});
  corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Vec2 RectTransform::worldCenter() const { return transform().TransformPoint(Vec3{rect().center(), 0}).xy(); }

const RectTransform::Parts& RectTransform::parts() const {
  const auto& components = gameObject().components();
  // The list is scanned again only when its length differs from the stored count, which starts at
  // a value no real list reaches. The first component of each kind wins.
  if (parts_.componentCount == components.size()) return parts_;
  parts_ = Parts{};
  parts_.componentCount = components.size();
  for (const auto& c : components) {
    Component* component = c.get();
    if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(component);
    if (!parts_.mask) parts_.mask = dynamic_cast<RectMask2D*>(component);
    if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(component);
    if (!parts_.selectable) parts_.selectable = dynamic_cast<Selectable*>(component);
  }
  return parts_;
}

}  // namespace engine
