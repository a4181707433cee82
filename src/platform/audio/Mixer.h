#pragma once

#include <SDL2/SDL_mixer.h>

namespace engine {

// SDL_mixer's functions, loaded the first time a sound device opens: a run that plays no
// sound (every headless run) never loads the library nor the dozen libraries behind it,
// which took a sixth of such a run's start.
struct Mixer {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_QuickLoad_RAW) QuickLoadRaw;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_CloseAudio) CloseAudio;

  // The functions, loaded on the first call; null, with SDL_GetError saying why, when the
  // library or one of them cannot be found.
  static const Mixer* Get();
};

}  // namespace engine
