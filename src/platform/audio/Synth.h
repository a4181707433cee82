#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// Building blocks for sounds made in code: oscillators, envelopes, pitch sweeps, filters,
// mixing and normalisation over a float signal, turned into an AudioClip at the end.
//
//   synth::Signal s(0.3f);
//   synth::Tone pew{.wave = synth::Wave::Square, .frequency = 1800, .endFrequency = 300, .length = 0.15f};
//   s.Add(pew).LowPass(5000).Normalise();
//   AudioClip clip = s.ToClip("sfx/pew");
//
// Everything is deterministic: noise comes from the seed given, so a sound made twice is the
// same sound.
namespace engine::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// The level over a note: up to 1 over `attack`, down to `sustain` over `decay`, held while
// the note lasts, then down to 0 over `release`. Seconds; `sustain` is a level 0..1.
struct Envelope {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.02f;
};

// One voice. It sounds for `length` + the envelope's release.
struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440;   // Hz at the start; for noise, how often a new value is drawn
                           // (0, or half the sample rate and above: white noise)
  float endFrequency = 0;  // Hz at the end, reached along an even musical glide; 0: no glide
  float length = 0.1f;     // seconds held before the release
  Envelope envelope;
  float gain = 1;
  float duty = 0.5f;       // square wave: the part of each period spent high
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // semitones either way
};

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
float NoteFrequency(float midiNote);

// A mono float signal of fixed length. Rendering past the end is cut off, or wraps round to
// the start for a looping signal (music), so that the loop point is seamless.
class Signal {
 public:
  explicit Signal(float seconds, int sampleRate = kSampleRate);

  int sampleRate() const { return sampleRate_; }
  size_t size() const { return samples_.size(); }
  float seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }
  bool looping() const { return looping_; }
  Signal& SetLooping(bool looping) {
    looping_ = looping;
    return *this;
  }

  // Renders `tone` into the signal, starting `at` seconds in; noise draws from `seed`.
  Signal& Add(const Tone& tone, float at = 0, uint32_t seed = 1);
  // Mixes `other` in, starting `at` seconds in, scaled by `gain`.
  Signal& Mix(const Signal& other, float at = 0, float gain = 1);

  // Resonant two-pole filters; the cutoff glides to `endCutoff` over the signal when given.
  // `resonance` is the filter's Q (0.707: no bump).
  Signal& LowPass(float cutoff, float endCutoff = 0, float resonance = 0.707f);
  Signal& HighPass(float cutoff, float endCutoff = 0, float resonance = 0.707f);
  Signal& BandPass(float centre, float endCentre = 0, float q = 1);

  Signal& Gain(float gain);
  // Soft saturation: louder parts are rounded off, which thickens a sound.
  Signal& Drive(float amount);
  // Repeats of the signal `delay` seconds apart, each `feedback` times the last.
  Signal& Echo(float delay, float feedback);
  // Multiplies the signal by a sine of `frequency` Hz (ring modulation), `depth` 0..1.
  Signal& RingModulate(float frequency, float depth = 1);
  Signal& FadeIn(float seconds);
  Signal& FadeOut(float seconds);
  // Scales the signal so that its loudest sample is `peak`.
  Signal& Normalise(float peak = 0.9f);
  float Peak() const;

  // The signal as 16-bit PCM. A signal that does not loop gets a few milliseconds of fade at
  // its end, so that it never stops with a click.
  AudioClip ToClip(std::string name) const;

 private:
  enum class FilterMode { Low, High, Band };
  Signal& Filter(FilterMode mode, float cutoff, float endCutoff, float q);
  size_t Index(long position) const;

  int sampleRate_;
  std::vector<float> samples_;
  bool looping_ = false;
};

// A small deterministic random source for recipes (xorshift).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * (Bipolar() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

}  // namespace engine::synth
