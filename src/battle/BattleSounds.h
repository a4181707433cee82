#pragma once

#include <functional>
#include <vector>

#include "config/AssetRefs.h"

namespace engine {
class AudioSource;
class Random;
}  // namespace engine

// Plays one clip of a sound family on a unit's or base's own source, drawn uniformly. Units
// and bases fall silent with the player's sound switch (`soundOn`) like every other sound of
// the game.
void PlayRandomClip(engine::AudioSource& source, const std::vector<SoundRef>& clips, engine::Random& random,
                    const std::function<bool()>& soundOn);
