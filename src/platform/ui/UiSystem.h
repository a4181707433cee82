#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneSystem.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class InputField;
class RectTransform;
class Scene;
class ScrollRect;
class Selectable;
class SpriteSource;
class Transform;

// The interface toolkit of a scene: it draws every canvas, and it is the event system that
// turns the frame's pointer events and typed text into presses, clicks, drags and edits.
//
// It works in the frame's late phase (LateFrame), after Update and the routines: elements are
// hit where this frame's game code left them, which is where they are drawn a moment later,
// and whatever a click handler changes (a view shown, a tween started) is seen in the same
// frame's picture. Input events stay readable for the whole frame, so game code reading Input
// in Update is unaffected.
//
// Drawing: canvases by sortingOrder, then creation; in a canvas, elements in hierarchy order,
// later siblings on top. Raycasts walk the same order backwards and take the first raycast
// target that contains the point, skipping inactive objects, disabled graphics, subtrees
// under a canvas group that does not block raycasts, and points outside a RectMask2D.
// Canvas group alpha plays no part in hits. Neither pass allocates.
class UiSystem final : public SceneSystem {
 public:
  // Pixels the pointer must travel from its press before a drag begins.
  static constexpr float kDefaultDragThreshold = 10;

  explicit UiSystem(Scene& scene) : scene_(scene) {}
  // The scene's toolkit, added to the scene on first use. A scene with an interface should
  // call this when it is made, before its frames run: a system added while the systems run
  // would upset the frame.
  static UiSystem& Of(Scene& scene);

  void SetSpriteSource(SpriteSource* source) { sprites_ = source; }
  SpriteSource* spriteSource() const { return sprites_; }
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Draws every root canvas of the scene. The renderer's screen layer calls this once a frame.
  void Draw(RenderContext& context);

  // The top-most raycast target under a screen point, or null.
  GameObject* Raycast(Vec2 screenPoint);
  // Handles one pointer event at once, as the frame does with the events from the window.
  void SendPointer(const PointerEvent& event);

  // The element under the pointer at its last press or move (none once it is released).
  GameObject* hovered() const { return hovered_.get(); }
  bool pointerDown() const { return pointer_.down; }
  InputField* focusedField() const;

  void LateFrame() override;

  // Bookkeeping of the components that the toolkit drives; they call these themselves.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Selectable& selectable);
  void Unregister(Selectable& selectable);
  void Register(ScrollRect& scrollRect);
  void Unregister(ScrollRect& scrollRect);
  void SetFocus(InputField* field);

 private:
  struct Pointer {
    bool down = false;
    Vec2 position;
    Vec2 pressPosition;
    Ref<Component> press;  // took the press; gets the release, and the click if it is due
    Ref<Component> drag;   // would take a drag of this press
    bool dragging = false;
  };
  struct TraversalState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    ScreenRect clip;
  };

  void FitCanvases();
  void SortCanvases();
  void DrawNode(RenderContext& context, Transform& node, const Rect2D& parentRect, TraversalState state);
  GameObject* RaycastNode(Transform& node, const Rect2D& parentRect, TraversalState state, Vec2 point);
  PointerEventData EventData(Vec2 position, Vec2 delta, GameObject* hit) const;
  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  void CancelPress(const PointerEventData& data);
  void UpdateHover(Vec2 position);

  Scene& scene_;
  SpriteSource* sprites_ = nullptr;
  float dragThreshold_ = kDefaultDragThreshold;
  std::vector<Canvas*> canvases_;
  uint64_t nextCanvasIndex_ = 0;
  std::vector<Selectable*> selectables_;
  std::vector<ScrollRect*> scrollRects_;
  Pointer pointer_;
  Ref<GameObject> hovered_;
  Ref<InputField> focused_;
};

}  // namespace engine
