/*
 * Creates a Box2D body while the component is enabled and passes velocity and position through to
 * it. The last velocity set is also kept here, so it can be given without a body and is what a new
 * body starts with. Moves wait in moveTarget_ until Physics2D::SyncBeforeStep applies them.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace engine {
namespace {

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Dynamic: return b2_dynamicBody;
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

float AngleOf(const Transform& t) { return t.eulerAngles().z * kDegToRad; }

}  // namespace

void Rigidbody2D::OnEnable() {
  CreateBody();
  Physics2D::Of(scene()).Add(*this);
}

void Rigidbody2D::OnDisable() {
  Physics2D::Of(scene()).Remove(*this);
  DestroyBody();
}

void Rigidbody2D::CreateBody() {
  b2BodyDef def;
  def.type = ToBox2D(bodyType);
  Vec3 p = transform().position();
  def.position.Set(p.x, p.y);
  def.angle = AngleOf(transform());
  def.fixedRotation = freezeRotation;
  def.linearDamping = linearDamping;
  def.gravityScale = 0;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = Physics2D::Of(scene()).world().CreateBody(&def);
  // The body already stands where the transform is, so the next sync need not place it again.
  syncedVersion_ = transform().version();
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // The body's fixtures go with it; their colliders find a new body in the next sync.
  for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>(true)) {
    // Colliders attached to another rigidbody further down keep their fixtures.
    if (collider->attachedTo_ == this) {
      collider->fixture_ = nullptr;
      collider->attachedTo_ = nullptr;
    }
  }
  Physics2D::Of(scene()).world().DestroyBody(body_);
  body_ = nullptr;
}

Vec2 Rigidbody2D::LocalPointOf(Vec2 world) const {
  const Vec3 p = transform().position();
  // The inverse transform undoes the position, then the turn: with the object at (2, 0) turned by
  // 90 degrees, world (2, 1) becomes (1, 0). Scale is left in, as the fixture's shape is built at
  // world size.
  const b2Vec2 local = b2MulT(b2Transform({p.x, p.y}, b2Rot(AngleOf(transform()))), b2Vec2{world.x, world.y});
  return {local.x, local.y};
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::MovePosition(Vec2 position) { moveTarget_ = position; }

// A move still waiting in moveTarget_ does not show here until the step has taken it up.
Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

}  // namespace engine
