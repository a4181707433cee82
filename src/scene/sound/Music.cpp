/*
 * Renders the looping theme from a small score table into one sample buffer. For each bar the
 * melody, chord pad and bass figure are added at times computed from the tempo, and the drum
 * pattern is then laid over the whole song. Echo and level setting come last because they work on
 * the finished mix. Pads are kept in a cache that lives for one rendering, so a repeated chord is
 * synthesized once and mixed in again.
 */
#include "scene/sound/Music.h"

#include <map>
#include <vector>

#include "platform/audio/Synth.h"

namespace {

using engine::synth::Envelope;
using engine::synth::NoteFrequency;
using engine::synth::Signal;
using engine::synth::Tone;
using engine::synth::Wave;

constexpr float kBeatsPerMinute = 80;
// 60 / 80 gives 0.75 s a beat, so the 8 bars of 4 beats last 24 s.
constexpr float kSecondsPerBeat = 60.0f / kBeatsPerMinute;
constexpr int kBeatsPerBar = 4;
// Must not exceed the number of rows in Song(), since SynthesizeMusic() indexes the rows with it
// unchecked.
constexpr int kBars = 8;

// A note of a part: when (in beats from the start of its bar), how long, which (MIDI number).
struct Note {
  float beat;
  float beats;
  float pitch;
};

struct Bar {
  std::vector<int> chord;  // the pad's notes; a second chord takes the bar's second half
  std::vector<int> secondChord;
  int bassRoot;
  // Read only when secondChord is filled, so a bar with a second chord must set this too.
  int secondBassRoot;  // 0: none
  std::vector<Note> melody;
};

// C, Am, F, G twice, the second time with the melody climbing higher and a turn back home.
const std::vector<Bar>& Song() {
  // Built on the first call and shared afterwards. The last bar ends on two short notes, 71 and
  // 74, that lead back to the 76 opening the first bar.
  static const std::vector<Bar> song = {
      {{60, 64, 67}, {}, 48, 0, {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 1, 76}}},
      {{57, 60, 64}, {}, 45, 0, {{0, 1, 72}, {1, 0.5f, 74}, {1.5f, 0.5f, 76}, {2, 2, 69}}},
      {{53, 57, 60}, {}, 41, 0, {{0, 0.5f, 69}, {0.5f, 0.5f, 72}, {1, 1, 77}, {2, 1, 76}, {3, 1, 72}}},
      {{55, 59, 62}, {}, 43, 0, {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 2, 67}}},
      {{60, 64, 67}, {}, 48, 0, {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 84}, {2, 1, 83}, {3, 1, 79}}},
      {{57, 60, 64}, {}, 45, 0, {{0, 1, 81}, {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 2, 72}}},
      {{53, 57, 60}, {55, 59, 62}, 41, 43, {{0, 1, 77}, {1, 1, 76}, {2, 1, 74}, {3, 1, 71}}},
      {{60, 64, 67}, {}, 48, 0, {{0, 2.5f, 72}, {3, 0.5f, 71}, {3.5f, 0.5f, 74}}},
  };
  return song;
}

// Turns a bar and beat into seconds: bar 6, beat 2 is (24 + 2) * 0.75 = 19.5 s.
float At(int bar, float beat) { return (static_cast<float>(bar * kBeatsPerBar) + beat) * kSecondsPerBeat; }

void Melody(Signal& out, int bar, const Note& note) {
  // A one-beat note is held for 0.675 s of its 0.75 s, so its release begins before the next note
  // starts.
  const float length = note.beats * kSecondsPerBeat * 0.9f;
  Tone pluck{.wave = Wave::Triangle,
             .frequency = NoteFrequency(note.pitch),
             .length = length,
             .envelope = {0.006f, 0.35f, 0.3f, 0.25f},
             .gain = 0.2f,
             .vibratoRate = 5,
             .vibratoDepth = 0.06f};
  out.Add(pluck, At(bar, note.beat));
}

void Bass(Signal& out, int bar, float beat, float beats, int pitch) {
  Tone bass{.wave = Wave::Triangle,
            .frequency = NoteFrequency(static_cast<float>(pitch)),
            .length = beats * kSecondsPerBeat * 0.85f,
            .envelope = {0.01f, 0.2f, 0.6f, 0.12f},
            .gain = 0.3f};
  out.Add(bass, At(bar, beat));
  // The same tone is added again as a quieter sine at half the frequency, an octave lower, to give
  // the bass weight.
  bass.wave = Wave::Sine;
  bass.frequency *= 0.5f;
  bass.gain = 0.2f;
  out.Add(bass, At(bar, beat));
}

