#pragma once

#include <string>

namespace engine {

// Android runtime permissions. Elsewhere every permission counts as granted and requests
// do nothing.
namespace Permissions {
bool HasUserAuthorizedPermission(const std::string& permission);
// Asks the user without waiting for the answer.
void RequestUserPermission(const std::string& permission);
}  // namespace Permissions

}  // namespace engine
