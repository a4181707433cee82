#pragma once

#include <filesystem>
#include <string>

namespace app {

// The platform's per-user folder for the game's data (on Linux ~/.local/share/Warlanes/);
// empty, with `error` set, when the platform has none.
std::filesystem::path DefaultDataFolder(std::string& error);

}  // namespace app
