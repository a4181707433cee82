/*
 * Open settles which of the two outputs exist by opening their streams, and Write then checks the
 * streams themselves before formatting the scene's state for either.
 */
#include "app/FrameStateLog.h"

#include <cstdio>

#include "platform/engine/Scene.h"

namespace app {

bool FrameStateLog::Open(const std::filesystem::path& hashes, const std::filesystem::path& detail, long detailFrom,
                         std::string& error) {
  struct Output {
    const std::filesystem::path& path;
    std::ofstream& file;
    const char* what;
  };
  for (const Output& output : {Output{hashes, hashes_, "hashes"}, Output{detail, detail_, "detail"}}) {
    // The stream stays closed, which is how Write and active() know this output is off.
    if (output.path.empty()) continue;
    output.file.open(output.path, std::ios::trunc);
    if (!output.file) {
      error = std::string("cannot write the frame ") + output.what + " to " + output.path.string();
      return false;
    }
  }
  detailFrom_ = detailFrom;
  return true;
}

void FrameStateLog::Write(const engine::Scene& scene) {
  const unsigned long long frame = scene.time().frameCount();
  // Fits the longest line: 20 frame digits, a space, 16 hash digits, newline and terminator make
  // 39.
  char line[48];
  if (hashes_.is_open()) {
    std::snprintf(line, sizeof line, "%llu %016llx\n", frame, static_cast<unsigned long long>(scene.StateHash()));
    hashes_ << line;
  }
  // With detailFrom_ at 100, frame 99 gets no detail and frame 100 does.
  if (detail_.is_open() && frame >= static_cast<unsigned long long>(detailFrom_)) {
    std::snprintf(line, sizeof line, "frame %llu\n", frame);
    text_ = line;
    scene.WriteStateDetail(text_);
    detail_ << text_;
  }
}

}  // namespace app
