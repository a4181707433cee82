/*
 * Draws UI trees through a recording render context and checks which commands came out, in which
 * order and with which rectangles, colours and fills. A test builds elements on the fixture's
 * canvas, calls Draw, then looks at the commands by name, by kind or by position. The record holds
 * just the latest Draw, so a test can change an element and draw again. Rectangles are x, y, width
 * and height on the screen, with the origin at the bottom left.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "support/UiFixture.h"

using namespace engine;
using Kind = RecordingRenderContext::Kind;

namespace {

void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

}  // namespace

class UiDraw : public UiFixture {};

// The walk is depth first: a parent is drawn before its children, and a subtree is finished before
// the next sibling, so inSecond comes ahead of after. The fixture's own canvas sorts between -10
// and 10. The order of creation does not decide between canvases, as top is made before bottom.
TEST_F(UiDraw, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
  Image& panel = AddImage("panel", 0, 0, 500, 500);
  AddImage("first", 0, 0, 10, 10, &panel.rectTransform());
  Image& second = AddImage("second", 0, 0, 10, 10, &panel.rectTransform());
  AddImage("inSecond", 0, 0, 5, 5, &second.rectTransform());
  AddImage("after", 0, 0, 10, 10);
  Canvas& top = Canvas::Create(scene, "Top", 10);
  top.gameObject().AddComponent<Image>().SetSprite("topCanvas");
  Canvas& bottom = Canvas::Create(scene, "Bottom", -10);
  bottom.gameObject().AddComponent<Image>().SetSprite("bottomCanvas");

  Draw();
  EXPECT_EQ(context.Names(),
            (std::vector<std::string>{"bottomCanvas", "panel", "first", "second", "inSecond", "after", "topCanvas"}));
  top.SetSortingOrder(-20);
  Draw();
  EXPECT_EQ(context.Names().front(), "topCanvas");
}

TEST_F(UiDraw, CanvasGroupAlphaMultipliesTheSubtreesColours) {
  RectTransform& view = Element("view", 0, 0, 500, 500);
  CanvasGroup& outer = view.gameObject().AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  RectTransform& panel = Element("panel", 0, 0, 500, 500, &view);
  CanvasGroup& inner = panel.gameObject().AddComponent<CanvasGroup>();
  inner.SetAlpha(0.5f);
  Image& image = AddImage("image", 0, 0, 10, 10, &panel);
  image.SetColor({1, 0.5f, 0, 0.8f});
  Text& label = Element("label", 0, 0, 100, 40, &panel).gameObject().AddComponent<Text>();
  label.SetText("Wave 1");
  label.SetColor({0, 0, 1, 1});

  Draw();
  // The image's 0.8 times 0.5 and 0.5 from the two groups gives 0.2; the label's own alpha is 1,
  // so it gets 0.25.
  ExpectColor(context.Find("image")->color, {1, 0.5f, 0, 0.2f});
  ExpectColor(context.Find("Wave 1")->color, {0, 0, 1, 0.25f});

  inner.SetIgnoreParentGroups(true);
  Draw();
  ExpectColor(context.Find("image")->color, {1, 0.5f, 0, 0.4f});
  // This has to be undone first: while inner ignores its parents, outer's zero would not reach the
  // image.
  inner.SetIgnoreParentGroups(false);
  outer.SetAlpha(0);
  Draw();
  EXPECT_TRUE(context.commands.empty()) << "a transparent view draws nothing";
}

TEST_F(UiDraw, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
  Image& hidden = AddImage("hidden", 0, 0, 10, 10);
  AddImage("underHidden", 0, 0, 10, 10, &hidden.rectTransform());
  hidden.gameObject().SetActive(false);
  Image& off = AddImage("off", 0, 0, 10, 10);
  AddImage("underOff", 0, 0, 10, 10, &off.rectTransform());
  off.SetEnabled(false);
  Draw();
  EXPECT_EQ(context.Names(), (std::vector<std::string>{"underOff"}));
  canvas.gameObject().SetActive(false);
  Draw();
  EXPECT_TRUE(context.commands.empty());
}

TEST_F(UiDraw, ImagesDrawTheirSpriteByTypeOrAPlainRectangle) {
  // Just one sprite is added, so the name "nothing" has no picture and those cases fall back to a
  // plain rectangle.
  sprites.strict = true;
  sprites.Add("wide", 200, 100);
  struct Case {
    const char* what;
    const char* sprite;
    Image::Type type;
    bool preserveAspect;
    FillOrigin origin;
    Kind kind;
    ScreenRect rect;
    // Compared for sprites only, because a plain rectangle has the fill already worked into its
    // rect.
    float fill;
  };
  // clang-format off
  const Case cases[] = {
      {"unknown sprite", "nothing", Image::Type::Simple, false, FillOrigin::Left, Kind::Rect, {100, 100, 100, 100}, 1},
      {"stretched sprite", "wide", Image::Type::Simple, false, FillOrigin::Left, Kind::Sprite, {100, 100, 100, 100}, 1},
      {"aspect kept", "wide", Image::Type::Simple, true, FillOrigin::Left, Kind::Sprite, {100, 125, 100, 50}, 1},
      {"filled sprite", "wide", Image::Type::Filled, false, FillOrigin::Top, Kind::Sprite, {100, 100, 100, 100}, 0.25f},
      {"filled rectangle", "nothing", Image::Type::Filled, false, FillOrigin::Right, Kind::Rect, {175, 100, 25, 100},
       0.25f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image& image = AddImage(c.what, 100, 100, 100, 100);
    image.rectTransform().SetPivot({0.5f, 0.5f});
    // A centred pivot would shift the rectangle by half its size; placing that pivot at 150 brings
    // it back to 100 to 200 on both axes.
    image.rectTransform().SetAnchoredPosition({150, 150});
    image.SetSprite(c.sprite);
    image.SetType(c.type);
    image.SetPreserveAspect(c.preserveAspect);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.type == Image::Type::Filled ? 0.25f : 1);
    Draw();
    ASSERT_EQ(context.commands.size(), 1u);
    const auto& drawn = context.commands[0];
    EXPECT_EQ(drawn.kind, c.kind);
    // With the aspect kept, 200 x 100 fits the 100 x 100 box as 100 x 50, centred at y 100 + 25.
    // The filled rectangle is a quarter from the right, 25 wide, and starts at x 100 + 75.
    ExpectRect(drawn.rect, c.rect);
    if (c.kind == Kind::Sprite) {
      EXPECT_EQ(drawn.fill.amount, c.fill);
      if (c.type == Image::Type::Filled) {
        EXPECT_EQ(drawn.fill.origin, c.origin);
      }
    }
    // Hides this case's image so that the next Draw records a single command again.
    image.gameObject().SetActive(false);
  }
}

TEST_F(UiDraw, ASlicedImageKeepsItsCornersAndStretchesTheRest) {
  sprites.Add("frame", 30, 30).pixels = {100, 200, 30, 30};
  Image& image = AddImage("frame", 0, 0, 100, 60);
  image.SetType(Image::Type::Sliced);
  image.SetSliceBorder({10, 10, 10, 10});
  Draw();
  const auto pieces = context.Of(Kind::Sprite);
  ASSERT_EQ(pieces.size(), 9u);
  // Bottom row first, left to right; the picture's bottom is the last rows of its page.
  ExpectRect(pieces[0].rect, {0, 0, 10, 10});
  EXPECT_EQ(pieces[0].pixels.x, 100);
  // The page counts its rows downwards, so the bottom corner starts at 200 + 30 - 10 = 220 and the
  // top one, piece 8, at 200.
  EXPECT_EQ(pieces[0].pixels.y, 220);
  ExpectRect(pieces[4].rect, {10, 10, 80, 40});
  EXPECT_EQ(pieces[4].pixels.w, 10);
  ExpectRect(pieces[8].rect, {90, 50, 10, 10});
  EXPECT_EQ(pieces[8].pixels.x, 120);
  EXPECT_EQ(pieces[8].pixels.y, 200);

  // Too small for its borders: they shrink together.
  image.rectTransform().SetSizeDelta({10, 60});
  Draw();
  // The left and right borders need 20 but have 10, so each is halved to 5. The height of 60 still
  // holds the other two, which keep their 10.
  ExpectRect(context.Of(Kind::Sprite)[0].rect, {0, 0, 5, 10});
}

// A meter painted as a bar with rounded ends fills as that bar, ends and all, not as the
// picture stretched and cut off (which tapers it into a needle).
TEST_F(UiDraw, AFilledBarWithEndsKeepsThemAtEveryFill) {
  engine::Sprite& bar = sprites.Add("bar", 64, 32);
  bar.border = {14, 14, 14, 14};
  Image& image = AddImage("bar", 0, 0, 300, 30);
  image.SetType(Image::Type::Filled);
  for (const auto& [fill, width] : {std::pair{0.5f, 150.0f}, std::pair{0.05f, 15.0f}}) {
    SCOPED_TRACE(fill);
    image.SetFillAmount(fill);
    Draw();
    const auto pieces = context.Of(Kind::Sprite);
    // At 15 wide the two ends take 7.5 each and leave no middle, so two columns of three rows are
    // the fewest pieces.
    ASSERT_GE(pieces.size(), 6u) << "drawn in slices";
    float right = 0;
    for (const auto& piece : pieces) {
      EXPECT_EQ(piece.fill.amount, 1) << "whole pieces, nothing cut off";
      right = std::max(right, piece.rect.x + piece.rect.w);
    }
    // The left end keeps its size (a short fill has smaller ends); the right end sits at the
    // fill's edge.
    EXPECT_NEAR(pieces[0].rect.w, std::min(14.0f, width / 2), 1);
    EXPECT_NEAR(right, width, 1);
  }
}

TEST_F(UiDraw, RotationScaleAndMirrorReachTheDrawingCall) {
  Image& image = AddImage("coin", 0, 0, 100, 50);
  image.rectTransform().SetAnchored({0, 0}, {0.25f, 0.5f}, {400, 300}, {100, 50});
  image.transform().SetLocalEulerAngles({0, 0, 30});
  image.transform().SetLocalScale({2, 2, 1});
  Draw();
  const auto* drawn = context.Find("coin");
  // The scaled size is 200 x 100, and the pivot at (400, 300) gives x 400 - 0.25 * 200 = 350 and y
  // 300 - 0.5 * 100 = 250. This is the rectangle before turning; the angle and the pivot to turn
  // about are recorded beside it.
  ExpectRect(drawn->rect, {350, 250, 200, 100});
  EXPECT_NEAR(drawn->angle, 30, 1e-3f);
  EXPECT_NEAR(drawn->pivot.x, 0.25f, 1e-5f);
  EXPECT_NEAR(drawn->pivot.y, 0.5f, 1e-5f);
  EXPECT_FALSE(drawn->flipX);

  image.transform().SetLocalEulerAngles({0, 0, 0});
  image.transform().SetLocalScale({-1, 1, 1});
  Draw();
  // Looked up again because the earlier pointer belongs to the previous drawing.
  drawn = context.Find("coin");
  // Mirrored about the pivot: the rectangle now reaches to the pivot's left by 3/4.
  ExpectRect(drawn->rect, {325, 275, 100, 50});
  EXPECT_TRUE(drawn->flipX);
  EXPECT_NEAR(drawn->angle, 0, 1e-3f);
  // The pivot stays at x 400, which is now (400 - 325) / 100 = 0.75 along the drawn rectangle.
  EXPECT_NEAR(drawn->pivot.x, 0.75f, 1e-5f);
}

TEST_F(UiDraw, TextDrawsInItsStyleAndGrowsWithItsScale) {
  RectTransform& rt = Element("counter", 100, 100, 200, 50);
  Text& text = rt.gameObject().AddComponent<Text>();
  text.SetText("<b>1.5K</b>");
  text.SetFontSize(40);
  text.SetAlignment(TextAlign::MiddleLeft);
  text.SetBold(true);
  text.SetWrap(true);
  text.SetRichText(false);
  rt.SetPivot({0.5f, 0.5f});
  rt.transform().SetLocalScale({1.5f, 1.5f, 1});
  Draw();
  // With rich text off the tags are ordinary characters, so the recorded text still holds them.
  const auto* drawn = context.Find("<b>1.5K</b>");
  ASSERT_NE(drawn, nullptr);
  // The scale goes into the font size: 40 * 1.5 = 60.
  EXPECT_EQ(drawn->style.fontSize, 60);
  EXPECT_EQ(drawn->style.align, TextAlign::MiddleLeft);
  EXPECT_TRUE(drawn->style.bold);
  EXPECT_TRUE(drawn->style.wrap);
  EXPECT_FALSE(drawn->style.richText);
  // The pivot moved to the centre with the anchored position kept, so the rectangle is
  // centred on (100, 100) and grows about it.
  ExpectRect(drawn->rect, {-50, 62.5f, 300, 75});
}

TEST_F(UiDraw, MasksClipTheirSubtreeAndSkipWhatLiesOutside) {
  RectTransform& viewport = Element("viewport", 100, 100, 300, 200);
  viewport.gameObject().AddComponent<RectMask2D>();
  // The content starts at screen y 100 - 1000 = -900, so row 10 covers 100 to 200 and row 11
  // covers 200 to 300. Row 9 ends at 100 and just touches the viewport, which is not enough to be
  // drawn.
  RectTransform& content = Element("content", 0, -1000, 300, 1200, &viewport);
  for (int i = 0; i < 12; ++i) AddImage("row" + std::to_string(i), 0, i * 100.0f, 300, 100, &content);
  RectTransform& inner = Element("inner", 250, 1050, 200, 200, &content);
  inner.gameObject().AddComponent<RectMask2D>();
  AddImage("badge", 0, 0, 10, 10, &inner);
  AddImage("outside", 0, 0, 10, 10);

  Draw();
  // Rows 10 and 11 lie in the viewport (content y 1000 to 1200); the others are not drawn.
  EXPECT_EQ(context.Names(), (std::vector<std::string>{"row10", "row11", "badge", "outside"}));
  const auto& c = context.commands;
  ASSERT_EQ(c.front().kind, Kind::PushClip);
  ExpectRect(c.front().rect, {100, 100, 300, 200});
  // A mask inside a mask clips to the overlap of both.
  const auto clips = context.Of(Kind::PushClip);
  ASSERT_EQ(clips.size(), 2u);
  // The inner mask spans x 350 to 550 and y 150 to 350; the viewport ends at 400 and 300, which
  // leaves 50 x 150.
  ExpectRect(clips[1].rect, {350, 150, 50, 150});
  EXPECT_EQ(context.Of(Kind::PopClip).size(), 2u);
  // The last command is the "outside" image, so the one before it must close the viewport's clip.
  EXPECT_EQ(c[c.size() - 2].kind, Kind::PopClip) << "the clip ends before the next sibling of the viewport";
}

TEST_F(UiDraw, AGraphicOnAPlainObjectGetsARectTransform) {
  GameObject& plain = scene.CreateObject("plain", &Root().transform());
  plain.AddComponent<Image>().SetSprite("plain");
  ASSERT_NE(RectTransform::Of(plain), nullptr);
  Draw();
  ASSERT_NE(context.Find("plain"), nullptr);
  // At the root's pivot, the screen's bottom-left corner, with the default size.
  ExpectRect(context.Find("plain")->rect, {-50, -50, 100, 100});
}
