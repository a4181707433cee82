/*
 * Scrolls content by moving its Transform, with the limits worked out in the viewport's space.
 * Drag events turn pointer positions into a content target, MoveContent applies the step and Clamp
 * pulls back what went too far. Clamping and normalized positions both rest on ComputeBounds,
 * which measures afresh each time, so moves made elsewhere are taken into account. LateUpdateUi
 * clamps between drags and then reports the settled position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
constexpr float kTolerance = 0.001f;
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

RectTransform& ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return *v;
  // Falls back to this element, which gains a RectTransform if it has none, even though the method
  // is const.
  return RectTransform::Require(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  EnsureMask();
}

void ScrollRect::EnsureMask() {
  GameObject& object = viewport().gameObject();
  if (!object.GetComponent<RectMask2D>()) object.AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
  RectTransform::Require(gameObject());
  EnsureMask();
}

void ScrollRect::OnEnable() { UiSystem::Of(scene()).Register(*this); }

void ScrollRect::OnDisable() {
  // LateUpdateUi skips clamping while this flag is set, so a drag cut short by disabling must not
  // leave it on.
  dragging_ = false;
  if (UiSystem* ui = scene().GetSystem<UiSystem>()) ui->Unregister(*this);
}

Vec2 ScrollRect::ToViewport(Vec2 screenPoint) const {
  return viewport().transform().InverseTransformPoint({screenPoint, 0}).xy();
}

// Needs content_ to be set; the callers test it first.
void ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
  const RectTransform& vp = viewport();
  const Rect2D viewRect = vp.rect();
  view = {viewRect.min(), viewRect.max()};
  const RectTransform* c = content_.get();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vec3& corner : corners) {
    // Taking the extremes of all four corners gives an upright box even when the content is
    // rotated or scaled relative to the viewport.
    const Vec2 p = vp.transform().InverseTransformPoint(corner).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 size = hi - lo;
  Vec2 center = (lo + hi) * 0.5f;
  const Vec2 excess = view.size() - size;
  const Vec2 pivot = c->pivot();
  if (excess.x > 0) {
    // Widens the box while holding the edge the pivot favours. With a view of 100, content of 60
    // and pivot 0, the excess is 40 and the centre moves by +20, so the left edge stays put; pivot
    // 0.5 widens both sides equally.
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = view.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = view.size().y;
  }
  content = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the move that closes a gap at either end. For a view from 0 to 100 and content from -250
// to 50, the right end lacks 50, so the answer is 50. ComputeBounds makes the content at least as
// large as the view, so both ends cannot show a gap at once and one branch is enough.
Vec2 ScrollRect::OutOfBounds(const Bounds& view, const Bounds& content) const {
  Vec2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    const float minOffset = Axis(view.min, axis) - Axis(content.min, axis);
    const float maxOffset = Axis(view.max, axis) - Axis(content.max, axis);
    if (minOffset < -kTolerance) {
      SetAxis(offset, axis, minOffset);
    } else if (maxOffset > kTolerance) {
      SetAxis(offset, axis, maxOffset);
    }
  }
  return offset;
}

void ScrollRect::MoveContent(Vec2 delta) {
  if (delta == Vec2{}) return;
  Transform& vp = viewport().transform();
  // Subtracting the transformed origin removes the viewport's position and leaves its rotation and
  // scale: at scale 2, a step of 10 becomes 20 in world space.
  const Vec3 worldDelta = vp.TransformPoint({delta, 0}) - vp.TransformPoint({0, 0, 0});
  Transform& c = content_->transform();
  c.SetPosition(c.position() + worldDelta);
}

void ScrollRect::Clamp() {
  if (!content_) return;
  Bounds view, content;
  ComputeBounds(view, content);
  MoveContent(OutOfBounds(view, content));
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  if (!content_ || !isActiveAndEnabled()) return;
  dragging_ = true;
  // Measured from the press, so that the content stays under the finger from the first pixel.
  dragStartPointer_ = ToViewport(event.pressPosition);
  dragStartContent_ = ToViewport(content_->transform().position().xy());
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  if (!dragging_ || !content_ || !isActiveAndEnabled()) return;
  const Vec2 delta = ToViewport(event.position) - dragStartPointer_;
  const Vec2 current = ToViewport(content_->transform().position().xy());
  // Measured from the start of the drag, not from the last event. After the pointer overshoots an
  // edge by 50, the content stays clamped until the pointer has come back those 50.
  Vec2 target = dragStartContent_ + delta;
  if (!horizontal_) target.x = current.x;
  if (!vertical_) target.y = current.y;
  MoveContent(target - current);
  Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

Vec2 ScrollRect::normalizedPosition() const {
  if (!content_) return {};
  Bounds view, content;
  ComputeBounds(view, content);
  Vec2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
    const float fromMin = Axis(view.min, axis) - Axis(content.min, axis);
    // Content that fits has nothing hidden, so the division is avoided and the result is 0 or 1.
    // Otherwise, with a view from 0 to 100 and content from -50 to 250, 200 is hidden and 50 lies
    // before the view, giving 0.25.
    SetAxis(result, axis, hidden <= kTolerance ? (fromMin > kTolerance ? 1.0f : 0.0f) : fromMin / hidden);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

// The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's lower edge 50 before
// the view's. The value is not limited here; on an enabled axis, the next Clamp pulls back an
// excess.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content_) return;
  Bounds view, content;
  ComputeBounds(view, content);
  const float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
  const float wantedMin = Axis(view.min, axis) - value * hidden;
  Vec2 delta;
  SetAxis(delta, axis, wantedMin - Axis(content.min, axis));
  MoveContent(delta);
}

void ScrollRect::LateUpdateUi() {
  if (!content_) return;
  if (!dragging_) Clamp();
  const Vec2 now = normalizedPosition();
  // Compared with the last reported value, not the last frame's, so slow drift adds up until it is
  // reported.
  if (reported_ && std::abs(now.x - lastReported_.x) < 1e-5f && std::abs(now.y - lastReported_.y) < 1e-5f) return;
  const bool first = !reported_;
  reported_ = true;
  lastReported_ = now;
  // The first pass only records a baseline, so no event fires for the initial position.
  if (!first) onValueChanged.Invoke(now);
}

}  // namespace engine
