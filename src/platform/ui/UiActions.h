#pragma once

#include "platform/engine/Math.h"

namespace engine {

class GameObject;
class RenderContext;
class Scene;

// Acting on the interface as a player would, for tests, tutorials and tools. Every action
// goes through the toolkit's raycast, so an element that is covered, blocked by a canvas
// group or inactive does not receive it.
namespace ui {

// The screen point at the centre of an element's rectangle.
Vec2 ScreenCenter(const GameObject& element);
// The top-most raycast target under a screen point, or null.
GameObject* ElementAt(Scene& scene, Vec2 screenPoint);
// Presses and releases the pointer at the element's centre, at once. Answers whether the
// press landed on the element (or on something inside it); what that press does is up to
// the controls there, as with a real finger.
bool Click(GameObject& element);
// Presses at `from`, moves to `to` in `steps` equal moves and releases there, at once.
void Drag(Scene& scene, Vec2 from, Vec2 to, int steps = 5);
// Draws the scene's canvases; nothing when the scene has no interface.
void DrawCanvases(Scene& scene, RenderContext& context);

}  // namespace ui
}  // namespace engine
