#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/RenderContext.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

// Small helpers that build the game's interface elements in one call each: where an element
// sits (anchor point in its parent, pivot, position, size), what it looks like, what a press
// does. They keep the screen builders readable as a layout.
namespace widgets {

using engine::Vec2;

// Anchor points in a parent's rectangle.
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomRight{1, 0};

// The palette of the interface.
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kInk{0.13f, 0.12f, 0.16f, 1};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.32f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.55f};

struct Place {
  Vec2 anchor = kCenter;
  Vec2 position;
  Vec2 size{100, 100};
  Vec2 pivot{-1, -1};  // the anchor when not given
};

// An empty element; `place` of {} fills the parent.
engine::RectTransform& Node(engine::RectTransform& parent, const char* name, const Place& place);
engine::RectTransform& Fill(engine::RectTransform& parent, const char* name);
// A strip `height` tall across the whole width of its parent, along its top edge (`edge`
// kTop) or its bottom edge (kBottom); it widens with the screen.
engine::RectTransform& Band(engine::RectTransform& parent, const char* name, Vec2 edge, float height);
// A full-screen view root with its fading group, hidden until shown.
engine::CanvasGroup& ViewRoot(engine::RectTransform& canvas, const char* name);

engine::Image& Picture(engine::RectTransform& parent, const char* name, const std::string& sprite, const Place& place,
                       engine::Color color = kWhite);
// A nine-sliced panel or button face.
engine::Image& Panel(engine::RectTransform& parent, const char* name, const std::string& sprite, const Place& place,
                     engine::Color color = kWhite);
// A nine-sliced panel that fills its parent, whatever size the parent takes.
engine::Image& Backdrop(engine::RectTransform& parent, const char* name, const std::string& sprite,
                        engine::Color color = kWhite);
engine::Text& Label(engine::RectTransform& parent, const char* name, const std::string& text, float fontSize,
                    const Place& place, engine::TextAlign align = engine::TextAlign::MiddleCenter,
                    engine::Color color = kWhite, bool bold = false);
// A pressable face with a caption; the press shrinks it a little.
engine::Button& TextButton(engine::RectTransform& parent, const char* name, const std::string& sprite,
                           const std::string& caption, float fontSize, const Place& place,
                           std::function<void()> onClick);
// A one-line text field on a white face: dark text from the left, a grey placeholder while
// it is empty; text longer than the face is clipped at its edges.
engine::InputField& TextField(engine::RectTransform& parent, const char* name, const std::string& placeholder,
                              float fontSize, const Place& place);
// Makes an existing element pressable. A press while it is switched off shakes it.
engine::Button& Pressable(engine::RectTransform& element, std::function<void()> onClick);
// The press handler of a control that buys, unlocks or levels something: `item` (when given)
// pops when `act` took the press, and `control` shakes when `act` refused it.
std::function<void()> Answered(engine::RectTransform& control, engine::RectTransform* item, std::function<bool()> act);

}  // namespace widgets
