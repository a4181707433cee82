/*
 * Synthesizes a sound effect from its name. The name is split into a family and a variant number;
 * the family selects a recipe function from a table, and the number sets the pitch factor and the
 * noise seed that the recipe may use. Recipes layer strikes, held tones and filtered noise through
 * shared helpers into a buffer sized for the sound, then hand it to Finish() to set the peak. The
 * random source is shared by all layers of one sound and advances with each draw, so adding or
 * removing a draw changes the layers after it.
 */
#include "scene/sound/SoundRecipes.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/audio/Synth.h"

namespace {

using engine::synth::Envelope;
using engine::synth::Noise;
using engine::synth::NoteFrequency;
using engine::synth::Signal;
using engine::synth::Tone;
using engine::synth::Wave;

// What a recipe gets: the variant's pitch factor and random source.
struct Variant {
  // Counts from 1; SynthesizeSound() raises anything lower, and CoinCollected() relies on that for
  // its table index.
  int number = 1;
  float pitch = 1;
  Noise rng{1};
  // Gives each noise layer its own seed, so that layers of one sound don't repeat the same noise.
  uint32_t Seed() { return rng.Next(); }
  // A factor around 1: an amount of 0.3 gives 0.7 to 1.3.
  float Jitter(float amount) { return 1.0f + rng.Bipolar() * amount; }
};

// --- Layers -----------------------------------------------------------------------------------

// A struck sound: up at once, then down to silence over `decay` seconds.
Tone Strike(Wave wave, float frequency, float endFrequency, float decay, float gain, float attack = 0.001f) {
  // The sustain level is 0, so the sound is already silent when `attack + decay` is over and the
  // release has nothing left to fade. Callers pass 0 as endFrequency for a pitch that stays put.
  return Tone{.wave = wave,
              .frequency = frequency,
              .endFrequency = endFrequency,
              .length = attack + decay,
              .envelope = {attack, decay, 0, 0.005f},
              .gain = gain};
}

// A held sound: up over `attack`, held at `level`, down over `release`.
Tone Held(Wave wave, float frequency, float endFrequency, float length, float attack, float release, float gain) {
  // The hold level is fixed at 0.8, reached by a 0.05 s decay after the attack. The release comes
  // on top of `length`: a brass note of 0.7 s with a 0.12 s release ends after 0.82 s, and the
  // recipe's buffer must have room for that.
  return Tone{.wave = wave,
              .frequency = frequency,
              .endFrequency = endFrequency,
              .length = length,
              .envelope = {attack, 0.05f, 0.8f, release},
              .gain = gain};
}

// Noise through a filter, mixed in at `at`.
enum class Pass { Low, High, Band };
void AddNoise(Signal& s, float at, const Tone& shape, Pass pass, float from, float to, float q, float gain,
              uint32_t seed) {
  // The noise gets a buffer of its own so that the filter leaves the layers already in `s` alone.
  // Its size covers the release as well as the length.
  Signal layer(shape.length + shape.envelope.release + 0.01f);
  Tone tone = shape;
  // Whatever wave the caller put in the shape is replaced; only its other settings count.
  tone.wave = Wave::Noise;
  layer.Add(tone, 0, seed);
  switch (pass) {
    case Pass::Low: layer.LowPass(from, to, q); break;
    case Pass::High: layer.HighPass(from, to, q); break;
    case Pass::Band: layer.BandPass(from, to, q); break;
  }
  // The gain is applied after the filter, and the start time only here, so the layer itself begins
  // at 0. Gains above 1 make up for what a narrow band removes.
  s.Mix(layer, at, gain);
}

// Air moved fast: band-passed noise that swells and fades, its band gliding.
void AddWhoosh(Signal& s, float at, float length, float from, float to, float gain, uint32_t seed, float q = 1.5f) {
  // Attack and decay fill the first half exactly and the release takes the second, so there is no
  // hold and the whole swell lasts `length`. With 0.28 s it rises for 0.112 s, eases to 0.7 over
  // 0.028 s and fades for 0.14 s.
  const Tone shape{.wave = Wave::Noise,
                   .frequency = 0,
                   .length = length * 0.5f,
                   .envelope = {length * 0.4f, length * 0.1f, 0.7f, length * 0.5f},
                   .gain = 1};
  AddNoise(s, at, shape, Pass::Band, from, to, q, gain, seed);
}

// A low body blow: a sine whose pitch drops.
void AddThump(Signal& s, float at, float from, float to, float decay, float gain) {
  s.Add(Strike(Wave::Sine, from, to, decay, gain), at);
}

// A struck metal or glass body: inharmonic partials, the higher ones shorter and softer.
void AddRing(Signal& s, float at, float base, float decay, float gain, std::initializer_list<float> ratios) {
  // Both factors compound from partial to partial. In ImpactMetal() the gains run 0.6, 0.42,
  // 0.294, 0.206 and the decays 0.35, 0.26, 0.20, 0.15 s, so the order of the ratios decides which
  // partials last longest.
  float g = gain, d = decay;
  for (float ratio : ratios) {
    s.Add(Strike(Wave::Sine, base * ratio, 0, d, g), at);
    g *= 0.7f;
    d *= 0.75f;
  }
}

// A gunshot's crack, body and tail.
void AddShot(Signal& s, float at, Variant& v, float crackDecay, float bodyFrom, float bodyDecay, float brightness,
             float tail) {
  // The crack's low-pass falls to 15% of `brightness`, for the rifle's first variant from 9000 to
  // 1350 Hz, so the burst starts sharp and turns dull.
  AddNoise(s, at, Strike(Wave::Noise, 0, 0, crackDecay, 1), Pass::Low, brightness, brightness * 0.15f, 0.9f, 1.0f,
           v.Seed());
  // Only the starting pitch follows the variant; the body settles at the same low frequency in all
  // of them.
  AddThump(s, at, bodyFrom * v.pitch, bodyFrom * 0.4f, bodyDecay, 0.9f);
  // A shot without a tail also skips a seed draw, which shifts the random numbers for whatever the
  // recipe adds next.
  if (tail > 0) {
    AddNoise(s, at + 0.01f, Strike(Wave::Noise, 0, 0, tail, 1, 0.01f), Pass::Low, 900, 300, 0.7f, 0.35f, v.Seed());
  }
}

// A bell-like note for chimes and sparkles.
void AddBell(Signal& s, float at, float frequency, float decay, float gain) {
  // The upper partials sit just off 2 and 4 times the base, which gives a slight shimmer, and they
  // die away sooner so the note ends as a plain sine.
  s.Add(Strike(Wave::Sine, frequency, 0, decay, gain, 0.002f), at);
  s.Add(Strike(Wave::Sine, frequency * 2.01f, 0, decay * 0.5f, gain * 0.35f, 0.002f), at);
  s.Add(Strike(Wave::Sine, frequency * 3.98f, 0, decay * 0.25f, gain * 0.12f, 0.002f), at);
}

// A brass-like note: two slightly detuned saws, softened.
void AddBrass(Signal& s, float at, float midi, float length, float gain) {
  const float f = NoteFrequency(midi);
  // The second saw is 0.4% sharp and a little slower to rise, so the two beat slowly against each
  // other. They are softened by the recipe's own low-pass, not here.
  s.Add(Held(Wave::Saw, f, 0, length, 0.03f, 0.12f, gain), at);
  s.Add(Held(Wave::Saw, f * 1.004f, 0, length, 0.04f, 0.12f, gain * 0.7f), at);
}

// Short random clicks spread over a stretch of time: crackle, gravel, debris.
void AddCrackle(Signal& s, float at, float span, int count, float centre, float gain, Variant& v) {
  for (int i = 0; i < count; ++i) {
    // `Bipolar() * 0.5f + 0.5f` remaps a draw from -1..1 to 0..1. Clicks therefore start within
    // `span`, but one drawn near the end still rings up to 14 ms past it.
    const float when = at + span * (v.rng.Bipolar() * 0.5f + 0.5f);
    // Keeps each click between 40% and 100% of the requested gain, so that none disappears.
    const float g = gain * (0.4f + 0.6f * (v.rng.Bipolar() * 0.5f + 0.5f));
    AddNoise(s, when, Strike(Wave::Noise, 0, 0, 0.004f + 0.01f * (v.rng.Bipolar() * 0.5f + 0.5f), 1), Pass::Band,
             centre * v.Jitter(0.3f), 0, 2.0f, g, v.Seed());
  }
}

// Last step of every recipe. Since it sets the peak, gains inside a recipe only balance its layers
// and decide how hard Drive() is pushed; to make a whole sound louder or softer, change `peak`.
Signal Finish(Signal s, float peak = 0.9f) {
  s.Normalise(peak);
  return s;
}

// --- Attacks ----------------------------------------------------------------------------------

Signal Punch(Variant& v) {
  Signal s(0.22f);
  AddThump(s, 0, 150 * v.pitch, 55, 0.13f, 1);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.04f, 1), Pass::Low, 2200 * v.pitch, 800, 0.8f, 0.9f, v.Seed());
  // Drive comes before the normalising in Finish(), because distortion changes the level.
  return Finish(std::move(s.Drive(2)));
}

