#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiFixture.h"

using namespace engine;

// A vertical list: a 400 x 300 viewport at (100, 100) and a 400 x 1000 content pinned to the
// viewport's top edge by a top pivot, as list views lay themselves out.
class UiScroll : public UiFixture {
 protected:
  Image& view = AddImage("view", 100, 100, 400, 300);
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = RectTransform::Create(scene, "content", view.rectTransform());

  UiScroll() {
    content.SetAnchored({0, 1}, {0, 1}, {0, 0}, {400, 1000});
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
  }
  float ContentTop() { return content.anchoredPosition().y; }
};

TEST_F(UiScroll, DraggingMovesTheContentAlongTheEnabledAxisWithinItsEnds) {
  EXPECT_NE(view.gameObject().GetComponent<RectMask2D>(), nullptr) << "the viewport clips";
  struct Case {
    Vec2 drag;
    float top;
  };
  // Content 1000 high in a 300 high viewport scrolls from 0 to 700 above the top edge.
  const Case cases[] = {{{0, 250}, 250}, {{0, 900}, 700}, {{0, -2000}, 0}, {{300, 100}, 100}};
  for (const Case& c : cases) {
    content.SetAnchoredPosition({0, 0});
    ui::Drag(scene, {300, 200}, Vec2{300, 200} + c.drag);
    EXPECT_NEAR(ContentTop(), c.top, 1e-3f);
    EXPECT_EQ(content.anchoredPosition().x, 0) << "the horizontal axis is off";
  }
}

TEST_F(UiScroll, NormalizedPositionRunsFromTheBottomEndToTheTop) {
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5f);
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentTop(), 700, 1e-3f);
  scroll.SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentTop(), 350, 1e-3f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(UiScroll, ContentShorterThanTheViewportStaysAtItsPivot) {
  content.SetSizeDelta({400, 200});
  ui::Drag(scene, {300, 200}, {300, 350});
  EXPECT_NEAR(ContentTop(), 0, 1e-3f);
  ui::Drag(scene, {300, 350}, {300, 150});
  EXPECT_NEAR(ContentTop(), 0, 1e-3f);
}

TEST_F(UiScroll, TheFrameKeepsMovedOrShrunkContentInBoundsAndReportsMovementOncePerFrame) {
  std::vector<Vec2> reports;
  scroll.onValueChanged.AddListener([&](Vec2 p) { reports.push_back(p); });
  Frame();
  EXPECT_TRUE(reports.empty());

  // Several drag moves within one frame make one report.
  scene.input().PushPointer(PointerEvent::Kind::Down, {300, 200});
  for (float y = 220; y <= 340; y += 20) scene.input().PushPointer(PointerEvent::Kind::Move, {300, y});
  Frame();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NEAR(reports[0].y, 1 - 140.0f / 700, 1e-4f);
  scene.input().PushPointer(PointerEvent::Kind::Up, {300, 340});
  Frame();
  EXPECT_EQ(reports.size(), 1u);

  // The list is refilled shorter while scrolled down: the next frame pulls it back.
  scroll.SetVerticalNormalizedPosition(0);
  content.SetSizeDelta({400, 500});
  Frame();
  EXPECT_NEAR(ContentTop(), 200, 1e-3f);
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(UiScroll, ADisabledScrollViewDoesNotMove) {
  scroll.SetEnabled(false);
  ui::Drag(scene, {300, 200}, {300, 400});
  EXPECT_NEAR(ContentTop(), 0, 1e-3f);
}
