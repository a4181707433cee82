/*
 * Runs the interface of one scene: it draws the canvases, finds the element under a point and
 * turns raw pointer events into press, click and drag calls on components. Drawing and raycasting
 * walk the same trees with the same inherited group and mask rules but in opposite orders, so what
 * is painted last is hit first. The press and drag targets chosen on a pointer down are kept in
 * the pointer state until the release. Once a frame the queued events are delivered first, then
 * keyboard input, scroll views and control looks are brought up to date.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

// The nearest enabled component implementing `Handler`, on `from` or up its parents.
template <class Handler>
Component* FindHandler(GameObject* from) {
  // The search goes outwards from the element that was hit, so a press on a label inside a button
  // reaches the button. A disabled component is passed over and the search continues; a null start
  // gives null.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    }
  }
  return nullptr;
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

UiSystem& UiSystem::Of(Scene& scene) {
  if (UiSystem* existing = scene.GetSystem<UiSystem>()) return *existing;
  return scene.AddSystem<UiSystem>(scene);
}

InputField* UiSystem::focusedField() const { return focused_.get(); }

// --- Registration --------------------------------------------------------------------------

void UiSystem::Register(Canvas& canvas) {
  // Zero marks a canvas that has no number yet. The number is given once, so a canvas that is
  // unregistered and registered again keeps its place among canvases of equal sorting order.
  if (canvas.creationIndex_ == 0) canvas.creationIndex_ = ++nextCanvasIndex_;
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { RemoveFrom(canvases_, &canvas); }

void UiSystem::Register(Selectable& selectable) {
  if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end()) {
    selectables_.push_back(&selectable);
  }
}

void UiSystem::Unregister(Selectable& selectable) { RemoveFrom(selectables_, &selectable); }

void UiSystem::Register(ScrollRect& scrollRect) {
  if (std::find(scrollRects_.begin(), scrollRects_.end(), &scrollRect) == scrollRects_.end()) {
    scrollRects_.push_back(&scrollRect);
  }
}

void UiSystem::Unregister(ScrollRect& scrollRect) { RemoveFrom(scrollRects_, &scrollRect); }

void UiSystem::SetFocus(InputField* field) { focused_ = field; }

// --- Canvases ------------------------------------------------------------------------------

void UiSystem::FitCanvases() {
  const Vec2 screen = scene_.screenSize();
  for (Canvas* canvas : canvases_) canvas->FitToScreen(screen);
}

void UiSystem::SortCanvases() {
  // The result runs from back to front. The creation index settles ties, which std::sort alone
  // could leave in a different order from one frame to the next.
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->creationIndex_ < b->creationIndex_;
  });
}

// --- Drawing -------------------------------------------------------------------------------

void UiSystem::Draw(RenderContext& context) {
  FitCanvases();
  SortCanvases();
  for (Canvas* canvas : canvases_) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    // A root has no parent rectangle, so its anchors contribute nothing and its size is its size
    // delta.
    DrawNode(context, canvas->transform(), Rect2D{}, TraversalState{});
  }
}

// The state is passed by value: alpha and clip changes made here reach this node's subtree but not
// its siblings. The rectangle is handed down too, which spares each node the climb through its
// parents.
void UiSystem::DrawNode(RenderContext& context, Transform& node, const Rect2D& parentRect, TraversalState state) {
  GameObject& object = node.gameObject();
  if (!object.activeSelf() || !object.IsAlive()) return;
  const RectTransform* rt = RectTransform::Of(object);
  const Rect2D rect = rt ? rt->RectIn(parentRect) : Rect2D{};
  CanvasGroup* group = rt ? rt->canvasGroup() : nullptr;
  Graphic* graphic = rt ? rt->graphic() : nullptr;
  Selectable* selectable = rt ? rt->selectable() : nullptr;
  const RectMask2D* mask = rt ? rt->rectMask() : nullptr;

  if (group && group->enabled()) {
    // Alphas multiply down the tree, so 0.5 inside 0.5 draws at 0.25; a group that ignores its
    // parents starts afresh at its own 0.5.
    state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
  }
  UiDrawState draw;
  draw.sprites = sprites_;
  draw.alpha = state.alpha;
  const bool needsGeometry =
      (mask && mask->enabled()) || (graphic && graphic->enabled()) || (selectable && selectable->enabled());
  if (needsGeometry) draw.geometry = UiGeometry::Of(node, rect);

  const bool clips = mask && mask->enabled();
  if (clips) {
    const ScreenRect bounds = draw.geometry.bounds();
    // A nested mask can only narrow the area. The clip is the screen-axis bounds of the mask, so a
    // rotated mask clips to the box around it, and it already applies to the mask's own graphic.
    state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
    context.PushClip(state.clip);
  }
  draw.clipped = state.clipped;
  draw.clip = state.clip;

  // Nothing is drawn under a fully transparent group, and nothing outside the clip.
  if (graphic && graphic->enabled() && state.alpha > 0 &&
      (!state.clipped || Overlaps(draw.geometry.bounds(), state.clip))) {
    graphic->Draw(context, draw);
  }
  // Children are visited even when this node is transparent or outside the clip: a group below may
  // ignore its parents' alpha, and a child may extend beyond this rectangle.
  for (Transform* child : node.children()) DrawNode(context, *child, rect, state);
  // Runs after the children, so the overlay lies on top of them, and before the pop, so the clip
  // still holds.
  if (selectable && selectable->enabled() && state.alpha > 0) selectable->DrawOverlay(context, draw);
  if (clips) context.PopClip();
}

// --- Raycasts ------------------------------------------------------------------------------

GameObject* UiSystem::Raycast(Vec2 point) {
  FitCanvases();
  SortCanvases();
  // Backwards through the drawing order, so the front canvas answers first.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Canvas* canvas = *it;
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    if (GameObject* hit = RaycastNode(canvas->transform(), Rect2D{}, TraversalState{}, point)) return hit;
  }
  return nullptr;
}

GameObject* UiSystem::RaycastNode(Transform& node, const Rect2D& parentRect, TraversalState state, Vec2 point) {
  GameObject& object = node.gameObject();
  if (!object.activeSelf() || !object.IsAlive()) return nullptr;
  const RectTransform* rt = RectTransform::Of(object);
  const Rect2D rect = rt ? rt->RectIn(parentRect) : Rect2D{};
  if (rt) {
    if (const CanvasGroup* group = rt->canvasGroup(); group && group->enabled()) {
      state.blocksRaycasts =
          group->ignoreParentGroups() ? group->blocksRaycasts() : state.blocksRaycasts && group->blocksRaycasts();
    }
    if (const RectMask2D* mask = rt->rectMask(); mask && mask->enabled()) {
      // A point outside the mask rules out the whole subtree, using the same bounds that clip the
      // drawing.
      if (!UiGeometry::Of(node, rect).bounds().Contains(point)) return nullptr;
    }
  }
  const auto& children = node.children();
  // The last child is drawn on top, so it is tried first, and all children come before this node,
  // which they cover. Decrementing inside the condition lets the unsigned index reach 0 without
  // wrapping in the body.
  for (size_t i = children.size(); i-- > 0;) {
    if (GameObject* hit = RaycastNode(*children[i], rect, state, point)) return hit;
  }
  // Tested only after the children, because a group further down may ignore its parents and accept
  // raycasts again. Alpha plays no part: a fully transparent graphic can still be hit.
  if (!rt || !state.blocksRaycasts) return nullptr;
  const Graphic* graphic = rt->graphic();
  if (graphic && graphic->enabled() && graphic->raycastTarget() && UiGeometry::Of(node, rect).Contains(point)) {
    return &object;
  }
  return nullptr;
}

// --- Pointer events ------------------------------------------------------------------------

void UiSystem::SendPointer(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::Down: PointerDown(event.position); break;
    case PointerEvent::Kind::Move: PointerMove(event.position); break;
    case PointerEvent::Kind::Up: PointerUp(event.position); break;
  }
}

// The press position comes from the current pointer state, so the data for a release has to be
// built before that state is reset.
PointerEventData UiSystem::EventData(Vec2 position, Vec2 delta, GameObject* hit) const {
  PointerEventData data;
  data.position = position;
  data.pressPosition = pointer_.pressPosition;
  data.delta = delta;
  data.hit = hit;
  return data;
}

void UiSystem::UpdateHover(Vec2 position) { hovered_ = Raycast(position); }

void UiSystem::CancelPress(const PointerEventData& data) {
  Ref<Component> press = pointer_.press;
  // Forgotten before the handler runs, so the later release finds no press and sends neither a
  // second pointer-up nor a click.
  pointer_.press.reset();
  if (Component* p = press.get(); p && p->isActiveAndEnabled()) {
    if (auto* up = dynamic_cast<IPointerUpHandler*>(p)) up->OnPointerUp(data);
  }
}

void UiSystem::PointerDown(Vec2 position) {
  // A press without the release of the one before it: that one ends without a click.
  if (pointer_.down) {
    CancelPress(EventData(pointer_.position, {}, hovered()));
    if (Component* d = pointer_.drag.get(); d && pointer_.dragging && d->isActiveAndEnabled()) {
      if (auto* end = dynamic_cast<IEndDragHandler*>(d)) end->OnEndDrag(EventData(pointer_.position, {}, hovered()));
    }
  }
  GameObject* hit = Raycast(position);
  hovered_ = hit;
  // A press anywhere but on the focused text field ends its edit.
  if (InputField* field = focusedField(); field && !(hit && hit->transform().IsChildOf(field->transform()))) {
    field->DeactivateInputField();
  }
  pointer_ = Pointer{};
  pointer_.down = true;
  pointer_.position = pointer_.pressPosition = position;
  Component* downHandler = FindHandler<IPointerDownHandler>(hit);
  // A control that handles only clicks is remembered as the press target as well, otherwise its
  // click could never match on release. When a down handler exists it takes precedence, so a
  // parent that handles clicks gets none from that press.
  pointer_.press = downHandler ? downHandler : FindHandler<IPointerClickHandler>(hit);
  // Looked up separately from the press: on a button inside a scroll view the button takes the
  // press while the scroll view waits for a drag.
  pointer_.drag = FindHandler<IDragHandler>(hit);
  // Called last, when the pointer state is complete, since the handler may run arbitrary code.
  if (downHandler) dynamic_cast<IPointerDownHandler*>(downHandler)->OnPointerDown(EventData(position, {}, hit));
}

void UiSystem::PointerMove(Vec2 position) {
  const Vec2 delta = position - pointer_.position;
  pointer_.position = position;
  UpdateHover(position);
  if (!pointer_.down) return;
  Component* drag = pointer_.drag.get();
  if (!drag || !drag->isActiveAndEnabled()) return;
  const PointerEventData data = EventData(position, delta, hovered());
  if (!pointer_.dragging) {
    // Distance is measured from where the press began, so slow movement adds up: with a threshold
    // of 10, steps of 4 start the drag on the third, at 12. That same move also delivers the first
    // OnDrag, whose delta is just the last step of 4.
    if ((position - pointer_.pressPosition).Length() < dragThreshold_) return;
    pointer_.dragging = true;
    // The drag takes the press over: the pressed control is released without a click.
    if (pointer_.press.get() != drag) CancelPress(data);
    if (auto* begin = dynamic_cast<IBeginDragHandler*>(drag)) begin->OnBeginDrag(data);
  }
  // Read and checked again because the cancel and begin handlers above may have disabled the
  // component or altered the pointer state.
  if (Component* d = pointer_.drag.get(); d && d->isActiveAndEnabled()) {
    dynamic_cast<IDragHandler*>(d)->OnDrag(data);
  }
}

void UiSystem::PointerUp(Vec2 position) {
  if (!pointer_.down) {
    pointer_.position = position;
    return;
  }
  const Vec2 delta = position - pointer_.position;
  GameObject* hit = Raycast(position);
  hovered_ = hit;
  const PointerEventData data = EventData(position, delta, hit);
  // A lifted finger hovers over nothing; a mouse finds its element again when it next moves.
  hovered_.reset();
  // Targets are copied out and the state cleared before any handler runs, so a handler that sends
  // pointer events of its own finds this press already finished.
  const Ref<Component> press = pointer_.press;
  const Ref<Component> drag = pointer_.drag;
  const bool dragging = pointer_.dragging;
  pointer_ = Pointer{};
  pointer_.position = position;

  if (Component* p = press.get(); p && p->isActiveAndEnabled()) {
    if (auto* up = dynamic_cast<IPointerUpHandler*>(p)) up->OnPointerUp(data);
    // A click needs the release over the very control that took the press.
    Component* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // The target is searched for after OnPointerUp, so a control that its own handler disabled
    // gets no click.
    if (clickTarget && clickTarget == press.get()) {
      dynamic_cast<IPointerClickHandler*>(clickTarget)->OnPointerClick(data);
    }
  }
  // Sent after any click, and only if the drag really began; a press that stayed under the
  // threshold gets no end event.
  if (Component* d = drag.get(); d && dragging && d->isActiveAndEnabled()) {
    if (auto* end = dynamic_cast<IEndDragHandler*>(d)) end->OnEndDrag(data);
  }
}

// --- The frame -----------------------------------------------------------------------------

void UiSystem::LateFrame() {
  FitCanvases();
  Input& input = scene_.input();
  // By index: a handler may add events of its own.
  for (size_t i = 0; i < input.pointerEvents().size(); ++i) {
    // A copy, because events added by a handler may move the list's storage.
    const PointerEvent event = input.pointerEvents()[i];
    SendPointer(event);
  }
  // The focus is read after the pointer events, so a field focused by a press in this frame
  // already receives this frame's keys.
  if (InputField* field = focusedField()) {
    if (!field->isActiveAndEnabled() || !field->IsInteractable()) {
      field->DeactivateInputField();
    } else {
      field->ProcessKeyboard(input);
    }
  }
  // Scroll views may fire change handlers that register new elements; an index survives the growth
  // of the list where an iterator would not. Control looks come last, so they reflect everything
  // that happened earlier in the frame.
  for (size_t i = 0; i < scrollRects_.size(); ++i) scrollRects_[i]->LateUpdateUi();
  for (size_t i = 0; i < selectables_.size(); ++i) selectables_[i]->UpdateVisualState();
}

}  // namespace engine
