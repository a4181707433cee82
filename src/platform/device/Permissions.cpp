#include "platform/device/Permissions.h"

#include <SDL2/SDL.h>

namespace engine::Permissions {

#if defined(__ANDROID__)
bool HasUserAuthorizedPermission(const std::string& permission) {
  // SDL asks and answers in one call; a permission already granted returns at once.
  return SDL_AndroidRequestPermission(permission.c_str()) == SDL_TRUE;
}
void RequestUserPermission(const std::string& permission) { SDL_AndroidRequestPermission(permission.c_str()); }
#else
bool HasUserAuthorizedPermission(const std::string&) { return true; }
void RequestUserPermission(const std::string&) {}
#endif

}  // namespace engine::Permissions
