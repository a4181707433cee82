/*
 * Builds a small scene, runs whole frames through it and checks the list of draw calls that comes
 * out. The fixture sets up a camera and a renderer that draws into a recording context; a test
 * then adds objects, calls Frame() and compares what was logged. Frame() empties the log first, so
 * indexes refer to the latest frame. In a drawn frame calls[0] is the camera background, so the
 * world starts at calls[1].
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleSystem2D.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

using namespace engine;

namespace {

// Remembers what was drawn, in order.
class RecordingContext final : public RenderContext {
 public:
  // One flat record serves sprites, rectangles, text and overlay marks, so a single list keeps
  // their order relative to each other. Members that a kind of call does not have stay at their
  // defaults.
  struct Call {
    std::string what;  // sprite name, "rect", "text:<text>"
    ScreenRect rect;
    Color tint;
    float angle = 0;
    Vec2 pivot;
    bool flipX = false;
  };
  std::vector<Call> calls;

  // The vertical flip and the fill are dropped here, so no test can check them through the log.
  void DrawSprite(const Sprite& sprite, const ScreenRect& rect, Color tint, float angle, Vec2 pivot, bool flipX,
                  bool /*flipY*/, SpriteFill) override {
    calls.push_back({sprite.name, rect, tint, angle, pivot, flipX});
  }
  void FillRect(const ScreenRect& rect, Color color) override { calls.push_back({"rect", rect, color, 0, {}, false}); }
  void DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style) override {
    calls.push_back({"text:" + std::string(utf8), rect, style.color, 0, {}, false});
  }
  // A made-up font: half the font size for each byte and one font size high, so "1000" at size 50
  // measures 100 x 50. It counts bytes, not characters, which is the same for ASCII text.
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float) override {
    return {static_cast<float>(utf8.size()) * style.fontSize * 0.5f, style.fontSize};
  }
  // Clips leave no entry, so they cannot disturb the call counts and indexes that the tests rely
  // on.
  void PushClip(const ScreenRect&) override {}
  void PopClip() override {}

  // Leaves out filled rectangles, which include the background. Text and overlay marks stay in,
  // under their prefixes.
  std::vector<std::string> Sprites() const {
    std::vector<std::string> names;
    for (const Call& c : calls) {
      if (c.what != "rect") names.push_back(c.what);
    }
    return names;
  }
};

// Writes its mark straight into the log instead of drawing through the context it is handed. The
// log pointer has no default, so a test must set it before the first frame.
struct Overlay final : ScreenLayer {
  RecordingContext* log;
  std::string name;
  void DrawScreen(RenderContext&) override { log->calls.push_back({"screen:" + name, {}, {}, 0, {}, false}); }
};

// Six sprites of the same size and pivot, so tests of order differ in nothing but the name.
SpriteAtlas MakeAtlas() {
  AtlasBuilder builder;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    // 100 x 50 pixels at 100 a unit: 1 x 0.5 world units, pivot at the bottom centre.
    builder.Add(name, 100, 50, [](Painter& p) { p.Fill(Path::Rect(0, 0, 100, 50), Color::White()); },
                {.pivot = {0.5f, 0.0f}, .pixelsPerUnit = 100, .border = {}, .trim = false});
  }
  return builder.Build(1);
}

class Renderer2DTest : public ::testing::Test {
 protected:
  // The orthographic size is half the visible height, so 1080 / (2 x 5) gives the 108 pixels a
  // unit that the placement tests calculate with.
  Renderer2DTest() {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().orthographicSize = 5;  // 108 pixels a unit on 1080 rows
    renderer = &scene.AddSystem<Renderer2D>(scene, context, atlas);
  }

  // Makes a new object for each call, so the order of calls is the creation order that breaks ties
  // in sorting. With a parent the sprite becomes its child, which is how it joins a sorting group.
  SpriteRenderer& Sprite(const char* sprite, const char* layer, int order, GameObject* parent = nullptr) {
    GameObject& o = scene.CreateObject(sprite, parent ? &parent->transform() : nullptr);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
  }
  void Frame() {
    context.calls.clear();
    loop.RunFrame(1.0 / 60);
  }

  // Declaration order matters: the scene comes after the atlas and the context, so it is destroyed
  // before them, and its renderer was given both.
  SpriteAtlas atlas = MakeAtlas();
  RecordingContext context;
  Scene scene{1};
  FrameLoop loop{scene};
  Renderer2D* renderer = nullptr;
};

}  // namespace

// The extreme orders on "a" and "b" show that the layer wins: -100 in Effects still draws last and
// 100 in Background still draws first.
TEST_F(Renderer2DTest, SortsByLayerThenOrderThenCreation) {
  Sprite("a", "Effects", -100);
  Sprite("b", "Background", 100);
  Sprite("c", "Battle", 5);
  Sprite("d", "Battle", -5);
  Sprite("e", "Battle", 5);  // same as c: made later, drawn later
  Sprite("f", "Default", 0);
  Frame();
  ASSERT_FALSE(context.calls.empty());
  EXPECT_EQ(context.calls.front().what, "rect");  // the camera background comes first
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"b", "f", "d", "c", "e", "a"}));
}