// `size` runs from 0 to 1 and blends every setting. At 0 the swing glides from 3200 to 1200 Hz and
// the blade rings at 0.08 s from 1900 Hz; at 1 it glides from 1800 to 700 Hz and rings at 0.13 s
// from 1100 Hz, for longer.
Signal Sword(Variant& v, float size) {
  Signal s(0.35f + 0.3f * size);
  AddWhoosh(s, 0, 0.12f + 0.08f * size, 3200 - 1400 * size, 1200 - 500 * size, 1.2f, v.Seed());
  const float hit = 0.08f + 0.05f * size;
  AddRing(s, hit, (1900 - 800 * size) * v.pitch, 0.22f + 0.25f * size, 0.5f, {1.0f, 1.48f, 2.03f, 2.71f, 3.62f});
  AddNoise(s, hit, Strike(Wave::Noise, 0, 0, 0.02f, 1), Pass::High, 3000, 0, 0.7f, 0.5f, v.Seed());
  // Of the two sizes in use, only the big sword gets this low blow.
  if (size > 0.5f) AddThump(s, hit, 110 * v.pitch, 60, 0.15f, 0.6f);
  s.HighPass(180);
  return Finish(std::move(s));
}
Signal SwordSmall(Variant& v) { return Sword(v, 0); }
Signal SwordBig(Variant& v) { return Sword(v, 1); }

