#include "platform/sdl/SdlPointer.h"

#include <SDL2/SDL.h>

#include "platform/engine/Input.h"

namespace engine {
namespace {

// SDL counts y down from the top; the game's screen counts it up from the bottom.
void Push(Input& input, PointerEvent::Kind kind, Vec2 fromTopLeft, Vec2 screen) {
  input.PushPointer(kind, {fromTopLeft.x, screen.y - fromTopLeft.y});
}

Vec2 MouseToScreen(int x, int y, Vec2 screen, Vec2 window) {
  if (window.x <= 0 || window.y <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  return {static_cast<float>(x) * screen.x / window.x, static_cast<float>(y) * screen.y / window.y};
}

}  // namespace

bool SdlPointer::Handle(const SDL_Event& event, Vec2 screen, Vec2 window, Input& input) {
  switch (event.type) {
    // The mouse, and not SDL's imitation of it made from touches, which arrive as fingers.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        Push(input, event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
             MouseToScreen(event.button.x, event.button.y, screen, window), screen);
      }
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        Push(input, PointerEvent::Kind::Move, MouseToScreen(event.motion.x, event.motion.y, screen, window), screen);
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger, screen, input); return true;
    default: return false;
  }
}

void SdlPointer::HandleFinger(const SDL_TouchFingerEvent& finger, Vec2 screen, Input& input) {
  // Touches that SDL makes up from the mouse are not fingers.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  const Vec2 at{finger.x * screen.x, finger.y * screen.y};
  if (finger.type == SDL_FINGERDOWN) {
    if (finger_) return;
    finger_ = finger.fingerId;
    Push(input, PointerEvent::Kind::Down, at, screen);
    return;
  }
  if (!finger_ || *finger_ != finger.fingerId) return;
  if (finger.type == SDL_FINGERMOTION) {
    Push(input, PointerEvent::Kind::Move, at, screen);
  } else {
    finger_.reset();
    Push(input, PointerEvent::Kind::Up, at, screen);
  }
}

}  // namespace engine
