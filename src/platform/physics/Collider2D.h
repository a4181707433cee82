#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Rigidbody2D;

// A 2D collider. It carries its object's tag and layer. It hangs on the nearest enabled
// Rigidbody2D of its object or its parents, or else on a static body of its own that follows
// its object. A trigger collider reports contacts and pushes nothing. The shape is fixed in
// its body when the collider is enabled; a collider on a child of a rigidbody keeps the
// place it had then.
class Collider2D : public Component {
 public:
  bool isTrigger = false;
  Vec2 offset;

  void OnEnable() override;
  void OnDisable() override;

  Rigidbody2D* attachedRigidbody() const { return attachedTo_; }
  b2Fixture* fixture() const { return fixture_; }
  // The layer the physics currently filters this collider by.
  int filterLayer() const { return filterLayer_; }
  // Centre of the shape in the world.
  Vec2 worldCenter() const;

 protected:
  // Adds the collider's shape to `body`, centred at `center` in body coordinates and
  // scaled by `scale` (the object's size in the world, always positive).
  virtual b2Fixture* CreateShape(b2Body& body, b2FixtureDef& def, Vec2 center, Vec2 scale) const = 0;

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class LayerIndex;

  Rigidbody2D* FindRigidbody() const;
  void CreateFixture(Rigidbody2D* body);
  void DestroyFixture();
  void SyncFilter();

  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;
  Rigidbody2D* attachedTo_ = nullptr;
  int filterLayer_ = -1;
  uint64_t syncedVersion_ = 0;
  int indexLayer_ = -1;  // where the physics' layer index holds it, -1 when it does not
  int32_t indexProxy_ = -1;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  b2Fixture* CreateShape(b2Body& body, b2FixtureDef& def, Vec2 center, Vec2 scale) const override;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};

 protected:
  b2Fixture* CreateShape(b2Body& body, b2FixtureDef& def, Vec2 center, Vec2 scale) const override;
};

}  // namespace engine
