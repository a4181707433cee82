#pragma once

#include "ui/AudioManager.h"

// Plays one of the interface sounds of the scene's audio manager, when it has one.
inline void PlayUiSound(const engine::Scene& scene, void (AudioManager::*sound)()) {
  if (AudioManager* audio = AudioManager::instance(scene)) (audio->*sound)();
}
