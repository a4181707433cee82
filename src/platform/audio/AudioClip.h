#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound: a name and mono 16-bit PCM at a sample rate of its own. The audio device turns it
// into its output format the first time it plays it. Clips are shared (std::shared_ptr) and
// never change once made.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  // Seconds.
  double length() const { return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0; }
  // Unique for the process's lifetime, so that converted copies can be kept by clip.
  uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<int16_t> samples_;
  uint64_t id_;
};

}  // namespace engine