Signal Knife(Variant& v) {
  Signal s(0.2f);
  AddWhoosh(s, 0, 0.07f, 5200, 2600, 1.0f, v.Seed(), 2.0f);
  // The ring starts at 0.05 s, before the 0.07 s swing has faded, so the two join into one stroke.
  AddRing(s, 0.05f, 4200 * v.pitch, 0.05f, 0.45f, {1.0f, 1.45f});
  s.HighPass(900);
  return Finish(std::move(s));
}

Signal WoodBlunt(Variant& v) {
  Signal s(0.22f);
  s.Add(Strike(Wave::Triangle, 240 * v.pitch, 200 * v.pitch, 0.09f, 0.9f));
  s.Add(Strike(Wave::Sine, 520 * v.pitch, 0, 0.05f, 0.5f));
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.05f, 1), Pass::Band, 900 * v.pitch, 0, 2.5f, 1.6f, v.Seed());
  s.LowPass(3200);
  return Finish(std::move(s));
}

// Only the swing, gliding upward and with no hit layer, at a lower peak than the blows.
Signal Throw(Variant& v) {
  Signal s(0.32f);
  AddWhoosh(s, 0, 0.28f, 500 * v.pitch, 2100 * v.pitch, 1.0f, v.Seed(), 2.0f);
  return Finish(std::move(s), 0.7f);
}

Signal LaserSword(Variant& v) {
  Signal s(0.42f);
  Tone hum = Held(Wave::Saw, 92 * v.pitch, 150 * v.pitch, 0.25f, 0.02f, 0.12f, 0.6f);
  hum.vibratoRate = 9;
  hum.vibratoDepth = 0.3f;
  s.Add(hum);
  // A second copy 1.2% sharper thickens the hum. Both ends of the glide are scaled, so the two
  // stay equally far apart all the way.
  hum.frequency *= 1.012f;
  hum.endFrequency *= 1.012f;
  s.Add(hum);
  // Filters the hum only; the whoosh is added afterwards to keep its own band.
  s.LowPass(1200, 3800, 3.5f);
  AddWhoosh(s, 0, 0.3f, 900, 2600, 0.6f, v.Seed());
  return Finish(std::move(s.Drive(1.6f)));
}

Signal BrainWaves(Variant& v) {
  Signal s(0.62f);
  Tone wave = Held(Wave::Sine, 300 * v.pitch, 900 * v.pitch, 0.35f, 0.05f, 0.15f, 0.8f);
  wave.vibratoRate = 14;
  wave.vibratoDepth = 2;
  s.Add(wave);
  // Adds a softer copy a fifth higher (3:2) that follows the same glide.
  wave.frequency *= 1.5f;
  wave.endFrequency *= 1.5f;
  wave.gain = 0.35f;
  s.Add(wave);
  // The echo comes after the ring modulation so that it repeats the modulated sound. The tones end
  // at 0.5 s, which leaves the last 0.12 s of the buffer to the echo.
  s.RingModulate(37, 0.6f).Echo(0.07f, 0.4f);
  return Finish(std::move(s));
}

Signal QuantumMelee(Variant& v) {
  Signal s(0.38f);
  static constexpr float kSteps[] = {0, 3, 5, 7, 10, 12, 15};
  for (int i = 0; i < 6; ++i) {
    // Picks a random scale step for each of six blips, so variants differ in tune as well as
    // pitch. The modulus must match the length of kSteps.
    const float note = 76 + kSteps[v.rng.Next() % 7];
    Tone blip = Strike(Wave::Square, NoteFrequency(note) * v.pitch, 0, 0.03f, 0.35f);
    blip.duty = 0.25f;
    s.Add(blip, 0.028f * static_cast<float>(i));
  }
  s.Add(Strike(Wave::Saw, 1400 * v.pitch, 180, 0.16f, 0.4f));
  AddNoise(s, 0, Strike(Wave::Noise, 3000, 0, 0.12f, 1), Pass::High, 1500, 0, 0.7f, 0.3f, v.Seed());
  s.Echo(0.045f, 0.3f).LowPass(7000);
  return Finish(std::move(s));
}

Signal Rifle(Variant& v) {
  Signal s(0.5f);
  AddShot(s, 0, v, 0.12f, 110, 0.16f, 9000 * v.pitch, 0.3f);
  return Finish(std::move(s.Drive(2.5f)));
}

Signal Automatic(Variant& v) {
  Signal s(0.38f);
  for (int i = 0; i < 3; ++i) {
    // Three rounds start at 0, 0.085 and 0.17 s. Each draws fresh noise and a brightness within
    // 10% of 7000 Hz, so they don't sound like one shot repeated.
    AddShot(s, 0.085f * static_cast<float>(i), v, 0.06f, 130, 0.06f, 7000 * v.Jitter(0.1f), 0.08f);
  }
  return Finish(std::move(s.Drive(2)));
}

Signal Pistol(Variant& v) {
  Signal s(0.3f);
  AddShot(s, 0, v, 0.08f, 170, 0.08f, 8500 * v.pitch, 0.15f);
  s.HighPass(120);
  return Finish(std::move(s.Drive(2)));
}

