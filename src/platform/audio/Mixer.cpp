#include "platform/audio/Mixer.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

// The library's file as the system's loader knows it.
#if defined(__ANDROID__)
constexpr const char* kLibrary = "libSDL2_mixer.so";
#elif defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

template <typename Function>
bool Load(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return out != nullptr;
}

const Mixer* LoadMixer() {
  static Mixer mixer;
  void* library = SDL_LoadObject(kLibrary);
  if (!library) return nullptr;
  // Kept loaded for the rest of the process, as a linked library would be.
  const bool loaded = Load(library, "Mix_OpenAudio", mixer.OpenAudio) && Load(library, "Mix_QuerySpec", mixer.QuerySpec) &&
                      Load(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                      Load(library, "Mix_QuickLoad_RAW", mixer.QuickLoadRaw) &&
                      Load(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) && Load(library, "Mix_Volume", mixer.Volume) &&
                      Load(library, "Mix_HaltChannel", mixer.HaltChannel) && Load(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                      Load(library, "Mix_CloseAudio", mixer.CloseAudio);
  return loaded ? &mixer : nullptr;
}

}  // namespace

const Mixer* Mixer::Get() {
  static const Mixer* mixer = LoadMixer();
  return mixer;
}

}  // namespace engine