// A bar's walking figure: root, root, fifth, octave.
void BassBar(Signal& out, int bar, int root, float from, float to) {
  struct Step {
    float beat, beats;
    int interval;
  };
  // Intervals are semitones above the root: root 48 plays 48, 48, 55 and 60.
  static constexpr Step kFigure[] = {{0, 1.5f, 0}, {1.5f, 0.5f, 0}, {2, 1, 7}, {3, 1, 12}};
  for (const Step& step : kFigure) {
    // The range is half open, so a bar split at beat 2 plays each step once. In bar 6 the steps at
    // 0 and 1.5 use root 41 and those at 2 and 3 use root 43.
    if (step.beat < from || step.beat >= to) continue;
    Bass(out, bar, step.beat, step.beats, root + step.interval);
  }
}

// The soft chord of `beats` beats, made once per chord and length and mixed in wherever it
// sounds.
using PadCache = std::map<std::pair<std::vector<int>, float>, Signal>;

// The returned reference stays valid while more pads are made, because std::map does not move its
// elements on insertion. The score needs only six distinct pads for its nine chord placements.
const Signal& Pad(PadCache& made, const std::vector<int>& chord, float beats) {
  auto key = std::make_pair(chord, beats);
  if (auto it = made.find(key); it != made.end()) return it->second;
  const float length = beats * kSecondsPerBeat;
  const Envelope swell{0.35f, 0.4f, 0.7f, 0.7f};
  // Leaves room for the release after the held part: a four-beat pad takes 3 + 0.7 + 0.05 = 3.75
  // s.
  Signal pad(length + swell.release + 0.05f);
  for (int pitch : chord) {
    const float f = NoteFrequency(static_cast<float>(pitch));
    pad.Add(Tone{.wave = Wave::Triangle, .frequency = f, .length = length, .envelope = swell, .gain = 0.055f});
  }
  return made.emplace(key, std::move(pad)).first->second;
}

// Each drum is synthesized once and mixed in at every hit. The fixed noise seeds 7 and 11 give hat
// and rim different noise.
void Drums(Signal& out) {
  Signal kick(0.25f);
  kick.Add(Tone{.wave = Wave::Sine,
                .frequency = 120,
                .endFrequency = 45,
                .length = 0.18f,
                .envelope = {0.002f, 0.18f, 0, 0.01f},
                .gain = 0.45f});
  Signal hat(0.05f);
  // Filtering takes away an amount of level that is hard to foresee, so the loudness is set by
  // normalising afterwards and not by the tone's gain.
  hat.Add(Tone{.wave = Wave::Noise, .frequency = 0, .length = 0.03f, .envelope = {0.001f, 0.03f, 0, 0.005f}, .gain = 1},
          0, 7)
      .HighPass(7000)
      .Normalise(0.07f);
  Signal rim(0.1f);
  rim.Add(Tone{.wave = Wave::Noise, .frequency = 0, .length = 0.06f, .envelope = {0.001f, 0.06f, 0, 0.005f}, .gain = 1},
          0, 11)
      .BandPass(1800, 0, 1.5f)
      .Normalise(0.09f);
  for (int bar = 0; bar < kBars; ++bar) {
    out.Mix(kick, At(bar, 0));
    out.Mix(kick, At(bar, 2), 0.8f);
    out.Mix(rim, At(bar, 1));
    out.Mix(rim, At(bar, 3));
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Odd eighths fall between the beats and play at full gain, those on the beat at half.
      out.Mix(hat, At(bar, 0.5f * static_cast<float>(eighth)), eighth % 2 ? 1.0f : 0.5f);
    }
  }
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SynthesizeMusic() {
  Signal song(static_cast<float>(kBars * kBeatsPerBar) * kSecondsPerBeat);
  // Set before any note goes in, since notes near the end ring past it and have to carry on at the
  // start.
  song.SetLooping(true);
  const auto& bars = Song();
  PadCache pads;
  for (int bar = 0; bar < kBars; ++bar) {
    const Bar& b = bars[static_cast<size_t>(bar)];
    for (const Note& note : b.melody) Melody(song, bar, note);
    if (b.secondChord.empty()) {
      song.Mix(Pad(pads, b.chord, kBeatsPerBar), At(bar, 0));
      BassBar(song, bar, b.bassRoot, 0, kBeatsPerBar);
    } else {
      song.Mix(Pad(pads, b.chord, 2), At(bar, 0));
      song.Mix(Pad(pads, b.secondChord, 2), At(bar, 2));
      BassBar(song, bar, b.bassRoot, 0, 2);
      BassBar(song, bar, b.secondBassRoot, 2, kBeatsPerBar);
    }
  }
  Drums(song);
  // Three quarters of a beat is 0.5625 s, which keeps the repeats in time with the music.
  song.Echo(kSecondsPerBeat * 0.75f, 0.18f);
  // Comes after the echo so that the repeats count towards the peak. At 0.5 the music peaks below
  // the 0.9 that Finish() gives sound effects by default.
  song.Normalise(0.5f);
  return std::make_shared<const engine::AudioClip>(song.ToClip(kMusicClipName));
}
