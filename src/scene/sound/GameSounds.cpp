/*
 * Registers the game's sounds with the audio library without making any of them yet. The sound set
 * is first flattened into a list of distinct names, and each name with a recipe gets a deferred
 * maker. The music is added separately at the end, so it does not depend on the set.
 */
#include "scene/sound/GameSounds.h"

#include <set>

#include "config/SfxConfig.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/engine/Log.h"
#include "scene/sound/Music.h"
#include "scene/sound/SoundRecipes.h"

std::vector<std::string> SoundSetNames(const SfxConfig& sounds) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  auto add = [&](const SoundRef& ref) {
    // insert reports true only for a name not seen before; the vector keeps the order, which the
    // set would lose.
    if (!ref.name.empty() && seen.insert(ref.name).second) names.push_back(ref.name);
  };
  auto addAll = [&](const std::vector<SoundRef>& refs) {
    for (const SoundRef& ref : refs) add(ref);
  };
  for (const HitSfxContainer& family : sounds.HitSfxContainers) addAll(family.Clips);
  for (const ImpactSfxContainer& family : sounds.ImpactSfxContainers) addAll(family.Clips);
  addAll(sounds.BaseDestroyedClips);
  for (const SoundRef* ref : {&sounds.StartBattle, &sounds.WinBattle, &sounds.Evolve, &sounds.BeveledButtonDown,
                              &sounds.BeveledButtonUp, &sounds.TabButtonDown, &sounds.TabButtonUp}) {
    add(*ref);
  }
  addAll(sounds.CoinSpawn);
  addAll(sounds.CoinFly);
  addAll(sounds.CoinDrop);
  addAll(sounds.CoinCollected);
  add(sounds.CardUpgrade);
  add(sounds.CardSummon);
  return names;
}

void AddGameSounds(engine::AudioLibrary& library, const SfxConfig& sounds) {
  for (const std::string& name : SoundSetNames(sounds)) {
    if (!HasSoundRecipe(name)) {
      engine::Log::Warning("no sound is made for \"" + name + "\"; it stays silent");
      continue;
    }
    // The name is copied into the maker because the list it comes from is gone after the loop.
    library.AddDeferred(name, [name] { return SynthesizeSound(name); });
  }
  library.AddDeferred(kMusicClipName, [] { return SynthesizeMusic(); });
}
