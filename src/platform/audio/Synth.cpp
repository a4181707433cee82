/*
 * Synthesizes sounds in a buffer of float samples. Add renders tones into it, Mix layers another
 * signal over it, and the effects rewrite it in place; they return the signal so that calls can be
 * chained, and their order shapes the sound. Levels may pass 1 along the way, since only ToClip
 * clamps them, on conversion to 16 bits. In a looping signal, tones, mixes, filters and echoes
 * carry over from the end to the start so that the seam is not heard.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kSineTableSize = 4096;
// Glides and vibrato move in steps this many samples apart; fine enough to be smooth.
constexpr int kControlStep = 16;

// The extra last entry repeats the start of the cycle, so SineAt can read i + 1 from the last
// step. The table is built once, on first use.
const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
    return t;
  }();
  return table;
}

// The phase counts in turns and must be at least 0 and below 1, or the table is read out of
// bounds. A phase of 0.25 lands on entry 1024, the crest.
inline float SineAt(float phase) {
  const auto& table = SineTable();
  const float x = phase * kSineTableSize;
  const int i = static_cast<int>(x);
  const float f = x - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// The step correction that takes the harshest aliasing out of a jump in a waveform.
inline float PolyBlep(float t, float dt) {
  // For an upward jump at phase 0, with dt the phase step per sample. The correction climbs from 0
  // to 1 in the sample before the jump, restarts at -1 and returns to 0 in the sample after;
  // elsewhere it is 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Envelope level `t` seconds into a note held for `length` seconds.
struct EnvelopeCursor {
  const Envelope& e;
  float length;
  // A note let go during attack or decay fades from the level it had reached, not from sustain.
  // With an attack of 0.2 s and a length of 0.1 s the release starts at 0.5.
  float levelAtRelease;

  EnvelopeCursor(const Envelope& env, float held) : e(env), length(held), levelAtRelease(HeldLevel(env, held)) {}

  // A stage of zero length is passed over by its comparison, so it never divides by zero.
  static float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) return e.attack > 0 ? t / e.attack : 1.0f;
    t -= e.attack;
    if (t < e.decay) return 1.0f + (e.sustain - 1.0f) * (t / e.decay);
    return e.sustain;
  }

  float At(float t) const {
    if (t < length) return HeldLevel(e, t);
    const float r = t - length;
    if (r >= e.release || e.release <= 0) return 0.0f;
    return levelAtRelease * (1.0f - r / e.release);
  }
};

// Adds the tone to what is in `out`; `first` must be below `size`. The wave is a template
// parameter so that the choice is settled outside the sample loop.
template <Wave W>
void RenderTone(float* out, size_t count, size_t first, size_t size, bool wrap, const Tone& tone, int rate,
                uint32_t seed) {
  const float invRate = 1.0f / static_cast<float>(rate);
  const EnvelopeCursor envelope(tone.envelope, tone.length);
  const float total = tone.length + tone.envelope.release;
  // An end frequency of 0 or less means no glide. Going from 200 to 800 Hz over 16000 samples
  // takes 1000 steps of 4^(1/1000), so halfway the pitch is 400 Hz, one octave up.
  const bool glide = tone.endFrequency > 0 && tone.endFrequency != tone.frequency;
  // An even musical glide multiplies the frequency by the same ratio every control step.
  const double stepRatio =
      glide ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency,
                       static_cast<double>(kControlStep) / std::max(1.0, static_cast<double>(total) * rate))
            : 1.0;
  // Noise normally holds a value for one period of the frequency. From half the sample rate up, or
  // at 0, it draws a new value for each sample instead.
  const bool white = W == Wave::Noise && (tone.frequency <= 0 || tone.frequency * 2 >= static_cast<float>(rate));
  const float duty = tone.duty;
  // The mean of a pulse wave. With a duty of 0.25 it is -0.5, and taking it away leaves levels of
  // 1.5 and -0.5 that average zero.
  const float squareOffset = 2.0f * duty - 1.0f;
  double frequency = tone.frequency;
  float phase = 0;
  float vibratoPhase = 0;
  Noise noise(seed);
  float held = noise.Bipolar();
  size_t index = first;
  float level = envelope.At(0) * tone.gain;

  // Blocks of kControlStep samples: pitch and envelope are worked out at the block's ends,
  // the envelope followed in a straight line in between (it is made of straight lines).
  for (size_t block = 0; block < count; block += kControlStep) {
    const float t = static_cast<float>(block) * invRate;
    if (t >= total) break;
    float f = static_cast<float>(frequency);
    if (tone.vibratoDepth != 0) {
      // Depth is in semitones, 12 to the octave. Only this block's `f` is bent, so vibrato does
      // not build up in the glide.
      f *= std::exp2(tone.vibratoDepth / 12.0f * SineAt(vibratoPhase));
      vibratoPhase += tone.vibratoRate * invRate * kControlStep;
      vibratoPhase -= std::floor(vibratoPhase);
    }
    frequency *= stepRatio;
    // The cap at half the sample rate also guarantees that one subtraction is enough to wrap the
    // phase below.
    const float increment = std::min(f * invRate, 0.5f);
    const size_t n = std::min<size_t>(kControlStep, count - block);
    const float next = envelope.At(static_cast<float>(block + n) * invRate) * tone.gain;
    const float slope = (next - level) / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
      float v;
      if constexpr (W == Wave::Sine) {
        v = SineAt(phase);
      } else if constexpr (W == Wave::Square) {
        v = phase < duty ? 1.0f : -1.0f;
        v += PolyBlep(phase, increment);
        // Moves the falling edge to phase 0, where PolyBlep expects the jump; its correction is
        // subtracted because this edge goes down.
        float shifted = phase - duty;
        if (shifted < 0) shifted += 1.0f;
        v -= PolyBlep(shifted, increment);
        v -= squareOffset;  // a narrow pulse sits off centre; keep it round zero
      } else if constexpr (W == Wave::Saw) {
        v = 2.0f * phase - 1.0f - PolyBlep(phase, increment);
      } else if constexpr (W == Wave::Triangle) {
        v = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
      } else {
        v = white ? noise.Bipolar() : held;
      }
      phase += increment;
      if (phase >= 1.0f) {
        phase -= 1.0f;
        if constexpr (W == Wave::Noise) held = noise.Bipolar();
      }
      out[index] += v * level;
      level += slope;
      // In a loop a tone longer than the buffer goes round again and adds to itself; otherwise it
      // is cut at the end.
      if (++index == size) {
        if (!wrap) return;
        index = 0;
      }
    }
    // Drops the rounding error gathered by adding the slope sample by sample.
    level = next;
  }
}

}  // namespace

// Note 69 is A at 440 Hz and 12 notes double it, so note 81 gives 880 Hz.
float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

Signal::Signal(float seconds, int sampleRate)
    : sampleRate_(sampleRate),
      samples_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate) + 0.5f), 0.0f) {}

size_t Signal::Index(long position) const {
  const long size = static_cast<long>(samples_.size());
  // The remainder of a negative number is negative in C++, hence the second step: -3 in a size of
  // 10 gives -3, then 7. The size must not be zero; the callers check this first.
  return static_cast<size_t>(((position % size) + size) % size);
}

Signal& Signal::Add(const Tone& tone, float at, uint32_t seed) {
  if (samples_.empty() || tone.frequency < 0) return *this;
  const long first = std::lround(at * static_cast<float>(sampleRate_));
  const float total = tone.length + tone.envelope.release;
  const size_t count = static_cast<size_t>(std::max(0.0f, total) * static_cast<float>(sampleRate_)) + 1;
  // A tone that would start before the signal is dropped whole, in a loop too, whereas Mix keeps
  // the part that falls inside.
  if (first < 0 || (!looping_ && first >= static_cast<long>(samples_.size()))) return *this;
  const size_t start = looping_ ? Index(first) : static_cast<size_t>(first);
  float* out = samples_.data();
  const size_t size = samples_.size();
  switch (tone.wave) {
    case Wave::Sine: RenderTone<Wave::Sine>(out, count, start, size, looping_, tone, sampleRate_, seed); break;
    case Wave::Square: RenderTone<Wave::Square>(out, count, start, size, looping_, tone, sampleRate_, seed); break;
    case Wave::Saw: RenderTone<Wave::Saw>(out, count, start, size, looping_, tone, sampleRate_, seed); break;
    case Wave::Triangle: RenderTone<Wave::Triangle>(out, count, start, size, looping_, tone, sampleRate_, seed); break;
    case Wave::Noise: RenderTone<Wave::Noise>(out, count, start, size, looping_, tone, sampleRate_, seed); break;
  }
  return *this;
}

// Samples are added one for one without rate conversion, so both signals need the same sample rate
// to keep pitch and timing.
Signal& Signal::Mix(const Signal& other, float at, float gain) {
  const size_t size = samples_.size();
  if (size == 0 || other.samples_.empty()) return *this;
  long first = std::lround(at * static_cast<float>(sampleRate_));
  size_t from = 0;  // the first sample of `other` that lands in this signal
  if (first < 0) {
    from = static_cast<size_t>(-first);
    first = 0;
  }
  if (!looping_ && first >= static_cast<long>(size)) return *this;
  size_t to = looping_ ? Index(first) : static_cast<size_t>(first);
  const float* in = other.samples_.data();
  float* out = samples_.data();
  size_t left = other.samples_.size() > from ? other.samples_.size() - from : 0;
  // Copies in runs up to the buffer's end. In a loop of 100 samples, 150 samples starting at 90 go
  // in as runs of 10, 100 and 40.
  while (left > 0) {
    const size_t run = std::min(left, size - to);
    for (size_t i = 0; i < run; ++i) out[to + i] += in[from + i] * gain;
    left -= run;
    from += run;
    to = 0;
    if (!looping_) break;
  }
  return *this;
}

Signal& Signal::LowPass(float cutoff, float endCutoff, float resonance) {
  return Filter(FilterMode::Low, cutoff, endCutoff, resonance);
}
Signal& Signal::HighPass(float cutoff, float endCutoff, float resonance) {
  return Filter(FilterMode::High, cutoff, endCutoff, resonance);
}
Signal& Signal::BandPass(float centre, float endCentre, float q) {
  return Filter(FilterMode::Band, centre, endCentre, q);
}

Signal& Signal::Filter(FilterMode mode, float cutoff, float endCutoff, float q) {
  // A state-variable filter in its trapezoidal form: stable at any cutoff, cheap to glide.
  if (samples_.empty() || cutoff <= 0) return *this;
  // The tangent below grows without limit at half the sample rate, so cutoffs stop just short of
  // it: 21609 Hz at 44100.
  const double nyquistSafe = 0.49 * sampleRate_;
  const double start = std::min<double>(cutoff, nyquistSafe);
  const double end = endCutoff > 0 ? std::min<double>(endCutoff, nyquistSafe) : start;
  // Damping is the inverse of q, so a higher q rings more. The floor prevents division by zero and
  // keeps k at 20 or less.
  const double k = 1.0 / std::max(0.05f, q);
  const size_t size = samples_.size();
  const double stepRatio = std::pow(end / start, static_cast<double>(kControlStep) / static_cast<double>(size));
  double fc = start;
  double ic1 = 0, ic2 = 0;
  double a1 = 0, a2 = 0, a3 = 0;
  auto coefficients = [&] {
    const double g = std::tan(kTwoPi * 0.5 * fc / sampleRate_);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  };
  // ic1 and ic2 carry the filter's memory from sample to sample, so this must run exactly once per
  // sample and in order.
  auto run = [&](float x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
      case FilterMode::Low: return v2;
      case FilterMode::High: return x - k * v1 - v2;
      case FilterMode::Band: return v1;
    }
    return v2;
  };
  if (looping_) {
    // A loop's start follows its end: run the filter over the end first.
    coefficients();
    // The output is thrown away; only the memory matters. It must come before the main pass, which
    // overwrites these samples.
    for (size_t n = size - std::min<size_t>(size, 4096); n < size; ++n) run(samples_[n]);
  }
  for (size_t n = 0; n < size; ++n) {
    if (n % kControlStep == 0) {
      // Computed before fc moves on, so the first block uses the starting cutoff exactly.
      coefficients();
      fc *= stepRatio;
    }
    samples_[n] = static_cast<float>(run(samples_[n]));
  }
  return *this;
}

Signal& Signal::Gain(float gain) {
  for (float& s : samples_) s *= gain;
  return *this;
}

Signal& Signal::Drive(float amount) {
  if (amount <= 0) return *this;
  // Scales the curve so that an input of 1 stays at 1. With an amount of 2, an input of 0.5 rises
  // to about 0.79.
  const float norm = 1.0f / std::tanh(amount);
  for (float& s : samples_) s = std::tanh(s * amount) * norm;
  return *this;
}

Signal& Signal::Echo(float delay, float feedback) {
  const size_t d = static_cast<size_t>(std::max(0.0f, delay) * static_cast<float>(sampleRate_));
  const size_t size = samples_.size();
  if (d == 0 || d >= size) return *this;
  float* s = samples_.data();
  // A loop's start hears the echoes of its end.
  if (looping_) {
    // This single pass comes before the main one, so echoes that the main pass adds near the end
    // are not carried round again.
    for (size_t n = 0; n < d; ++n) s[n] += feedback * s[n + size - d];
  }
  // Going forward, each sample reads one that already holds its echoes. With a feedback of 0.5 a
  // click of 1 returns as 0.5, 0.25 and so on, one delay apart.
  for (size_t n = d; n < size; ++n) s[n] += feedback * s[n - d];
  return *this;
}

Signal& Signal::RingModulate(float frequency, float depth) {
  float phase = 0;
  const float increment = frequency / static_cast<float>(sampleRate_);
  for (float& s : samples_) {
    // Depth 0 leaves the sound unchanged and 1 multiplies it fully by the sine; between them the
    // factor runs from 1 - 2 * depth to 1.
    s *= 1.0f - depth + depth * SineAt(phase);
    phase += increment;
    phase -= std::floor(phase);
  }
  return *this;
}

Signal& Signal::FadeIn(float seconds) {
  const size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * static_cast<float>(sampleRate_)));
  // The first sample becomes 0. When n is 0 the loop does not run, so nothing is divided by zero.
  for (size_t i = 0; i < n; ++i) samples_[i] *= static_cast<float>(i) / static_cast<float>(n);
  return *this;
}

Signal& Signal::FadeOut(float seconds) {
  const size_t n = std::min(samples_.size(), static_cast<size_t>(seconds * static_cast<float>(sampleRate_)));
  const size_t size = samples_.size();
  // Counts back from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < n; ++i) samples_[size - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  return *this;
}

float Signal::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

Signal& Signal::Normalise(float peak) {
  const float current = Peak();
  // A silent signal is left alone, as there is no peak to divide by.
  if (current > 0) Gain(peak / current);
  return *this;
}

AudioClip Signal::ToClip(std::string name) const {
  std::vector<int16_t> pcm(samples_.size());
  // A one-shot gets a 5 ms fade, 220 samples at 44100 Hz, so that it does not click by stopping at
  // a level. A loop gets none, or it would dip at every turn.
  const size_t fade = looping_ ? 0 : std::min(samples_.size(), static_cast<size_t>(sampleRate_ / 200));
  for (size_t i = 0; i < samples_.size(); ++i) {
    float s = samples_[i];
    const size_t fromEnd = samples_.size() - 1 - i;
    if (fromEnd < fade) s *= static_cast<float>(fromEnd) / static_cast<float>(fade);
    s = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
    // The cast cuts towards zero, so half a step is added away from zero first: 0.5 becomes
    // 16383.5 and is stored as 16384.
    pcm[i] = static_cast<int16_t>(s + (s >= 0 ? 0.5f : -0.5f));
  }
  return AudioClip(std::move(name), sampleRate_, std::move(pcm));
}

}  // namespace engine::synth
