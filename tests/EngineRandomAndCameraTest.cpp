/*
 * Checks the random generator's range limits and repeatability, then the camera's conversions
 * between viewport, world and screen. The draws use fixed seeds, so a run gives the same result
 * each time.
 */
#include <set>

#include "platform/engine/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST(Random, FloatRangesIncludeBothEndsAndIntegerRangesExcludeTheTop) {
  Random random(42);
  std::set<int> ints;
  // Each starts beyond the far end of the range, so the first draw replaces both.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    int n = random.Range(1, 3);
    ints.insert(n);
    float f = random.Range(0.25f, 0.5f);
    EXPECT_GE(f, 0.25f);
    EXPECT_LE(f, 0.5f);
    lowest = std::min(lowest, f);
    highest = std::max(highest, f);
  }
  EXPECT_EQ(ints, (std::set<int>{1, 2}));
  EXPECT_LT(lowest, 0.2501f);
  EXPECT_GT(highest, 0.4999f);
  EXPECT_EQ(random.Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.value();
    EXPECT_EQ(x, b.value());
    differs = differs || x != c.value();
  }
  EXPECT_TRUE(differs);
}

class CameraTest : public EngineFixture {};

TEST_F(CameraTest, ViewportWorldAndScreenPointsConvertBothWays) {
  GameObject& o = scene.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition({1, 0, -10});
  auto& camera = o.AddComponent<Camera>();
  camera.orthographicSize = 5;
  ASSERT_EQ(scene.mainCamera(), &camera);

  Vec3 left = camera.ViewportToWorldPoint({0, 0.5f, 0});
  // Half the width is the half height 5 times 16/9, about 8.889, so the left edge lies at 1 -
  // 8.889 = -7.889.
  EXPECT_NEAR(left.x, 1 - 5 * 16.0f / 9.0f, 1e-4);
  EXPECT_NEAR(left.y, 0, 1e-5);
  Vec3 screen = camera.WorldToScreenPoint({1, 5, 0});
  // World x 1 is the camera's centre, half of 1920, and y 5 is the top edge, so screen y grows
  // upward.
  EXPECT_NEAR(screen.x, 960, 1e-3);
  EXPECT_NEAR(screen.y, 1080, 1e-3);
  Vec3 back = camera.ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);

  o.SetActive(false);
  EXPECT_EQ(scene.mainCamera(), nullptr);
}
