#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
class Scene;
}

namespace app {

// The state of a headless run, written after every frame so that two runs of one seed (on two
// CPUs, say) can be diffed: one hash line per frame, and, for finding which value parted, the
// full detail the hash covers from a chosen frame on.
class FrameStateLog {
 public:
  // Opens the files named (an empty path writes nothing); false and `error` when one cannot be written.
  bool Open(const std::filesystem::path& hashes, const std::filesystem::path& detail, long detailFrom,
            std::string& error);
  bool active() const { return hashes_.is_open() || detail_.is_open(); }
  // Writes the frame that just ended.
  void Write(const engine::Scene& scene);

 private:
  std::ofstream hashes_;
  std::ofstream detail_;
  long detailFrom_ = 1;
  std::string text_;
};

}  // namespace app
