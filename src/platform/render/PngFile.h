#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Writes `surface` (any pixel format SDL converts from) as an 8-bit RGBA PNG file; false,
// with `error` set, when it cannot be converted or written.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace engine
