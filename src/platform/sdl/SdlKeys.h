#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/engine/Input.h"

namespace engine {

// The engine's key for an SDL key code; Key::Unknown for keys the game does not read.
Key KeyFromSdl(SDL_Keycode code);

}  // namespace engine
