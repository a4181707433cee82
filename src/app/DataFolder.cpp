#include "app/DataFolder.h"

#include <SDL2/SDL.h>

namespace app {

std::filesystem::path DefaultDataFolder(std::string& error) {
  char* path = SDL_GetPrefPath("", "Warlanes");
  if (!path) {
    error = std::string("no per-user data folder: ") + SDL_GetError();
    return {};
  }
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace app
