#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// A collider takes part in the world only while its object is alive and active.
bool Participates(const Collider2D& c) { return c.IsAlive() && c.isActiveAndEnabled(); }

// A query's circle, where it is.
struct Circle {
  b2CircleShape shape;
  b2Transform at;
  b2AABB box;

  Circle(Vec2 point, float radius) {
    shape.m_radius = radius;
    at.Set({point.x, point.y}, 0.0f);
    box.lowerBound.Set(point.x - radius, point.y - radius);
    box.upperBound.Set(point.x + radius, point.y + radius);
  }

  // Circles against circles, the common case of unit queries, by their distance; any other
  // shape through Box2D's general test.
  bool Overlaps(const b2Fixture& fixture) const {
    const b2Shape* other = fixture.GetShape();
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    if (other->GetType() == b2Shape::e_circle) {
      const auto* round = static_cast<const b2CircleShape*>(other);
      b2Vec2 d = b2Mul(xf, round->m_p) - at.p;
      float reach = shape.m_radius + round->m_radius;
      return b2Dot(d, d) <= reach * reach;
    }
    return b2TestOverlap(&shape, 0, other, 0, at, xf);
  }

  // Whether `c` is one of the colliders a query on `mask` yields.
  bool Finds(const Collider2D& c, LayerMask mask) const {
    return mask.Contains(c.gameObject().layer()) && Participates(c) && c.fixture() && Overlaps(*c.fixture());
  }
};

}  // namespace

// Box2D callbacks: layer filtering by the scene's table, and trigger contacts queued for
// dispatch once the step is over (Box2D forbids changing the world inside a step).
class Physics2D::ContactListener final : public b2ContactListener, public b2ContactFilter {
 public:
  ContactListener(Physics2D& physics) : physics_(physics) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const LayerTable& layers = physics_.scene_.layers();
    int la = a->GetFilterData().groupIndex, lb = b->GetFilterData().groupIndex;
    if (la < 0 || lb < 0 || la >= layers.Count() || lb >= layers.Count()) return true;
    return layers.Collides(la, lb);
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    physics_.triggerContacts_.push_back({Ref<Collider2D>(ColliderOf(a)), Ref<Collider2D>(ColliderOf(b))});
  }

 private:
  Physics2D& physics_;
};

Physics2D::Physics2D(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<ContactListener>(*this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
}

Physics2D::~Physics2D() {
  // Components outliving the world (the scene frees objects after its systems only when
  // torn down early) must not touch it.
  for (Collider2D* c : colliders_) {
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->attachedTo_ = nullptr;
  }
  for (Rigidbody2D* b : bodies_) b->body_ = nullptr;
  for (Collider2D* c : colliders_) index_.Remove(*c);
}

Physics2D& Physics2D::Of(Scene& scene) {
  Physics2D* physics = scene.GetSystem<Physics2D>();
  assert(physics && "the scene has no physics");
  return *physics;
}

void Physics2D::Add(Rigidbody2D& body) {
  bodies_.push_back(&body);
  structureDirty_ = true;  // colliders below it move onto it
}

void Physics2D::Remove(Rigidbody2D& body) {
  std::erase(bodies_, &body);
  structureDirty_ = true;
  indexStale_ = true;  // the fixtures on it are gone
}

void Physics2D::Add(Collider2D& collider) {
  colliders_.push_back(&collider);
  structureDirty_ = true;
}

void Physics2D::Remove(Collider2D& collider) {
  std::erase(colliders_, &collider);
  index_.Remove(collider);
}

void Physics2D::SyncStructure() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  indexStale_ = true;
  for (Collider2D* c : colliders_) {
    Rigidbody2D* body = c->FindRigidbody();
    if (c->fixture_ && c->attachedTo_ == body) continue;
    c->DestroyFixture();
    c->CreateFixture(body);
  }
}

void Physics2D::SyncBeforeStep() {
  SyncStructure();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body) continue;
    body->SetEnabled(rb->IsAlive());
    const Transform& t = rb->transform();
    // A body moved by hand is woken: Box2D updates no contacts between sleeping and static bodies.
    // The move is the body's whole motion in this step, so a velocity left from before does not
    // carry it further.
    if (rb->moveTarget_) {
      body->SetTransform({rb->moveTarget_->x, rb->moveTarget_->y}, body->GetAngle());
      rb->SetVelocity({0, 0});
      body->SetAwake(true);
      rb->moveTarget_.reset();
    } else if (t.version() != rb->syncedVersion_) {
      Vec3 p = t.position();
      body->SetTransform({p.x, p.y}, t.eulerAngles().z * kDegToRad);
      body->SetAwake(true);
    }
    rb->syncedVersion_ = t.version();
  }
  for (Collider2D* c : colliders_) {
    c->SyncFilter();
    if (!c->ownBody_) continue;
    c->ownBody_->SetEnabled(c->IsAlive());
    if (c->transform().version() != c->syncedVersion_) {
      Vec2 center = c->worldCenter();
      c->ownBody_->SetTransform({center.x, center.y}, 0.0f);
      c->syncedVersion_ = c->transform().version();
    }
  }
}

