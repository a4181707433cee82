#include <cmath>

#include "support/UiFixture.h"

using namespace engine;

namespace {

// The screen rectangle spanned by an element's world corners.
ScreenRect Corners(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

}  // namespace

class UiLayout : public UiFixture {};

TEST_F(UiLayout, TheCanvasRootIsTheScreenWithItsOriginAtTheBottomLeft) {
  ExpectRect(Corners(Root()), {0, 0, 1920, 1080});
  EXPECT_EQ(canvas.scaleFactor(), 1);
  EXPECT_EQ(canvas.transform().position(), Vec3{});
}

TEST_F(UiLayout, AnchorsPivotAndSizePlaceTheRectangleInTheParent) {
  // The parent covers (100, 200) to (900, 600) of the screen.
  RectTransform& parent = Element("parent", 100, 200, 800, 400);
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 375, 100, 50}},
      {"top-right corner, pivot in its corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {790, 530, 100, 50}},
      {"bottom-left, pivot centred", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {50, 25}, {100, 200, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {-10, 0}, {110, 230, 760, 340}},
      {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {100, 520, 800, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& rt = RectTransform::Create(scene, c.what, parent);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchored);
    ExpectRect(Corners(rt), c.expected);
    EXPECT_EQ(rt.anchoredPosition(), c.anchored);
  }
}

TEST_F(UiLayout, StretchAndSetAnchoredAreOneCallSetUps) {
  RectTransform& parent = Element("parent", 100, 200, 800, 400);
  RectTransform& stretched = RectTransform::Create(scene, "stretched", parent);
  stretched.Stretch(10, 20, 30, 40);
  ExpectRect(Corners(stretched), {110, 220, 760, 340});
  EXPECT_EQ(stretched.offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(stretched.offsetMax(), (Vec2{-30, -40}));

  RectTransform& badge = RectTransform::Create(scene, "badge", parent);
  badge.SetAnchored({1, 0}, {1, 0}, {-5, 5}, {60, 30});
  ExpectRect(Corners(badge), {835, 205, 60, 30});

  stretched.SetOffsetMin({0, 0});
  stretched.SetOffsetMax({0, 0});
  ExpectRect(Corners(stretched), {100, 200, 800, 400});
}

TEST_F(UiLayout, AnchoredPositionIsAViewOfTheTransformsLocalPosition) {
  RectTransform& parent = Element("parent", 100, 200, 800, 400);
  RectTransform& rt = RectTransform::Create(scene, "rt", parent);
  rt.SetAnchored({1, 1}, {0.5f, 0.5f}, {-50, -50}, {40, 40});
  // The parent's pivot is its bottom-left corner, so its top-right anchor is at (800, 400).
  EXPECT_EQ(rt.transform().localPosition().xy(), (Vec2{750, 350}));

  // What a move tween does: it writes the local position; the anchored position follows.
  rt.transform().SetLocalPosition({700, 300, 5});
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{-100, -100}));
  rt.SetAnchoredPosition({-20, -30});
  EXPECT_EQ(rt.transform().localPosition(), (Vec3{780, 370, 5}));

  // Changing pivot, anchors or size keeps the anchored position.
  rt.SetPivot({0, 0});
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetSizeDelta({10, 10});
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{-20, -30}));
  ExpectRect(Corners(rt), {100 + 400 - 20, 200 + 200 - 30, 10, 10});
}

TEST_F(UiLayout, ChildrenKeepTheirAnchoringWhenTheParentIsResized) {
  RectTransform& panel = Element("panel", 0, 0, 400, 300);
  RectTransform& corner = RectTransform::Create(scene, "corner", panel);
  corner.SetAnchored({1, 1}, {1, 1}, {-10, -10}, {50, 50});
  RectTransform& fill = RectTransform::Create(scene, "fill", panel);
  fill.Stretch(5, 5, 5, 5);
  RectTransform& inner = RectTransform::Create(scene, "inner", fill);
  inner.SetAnchored({1, 0.5f}, {1, 0.5f}, {0, 0}, {20, 20});

  panel.SetSizeDelta({600, 500});
  ExpectRect(Corners(corner), {540, 440, 50, 50});
  ExpectRect(Corners(fill), {5, 5, 590, 490});
  // A grandchild anchored in the stretched child follows it too.
  ExpectRect(Corners(inner), {575, 240, 20, 20});

  // So does everything on the canvas when the screen changes size; the canvas, still 1920 wide
  // in its own pixels, scales by 2/3.
  RectTransform& pause = RectTransform::Create(scene, "pause", Root());
  pause.SetAnchored({1, 1}, {1, 1}, {-20, -20}, {80, 80});
  scene.SetScreenSize({1280, 720});
  Frame();
  ExpectRect(Corners(Root()), {0, 0, 1280, 720});
  const float k = 2.0f / 3;
  ExpectRect(Corners(pause), {1280 - 100 * k, 720 - 100 * k, 80 * k, 80 * k});
}

TEST_F(UiLayout, WorldCornersTakeScaleAndRotationOfTheTransforms) {
  RectTransform& parent = Element("parent", 100, 100, 200, 200);
  RectTransform& rt = RectTransform::Create(scene, "rt", parent);
  rt.SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40});
  parent.transform().SetLocalScale({2, 2, 1});
  // The parent grows about its own pivot (its bottom-left corner at 100, 100).
  ExpectRect(Corners(rt), {200, 260, 200, 80});
  EXPECT_EQ(rt.worldCenter(), (Vec2{300, 300}));

  parent.transform().SetLocalScale({1, 1, 1});
  rt.transform().SetLocalEulerAngles({0, 0, 90});
  Vec3 c[4];
  rt.GetWorldCorners(c);
  // Turned a quarter about its centre (200, 200): the bottom-left corner goes to bottom-right.
  EXPECT_NEAR(c[0].x, 220, 1e-3f);
  EXPECT_NEAR(c[0].y, 150, 1e-3f);
}

TEST_F(UiLayout, TheCanvasScalesFromItsReferenceResolutionOnOtherScreens) {
  using Mode = engine::Canvas::ScaleMode;
  struct Case {
    Vec2 screen;
    Mode mode;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{3840, 2160}, Mode::MatchWidthOrHeight, 0.5f, 2},
      {{1280, 720}, Mode::MatchWidthOrHeight, 0.5f, 2.0f / 3},
      {{2400, 1080}, Mode::MatchWidthOrHeight, 1, 1},
      {{2400, 1080}, Mode::MatchWidthOrHeight, 0, 1.25f},
      // Expand keeps the whole reference on screen: by height when wider, by width when narrower.
      {{2400, 1080}, Mode::Expand, 0, 1},
      {{1024, 768}, Mode::Expand, 1, 1024.0f / 1920},
      {{1280, 720}, Mode::Expand, 0.5f, 2.0f / 3},
  };
  for (const Case& c : cases) {
    canvas.SetScaleMode(c.mode);
    canvas.SetMatchWidthOrHeight(c.match);
    canvas.FitToScreen(c.screen);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    // Whatever the scale, the root covers the screen and world positions are screen pixels.
    ExpectRect(Corners(Root()), {0, 0, c.screen.x, c.screen.y});
  }
}
