/*
 * Turns a base name into the platform's file name, so "SDL2_ttf" becomes "libSDL2_ttf-2.0.so.0" on
 * Linux, and leaves loading and symbol lookup to SDL.
 */
#include "platform/sdl/LoadedLibrary.h"

#include <SDL2/SDL_loadso.h>

#include <string>

namespace engine {

void* OpenCompanionLibrary(const char* name) {
#if defined(__ANDROID__)
  const std::string file = std::string("lib") + name + ".so";
#elif defined(_WIN32)
  const std::string file = std::string(name) + ".dll";
#elif defined(__APPLE__)
  const std::string file = std::string("lib") + name + "-2.0.0.dylib";
#else
  const std::string file = std::string("lib") + name + "-2.0.so.0";
#endif
  return SDL_LoadObject(file.c_str());
}

void* FindLibraryFunction(void* library, const char* name) { return SDL_LoadFunction(library, name); }

}  // namespace engine
