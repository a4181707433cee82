#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace engine {

class AudioDevice;

// Plays clips on the scene's AudioDevice. One source plays one clip at a time: Play cuts off
// whatever it was playing. Music is a source with `loop` set.
//
// Playing follows the scene's real time (sound is not slowed by the time scale). Volume 0
// still plays, silently: the clip runs and isPlaying says so. Without an AudioDevice in the
// scene a source still keeps its time.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1; changes reach a playing sound by the end of the frame
  bool loop = false;
  bool playOnAwake = false;  // play `clip` when the source is enabled

  void Play();
  void Stop();
  bool isPlaying() const;
  // The clip of the last Play, kept after it ended.
  const std::shared_ptr<const AudioClip>& lastPlayed() const { return lastPlayed_; }
  // The mixer channel it plays on, -1 when none.
  int channel() const { return channel_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioDevice;
  // The device gave its channel to a newer sound.
  void LoseChannel();
  AudioDevice* device() const;

  std::shared_ptr<const AudioClip> lastPlayed_;
  bool playing_ = false;
  bool looping_ = false;
  double endsAt_ = 0;
  int channel_ = -1;
};

}  // namespace engine
