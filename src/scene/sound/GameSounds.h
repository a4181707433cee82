#pragma once

#include <string>
#include <vector>

struct SfxConfig;

namespace engine {
class AudioLibrary;
}

// Every clip name the sound set refers to, in the order of its fields, without repeats.
std::vector<std::string> SoundSetNames(const SfxConfig& sounds);

// Puts the game's synthesized clips into `library`: one for every name of the sound set that
// a recipe knows (a name none knows is reported once in the log), and the music under
// kMusicClipName. Each clip is made the first time it is looked up.
void AddGameSounds(engine::AudioLibrary& library, const SfxConfig& sounds);
