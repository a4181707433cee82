#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A scroll view: its content moves inside the viewport as the pointer drags it, along the
// enabled axes, and is kept from leaving gaps: content larger than the viewport cannot be
// pulled past its edges; content smaller than the viewport stays where its pivot puts it.
// The viewport (this element unless set) clips the content through a RectMask2D, which it
// is given if it has none. The content should be a child of the viewport.
//
// Normalized position: 0 at the left and bottom ends, 1 at the right and top ends.
class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Fired once per frame in which the normalized position changed.
  UiEvent<Vec2> onValueChanged;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  RectTransform& viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the content in bounds and reports movement; the toolkit calls it every frame.
  void LateUpdateUi();

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  // The viewport's rectangle and the content's bounds, both in the viewport's space; content
  // smaller than the viewport is widened to it about its pivot.
  void ComputeBounds(Bounds& view, Bounds& content) const;
  Vec2 OutOfBounds(const Bounds& view, const Bounds& content) const;
  Vec2 ToViewport(Vec2 screenPoint) const;
  // Moves the content by a distance measured in the viewport's space.
  void MoveContent(Vec2 viewportDelta);
  void Clamp();
  void SetNormalizedPosition(float value, int axis);
  void EnsureMask();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool dragging_ = false;
  Vec2 dragStartPointer_;
  Vec2 dragStartContent_;
  bool reported_ = false;
  Vec2 lastReported_;
};

}  // namespace engine
