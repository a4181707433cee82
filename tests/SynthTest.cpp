/*
 * Checks synthesised sound by measuring samples, not by comparing recordings. Crossings gives the
 * pitch and PeakBetween the loudness of a stretch of time, and the tests place those windows where
 * an envelope, filter or wrap must show. The last test follows a signal through normalising into a
 * 16-bit clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Synth.h"

using namespace engine::synth;

namespace {

// Sign changes per second between two times: twice the frequency of a plain tone.
double Crossings(const Signal& s, float from, float to) {
  const auto& x = s.samples();
  const size_t a = static_cast<size_t>(from * s.sampleRate()), b = static_cast<size_t>(to * s.sampleRate());
  int count = 0;
  // Each cycle changes sign twice, so 441 Hz gives about 882 a second. Starting at a + 1 keeps the
  // earlier sample of each pair inside the window, which must lie within the signal.
  for (size_t i = a + 1; i < b; ++i) count += (x[i - 1] < 0) != (x[i] < 0);
  return count / (to - from);
}

float PeakBetween(const Signal& s, float from, float to) {
  float peak = 0;
  for (size_t i = static_cast<size_t>(from * s.sampleRate()); i < static_cast<size_t>(to * s.sampleRate()); ++i) {
    peak = std::max(peak, std::fabs(s.samples()[i]));
  }
  return peak;
}

}  // namespace

TEST(Synth, AToneSoundsForItsLengthAndReleaseAtItsPitchAndGlidesToItsEnd) {
  Signal s(0.4f);
  s.Add(Tone{.wave = Wave::Square, .frequency = 441, .length = 0.1f, .envelope = {0.001f, 0.02f, 0.5f, 0.05f}});
  // The tone is held for 0.1 s and released over 0.05 s, so it ends at 0.15 s: the window from
  // 0.12 still hears it, the one from 0.16 must be silent.
  EXPECT_NEAR(Crossings(s, 0.01f, 0.09f), 882, 30);
  EXPECT_NEAR(PeakBetween(s, 0.05f, 0.1f), 0.5f, 0.1f) << "held at the sustain level";
  EXPECT_GT(PeakBetween(s, 0.12f, 0.14f), 0.05f) << "still releasing";
  EXPECT_EQ(PeakBetween(s, 0.16f, 0.4f), 0) << "silent after the release";

  Signal glide(0.5f);
  glide.Add(Tone{.wave = Wave::Sine, .frequency = 200, .endFrequency = 1600, .length = 0.5f, .envelope = {0, 0, 1, 0}});
  // The pitch rises by equal ratios. Halfway through this window it is 200 * 8^0.05, about 222 Hz;
  // a straight-line rise would already be at 270 and miss the tolerance.
  EXPECT_NEAR(Crossings(glide, 0, 0.05f), 2 * 220, 40);
  EXPECT_NEAR(Crossings(glide, 0.45f, 0.5f), 2 * 1500, 150);
}

TEST(Synth, FiltersKeepTheirBandAndCutTheRest) {
  struct Case {
    const char* name;
    float frequency;
    bool kept;
    Signal& (*filter)(Signal&);
  };
  // The unary plus turns each lambda into a plain function pointer, the type of the filter field.
  auto low = +[](Signal& s) -> Signal& { return s.LowPass(1000); };
  auto high = +[](Signal& s) -> Signal& { return s.HighPass(1000); };
  auto band = +[](Signal& s) -> Signal& { return s.BandPass(1000, 0, 2); };
  const Case cases[] = {
      {"low-pass, low tone", 150, true, low},       {"low-pass, high tone", 9000, false, low},
      {"high-pass, low tone", 100, false, high},    {"high-pass, high tone", 8000, true, high},
      {"band-pass, centre", 1000, true, band},      {"band-pass, far below", 80, false, band},
      {"band-pass, far above", 12000, false, band},
  };
  for (const Case& c : cases) {
    Signal s(0.3f);
    s.Add(Tone{.wave = Wave::Sine, .frequency = c.frequency, .length = 0.3f, .envelope = {0, 0, 1, 0}});
    c.filter(s);
    // The first 0.1 s is left out so that the filter's settling does not count as its level.
    const float level = PeakBetween(s, 0.1f, 0.3f);
    if (c.kept) EXPECT_GT(level, 0.85f) << c.name;
    else EXPECT_LT(level, 0.12f) << c.name;
  }
}

TEST(Synth, ALoopingSignalWrapsWhatRunsPastItsEndAndOthersCutItOff) {
  const Tone tail{.wave = Wave::Sine, .frequency = 500, .length = 0.2f, .envelope = {0, 0, 1, 0}};
  Signal loop(1.0f), once(1.0f);
  // The tail runs from 0.9 to 1.1 s in a signal of 1 s, so its last 0.1 s lands at the start of
  // the loop.
  loop.SetLooping(true).Add(tail, 0.9f);
  once.Add(tail, 0.9f);
  EXPECT_GT(PeakBetween(loop, 0.0f, 0.09f), 0.9f);
  EXPECT_EQ(PeakBetween(once, 0.0f, 0.09f), 0);

  Signal other(0.2f);
  other.Add(tail);
  loop.Mix(other, 0.95f, 0.5f);
  // The mix runs from 0.95 to 1.15 s and wraps to 0.15. The first tail wrapped only to 0.1, so
  // this window hears the mix alone, at its gain of 0.5.
  EXPECT_GT(PeakBetween(loop, 0.11f, 0.14f), 0.4f) << "a mix wraps too";
}

TEST(Synth, NormalisedSignalsBecomeClipsAtThatPeakWithoutAClickAtTheEnd) {
  Signal s(0.2f);
  s.Add(Tone{.wave = Wave::Saw, .frequency = 300, .length = 0.2f, .envelope = {0, 0, 1, 0}, .gain = 3});
  s.Normalise(0.5f);
  EXPECT_FLOAT_EQ(s.Peak(), 0.5f);
  engine::AudioClip clip = s.ToClip("saw");
  EXPECT_EQ(clip.name(), "saw");
  EXPECT_EQ(clip.sampleRate(), kSampleRate);
  EXPECT_NEAR(clip.length(), 0.2, 1e-4);
  int16_t peak = 0;
  for (int16_t v : clip.samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
  // Half of the 16-bit full scale, with room for rounding.
  EXPECT_NEAR(peak, 16384, 40);
  EXPECT_EQ(clip.samples().back(), 0);

  Signal again(0.2f);
  // Both signals get the same seed, 42, so every sample has to match.
  again.Add(Tone{.wave = Wave::Noise, .frequency = 0, .length = 0.2f, .envelope = {0.001f, 0.1f, 1, 0.01f}}, 0, 42);
  Signal same(0.2f);
  same.Add(Tone{.wave = Wave::Noise, .frequency = 0, .length = 0.2f, .envelope = {0.001f, 0.1f, 1, 0.01f}}, 0, 42);
  EXPECT_EQ(again.samples(), same.samples()) << "noise comes from its seed";
}
