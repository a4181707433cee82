/*
 * Tests the engine's 2D physics on top of Box2D: circle queries, layer rules, trigger reports, and
 * how transforms and bodies follow each other. Each test fills a scene with bodies, runs frames,
 * and then looks at positions, reported touches or query results. Some change an object and query
 * again with no frame between, because a query must reflect the change at once. The longest test
 * compares the queries with a reference that asks Box2D's tree directly.
 */
#include <box2d/box2d.h>

#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Keeps one entry for each report, repeats included, so comparing the log with a one-name list
// also proves that the touch was reported only once.
struct TriggerLog : Component {
  std::vector<std::string> touched;
  void OnTriggerEnter2D(Collider2D& other) override { touched.push_back(other.gameObject().name()); }
};

}  // namespace

class Physics : public EngineFixture {
 protected:
  // These numbers are positions in the name list given to LayerTable in SetUp, where "Default" is
  // 0. Reordering that list means changing them too.
  int red = 1, blue = 2, shots = 3;

  void SetUp() override {
    scene.layers() = LayerTable({"Default", "Red", "Blue", "Shot"});
    // Units of one side pass through each other.
    scene.layers().SetCollision(red, red, false);
    scene.layers().SetCollision(blue, blue, false);
  }

  // Makes a round body at the given place. The scene owns the object, so the returned reference
  // must not be used once the object is destroyed.
  GameObject& Body(const char* name, int layer, Vec2 at, float radius = 0.3f, bool trigger = false) {
    GameObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(Vec3{at});
    o.AddComponent<Rigidbody2D>();
    auto& c = o.AddComponent<CircleCollider2D>();
    c.radius = radius;
    c.isTrigger = trigger;
    return o;
  }
};

TEST_F(Physics, OverlapQueriesHonourLayerMasks) {
  Body("redUnit", red, {0, 0});
  Body("blueUnit", blue, {0.5f, 0});
  Body("farBlue", blue, {5, 0});
  Frame();

  // The mask drops redUnit although it sits at the query's centre, and farBlue is out of reach: at
  // distance 5 it is well beyond 1.0 + 0.3. That leaves blueUnit at 0.5.
  auto hits = physics.OverlapCircleAll({0, 0}, 1.0f, LayerMask::Of(blue));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->gameObject().name(), "blueUnit");
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 1.0f, LayerMask::Of(red))->gameObject().name(), "redUnit");
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 1.0f, LayerMask::Of(shots)), nullptr);
  EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 10.0f, LayerMask::Of(red) | LayerMask::Of(blue)).size(), 3u);
}

TEST_F(Physics, QueriesSeeALayerChangeAndNeverFindDestroyedObjects) {
  GameObject& unit = Body("unit", red, {0, 0});
  Frame();
  // No frame runs after this change or after the Destroy below, so the queries can't rely on the
  // next step to bring them up to date.
  unit.SetLayer(blue);
  EXPECT_NE(physics.OverlapCircle({0, 0}, 1, LayerMask::Of(blue)), nullptr);
  scene.Destroy(unit);
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 1, LayerMask::All()), nullptr);
}

TEST_F(Physics, VelocityMovesADynamicBodyAndTheTransformFollows) {
  GameObject& unit = Body("unit", red, {0, 0});
  unit.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  Seconds(1);
  EXPECT_NEAR(unit.transform().position().x, 1.0f, 0.03f);
  // The velocity is cleared first, or it would carry the body on past the target and break the
  // tight tolerance below.
  unit.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  unit.GetComponent<Rigidbody2D>()->MovePosition({4, 2});
  Frames(2);
  EXPECT_NEAR(unit.transform().position().x, 4, 1e-4);
  EXPECT_NEAR(unit.transform().position().y, 2, 1e-4);
}

TEST_F(Physics, TriggersReportToBothSidesOnceAndAStaticColliderFollowsItsObject) {
  GameObject& shot = Body("shot", shots, {-3, 0}, 0.1f, true);
  auto& shotLog = shot.AddComponent<TriggerLog>();
  GameObject& wall = scene.CreateObject("wall");
  wall.SetLayer(blue);
  auto& box = wall.AddComponent<BoxCollider2D>();
  box.size = {0.5f, 4};
  auto& wallLog = wall.AddComponent<TriggerLog>();
  wall.transform().SetPosition({2, 0, 0});  // moved after its static body was made

  // The shot is moved through its transform, not by a velocity. 120 steps of 0.05 take it from x =
  // -3 to x = 3, right through the wall at x = 2.
  for (int i = 0; i < 120; ++i) {
    shot.transform().Translate({0.05f, 0, 0});
    Frame();
  }
  EXPECT_EQ(shotLog.touched, (std::vector<std::string>{"wall"}));
  EXPECT_EQ(wallLog.touched, (std::vector<std::string>{"shot"}));
}