Signal Shotgun(Variant& v) {
  Signal s(0.75f);
  AddShot(s, 0, v, 0.25f, 85, 0.3f, 5000 * v.pitch, 0.5f);
  // A second, duller burst 5 ms behind the first makes the blast broader.
  AddNoise(s, 0.005f, Strike(Wave::Noise, 900, 0, 0.2f, 1), Pass::Low, 2500, 400, 0.7f, 0.5f, v.Seed());
  return Finish(std::move(s.Drive(3)));
}

Signal Silencer(Variant& v) {
  Signal s(0.16f);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.05f, 1, 0.002f), Pass::Band, 3000 * v.pitch, 1800, 1.2f, 1.4f, v.Seed());
  s.Add(Strike(Wave::Sine, 2500 * v.pitch, 0, 0.012f, 0.3f));
  // A second, quieter click 35 ms after the first.
  AddNoise(s, 0.035f, Strike(Wave::Noise, 0, 0, 0.015f, 1), Pass::Band, 5000, 0, 3.0f, 0.6f, v.Seed());
  s.HighPass(700);
  return Finish(std::move(s), 0.6f);
}

Signal Bow(Variant& v) {
  Signal s(0.38f);
  s.Add(Strike(Wave::Triangle, 196 * v.pitch, 180 * v.pitch, 0.25f, 0.9f));
  // The saw has its own buffer so that its low-pass spares the string's triangle. Both use the
  // same glide and must be changed together to stay in tune.
  Signal buzz(0.3f);
  buzz.Add(Strike(Wave::Saw, 196 * v.pitch, 180 * v.pitch, 0.12f, 0.5f)).LowPass(1800);
  s.Mix(buzz);
  AddWhoosh(s, 0.02f, 0.16f, 2600, 1300, 0.5f, v.Seed(), 2.0f);
  return Finish(std::move(s));
}

Signal Burn(Variant& v) {
  Signal s(0.58f);
  AddNoise(s, 0, Held(Wave::Noise, 0, 0, 0.25f, 0.08f, 0.22f, 1), Pass::Low, 900 * v.pitch, 1600, 0.8f, 1.0f, v.Seed());
  AddNoise(s, 0, Held(Wave::Noise, 120, 0, 0.25f, 0.1f, 0.2f, 1), Pass::Low, 300, 0, 0.7f, 0.6f, v.Seed());
  AddCrackle(s, 0.02f, 0.45f, 14, 3200, 0.7f, v);
  return Finish(std::move(s));
}

Signal LaserGun(Variant& v) {
  Signal s(0.32f);
  Tone pew = Strike(Wave::Square, 1700 * v.pitch, 260 * v.pitch, 0.18f, 0.6f);
  pew.duty = 0.3f;
  s.Add(pew);
  // The same sweep a fifth higher and softer, as in BrainWaves().
  pew.frequency *= 1.5f;
  pew.endFrequency *= 1.5f;
  pew.gain = 0.2f;
  s.Add(pew);
  s.LowPass(6000).Echo(0.05f, 0.25f);
  return Finish(std::move(s));
}

Signal Rocket(Variant& v) {
  Signal s(0.68f);
  AddNoise(s, 0, Held(Wave::Noise, 0, 0, 0.35f, 0.05f, 0.25f, 1), Pass::Band, 400 * v.pitch, 1900 * v.pitch, 1.5f, 1.5f,
           v.Seed());
  AddNoise(s, 0, Strike(Wave::Noise, 200, 0, 0.5f, 1), Pass::Low, 300, 0, 0.7f, 0.8f, v.Seed());
  AddThump(s, 0, 75 * v.pitch, 40, 0.3f, 0.5f);
  return Finish(std::move(s.Drive(1.5f)));
}

Signal Magic(Variant& v) {
  Signal s(0.75f);
  static constexpr float kPentatonic[] = {0, 2, 4, 7, 9, 12};
  // Turns the pitch factor into semitones so that it can be added to note numbers: 1.07 adds about
  // 1.17. The whole run shifts together and its intervals stay true.
  const float root = 81 + 12 * std::log2(v.pitch);
  for (int i = 0; i < 6; ++i) {
    AddBell(s, 0.045f * static_cast<float>(i), NoteFrequency(root + kPentatonic[i]), 0.25f, 0.4f);
  }
  AddNoise(s, 0, Held(Wave::Noise, 0, 0, 0.3f, 0.05f, 0.2f, 1), Pass::High, 6000, 0, 0.7f, 0.15f, v.Seed());
  s.Echo(0.09f, 0.35f);
  return Finish(std::move(s));
}

Signal Cannon(Variant& v) {
  Signal s(1.0f);
  AddThump(s, 0, 78 * v.pitch, 30, 0.5f, 1);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.6f, 1), Pass::Low, 1500 * v.pitch, 150, 0.8f, 1.2f, v.Seed());
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.03f, 1), Pass::High, 2500, 0, 0.7f, 0.5f, v.Seed());
  return Finish(std::move(s.Drive(3)));
}

Signal QuantumSpell(Variant& v) {
  Signal s(0.8f);
  Tone glide = Held(Wave::Sine, 500 * v.pitch, 1500 * v.pitch, 0.4f, 0.06f, 0.2f, 0.7f);
  glide.vibratoRate = 22;
  glide.vibratoDepth = 3;
  s.Add(glide);
  // Filtered in its own buffer, then mixed in before the ring modulation so that glide and low saw
  // are modulated together. The bells follow after it and stay clear.
  Signal low(0.8f);
  low.Add(Held(Wave::Saw, 250 * v.pitch, 60, 0.4f, 0.02f, 0.2f, 0.5f)).LowPass(1200);
  s.Mix(low);
  s.RingModulate(60, 0.5f);
  for (int i = 0; i < 4; ++i) AddBell(s, 0.1f + 0.08f * static_cast<float>(i), 1800 * v.Jitter(0.25f), 0.12f, 0.25f);
  s.Echo(0.06f, 0.4f);
  return Finish(std::move(s));
}

