#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneSystem.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;
class Scene;
struct Mixer;

// The scene's sound output: SDL_mixer on an SDL audio device, and the channels its
// AudioSources play on. Add it with `scene.AddSystem<AudioDevice>(scene, options)`.
//
// When no device can be opened (no sound hardware, an unknown driver) it logs one warning
// and the scene runs silent: sources still play, keep time and report isPlaying exactly as
// with sound, only nothing is heard. SDL_mixer is one per process, so only one AudioDevice
// can be open at a time; a second one runs silent.
//
// Channels: every playing source holds one. When all are busy the newest sound takes the
// channel of the oldest one-shot sound (a looping sound, such as the music, is only taken
// when every channel loops); the source that lost it stops.
class AudioDevice final : public SceneSystem {
 public:
  struct Options {
    // The SDL audio driver, as SDL_AUDIODRIVER names it; empty lets SDL choose. "dummy"
    // mixes into nothing at the pace of a real device: the headless run and tests use it.
    std::string driver;
    int frequency = 44100;
    int channels = 48;
    // Samples per mixing buffer; 0: 1024 (about 23 ms), or 256 for the dummy driver, which
    // has no hardware to keep fed and stops faster with short buffers.
    int bufferSamples = 0;
  };

  AudioDevice(Scene& scene, Options options);
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return open_; }
  // The SDL driver in use; empty when silent.
  const std::string& driver() const { return driver_; }
  int channelCount() const { return static_cast<int>(channels_.size()); }
  // Channels with a sound on them now.
  int busyChannels() const;
  // The clip on `channel`, or null.
  const AudioClip* clipOn(int channel) const;

  // Ends the channels whose sound is over and keeps each channel's volume in step with
  // its source.
  void LateFrame() override;

 private:
  friend class AudioSource;

  struct Channel {
    Ref<AudioSource> owner;
    std::shared_ptr<const AudioClip> clip;
    double startedAt = 0;
    double endsAt = 0;
    bool loop = false;
    float volume = -1;  // as last given to the mixer
  };

  // Puts `clip` on a channel for `source`; the channel.
  int Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(int channel, const AudioSource& source);
  bool Busy(const Channel& channel, double now) const;
  int PickChannel(double now) const;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void SetMixerVolume(int channel, float volume);
  double Now() const;

  Scene& scene_;
  const Mixer* mixer_ = nullptr;  // loaded when the device opens
  bool open_ = false;
  bool audioSubsystem_ = false;
  std::string driver_;
  int outFrequency_ = 0;
  uint16_t outFormat_ = 0;
  int outChannels_ = 0;
  std::vector<Channel> channels_;
  std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
};

}  // namespace engine
