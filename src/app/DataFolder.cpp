/*
 * Finds the lasting data folder through SDL, or makes a uniquely named temporary one that its
 * owning object deletes on destruction.
 */
#include "app/DataFolder.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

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

std::optional<TemporaryFolder> TemporaryFolder::Create(std::string& error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "warlanes-XXXXXX").string();
  // mkdtemp writes the unique name over the six X's in place, so pattern then holds the real path.
  if (ec || !mkdtemp(pattern.data())) {
    error = "cannot make a temporary data folder: " + (ec ? ec.message() : std::string(std::strerror(errno)));
    return std::nullopt;
  }
  return TemporaryFolder(pattern);
}

TemporaryFolder::~TemporaryFolder() {
  // A moved-from object holds an empty path and has nothing to delete.
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
