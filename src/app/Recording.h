#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace app {

// A recorded session: one JSON object per line. The first line names the run (seed,
// configuration folder, settings file); then one line per frame with its length in seconds
// and the input fed for it, in order; a run that ended normally closes with its summary line.
// Replaying feeds the same frames through the same input and must end in the same summary.
struct RecordingHeader {
  uint64_t seed = 0;
  std::filesystem::path configDir;
  std::filesystem::path settingsFile;
};

struct RecordedFrame {
  double seconds = 0;
  std::vector<engine::InputEvent> input;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedFrame> frames;
  // The summary line of the recorded run; none when the run did not end normally (it
  // crashed or was killed), so there is nothing to check a replay against.
  std::optional<std::string> summary;
};

struct RecordingLoadResult {
  std::optional<Recording> recording;
  std::string error;  // "FILE line N: problem" when the file cannot be replayed
};

// Reads and checks a whole recording before anything of it is played.
RecordingLoadResult LoadRecording(const std::filesystem::path& file);

// Writes a session while it is played. Every line is flushed as it is written, so a run that
// crashes leaves a recording of every frame before the crash.
class RecordingWriter {
 public:
  // Null, with `error` set, when the file cannot be written.
  static std::unique_ptr<RecordingWriter> Create(const std::filesystem::path& file, const RecordingHeader& header,
                                                 std::string& error);
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  void WriteFrame(double seconds, const std::vector<engine::InputEvent>& input);
  // The closing line: the run's summary line, as it printed it.
  void WriteEnd(const std::string& summaryLine);
  // False once a write has failed (the disk is full, the file went away); `error` says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  RecordingWriter(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
  void WriteLine(const std::string& line);

  std::FILE* file_;
  std::filesystem::path path_;
  long frames_ = 0;
  std::string error_;
};

}  // namespace app