// `gain` scales all three layers alike, so a softer tap keeps its character; ChessHit() uses that
// for a rebound at 0.35.
void AddChessTap(Signal& s, float at, Variant& v, float gain) {
  AddNoise(s, at, Strike(Wave::Noise, 0, 0, 0.03f, 1), Pass::Band, 2600 * v.pitch, 0, 4.0f, 2.0f * gain, v.Seed());
  s.Add(Strike(Wave::Sine, 820 * v.pitch, 0, 0.05f, 0.6f * gain), at);
  s.Add(Strike(Wave::Sine, 1650 * v.pitch, 0, 0.03f, 0.3f * gain), at);
}

Signal ChessHit(Variant& v) {
  Signal s(0.16f);
  AddChessTap(s, 0, v, 1);
  AddChessTap(s, 0.06f, v, 0.35f);
  return Finish(std::move(s));
}

Signal ChessJump(Variant& v) {
  Signal s(0.32f);
  s.Add(Held(Wave::Sine, 260 * v.pitch, 640 * v.pitch, 0.1f, 0.01f, 0.05f, 0.6f));
  s.Add(Held(Wave::Triangle, 260 * v.pitch, 640 * v.pitch, 0.1f, 0.01f, 0.05f, 0.2f));
  // The rising glide is over after 0.15 s, so the landing tap at 0.18 s stands apart from it.
  AddChessTap(s, 0.18f, v, 0.8f);
  return Finish(std::move(s));
}

Signal Gory(Variant& v) {
  Signal s(0.36f);
  // The high q of 6 makes the falling low-pass resonate, which gives the wet sound.
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.25f, 1, 0.005f), Pass::Low, 1600 * v.pitch, 250, 6.0f, 0.8f, v.Seed());
  AddThump(s, 0, 100 * v.pitch, 50, 0.12f, 0.7f);
  AddNoise(s, 0.03f, Strike(Wave::Noise, 0, 0, 0.08f, 1), Pass::Band, 1200, 600, 2.0f, 1.0f, v.Seed());
  return Finish(std::move(s.Drive(1.5f)));
}

Signal Spit(Variant& v) {
  Signal s(0.26f);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.06f, 1), Pass::Band, 2200 * v.pitch, 1500, 2.0f, 1.5f, v.Seed());
  s.Add(Strike(Wave::Sine, 700 * v.pitch, 250, 0.08f, 0.5f));
  // Starts after the first burst and the falling tone have died away, so it is heard as a separate
  // splash.
  AddNoise(s, 0.12f, Strike(Wave::Noise, 0, 0, 0.08f, 1), Pass::Low, 1800, 600, 1.0f, 0.6f, v.Seed());
  return Finish(std::move(s));
}

// --- Impacts ----------------------------------------------------------------------------------

Signal ImpactNone(Variant& v) {
  Signal s(0.12f);
  AddThump(s, 0, 150 * v.pitch, 90, 0.06f, 0.6f);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.03f, 1), Pass::Low, 800, 0, 0.7f, 0.4f, v.Seed());
  return Finish(std::move(s), 0.5f);
}

Signal ImpactMetal(Variant& v) {
  Signal s(0.45f);
  AddRing(s, 0, 540 * v.pitch, 0.35f, 0.6f, {1.0f, 2.76f, 5.40f, 8.93f});
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.012f, 1), Pass::High, 3000, 0, 0.7f, 0.6f, v.Seed());
  return Finish(std::move(s));
}

Signal ImpactRock(Variant& v) {
  Signal s(0.3f);
  AddNoise(s, 0, Strike(Wave::Noise, 1800 * v.pitch, 0, 0.12f, 1), Pass::Low, 2500, 900, 0.8f, 1.0f, v.Seed());
  AddThump(s, 0, 90 * v.pitch, 50, 0.1f, 0.7f);
  AddCrackle(s, 0.01f, 0.15f, 6, 2200, 0.5f, v);
  return Finish(std::move(s));
}

// `size` stretches only the durations, not pitch or gain: 1.3 gives a 0.91 s blast and a 0.65 s
// thump. The caller's buffer must be long enough for both.
void AddExplosion(Signal& s, float at, Variant& v, float size) {
  AddNoise(s, at, Strike(Wave::Noise, 3000, 0, 0.7f * size, 1), Pass::Low, 3000 * v.pitch, 200, 0.8f, 1.2f, v.Seed());
  AddThump(s, at, 62 * v.pitch, 28, 0.5f * size, 1);
  AddNoise(s, at, Strike(Wave::Noise, 0, 0, 0.02f, 1), Pass::High, 2000, 0, 0.7f, 0.6f, v.Seed());
}

Signal ImpactExplosion(Variant& v) {
  Signal s(1.0f);
  AddExplosion(s, 0, v, 1);
  return Finish(std::move(s.Drive(3)));
}

