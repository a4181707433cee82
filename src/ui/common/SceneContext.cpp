/*
 * Plays an interface sound, or nothing when the context or its audio is missing.
 */
#include "ui/common/SceneContext.h"

#include "ui/common/AudioManager.h"

void ViewComponent::PlaySound(void (AudioManager::*sound)()) const {
  if (AudioManager* audio = context ? context->audio : nullptr) (audio->*sound)();
}
