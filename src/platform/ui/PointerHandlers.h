#pragma once

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// What a pointer handler learns about the event it receives. Positions are screen pixels,
// y up (the canvas' world space).
struct PointerEventData {
  Vec2 position;
  Vec2 pressPosition;
  // Movement since the previous event of this press.
  Vec2 delta;
  // The top-most raycast target under the pointer when the event happened (null over
  // nothing), for press, release and click.
  GameObject* hit = nullptr;
};

// Components that take pointer events implement these. The event system sends each event to
// the nearest enabled component, on the element hit or up its parents, that implements the
// interface the event needs.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the component that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Sent on release when the click handler under the pointer is the one that was pressed and
// no drag took the press over.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// A drag begins once the pointer has moved the drag threshold from where it was pressed; the
// press is then cancelled (release without click) unless the drag handler took it.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
