/*
 * Plays interface sounds through the context, or nothing without one.
 */
#include "ui/SceneContext.h"

#include "ui/AudioManager.h"

void ViewComponent::PlaySound(void (AudioManager::*sound)()) const {
  if (AudioManager* audio = context ? context->audio : nullptr) (audio->*sound)();
}
