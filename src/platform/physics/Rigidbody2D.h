#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

// A Box2D body for its object. Dynamic bodies are moved by velocity or MovePosition and
// meet everything their layer allows; kinematic bodies are moved by code and never pushed;
// static bodies stand still. Box2D reports contacts only where one side is dynamic, so an
// object moved by hand that must detect static colliders (a missile meeting a base) is a
// dynamic body with no velocity of its own.
class Rigidbody2D final : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType = BodyType::Dynamic;
  bool freezeRotation = true;
  float linearDamping = 0.0f;

  void OnEnable() override;
  void OnDisable() override;

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Moves the body to `position` in the next physics step. That move is all the body does in
  // the step: it comes out of it at rest, whatever velocity it had.
  void MovePosition(Vec2 position);
  Vec2 position() const;

  b2Body* body() const { return body_; }

 private:
  friend class Physics2D;
  friend class Collider2D;

  void CreateBody();
  void DestroyBody();
  // `world` in the body's own frame as its object stands now. Box2D's body may still be where
  // the last step left it (the object was moved or re-enabled since), and the next step moves
  // it to the object; a collider attached in between must sit at its offset from the object.
  Vec2 LocalPointOf(Vec2 world) const;

  b2Body* body_ = nullptr;
  Vec2 velocity_;
  std::optional<Vec2> moveTarget_;
  uint64_t syncedVersion_ = 0;
};

}  // namespace engine