Signal ImpactLightStab(Variant& v) {
  Signal s(0.1f);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.05f, 1), Pass::Band, 4500 * v.pitch, 3000, 1.5f, 1.5f, v.Seed());
  s.Add(Strike(Wave::Sine, 3000 * v.pitch, 0, 0.01f, 0.2f));
  s.HighPass(1500);
  return Finish(std::move(s), 0.7f);
}

Signal ImpactHeavyStab(Variant& v) {
  Signal s(0.22f);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.1f, 1), Pass::Band, 1500 * v.pitch, 900, 1.5f, 1.5f, v.Seed());
  AddThump(s, 0, 180 * v.pitch, 80, 0.1f, 0.7f);
  AddNoise(s, 0.02f, Strike(Wave::Noise, 0, 0, 0.08f, 1), Pass::Low, 900, 400, 3.0f, 0.5f, v.Seed());
  return Finish(std::move(s));
}

Signal ImpactThud(Variant& v) {
  Signal s(0.2f);
  AddThump(s, 0, 95 * v.pitch, 45, 0.15f, 1);
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.08f, 1), Pass::Low, 500, 0, 0.7f, 0.6f, v.Seed());
  return Finish(std::move(s));
}

Signal ImpactGlass(Variant& v) {
  Signal s(0.5f);
  for (int i = 0; i < 18; ++i) {
    // Multiplying two draws from 0..1 crowds the shards towards the start: they average 0.075 s
    // where a single draw would give 0.15 s.
    const float when = 0.3f * (v.rng.Bipolar() * 0.5f + 0.5f) * (v.rng.Bipolar() * 0.5f + 0.5f);
    const float frequency = 2500 + 5000 * (v.rng.Bipolar() * 0.5f + 0.5f);
    s.Add(Strike(Wave::Sine, frequency * v.pitch, 0, 0.05f + 0.1f * (v.rng.Bipolar() * 0.5f + 0.5f), 0.25f), when);
  }
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.08f, 1), Pass::High, 4000, 0, 0.7f, 0.6f, v.Seed());
  return Finish(std::move(s));
}

// --- The stronghold, the battle and the interface ---------------------------------------------

Signal BaseDestroyed(Variant& v) {
  Signal s(1.8f);
  AddExplosion(s, 0, v, 1.3f);
  // A shorter second blast at 0.28 s, with its own noise, while the first is still sounding.
  AddExplosion(s, 0.28f, v, 1.0f);
  AddNoise(s, 0, Held(Wave::Noise, 60, 0, 0.6f, 0.05f, 0.9f, 1), Pass::Low, 140, 0, 0.7f, 1.2f, v.Seed());
  AddCrackle(s, 0.15f, 1.1f, 28, 2500, 0.4f, v);
  return Finish(std::move(s.Drive(2.5f)));
}

Signal BattleStart(Variant& v) {
  Signal s(1.5f);
  // A snare roll under a rising call, then the held chord on a drum hit.
  for (int i = 0; i < 12; ++i) {
    // Twelve strokes 0.03 s apart grow from gain 0.25 to 0.58. The last starts at 0.33 s and is
    // over before the chord enters at 0.38 s.
    AddNoise(s, 0.03f * static_cast<float>(i), Strike(Wave::Noise, 0, 0, 0.03f, 1), Pass::Band, 2000, 0, 1.0f,
             0.25f + 0.03f * static_cast<float>(i), v.Seed());
  }
  AddBrass(s, 0.0f, 67, 0.1f, 0.5f);
  AddBrass(s, 0.12f, 72, 0.1f, 0.5f);
  AddBrass(s, 0.24f, 76, 0.1f, 0.5f);
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) AddBrass(s, 0.38f, note, 0.7f, 0.32f);
  AddThump(s, 0.38f, 98, 88, 0.6f, 0.9f);
  AddNoise(s, 0.38f, Strike(Wave::Noise, 0, 0, 0.25f, 1), Pass::Band, 1800, 600, 0.8f, 0.6f, v.Seed());
  s.LowPass(2800, 4500);
  return Finish(std::move(s));
}

// Reads nothing from the variant, so all variants of this fanfare sound the same.
Signal BattleWin(Variant&) {
  Signal s(1.2f);
  const float notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    // Three short notes 0.11 s apart lead to a long one at 0.33 s, where the triangle chord below
    // joins it.
    Tone note = Held(Wave::Square, NoteFrequency(notes[i]), 0, i < 3 ? 0.09f : 0.5f, 0.005f, 0.2f, 0.35f);
    note.duty = 0.3f;
    s.Add(note, 0.11f * static_cast<float>(i));
  }
  for (float note : {72.0f, 76.0f, 79.0f}) {
    s.Add(Held(Wave::Triangle, NoteFrequency(note), 0, 0.5f, 0.02f, 0.25f, 0.3f), 0.33f);
  }
  s.LowPass(4000).Echo(0.12f, 0.2f);
  return Finish(std::move(s));
}

