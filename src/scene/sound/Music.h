#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

// The background music: a calm 24-second loop in C major (C, A minor, F and G chords at
// 80 beats a minute) with a plucked melody, a round bass, soft chords and light drums,
// written for a small sequencer. The clip loops seamlessly: notes that ring past the end
// sound again at the start.
inline constexpr const char* kMusicClipName = "music/theme";

std::shared_ptr<const engine::AudioClip> SynthesizeMusic();