// Inside a group a sprite's own layer and order count only against its siblings. Outside it the
// group's layer and order stand for all of them, so "d" with -1000 still draws at its group's 60.
TEST_F(Renderer2DTest, ASortingGroupSortsItsRenderersAsOneUnit) {
  GameObject& unitA = scene.CreateObject("unitA");
  auto& groupA = unitA.AddComponent<SortingGroup>();
  groupA.SetSortingLayerName("Battle");
  groupA.sortingOrder = 0;
  Sprite("b", "Default", 101, &unitA);
  Sprite("a", "Default", 100, &unitA);
  Sprite("c", "Battle", 50);  // between group A (0) and group B (60)
  GameObject& unitB = scene.CreateObject("unitB");
  auto& groupB = unitB.AddComponent<SortingGroup>();
  groupB.SetSortingLayerName("Battle");
  groupB.sortingOrder = 60;
  Sprite("d", "Default", -1000, &unitB);
  Frame();
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"a", "b", "c", "d"}));

  // Moving a group moves all of its renderers past others; a lower order draws first.
  groupA.sortingOrder = 70;
  Frame();
  // The keys in Battle are now 50 for "c", 60 for the group of "d" and 70 for the group of "a" and
  // "b".
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"c", "d", "a", "b"}));
  // A disabled group no longer holds its renderers together.
  groupA.SetEnabled(false);
  Frame();
  // "a" and "b" fall back to their own Default layer, which lies below Battle, so they draw first
  // although their orders are 100 and 101.
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Each of the four sprites is kept from drawing in a different way: disabled component, inactive
// object, destroyed object, zero alpha.
TEST_F(Renderer2DTest, OnlyActiveEnabledLivingRenderersDraw) {
  SpriteRenderer& a = Sprite("a", "Default", 0);
  SpriteRenderer& b = Sprite("b", "Default", 1);
  SpriteRenderer& c = Sprite("c", "Default", 2);
  SpriteRenderer& d = Sprite("d", "Default", 3);
  a.SetEnabled(false);
  b.gameObject().SetActive(false);
  scene.Destroy(c.gameObject());  // takes effect at the end of the frame, but draws no more
  d.color.a = 0;
  Frame();
  EXPECT_TRUE(context.Sprites().empty());
  a.SetEnabled(true);
  b.gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"a", "b"}));
  // "a", "b" and the fully transparent "d" are counted; the destroyed "c" has left the list.
  EXPECT_EQ(renderer->drawableCount(), 3u);
}

TEST_F(Renderer2DTest, PlacesSpritesThroughTheCameraWithTheirPivot) {
  SpriteRenderer& a = Sprite("a", "Default", 0);
  a.transform().SetPosition({1, -2, 0});
  Frame();
  ASSERT_EQ(context.calls.size(), 2u);
  const auto& call = context.calls[1];
  // 1 x 0.5 units at 108 pixels a unit, bottom centre at (960 + 108, 540 - 216).
  EXPECT_FLOAT_EQ(call.rect.w, 108);
  EXPECT_FLOAT_EQ(call.rect.h, 54);
  // The pivot is at half the width, so the left edge lies 54 pixels left of 1068, at 1014. Screen
  // y grows upwards, so the bottom edge is the pivot's own height, 324.
  EXPECT_FLOAT_EQ(call.rect.x, 960 + 108 - 54);
  EXPECT_FLOAT_EQ(call.rect.y, 540 - 216);
  EXPECT_FALSE(call.flipX);

  // The size given in world units, scale and turn from the transform.
  a.size = {2, 1};
  a.transform().SetLocalScale({0.5f, 2, 1});
  a.transform().SetEulerAngles({0, 0, 30});
  Frame();
  const auto& turned = context.calls[1];
  // Width is 2 x 0.5 = 1 unit, or 108 pixels, and height 1 x 2 = 2 units, or 216. The rectangle is
  // given unturned, with the angle beside it.
  EXPECT_FLOAT_EQ(turned.rect.w, 108);
  EXPECT_FLOAT_EQ(turned.rect.h, 216);
  EXPECT_NEAR(turned.angle, 30, 1e-3);
}