Signal Evolve(Variant& v) {
  Signal s(1.5f);
  Signal sweep(1.0f);
  // The saw is filtered in its own buffer so that the opening low-pass doesn't dull the bells.
  sweep.Add(Held(Wave::Saw, 200, 800, 0.8f, 0.1f, 0.15f, 0.5f)).LowPass(800, 4000, 2.0f);
  s.Mix(sweep);
  static constexpr float kScale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
  // The loop count must match the 15 steps of kScale. The run climbs two octaves, from note 60 to
  // 84, and its last bell at 0.84 s leads into the chord at 0.92 s.
  for (int i = 0; i < 15; ++i) AddBell(s, 0.06f * static_cast<float>(i), NoteFrequency(60 + kScale[i]), 0.3f, 0.3f);
  for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) AddBell(s, 0.92f, NoteFrequency(note), 0.55f, 0.3f);
  AddNoise(s, 0.8f, Held(Wave::Noise, 0, 0, 0.3f, 0.05f, 0.3f, 1), Pass::High, 6000, 0, 0.7f, 0.12f, v.Seed());
  s.Echo(0.1f, 0.3f);
  return Finish(std::move(s));
}

// The buffer follows `decay`, so any length fits. The variant's pitch is not used; variants differ
// only in the noise tick. Release sounds pass a higher frequency than their press sounds, such as
// 1500 against 1100 Hz for tabs.
Signal Click(float frequency, float decay, Variant& v) {
  Signal s(decay + 0.03f);
  s.Add(Strike(Wave::Sine, frequency, frequency * 0.8f, decay, 1));
  s.Add(Strike(Wave::Triangle, frequency * 2, 0, decay * 0.4f, 0.25f));
  AddNoise(s, 0, Strike(Wave::Noise, 0, 0, 0.004f, 1), Pass::High, 4000, 0, 0.7f, 0.3f, v.Seed());
  return Finish(std::move(s), 0.6f);
}
Signal TabDown(Variant& v) { return Click(1100, 0.035f, v); }
Signal TabUp(Variant& v) { return Click(1500, 0.03f, v); }
Signal BeveledDown(Variant& v) { return Click(700, 0.05f, v); }
Signal BeveledUp(Variant& v) { return Click(950, 0.045f, v); }

Signal CoinSpawn(Variant&) {
  Signal s(0.2f);
  AddBell(s, 0, 2093, 0.12f, 0.6f);
  AddBell(s, 0.03f, 3136, 0.08f, 0.4f);
  return Finish(std::move(s), 0.6f);
}

Signal CoinFly(Variant& v) {
  Signal s(0.18f);
  AddWhoosh(s, 0, 0.15f, 3000, 5200, 1, v.Seed(), 2.0f);
  // At a peak of 0.4 this is the quietest effect here.
  return Finish(std::move(s), 0.4f);
}

Signal CoinDrop(Variant&) {
  Signal s(0.45f);
  Tone first = Held(Wave::Square, 988, 0, 0.06f, 0.002f, 0.01f, 0.4f);
  s.Add(first);
  Tone second = Strike(Wave::Square, 1319, 0, 0.32f, 0.4f);
  // The first note, with its release, lasts until 0.07 s, so the second overlaps it by 5 ms and
  // leaves no gap.
  s.Add(second, 0.065f);
  s.LowPass(5000);
  return Finish(std::move(s), 0.7f);
}

Signal CoinCollected(Variant& v) {
  static constexpr float kPairs[][2] = {{1568, 2349}, {1760, 2637}, {1976, 2960}};
  // Variants step through three note pairs in place of the pitch factor: 1 starts at 1568 Hz, 2 at
  // 1760, 3 at 1976, and 4 is back at 1568.
  const auto& pair = kPairs[(v.number - 1) % 3];
  Signal s(0.36f);
  AddBell(s, 0, pair[0], 0.2f, 0.5f);
  AddBell(s, 0.06f, pair[1], 0.28f, 0.5f);
  return Finish(std::move(s), 0.7f);
}

Signal CardUpgrade(Variant&) {
  Signal s(0.65f);
  const float notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    Tone note = Strike(Wave::Square, NoteFrequency(notes[i]), 0, 0.12f, 0.3f);
    note.duty = 0.25f;
    s.Add(note, 0.05f * static_cast<float>(i));
  }
  // Takes the next place in the 0.05 s rhythm, right after the fifth note at 0.2 s.
  AddBell(s, 0.25f, NoteFrequency(96), 0.3f, 0.2f);
  s.LowPass(6000).Echo(0.08f, 0.3f);
  return Finish(std::move(s));
}

Signal CardSummon(Variant& v) {
  Signal s(1.15f);
  AddWhoosh(s, 0, 0.45f, 300, 3000, 0.8f, v.Seed());
  // The chord enters while the whoosh is in the last of its 0.45 s, so the rise seems to burst
  // into it.
  for (float note : {72.0f, 76.0f, 79.0f, 83.0f}) AddBell(s, 0.4f, NoteFrequency(note), 0.6f, 0.3f);
  AddNoise(s, 0.4f, Held(Wave::Noise, 0, 0, 0.2f, 0.02f, 0.4f, 1), Pass::High, 7000, 0, 0.7f, 0.12f, v.Seed());
  s.Echo(0.11f, 0.3f);
  return Finish(std::move(s));
}

// --- The recipe book -------------------------------------------------------------------------

using Recipe = Signal (*)(Variant&);

struct Entry {
  // Points at string literals in the table below, which live as long as the program.
  std::string_view family;
  Recipe recipe;
};

