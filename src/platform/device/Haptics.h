#pragma once

#include "platform/engine/SceneSystem.h"

struct _SDL_Haptic;
struct _SDL_Joystick;

namespace engine {

// Vibration through SDL's haptic API: the phone's vibrator on Android, a force-feedback
// device or a rumbling game controller on a desktop. The device is looked for on the first
// request; on a machine without one every request does nothing, silently. Reach it with
// `scene.GetSystem<Haptics>()`.
class Haptics final : public SceneSystem {
 public:
  Haptics() = default;
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // A short, firm tap, as a phone's medium impact feedback.
  void PlayMediumImpact();

  // Requests made so far, whether or not there was a device to play them.
  int mediumImpactCount() const { return mediumImpacts_; }
  // Whether a device was found (false until the first request).
  bool hasDevice() const { return haptic_ || joystick_; }

  // The medium impact: strength 0..1 and length.
  static constexpr float kMediumStrength = 0.6f;
  static constexpr unsigned kMediumMilliseconds = 35;

 private:
  void Open();

  int mediumImpacts_ = 0;
  bool searched_ = false;
  unsigned subsystems_ = 0;
  _SDL_Haptic* haptic_ = nullptr;
  _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace engine
