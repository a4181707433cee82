#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneSystem.h"
#include "platform/physics/LayerIndex.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Scene;

// The 2D physics of a scene, over a Box2D world with zero gravity. Each fixed step: bodies
// and colliders take up what game code did to their transforms and layers, Box2D steps,
// bodies write their new places back, and the trigger contacts that began are dispatched
// as OnTriggerEnter2D to both objects. Which layers meet is the scene's layer table.
class Physics2D final : public SceneSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit Physics2D(Scene& scene);
  ~Physics2D() override;

  // The scene's physics; the scene must have one.
  static Physics2D& Of(Scene& scene);

  // The first collider on a layer of `mask` that overlaps the circle, in the order Box2D's
  // tree yields them; null when none does. Destroyed and inactive objects are never found.
  Collider2D* OverlapCircle(Vec2 point, float radius, LayerMask mask);
  // The first such collider for which `accept` answers true; the query stops there.
  template <class Accept>
  Collider2D* FindOverlap(Vec2 point, float radius, LayerMask mask, Accept&& accept) {
    struct Search {
      Accept* accept;
      Collider2D* found = nullptr;
    } search{&accept};
    QueryCircle(point, radius, mask, &search, [](void* context, Collider2D& c) {
      auto& s = *static_cast<Search*>(context);
      if (!(*s.accept)(c)) return true;
      s.found = &c;
      return false;
    });
    return search.found;
  }
  // Whether any such collider answers true to `accept`, which must only look: the colliders are
  // asked in no set order, which lets the query skip the colliders of the other layers.
  template <class Accept>
  bool AnyOverlap(Vec2 point, float radius, LayerMask mask, Accept&& accept) {
    return QueryCircleInAnyOrder(point, radius, mask, &accept,
                                 [](void* context, Collider2D& c) { return !(*static_cast<Accept*>(context))(c); });
  }
  // Every such collider, in the same order, into `results` (cleared first).
  void OverlapCircleAll(Vec2 point, float radius, LayerMask mask, std::vector<Collider2D*>& results);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, LayerMask mask);

  void FixedStep() override;
  // One line per body: its object's name, then Box2D's position, angle, velocity and spin.
  void WriteStateDetail(std::string& out) const override;

  b2World& world() { return *world_; }
  // Circle queries answered so far (a figure for benchmarks and profiling).
  uint64_t queryCount() const { return queryCount_; }
  Scene& scene() const { return scene_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class ContactListener;

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  // Gives every enabled collider a fixture on its current body.
  void SyncStructure();
  void SyncBeforeStep();
  void SyncAfterStep();
  void DispatchTriggers();

  // Calls `visit` for every participating collider on `mask` that overlaps the circle, until
  // it answers false: in the order of Box2D's tree, or in any order (true when a visit answered
  // false).
  void QueryCircle(Vec2 point, float radius, LayerMask mask, void* context, bool (*visit)(void*, Collider2D&));
  bool QueryCircleInAnyOrder(Vec2 point, float radius, LayerMask mask, void* context,
                             bool (*visit)(void*, Collider2D&));
  // Counts a query and brings fixtures and the layer index up to date for it.
  void StartQuery();
  // Brings the layer index up to date with the fixtures, their layers and their places.
  void RefreshIndex();

  struct TriggerContact {
    Ref<Collider2D> a, b;
  };

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactListener> listener_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<TriggerContact> triggerContacts_;
  bool structureDirty_ = false;
  uint64_t queryCount_ = 0;
  LayerIndex index_;
  bool indexStale_ = true;  // something moved, or a fixture came or went, since the refresh
  uint64_t indexedLayerChanges_ = 0;
};

}  // namespace engine