// Families are listed without a variant number and must match the parsed name exactly. A new
// effect needs its function and a row here; if a family appeared twice, the first row would win.
constexpr Entry kRecipes[] = {
    {"sfx/hit/punch", Punch},
    {"sfx/hit/sword-small", SwordSmall},
    {"sfx/hit/knife", Knife},
    {"sfx/hit/wood-blunt", WoodBlunt},
    {"sfx/hit/throw", Throw},
    {"sfx/hit/laser-sword", LaserSword},
    {"sfx/hit/brain-waves", BrainWaves},
    {"sfx/hit/sword-big", SwordBig},
    {"sfx/hit/quantum-melee", QuantumMelee},
    {"sfx/hit/rifle", Rifle},
    {"sfx/hit/automatic", Automatic},
    {"sfx/hit/pistol", Pistol},
    {"sfx/hit/shotgun", Shotgun},
    {"sfx/hit/silencer", Silencer},
    {"sfx/hit/bow", Bow},
    {"sfx/hit/burn", Burn},
    {"sfx/hit/laser-gun", LaserGun},
    {"sfx/hit/rocket", Rocket},
    {"sfx/hit/magic", Magic},
    {"sfx/hit/cannon", Cannon},
    {"sfx/hit/quantum-spell", QuantumSpell},
    {"sfx/hit/chess-hit", ChessHit},
    {"sfx/hit/chess-jump", ChessJump},
    {"sfx/hit/gory", Gory},
    {"sfx/hit/spit", Spit},
    {"sfx/impact/none", ImpactNone},
    {"sfx/impact/metal", ImpactMetal},
    {"sfx/impact/rock", ImpactRock},
    {"sfx/impact/explosion", ImpactExplosion},
    {"sfx/impact/light-stab", ImpactLightStab},
    {"sfx/impact/heavy-stab", ImpactHeavyStab},
    {"sfx/impact/thud", ImpactThud},
    {"sfx/impact/glass", ImpactGlass},
    {"sfx/base/destroyed", BaseDestroyed},
    {"sfx/battle/start", BattleStart},
    {"sfx/battle/win", BattleWin},
    {"sfx/evolve", Evolve},
    {"sfx/ui/tab-down", TabDown},
    {"sfx/ui/tab-up", TabUp},
    {"sfx/ui/beveled-down", BeveledDown},
    {"sfx/ui/beveled-up", BeveledUp},
    {"sfx/coin/spawn", CoinSpawn},
    {"sfx/coin/fly", CoinFly},
    {"sfx/coin/drop", CoinDrop},
    {"sfx/coin/collected", CoinCollected},
    {"sfx/card/upgrade", CardUpgrade},
    {"sfx/card/summon", CardSummon},
};

Recipe FindRecipe(std::string_view family) {
  for (const Entry& e : kRecipes) {
    if (e.family == family) return e.recipe;
  }
  return nullptr;
}

uint32_t Hash(std::string_view text) {
  uint32_t h = 2166136261u;  // FNV-1a
  // The cast keeps characters above 127 from being sign-extended where char is signed. Overflow of
  // the unsigned product is well defined and part of the hash.
  for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace

// Splits off a trailing number: "sfx/hit/punch/3" becomes family "sfx/hit/punch" and variant 3. If
// the last part is empty or not all digits, as in "sfx/hit/punch", the whole name is the family
// and the variant is 1.
SoundName ParseSoundName(std::string_view name) {
  const size_t slash = name.rfind('/');
  if (slash != std::string_view::npos && slash + 1 < name.size()) {
    const std::string_view last = name.substr(slash + 1);
    // Four digits at most keeps std::stoi within range. A longer number stays part of the family
    // name, and no recipe matches that.
    bool digits = last.size() <= 4;
    // std::isdigit is undefined for negative values other than EOF, hence the cast.
    for (char c : last) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits) return {std::string(name.substr(0, slash)), std::stoi(std::string(last))};
  }
  return {std::string(name), 1};
}

// Looks only at the family, so any variant number of a known family counts. It tells whether
// SynthesizeSound() would return a clip without the cost of making one.
bool HasSoundRecipe(std::string_view name) { return FindRecipe(ParseSoundName(name).family) != nullptr; }

std::shared_ptr<const engine::AudioClip> SynthesizeSound(std::string_view name) {
  const SoundName parsed = ParseSoundName(name);
  const Recipe recipe = FindRecipe(parsed.family);
  if (!recipe) return nullptr;
  Variant variant;
  // A name ending in "/0" is made like variant 1, and the table index below can't turn negative.
  variant.number = std::max(1, parsed.variant);
  // Variant 1 is the family's own pitch; the others sit a little above and below it.
  static constexpr float kPitches[] = {1.0f, 1.07f, 0.93f, 1.13f, 0.88f};
  // The pitches repeat every five variants: 6 has the pitch of 1 again, but a different noise
  // seed.
  variant.pitch = kPitches[(variant.number - 1) % 5];
  // The seed depends only on family and number, so making a clip again starts from the same random
  // stream. The multiplication spreads small variant numbers over all the bits before they are
  // mixed with the family's hash.
  variant.rng = Noise(Hash(parsed.family) ^ (static_cast<uint32_t>(variant.number) * 2654435761u));
  // The clip carries the full name it was asked for, variant number included, not just the family.
  return std::make_shared<const engine::AudioClip>(recipe(variant).ToClip(std::string(name)));
}
