/*
 * Simulates and draws a particle effect in world space. Enabling it only marks a start as pending;
 * the next Update calls Play, which resets the emission clock and emits the burst. Each Update
 * with positive time then emits by rate, moves the particles and removes the expired ones, while
 * Draw derives size and colour from a particle's age.
 */
#include "platform/render/ParticleSystem2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {
namespace {

// Steps one counter shared by all instances, so effects seeded one after another get different
// sequences.
uint64_t NextSeed() {
  static uint64_t seed = 0x9E3779B97F4A7C15ull;
  seed += 0x9E3779B97F4A7C15ull;
  return seed;
}

}  // namespace

float ParticleSystem2D::Random01() {
  // SplitMix64: cheap and good enough for looks.
  if (rng_ == 0) rng_ = NextSeed();
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem2D::OnEnable() {
  Drawable2D::OnEnable();
  // The burst waits for the next update, so that a freshly made effect can be set up first.
  if (playOnAwake) playing_ = pendingPlay_ = true;
}

void ParticleSystem2D::OnDisable() {
  Drawable2D::OnDisable();
  Stop(true);
}

void ParticleSystem2D::Play() {
  pendingPlay_ = false;
  playing_ = true;
  emitting_ = true;
  emitTime_ = 0;
  emitAccumulator_ = 0;
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  Emit(burstCount);
}

void ParticleSystem2D::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  pendingPlay_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem2D::Emit(int count) {
  Vec3 origin = transform().position();
  // At maxParticles the rest of the request is dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float angle = (angleMin + (angleMax - angleMin) * Random01()) * kDegToRad;
    float speed = speedMin + (speedMax - speedMin) * Random01();
    Vec2 dir{std::cos(angle), std::sin(angle)};
    Vec2 offset{};
    if (spawnRadius > 0) {
      // The square root spreads starts evenly over the disc's area; without it they would crowd
      // the centre.
      float a = 2 * kPi * Random01(), r = spawnRadius * std::sqrt(Random01());
      offset = {std::cos(a) * r, std::sin(a) * r};
    }
    float life = lifetimeMin + (lifetimeMax - lifetimeMin) * Random01();
    // The floor on lifetime keeps Draw's age / lifetime from dividing by zero.
    particles_.push_back({origin.xy() + offset, dir * speed, 0, std::max(life, 0.001f)});
  }
}

void ParticleSystem2D::Update() {
  if (pendingPlay_) Play();
  float dt = time().deltaTime();
  if (dt <= 0) return;
  if (emitting_) {
    emitTime_ += dt;
    if (emissionRate > 0) {
      // The fraction carries over between frames: 20 a second at 0.02 s adds 0.4 a step, so the
      // third step reaches 1.2, emits one and keeps 0.2.
      emitAccumulator_ += emissionRate * dt;
      int n = static_cast<int>(emitAccumulator_);
      emitAccumulator_ -= static_cast<float>(n);
      Emit(n);
    }
    if (emitTime_ >= duration) {
      if (loop) {
        emitTime_ = 0;
        Emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  // Clamped at zero so that a long frame with strong drag stops particles instead of reversing
  // them.
  float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.velocity = p.velocity * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem2D::Draw(RenderContext& context, const WorldView& view) {
  if (particles_.empty() || !view.atlas) return;
  if (resolvedIn_ != view.atlas) {
    sprite_ = &view.atlas->Get(spriteName.empty() ? SpriteAtlas::kDot : std::string_view(spriteName));
    resolvedIn_ = view.atlas;
  }
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = Lerp(startSize, endSize, t) * view.pixelsPerUnit;
    if (size <= 0) continue;
    Vec2 at = view.ToScreen({p.position.x, p.position.y, 0});
    context.DrawSprite(*sprite_, {at.x - size * 0.5f, at.y - size * 0.5f, size, size}, Lerp(startColor, endColor, t));
  }
}

}  // namespace engine
