/*
 * Polls the library on each update until the clip is there, then hands it over and disables
 * itself.
 */
#include "platform/audio/PlayWhenMade.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"

namespace engine {

void PlayWhenMade::Update() {
  auto* library = scene().GetSystem<AudioLibrary>();
  if (!source || !library) return;
  std::shared_ptr<const AudioClip> clip = library->FindIfReady(clipName);
  if (!clip) return;
  source->clip = std::move(clip);
  // The source's own OnEnable does nothing while it has no clip, so the start is made up for here.
  if (source->playOnAwake && source->isActiveAndEnabled()) source->Play();
  SetEnabled(false);
}

}  // namespace engine