TEST_F(Physics, TheLayerMatrixDecidesWhichBodiesPushEachOther) {
  // Both pairs start 0.2 apart with radii of 0.3, so they overlap by 0.4. Red on red must stay as
  // placed, while blue and red must separate. The pairs stand about 3 apart so that neither
  // disturbs the other.
  GameObject& a = Body("a", red, {0, 0});
  GameObject& b = Body("b", red, {0.2f, 0});
  GameObject& c = Body("c", blue, {3, 0});
  GameObject& d = Body("d", red, {3.2f, 0});
  Frames(10);
  EXPECT_NEAR(b.transform().position().x - a.transform().position().x, 0.2f, 1e-4) << "same side passes through";
  EXPECT_GT(d.transform().position().x - c.transform().position().x, 0.5f) << "other sides push apart";
}

TEST_F(Physics, AMissileThatIsDestroyedOnItsFirstHitHitsOnlyOnce) {
  struct OneHit : Component {
    // Points at a counter in the test, which outlives the component that is destroyed with its
    // object.
    int* hits = nullptr;
    void OnTriggerEnter2D(Collider2D&) override {
      ++*hits;
      scene().Destroy(gameObject());
    }
  };
  int hits = 0;
  GameObject& shot = Body("shot", shots, {0, 0}, 0.2f, true);
  shot.AddComponent<OneHit>().hits = &hits;
  // Both targets overlap the shot from the start: their centres are 0.1 away and the radii add up
  // to 0.5. The second touch is therefore already there when the first one destroys the shot, and
  // it must not be reported.
  Body("first", blue, {0.1f, 0});
  Body("second", blue, {-0.1f, 0});
  Frames(3);
  EXPECT_EQ(hits, 1);
}

namespace {

// What a circle query must yield, straight from Box2D's tree: the colliders on a layer of the
// mask, alive and active, whose circle touches the query's, in the tree's order.
std::vector<Collider2D*> TreeOrderReference(Physics2D& physics, Vec2 point, float radius, LayerMask mask) {
  struct Collect final : b2QueryCallback {
    Vec2 point;
    float radius;
    LayerMask mask;
    std::vector<Collider2D*> found;
    // Box2D calls this for fixtures whose bounding boxes overlap the query's box, which is a
    // coarser test than circles touching, so the exact distance is checked here.
    bool ReportFixture(b2Fixture* fixture) override {
      auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
      // Valid only while the world holds nothing but circles, as in the test that uses this. A box
      // collider would need its own case.
      const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
      const b2Vec2 centre = b2Mul(fixture->GetBody()->GetTransform(), circle->m_p);
      // Compares squares to avoid a root, and circles that just touch count as a hit. With radii
      // 0.5 and 0.3 the reach is 0.8, so an offset of (0.3, 0.4) gives 0.25 <= 0.64 and is found.
      const float dx = centre.x - point.x, dy = centre.y - point.y, reach = radius + circle->m_radius;
      if (mask.Contains(c->gameObject().layer()) && c->IsAlive() && c->isActiveAndEnabled() &&
          dx * dx + dy * dy <= reach * reach) {
        found.push_back(c);
      }
      // Returning false would end Box2D's search at this fixture.
      return true;
    }
  } collect;
  collect.point = point;
  collect.radius = radius;
  collect.mask = mask;
  b2AABB box;
  box.lowerBound.Set(point.x - radius, point.y - radius);
  box.upperBound.Set(point.x + radius, point.y + radius);
  physics.world().QueryAABB(&collect, box);
  return collect.found;
}

}  // namespace

