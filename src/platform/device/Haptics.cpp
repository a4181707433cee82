/*
 * Finds one device that can vibrate on the first request, keeps it open until destruction, and
 * plays a fixed pulse on it. A haptic device wins; joysticks are tried only when none was usable.
 */
#include "platform/device/Haptics.h"

#include <SDL2/SDL.h>

namespace engine {

Haptics::~Haptics() {
  // Devices are closed before their subsystems are shut down; subsystems_ holds just the flags
  // whose init succeeded.
  if (haptic_) SDL_HapticClose(haptic_);
  if (joystick_) SDL_JoystickClose(joystick_);
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void Haptics::Open() {
  // Set before searching, so a failed search is not repeated on later requests.
  searched_ = true;
  // A haptic device first (the vibrator of a phone), else a controller that can rumble.
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    subsystems_ |= SDL_INIT_HAPTIC;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (!h) continue;
      if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
      else SDL_HapticClose(h);
    }
  }
  if (!haptic_ && SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
    subsystems_ |= SDL_INIT_JOYSTICK;
    for (int i = 0; i < SDL_NumJoysticks() && !joystick_; ++i) {
      SDL_Joystick* j = SDL_JoystickOpen(i);
      if (!j) continue;
      if (SDL_JoystickHasRumble(j) == SDL_TRUE) joystick_ = j;
      else SDL_JoystickClose(j);
    }
  }
}

void Haptics::PlayMediumImpact() {
  ++mediumImpacts_;
  if (!searched_) Open();
  if (haptic_) {
    SDL_HapticRumblePlay(haptic_, kMediumStrength, kMediumMilliseconds);
  } else if (joystick_) {
    // The joystick call takes 16-bit motor strengths: 0.6 * 65535 gives 39321.
    const auto strength = static_cast<Uint16>(kMediumStrength * 0xFFFF);
    SDL_JoystickRumble(joystick_, strength, strength, kMediumMilliseconds);
  }
}

}  // namespace engine
