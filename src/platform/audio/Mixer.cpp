/*
 * Fills a single table of SDL_mixer functions that the whole process shares.
 */
#include "platform/audio/Mixer.h"

#include "platform/sdl/LoadedLibrary.h"

namespace engine {

const Mixer* Mixer::Get() {
  static Mixer mixer;
  // Runs once, and the result is kept: after a failed load, later calls return null without trying
  // again.
  static const bool loaded = LoadCompanionLibrary(
      "SDL2_mixer", LibraryFunction{"Mix_OpenAudio", mixer.OpenAudio},
      LibraryFunction{"Mix_QuerySpec", mixer.QuerySpec},
      LibraryFunction{"Mix_AllocateChannels", mixer.AllocateChannels},
      LibraryFunction{"Mix_QuickLoad_RAW", mixer.QuickLoadRaw},
      LibraryFunction{"Mix_PlayChannelTimed", mixer.PlayChannelTimed}, LibraryFunction{"Mix_Volume", mixer.Volume},
      LibraryFunction{"Mix_HaltChannel", mixer.HaltChannel}, LibraryFunction{"Mix_FreeChunk", mixer.FreeChunk},
      LibraryFunction{"Mix_CloseAudio", mixer.CloseAudio});
  return loaded ? &mixer : nullptr;
}

}  // namespace engine
