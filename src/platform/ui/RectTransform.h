#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectMask2D;
class Selectable;

// The rectangle of an interface element, laid out in its parent's rectangle by anchors, a
// pivot and a size. It sits beside the object's Transform, which stays the one source of
// position, rotation and scale: anchoredPosition is a view of the local position, measured
// from the anchor reference point in the parent's rectangle, so move and scale tweens work on
// elements unchanged. When a rectangle changes through these setters its children keep their
// anchored positions (and stretched children their margins), as anchoring promises.
//
// Units are canvas pixels; y grows upwards. A parent without a RectTransform counts as a
// zero-sized rectangle at its origin.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // The object's RectTransform, or null.
  static RectTransform* Of(const GameObject& object);
  // The object's RectTransform, added when it has none.
  static RectTransform& Require(GameObject& object);
  // A new interface object under `parent`, at the parent's centre, 100 x 100.
  static RectTransform& Create(Scene& scene, std::string name, Transform* parent = nullptr);
  static RectTransform& Create(Scene& scene, std::string name, RectTransform& parent);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // The pivot's position relative to the anchor reference point.
  Vec2 anchoredPosition() const;
  // The lower-left corner relative to the lower-left anchor, and the upper-right corner
  // relative to the upper-right anchor.
  Vec2 offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
  Vec2 offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

  // These keep anchoredPosition and sizeDelta as they are, as in the usual editor scripts.
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Makes the rectangle `size` long along `axis`, whatever its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // One-call set-ups: a single anchor point; or anchors at the parent's corners with margins.
  void SetAnchored(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rectangle in the element's own space, relative to its pivot.
  Rect2D rect() const { return RectIn(ParentRect()); }
  // The same for a given parent rectangle (the drawing pass hands it down).
  Rect2D RectIn(const Rect2D& parentRect) const;
  // The parent's rectangle (zero-sized when the parent has no RectTransform or there is none).
  Rect2D ParentRect() const;
  RectTransform* parentRectTransform() const;

  // Corners in world space, which on a canvas is screen pixels: bottom-left, top-left,
  // top-right, bottom-right. Scale and z rotation of the transforms apply.
  void GetWorldCorners(Vec3 (&corners)[4]) const;
  Vec2 worldCenter() const;
  UiGeometry geometry() const { return UiGeometry::Of(transform(), rect()); }

  // The interface parts on this object, cached until a component is added.
  CanvasGroup* canvasGroup() const { return parts().group; }
  RectMask2D* rectMask() const { return parts().mask; }
  Graphic* graphic() const { return parts().graphic; }
  Selectable* selectable() const { return parts().selectable; }

 private:
  struct Parts {
    size_t componentCount = static_cast<size_t>(-1);
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
  };

  static constexpr Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  // Where the anchored position is measured from, in the parent's space.
  Vec2 ReferencePoint(const Rect2D& parentRect) const;
  // Changes the layout and settles the children whose reference points moved with it.
  template <class F>
  void ChangeLayout(F&& change);
  void ChildrenFollow(const Rect2D& before, const Rect2D& after);
  void MoveLocal(Vec2 delta);
  const Parts& parts() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Parts parts_;
};

}  // namespace engine