TEST_F(Renderer2DTest, AHalfTurnAboutYOrANegativeScaleMirrors) {
  SpriteRenderer& turned = Sprite("a", "Default", 0);
  turned.transform().SetEulerAngles({0, 180, 0});
  SpriteRenderer& scaled = Sprite("b", "Default", 1);
  scaled.transform().SetLocalScale({-1, 1, 1});
  SpriteRenderer& both = Sprite("c", "Default", 2);
  both.transform().SetLocalScale({-1, 1, 1});
  both.transform().SetEulerAngles({0, 180, 0});
  SpriteRenderer& flipped = Sprite("d", "Default", 3);
  flipped.flipX = true;
  flipped.transform().SetLocalScale({-1, 1, 1});
  Frame();
  ASSERT_EQ(context.calls.size(), 5u);
  EXPECT_TRUE(context.calls[1].flipX);
  EXPECT_TRUE(context.calls[2].flipX);
  EXPECT_FALSE(context.calls[3].flipX);  // two mirrorings cancel
  EXPECT_FALSE(context.calls[4].flipX);
  // A mirror must arrive as flipX and not as a turn. Adding 360 before the remainder makes a full
  // turn count as none.
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(std::fmod(context.calls[i].angle + 360, 360), 0, 1e-3) << i;
}

TEST_F(Renderer2DTest, UnknownLayersSortAsDefaultWithOneWarning) {
  std::vector<std::string> warnings;
  // The sink goes in before the sprites are made, so a warning is caught whether it comes when the
  // layer is named or when the frame is sorted.
  auto previous = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  Sprite("a", "Battle", 0);
  Sprite("b", "NoSuchLayer", 0);
  Sprite("c", "NoSuchLayer", 0);
  Sprite("d", "Default", 0);
  Frame();
  // The sink refers to the local list, so it must be taken out before that list goes out of scope.
  Log::SetSink(previous);
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(Renderer2DTest, ScreenLayersDrawAfterTheWorldInOrder) {
  Overlay first, second, behind;
  first.log = second.log = behind.log = &context;
  first.name = "first";
  second.name = "second";
  behind.name = "behind";
  renderer->AddScreenLayer(first);
  renderer->AddScreenLayer(second);
  // Added last but drawn first, because -1 is below the default order. Layers of equal order keep
  // the order in which they were added.
  renderer->AddScreenLayer(behind, -1);
  Sprite("a", "Effects", 1000);
  Frame();
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"a", "screen:behind", "screen:first", "screen:second"}));
  renderer->RemoveScreenLayer(first);
  renderer->SetEnabled(false);
  Frame();
  // A disabled renderer draws nothing at all, not even the background. The screen layers still
  // registered come back when it is enabled again.
  EXPECT_TRUE(context.calls.empty());
  renderer->SetEnabled(true);
  Frame();
  EXPECT_EQ(context.Sprites(), (std::vector<std::string>{"a", "screen:behind", "screen:second"}));
}

TEST_F(Renderer2DTest, TextMeshAnchorsItsTextAtItsPosition) {
  GameObject& o = scene.CreateObject("label");
  auto& text = o.AddComponent<TextMesh>();
  text.text = "1000";
  text.fontSize = 50;
  text.characterSize = 1;  // 0.5 units = 54 pixels
  text.anchor = TextAlign::LowerLeft;
  o.transform().SetPosition({0, 0, 0});
  Frame();
  ASSERT_EQ(context.calls.size(), 2u);
  EXPECT_EQ(context.calls[1].what, "text:1000");
  EXPECT_FLOAT_EQ(context.calls[1].rect.x, 960);
  EXPECT_FLOAT_EQ(context.calls[1].rect.y, 540);
  // Now the far corner of the text sits on the position, so the text extends to the left and
  // downwards from the screen centre.
  text.anchor = TextAlign::UpperRight;
  Frame();
  EXPECT_FLOAT_EQ(context.calls[1].rect.x + context.calls[1].rect.w, 960);
  EXPECT_FLOAT_EQ(context.calls[1].rect.y + context.calls[1].rect.h, 540);
}

TEST_F(Renderer2DTest, AParticleBurstFadesAndEnds) {
  GameObject& o = scene.CreateObject("blood");
  auto& fx = o.AddComponent<ParticleSystem2D>();
  fx.burstCount = 10;
  // Equal limits give all particles the same life, so the whole burst ends together.
  fx.lifetimeMin = fx.lifetimeMax = 0.5f;
  fx.startColor = Color{1, 0, 0, 1};
  fx.endColor = Color{1, 0, 0, 0};
  EXPECT_TRUE(fx.isPlaying());  // plays on awake
  Frame();
  EXPECT_EQ(context.Sprites().size(), 10u);
  float firstAlpha = context.calls[1].tint.a;
  // With the frame above this makes 21 frames, about 0.35 s of the 0.5 s life. The next 20 bring
  // it to about 0.68 s, past the end.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_LT(context.calls[1].tint.a, firstAlpha);
  EXPECT_TRUE(fx.isPlaying());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 0u);
  // Activating the object again replays it, as pooled effects need.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_TRUE(fx.isPlaying());
  Frame();
  EXPECT_EQ(fx.particleCount(), 10u);
  // Paused game time holds the particles where they are.
  scene.time().SetTimeScale(0);
  // Sixty frames would be a full second at normal speed, twice the particles' life.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(fx.particleCount(), 10u);
}