// Queries skip the other layers' colliders through an index of their own; what they find, and in
// which order, must stay what Box2D's tree gives while a crowd walks, changes sides, hides and dies,
// between steps and within a frame.
TEST_F(Physics, QueriesFindWhatTheTreeFindsInItsOrderWhileACrowdChanges) {
  // A fixed seed repeats the same crowd and changes on each run, so a failing round can be
  // reproduced.
  Random random(5);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 40; ++i) {
    GameObject& o = Body("u", i % 3 == 0 ? blue : red, {random.Range(-4.0f, 4.0f), random.Range(-1.0f, 1.0f)});
    o.GetComponent<Rigidbody2D>()->SetVelocity({random.Range(-3.0f, 3.0f), random.Range(-0.5f, 0.5f)});
    crowd.push_back(&o);
  }
  // The last mask matches no body in this test, so its queries must come back empty.
  const LayerMask masks[] = {LayerMask::Of(blue), LayerMask::Of(red), LayerMask::Of(red) | LayerMask::Of(blue),
                             LayerMask::Of(shots)};
  const auto check = [&](int round) {
    for (int q = 0; q < 40; ++q) {
      const Vec2 point{random.Range(-4.0f, 4.0f), random.Range(-1.0f, 1.0f)};
      // Mostly small circles: a query with fewer than two finds is the index's alone to answer.
      const float radius = random.Range(0.05f, q % 8 == 0 ? 2.0f : 0.6f);
      const LayerMask mask = masks[q % 4];
      // The query first: it gives a collider made within the frame its fixture.
      const std::vector<Collider2D*> all = physics.OverlapCircleAll(point, radius, mask);
      const std::vector<Collider2D*> expected = TreeOrderReference(physics, point, radius, mask);
      // Compares the pointers in order, so the right colliders in another order fail too. A
      // failure leaves this lambda only, and later rounds still run.
      ASSERT_EQ(all, expected) << "round " << round;
      ASSERT_EQ(physics.OverlapCircle(point, radius, mask), expected.empty() ? nullptr : expected.front())
          << "round " << round;
      // The predicate accepts any collider, which reduces the call to whether something is there
      // at all.
      ASSERT_EQ(physics.AnyOverlap(point, radius, mask, [](Collider2D&) { return true; }), !expected.empty());
    }
  };
  // One kind of change a round, so that none hides behind another's refresh.
  for (int round = 0; round < 50; ++round) {
    // Each round checks twice: here after the bodies have moved, and again right after the change
    // below, before any step has run.
    Frames(4);
    check(round);
    // The upper bound must be exclusive, as size() is one past the last index. The crowd can't run
    // empty: ten of the fifty rounds destroy one, leaving 30 of 40. Newcomers are not added to it.
    GameObject& o = *crowd[random.Range(0, static_cast<int>(crowd.size()))];
    switch (round % 5) {
      case 0: o.SetLayer(o.layer() == red ? blue : red); break;
      case 1: o.SetActive(!o.activeSelf()); break;
      case 2: o.GetComponent<Rigidbody2D>()->MovePosition({random.Range(-4.0f, 4.0f), 0}); break;
      case 3: Body("newcomer", random.Range(0, 2) ? red : blue, {random.Range(-4.0f, 4.0f), 0}); break;
      default:
        scene.Destroy(o);
        // Removes the pointer so that no later round picks a destroyed object.
        std::erase(crowd, &o);
        break;
    }
    check(round);
  }
}

// A pooled missile is switched on where it last was, then placed and turned to fly: its
// collider must sit on it there, however far Box2D's body still stands from it.
TEST_F(Physics, AColliderAttachedAfterItsObjectMovedSitsOnTheObject) {
  GameObject& shot = Body("shot", shots, {0, 0}, 0.1f, true);
  Frames(3);
  shot.SetActive(false);
  Frames(3);
  // No frame runs between switching on and moving, so the collider comes back while the object is
  // already leaving its old place.
  shot.SetActive(true);
  shot.transform().SetPosition({3, 1, 0});
  shot.transform().SetUp(Vec3{1, 1, 0}.Normalised());
  Frames(3);
  // With radii 0.05 and 0.1, the collider's centre must lie within 0.15 of the object. The next
  // two queries rule out the old place and (6, 2), where it would land if the move were counted
  // twice.
  EXPECT_NE(physics.OverlapCircle({3, 1}, 0.05f, LayerMask::Of(shots)), nullptr);
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.5f, LayerMask::Of(shots)), nullptr);
  EXPECT_EQ(physics.OverlapCircle({6, 2}, 0.5f, LayerMask::Of(shots)), nullptr);
}
