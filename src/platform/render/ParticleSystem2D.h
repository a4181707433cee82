#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer2D.h"

namespace engine {

// A small particle effect: a burst of quads (or small sprites) flying out in random
// directions, each with a random speed and lifetime, growing or shrinking and fading from
// its start colour to its end colour. Particles live in world space and run on game time.
// Its randomness is its own, so effects never change the game's random sequence.
class ParticleSystem2D final : public Drawable2D {
 public:
  int burstCount = 12;      // particles emitted at once by Play
  float emissionRate = 0;   // further particles per second while emitting
  float duration = 0.2f;    // seconds of emission after Play
  bool loop = false;        // emission starts over after `duration`
  bool playOnAwake = true;  // plays whenever the object becomes active (from its next update)
  int maxParticles = 256;
  float speedMin = 1, speedMax = 2;              // world units per second
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  // seconds
  float startSize = 0.15f, endSize = 0.05f;      // world units
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float angleMin = 0, angleMax = 360;  // emission directions, degrees from +x
  float gravity = 0;                   // world units per second squared, negative pulls down
  float drag = 0;                      // fraction of speed lost per second
  float spawnRadius = 0;               // particles start within this distance of the object
  std::string spriteName;              // empty: a soft dot

  void Play();
  // Stops emitting; with `clear` the living particles go at once too.
  void Stop(bool clear = false);
  // True from Play while emitting or while any particle lives.
  bool isPlaying() const { return playing_; }
  size_t particleCount() const { return particles_.size(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(RenderContext& context, const WorldView& view) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime;
  };
  void Emit(int count);
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool pendingPlay_ = false;
  float emitTime_ = 0;
  float emitAccumulator_ = 0;
  uint64_t rng_ = 0;
  const Sprite* sprite_ = nullptr;
  const SpriteAtlas* resolvedIn_ = nullptr;
};

}  // namespace engine
