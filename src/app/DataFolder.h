#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace app {

// The platform's per-user folder for the game's data (on Linux ~/.local/share/Warlanes/);
// empty, with `error` set, when the platform has none.
std::filesystem::path DefaultDataFolder(std::string& error);

// A fresh folder in the system's temporary folder, removed with everything in it when this
// goes.
class TemporaryFolder {
 public:
  // None, with `error` set, when no folder can be made.
  static std::optional<TemporaryFolder> Create(std::string& error);
  ~TemporaryFolder();
  TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TemporaryFolder& operator=(TemporaryFolder&& other) noexcept {
    std::swap(path_, other.path_);  // the folder held before goes with `other`
    return *this;
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace app
