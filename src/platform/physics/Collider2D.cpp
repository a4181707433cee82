/*
 * Gives each enabled collider a Box2D fixture and keeps its layer filter current. Enabling merely
 * registers the collider with Physics2D; the fixture comes later, when SyncStructure looks up the
 * nearest rigidbody and calls CreateFixture. It then sits on that rigidbody's body or on a static
 * body the collider owns, and DestroyFixture undoes whichever was made.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Box2D rejects shapes without area; authored sizes of zero become a speck instead.
constexpr float kMinExtent = 0.001f;

}  // namespace

void Collider2D::OnEnable() { Physics2D::Of(scene()).Add(*this); }

void Collider2D::OnDisable() {
  Physics2D::Of(scene()).Remove(*this);
  DestroyFixture();
}

Vec2 Collider2D::worldCenter() const { return transform().TransformPoint(Vec3{offset}).xy(); }

Rigidbody2D* Collider2D::FindRigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    // A rigidbody that is disabled or has no Box2D body is passed over, and the search goes on
    // with the parent.
    if (auto* body = t->gameObject().GetComponent<Rigidbody2D>(); body && body->body_ && body->isActiveAndEnabled()) {
      return body;
    }
  }
  return nullptr;
}

void Collider2D::CreateFixture(Rigidbody2D* body) {
  Physics2D& physics = Physics2D::Of(scene());
  Vec2 center = worldCenter();
  b2Body* target = nullptr;
  Vec2 local;
  if (body) {
    target = body->body_;
    local = body->LocalPointOf(center);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    // The body itself stands at the shape's centre, so when the object moves SyncBeforeStep just
    // moves the body and keeps the fixture.
    def.position.Set(center.x, center.y);
    ownBody_ = physics.world().CreateBody(&def);
    target = ownBody_;
  }
  Vec3 s = transform().lossyScale();
  b2FixtureDef def;
  def.isSensor = isTrigger;
  def.density = 1.0f;
  def.friction = 0.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = CreateShape(*target, def, local, {std::fabs(s.x), std::fabs(s.y)});
  attachedTo_ = body;
  // The reset gets SyncFilter past its early return, so a new fixture receives its layer even when
  // the layer has not changed.
  filterLayer_ = -1;
  SyncFilter();
  syncedVersion_ = transform().version();
}

void Collider2D::DestroyFixture() {
  if (ownBody_) {
    Physics2D::Of(scene()).world().DestroyBody(ownBody_);  // takes the fixture with it
  } else if (fixture_ && attachedTo_ && attachedTo_->body_) {
    attachedTo_->body_->DestroyFixture(fixture_);
  }
  ownBody_ = nullptr;
  fixture_ = nullptr;
  attachedTo_ = nullptr;
}

void Collider2D::SyncFilter() {
  int layer = gameObject().layer();
  if (layer == filterLayer_) return;
  filterLayer_ = layer;
  if (!fixture_) return;
  // Physics2D's contact filter reads the layer from the fixture itself, which Box2D's pair
  // search has at hand; setting it makes Box2D ask the filter again.
  b2Filter filter;
  filter.groupIndex = static_cast<int16>(layer);
  fixture_->SetFilterData(filter);
}

b2Fixture* CircleCollider2D::CreateShape(b2Body& body, b2FixtureDef& def, Vec2 center, Vec2 scale) const {
  b2CircleShape shape;
  shape.m_p.Set(center.x, center.y);
  // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale (2,
  // 3) becomes 1.5.
  shape.m_radius = std::max(kMinExtent, radius * std::max(scale.x, scale.y));
  def.shape = &shape;
  return body.CreateFixture(&def);
}

b2Fixture* BoxCollider2D::CreateShape(b2Body& body, b2FixtureDef& def, Vec2 center, Vec2 scale) const {
  b2PolygonShape shape;
  // SetAsBox takes half extents, hence the 0.5: a size of 1 at scale 3 passes 1.5.
  shape.SetAsBox(std::max(kMinExtent, size.x * scale.x * 0.5f), std::max(kMinExtent, size.y * scale.y * 0.5f),
                 {center.x, center.y}, 0.0f);
  def.shape = &shape;
  return body.CreateFixture(&def);
}

}  // namespace engine