void Physics2D::SyncAfterStep() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body || !rb->IsAlive() || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    Transform& t = rb->transform();
    b2Vec2 p = body->GetPosition();
    Vec3 old = t.position();
    if (p.x != old.x || p.y != old.y) t.SetPosition({p.x, p.y, old.z});
    if (!rb->freezeRotation) {
      Vec3 euler = t.eulerAngles();
      t.SetEulerAngles({euler.x, euler.y, body->GetAngle() * kRadToDeg});
    }
    rb->syncedVersion_ = t.version();
  }
}

void Physics2D::DispatchTriggers() {
  // Dispatching can start new contacts only in a later step, so this list is stable.
  std::vector<TriggerContact> contacts;
  contacts.swap(triggerContacts_);
  for (auto& contact : contacts) {
    Collider2D* a = contact.a.get();
    Collider2D* b = contact.b.get();
    if (!a || !b || !Participates(*a) || !Participates(*b)) continue;
    scene_.DispatchTriggerEnter(a->gameObject(), *b);
    if (Participates(*a) && Participates(*b)) scene_.DispatchTriggerEnter(b->gameObject(), *a);
  }
}

void Physics2D::WriteStateDetail(std::string& out) const {
  char line[160];
  for (const Rigidbody2D* rb : bodies_) {
    const b2Body* body = rb->body_;
    if (!body || !rb->IsAlive()) continue;
    const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
    std::snprintf(line, sizeof line, " body %a %a %a velocity %a %a %a\n", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(body->GetAngle()), static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(body->GetAngularVelocity()));
    out += rb->gameObject().name();
    out += line;
  }
}

void Physics2D::FixedStep() {
  SyncBeforeStep();
  world_->Step(scene_.time().fixedDeltaTime(), kVelocityIterations, kPositionIterations);
  SyncAfterStep();
  indexStale_ = true;
  DispatchTriggers();
}

void Physics2D::StartQuery() {
  ++queryCount_;
  SyncStructure();
  RefreshIndex();
}

void Physics2D::RefreshIndex() {
  if (!indexStale_ && indexedLayerChanges_ == scene_.layerChanges()) return;
  indexStale_ = false;
  indexedLayerChanges_ = scene_.layerChanges();
  // A fixture is in Box2D's tree, and so in a query's reach, while its body is enabled.
  for (Collider2D* c : colliders_) {
    const b2Fixture* fixture = c->fixture_;
    if (fixture && fixture->GetBody()->IsEnabled()) {
      index_.Place(*c, c->gameObject().layer(), fixture->GetAABB(0));
    } else {
      index_.Remove(*c);
    }
  }
}

void Physics2D::QueryCircle(Vec2 point, float radius, LayerMask mask, void* context,
                            bool (*visit)(void*, Collider2D&)) {
  StartQuery();
  const Circle circle(point, radius);
  // The layer index finds the few colliders of the mask's layers; the order of Box2D's tree,
  // which walks every layer, matters only when there are two or more.
  Collider2D* first = nullptr;
  int found = 0;
  index_.Query(circle.box, mask, [&](Collider2D& c) {
    if (!circle.Finds(c, mask)) return true;
    first = &c;
    return ++found < 2;
  });
  if (found < 2) {
    if (first) visit(context, *first);
    return;
  }

  struct Callback final : b2QueryCallback {
    const Circle* circle;
    LayerMask mask;
    void* context;
    bool (*visit)(void*, Collider2D&);
    bool ReportFixture(b2Fixture* fixture) override {
      Collider2D* c = ColliderOf(fixture);
      return !circle->Finds(*c, mask) || visit(context, *c);
    }
  } callback;
  callback.circle = &circle;
  callback.mask = mask;
  callback.context = context;
  callback.visit = visit;
  world_->QueryAABB(&callback, circle.box);
}

bool Physics2D::QueryCircleInAnyOrder(Vec2 point, float radius, LayerMask mask, void* context,
                                      bool (*visit)(void*, Collider2D&)) {
  StartQuery();
  const Circle circle(point, radius);
  bool stopped = false;
  index_.Query(circle.box, mask, [&](Collider2D& c) {
    if (!circle.Finds(c, mask)) return true;
    stopped = !visit(context, c);
    return !stopped;
  });
  return stopped;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerMask mask) {
  return FindOverlap(point, radius, mask, [](const Collider2D&) { return true; });
}

void Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
  results.clear();
  QueryCircle(point, radius, mask, &results, [](void* context, Collider2D& c) {
    static_cast<std::vector<Collider2D*>*>(context)->push_back(&c);
    return true;
  });
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerMask mask) {
  std::vector<Collider2D*> results;
  OverlapCircleAll(point, radius, mask, results);
  return results;
}

}  // namespace engine
