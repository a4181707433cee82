#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Math.h"

struct SDL_TouchFingerEvent;
union SDL_Event;

namespace engine {

class Input;

// The game's pointer from SDL's mouse and finger events. The mouse is the pointer, and so is
// one finger at a time: the first one down, until it is lifted; a second finger meanwhile is
// ignored. SDL's imitations (a mouse made up from a touch, a touch made up from the mouse) are
// not counted again.
class SdlPointer {
 public:
  // Feeds `event` to `input` when it is a mouse or finger event, and answers whether it was.
  // `screen` is the game's screen in pixels, `window` the window's size in SDL's points (the
  // mouse's unit; they differ on a high-density display); fingers come as fractions of it.
  bool Handle(const SDL_Event& event, Vec2 screen, Vec2 window, Input& input);

 private:
  void HandleFinger(const SDL_TouchFingerEvent& finger, Vec2 screen, Input& input);

  std::optional<int64_t> finger_;  // the finger that moves the pointer, while it is down
};

}  // namespace engine
