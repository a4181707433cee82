/*
 * Draws one clip at random, finds it by name in the scene's audio library and plays it on the
 * given source, replacing the clip set there.
 */
#include "battle/BattleSounds.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"

void PlayRandomClip(engine::AudioSource& source, const std::vector<SoundRef>& clips, engine::Random& random,
                    const std::function<bool()>& soundOn) {
  // An empty soundOn counts as on. Returning before the draw means a muted call takes no number
  // from `random`.
  if (clips.empty() || (soundOn && !soundOn())) return;
  auto* library = source.scene().GetSystem<engine::AudioLibrary>();
  if (!library) return;
  const SoundRef& clip = clips[static_cast<size_t>(random.Range(0, static_cast<int>(clips.size())))];
  source.clip = library->Find(clip.name);
  source.Play();
}
