#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

// The game's sounds, made in code. Each clip name of the sound set (see SoundRef) belongs to
// a family, the name without its variant number ("sfx/hit/sword-small/2" is variant 2 of
// "sfx/hit/sword-small"); a family has one recipe, and its variants differ a little in pitch
// and in their random parts, so that repeated hits do not sound the same.

// The family and variant of a clip name: "sfx/hit/bow/3" -> ("sfx/hit/bow", 3),
// "sfx/evolve" -> ("sfx/evolve", 1).
struct SoundName {
  std::string family;
  int variant = 1;
};
SoundName ParseSoundName(std::string_view name);

// Whether a recipe makes the clip of that name.
bool HasSoundRecipe(std::string_view name);

// The clip of that name, or null when no recipe knows its family.
std::shared_ptr<const engine::AudioClip> SynthesizeSound(std::string_view name);
