#pragma once

#include "ui/AudioManager.h"

// Plays one of the audio manager's interface sounds, when there is an audio manager.
inline void PlayUiSound(void (AudioManager::*sound)()) {
  if (AudioManager* audio = AudioManager::instance.get()) (audio->*sound)();
}
