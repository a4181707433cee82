/*
 * Plays clips on mixer channels and keeps its own record of them on the scene's real time, so the
 * same choices are made with or without sound. AudioSource::Play asks Start for a channel; Start
 * picks one, tells a displaced source through LoseChannel, and plays the clip's converted copy.
 * LateFrame then passes volume changes on and clears channels whose time is up. The source holds
 * its channel index and the channel holds its owner, and Stop compares the two before cutting
 * anything. Outside the constructor, the mixer is called only while open_ is set.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

bool mixerTaken = false;  // SDL_mixer is one per process

}  // namespace

AudioDevice::AudioDevice(Scene& scene, Options options) : scene_(scene) {
  // At least one channel, whatever the option says, because Start uses PickChannel's index
  // unchecked. This precedes the early returns so that a silent device has channels too.
  channels_.resize(static_cast<size_t>(std::max(1, options.channels)));
  if (mixerTaken) {
    Log::Warning("another audio device is open; this scene runs silent");
    return;
  }
  // Same as SDL_AUDIODRIVER in the environment, for this process only.
  if (!options.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
  else SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device, the game runs silent: ") + SDL_GetError());
    return;
  }
  // Set at once, so that the destructor gives the subsystem back even when a later step fails and
  // open_ stays false.
  audioSubsystem_ = true;
  mixer_ = Mixer::Get();
  if (!mixer_) {
    Log::Warning(std::string("cannot load SDL_mixer, the game runs silent: ") + SDL_GetError());
    return;
  }
  int buffer = options.bufferSamples;
  if (buffer <= 0) buffer = options.driver == "dummy" ? 256 : 1024;
  if (mixer_->OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, buffer) != 0) {
    Log::Warning(std::string("cannot open the audio device, the game runs silent: ") + Mix_GetError());
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with other values than those asked for; ChunkFor converts to what
  // is reported here.
  mixer_->QuerySpec(&frequency, &format, &channels);
  outFrequency_ = frequency;
  outFormat_ = format;
  outChannels_ = channels;
  // Mixer channel i and channels_[i] are the same channel, so the counts must match.
  mixer_->AllocateChannels(channelCount());
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  open_ = true;
  mixerTaken = true;
}

AudioDevice::~AudioDevice() {
  // Sources outlive nothing here: the scene destroys its objects before its systems.
  if (open_) {
    // Halted first so that no channel is still reading a chunk when it is freed.
    mixer_->HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) mixer_->FreeChunk(chunk);
    mixer_->CloseAudio();
    mixerTaken = false;
  }
  if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double AudioDevice::Now() const { return scene_.time().realtimeSinceStartup(); }

bool AudioDevice::Busy(const Channel& channel, double now) const {
  const AudioSource* owner = channel.owner.get();
  // A loop ignores endsAt. A 0.5 s one-shot started at 10.0 is busy up to, but not at, 10.5.
  return owner && channel.clip && (channel.loop || now < channel.endsAt);
}

int AudioDevice::busyChannels() const {
  const double now = Now();
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return Busy(c, now); }));
}

const AudioClip* AudioDevice::clipOn(int channel) const {
  if (channel < 0 || channel >= channelCount()) return nullptr;
  const Channel& c = channels_[static_cast<size_t>(channel)];
  return Busy(c, Now()) ? c.clip.get() : nullptr;
}

// The first idle channel wins. Otherwise one pass tracks both the oldest sound and the oldest
// one-shot: with a loop started at 3 and one-shots at 5 and 4, the loop is oldest but the one-shot
// from 4 is taken.
int AudioDevice::PickChannel(double now) const {
  int oldestOneShot = -1, oldest = 0;
  for (int i = 0; i < channelCount(); ++i) {
    const Channel& c = channels_[static_cast<size_t>(i)];
    if (!Busy(c, now)) return i;
    if (c.startedAt < channels_[static_cast<size_t>(oldest)].startedAt) oldest = i;
    if (!c.loop && (oldestOneShot < 0 || c.startedAt < channels_[static_cast<size_t>(oldestOneShot)].startedAt)) {
      oldestOneShot = i;
    }
  }
  return oldestOneShot >= 0 ? oldestOneShot : oldest;
}

int AudioDevice::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  const double now = Now();
  const int index = PickChannel(now);
  Channel& channel = channels_[static_cast<size_t>(index)];
  // The starting source is skipped because Play has already set playing_, which LoseChannel would
  // clear. An owner whose sound has run out is not told and keeps a stale index, which the owner
  // check in Stop catches.
  if (AudioSource* previous = channel.owner.get(); previous && previous != &source && Busy(channel, now)) {
    previous->LoseChannel();
  }
  channel.owner = Ref<AudioSource>(&source);
  channel.startedAt = now;
  channel.endsAt = now + clip->length();
  channel.loop = loop;
  // Outside the clamped range, so SetMixerVolume below cannot mistake the new volume for an
  // unchanged one and leave the previous sound's level in the mixer.
  channel.volume = -1;
  channel.clip = std::move(clip);
  if (open_) {
    if (Mix_Chunk* chunk = ChunkFor(*channel.clip)) {
      if (mixer_->PlayChannelTimed(index, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Warning(std::string("a sound could not be played: ") + Mix_GetError());
      }
    } else {
      // With no chunk to play, the sound that held this channel before would otherwise go on.
      mixer_->HaltChannel(index);
    }
  }
  SetMixerVolume(index, volume);
  return index;
}

void AudioDevice::Stop(int index, const AudioSource& source) {
  if (index < 0 || index >= channelCount()) return;
  Channel& channel = channels_[static_cast<size_t>(index)];
  if (channel.owner.get() != &source) return;
  if (open_) mixer_->HaltChannel(index);
  channel = Channel{};
}

void AudioDevice::SetMixerVolume(int index, float volume) {
  Channel& channel = channels_[static_cast<size_t>(index)];
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compares the clamped value, so going from 1.0 to 1.5 makes no mixer call. MIX_MAX_VOLUME is
  // 128, so 0.5 is sent as 64.
  if (channel.volume == volume) return;
  channel.volume = volume;
  if (open_) mixer_->Volume(index, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void AudioDevice::LateFrame() {
  const double now = Now();
  for (int i = 0; i < channelCount(); ++i) {
    Channel& channel = channels_[static_cast<size_t>(i)];
    if (!channel.clip) continue;
    AudioSource* owner = channel.owner.get();
    if (!owner || !Busy(channel, now)) {
      // A one-shot that has run out is left to finish in the mixer; a lost owner is cut.
      if (!owner && open_) mixer_->HaltChannel(i);
      // Also drops the channel's share of the clip; the converted copy stays in chunks_ for the
      // next play.
      channel = Channel{};
      continue;
    }
    SetMixerVolume(i, owner->volume);
  }
}

// Converts a clip once and keeps the result by clip id until the device is destroyed. Null means
// an empty clip or a failed step; failures are not remembered, so the next play tries again.
Mix_Chunk* AudioDevice::ChunkFor(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
  if (clip.samples().empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), outFormat_, static_cast<Uint8>(outChannels_),
                        outFrequency_) < 0) {
    Log::Warning("the sound \"" + clip.name() + "\" cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  const int bytes = static_cast<int>(clip.samples().size() * sizeof(int16_t));
  cvt.len = bytes;
  // SDL converts in place, so the buffer must hold the data at its largest: 1000 samples are 2000
  // bytes, and a len_mult of 2 makes that 4000. SDL_malloc matches the SDL_free that Mix_FreeChunk
  // uses.
  cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult)));
  if (!cvt.buf) return nullptr;
  std::memcpy(cvt.buf, clip.samples().data(), static_cast<size_t>(bytes));
  if (cvt.needed) {
    SDL_ConvertAudio(&cvt);
  } else {
    cvt.len_cvt = bytes;
  }
  Mix_Chunk* chunk = mixer_->QuickLoadRaw(cvt.buf, static_cast<Uint32>(cvt.len_cvt));
  if (!chunk) {
    // The chunk would only have pointed at the buffer, not copied it, so it is still ours to free.
    SDL_free(cvt.buf);
    return nullptr;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
  chunks_[clip.id()] = chunk;
  return chunk;
}

// --- AudioSource ---------------------------------------------------------------------------

AudioDevice* AudioSource::device() const { return scene().GetSystem<AudioDevice>(); }

// Without a clip this amounts to Stop. The loop flag and end time are fixed here, so changing
// `loop` or `clip` later does not affect isPlaying for the current sound.
void AudioSource::Play() {
  Stop();
  if (!clip) return;
  lastPlayed_ = clip;
  playing_ = true;
  looping_ = loop;
  endsAt_ = time().realtimeSinceStartup() + clip->length();
  if (AudioDevice* d = device()) channel_ = d->Start(*this, clip, volume, loop);
}

void AudioSource::Stop() {
  if (channel_ >= 0) {
    if (AudioDevice* d = device()) d->Stop(channel_, *this);
  }
  // Makes a second Stop do nothing, as when OnDestroy follows OnDisable.
  channel_ = -1;
  playing_ = false;
}

bool AudioSource::isPlaying() const { return playing_ && (looping_ || time().realtimeSinceStartup() < endsAt_); }

// Does not call back into the device: Start is about to overwrite the channel's record itself.
void AudioSource::LoseChannel() {
  channel_ = -1;
  playing_ = false;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
