#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/SdlRenderContext.h"
#include "platform/render/SizedSpriteCopies.h"
#include "platform/render/SoftwareScreen.h"
#include "platform/render/SpriteAtlas.h"

using namespace engine;

namespace {

constexpr uint32_t kBlack = 0x000000FF;

// The render context on SDL's software renderer over a 1920x1080 surface, with a few
// plain sprites.
class RenderContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    screen = SoftwareScreen::Create(1920, 1080, error);
    ASSERT_TRUE(screen) << error;
    context = SdlRenderContext::Create(screen->renderer(), error);
    ASSERT_TRUE(context) << error;
    AtlasBuilder builder;
    builder.Add("white", 40, 40, [](Painter& p) { p.Fill(Path::Rect(0, 0, 40, 40), Color::White()); },
                {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 40, .border = {}, .trim = false});
    // Red on the left half, blue on the right; rows from the top of the picture.
    builder.Add("halves", 40, 40,
                [](Painter& p) {
                  p.Fill(Path::Rect(0, 0, 20, 40), Rgb(0xFF0000));
                  p.Fill(Path::Rect(20, 0, 20, 40), Rgb(0x0000FF));
                },
                {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 40, .border = {}, .trim = false});
    // A red frame ten pixels wide around a white middle, for nine-slice drawing.
    builder.Add("frame", 30, 30,
                [](Painter& p) {
                  p.Fill(Path::Rect(0, 0, 30, 30), Rgb(0xFF0000));
                  p.Fill(Path::Rect(10, 10, 10, 10), Color::White());
                },
                {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 30, .border = {10, 10, 10, 10}, .trim = false});
    atlas = std::make_unique<SpriteAtlas>(builder.Build(1));
    ASSERT_TRUE(context->UseAtlas(*atlas, error)) << error;
  }

  // The pixel at a point of the game's screen, y up.
  uint32_t At(int x, int y) const { return screen->PixelAt(x, 1079 - y); }
  int CountNotBlack(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += At(x, y) != kBlack;
    }
    return n;
  }

  std::unique_ptr<SoftwareScreen> screen;
  std::unique_ptr<SdlRenderContext> context;
  std::unique_ptr<SpriteAtlas> atlas;
};

}  // namespace

TEST_F(RenderContextTest, ASpriteLandsWhereAskedWithYUpAndTinted) {
  context->DrawSprite(atlas->Get("white"), {100, 200, 50, 40}, Color{0, 1, 0, 1});
  EXPECT_EQ(At(125, 220), 0x00FF00FFu);
  EXPECT_EQ(At(102, 202), 0x00FF00FFu);
  EXPECT_EQ(At(148, 238), 0x00FF00FFu);
  // Just outside, on every side.
  EXPECT_EQ(At(125, 197), kBlack);
  EXPECT_EQ(At(125, 243), kBlack);
  EXPECT_EQ(At(97, 220), kBlack);
  EXPECT_EQ(At(153, 220), kBlack);
  EXPECT_EQ(CountNotBlack(0, 0, 1920, 1080), 50 * 40);

  // Half transparent white over black gives middle grey.
  context->DrawSprite(atlas->Get("white"), {400, 400, 10, 10}, Color{1, 1, 1, 0.5f});
  uint32_t grey = At(405, 405);
  EXPECT_NEAR(static_cast<int>(grey >> 24), 128, 2);
}

TEST_F(RenderContextTest, MirroringTurningAndFillingChangeWhichPartShowsWhere) {
  const Sprite& halves = atlas->Get("halves");
  context->DrawSprite(halves, {0, 0, 100, 100}, Color::White());
  EXPECT_EQ(At(10, 50), 0xFF0000FFu);
  EXPECT_EQ(At(90, 50), 0x0000FFFFu);

  context->DrawSprite(halves, {200, 0, 100, 100}, Color::White(), 0, {0.5f, 0.5f}, /*flipX=*/true);
  EXPECT_EQ(At(210, 50), 0x0000FFFFu);
  EXPECT_EQ(At(290, 50), 0xFF0000FFu);

  // A quarter turn counter-clockwise puts the picture's left half at the bottom.
  context->DrawSprite(halves, {400, 0, 100, 100}, Color::White(), 90);
  EXPECT_EQ(At(450, 10), 0xFF0000FFu);
  EXPECT_EQ(At(450, 90), 0x0000FFFFu);

  // A fill from the right keeps the right half of the picture where it was.
  context->DrawSprite(halves, {600, 0, 100, 100}, Color::White(), 0, {0.5f, 0.5f}, false, false,
                      {0.5f, FillOrigin::Right});
  EXPECT_EQ(At(610, 50), kBlack);
  EXPECT_EQ(At(690, 50), 0x0000FFFFu);
  // A fill from the bottom keeps the lower part.
  context->DrawSprite(atlas->Get("white"), {800, 0, 100, 100}, Color::White(), 0, {0.5f, 0.5f}, false, false,
                      {0.25f, FillOrigin::Bottom});
  EXPECT_NE(At(850, 10), kBlack);
  EXPECT_EQ(At(850, 40), kBlack);
}

TEST_F(RenderContextTest, NineSliceKeepsTheBorderAtItsSize) {
  context->DrawSlicedSprite(atlas->Get("frame"), {100, 100, 300, 90}, Color::White());
  EXPECT_EQ(At(105, 145), 0xFF0000FFu);  // in the left border
  EXPECT_EQ(At(130, 145), 0xFFFFFFFFu);  // past it: the middle, stretched
  EXPECT_EQ(At(395, 145), 0xFF0000FFu);  // right border
  EXPECT_EQ(At(250, 185), 0xFF0000FFu);  // top border
  EXPECT_EQ(At(250, 170), 0xFFFFFFFFu);
  // Drawn whole, the same sprite stretches its border with it.
  context->DrawSprite(atlas->Get("frame"), {100, 300, 300, 90}, Color::White());
  EXPECT_EQ(At(130, 345), 0xFF0000FFu);
}

TEST_F(RenderContextTest, ClippingLimitsDrawingAndNests) {
  context->PushClip({100, 100, 200, 100});
  context->PushClip({250, 0, 500, 500});  // the intersection is 250..300 x 100..200
  context->FillRect({0, 0, 1920, 1080}, Color{1, 1, 1, 1});
  EXPECT_EQ(CountNotBlack(0, 0, 1920, 1080), 50 * 100);
  EXPECT_NE(At(275, 150), kBlack);
  context->PopClip();
  context->FillRect({0, 0, 1920, 1080}, Color{1, 0, 0, 1});
  EXPECT_EQ(At(150, 150), 0xFF0000FFu);
  EXPECT_EQ(At(50, 50), kBlack);
  context->PopClip();
  context->PushClip({10, 10, 0, 0});  // an empty clip hides everything
  context->DrawSprite(atlas->Get("white"), {0, 0, 1920, 1080}, Color::White());
  context->PopClip();
  EXPECT_EQ(At(50, 50), kBlack);
  context->FillRect({40, 40, 20, 20}, Color{0, 0, 1, 1});
  EXPECT_EQ(At(50, 50), 0x0000FFFFu);
}

TEST_F(RenderContextTest, TextIsDrawnInsideItsRectAndMeasured) {
  TextStyle style;
  style.fontSize = 40;
  style.align = TextAlign::MiddleCenter;
  ScreenRect rect{500, 500, 400, 100};
  context->DrawText("Warlanes", rect, style);
  int inside = CountNotBlack(500, 500, 900, 600);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(CountNotBlack(0, 0, 1920, 1080), inside);

  Vec2 size = context->MeasureText("Warlanes", style);
  EXPECT_GT(size.x, 100);
  EXPECT_LT(size.x, 400);
  EXPECT_GT(size.y, 40);
  EXPECT_LT(size.y, 60);
  EXPECT_GT(context->MeasureText("Warlanes Warlanes", style).x, size.x * 1.8f);
  style.bold = true;
  EXPECT_GT(context->MeasureText("Warlanes", style).x, size.x);
  style.bold = false;
  // Wrapping at a width breaks the words onto lines; without a width it stays on one.
  Vec2 wrapped = context->MeasureText("one two three four five", style, 150);
  EXPECT_LE(wrapped.x, 150);
  EXPECT_GE(wrapped.y, size.y * 3);
  EXPECT_FLOAT_EQ(context->MeasureText("one two three four five", style).y, size.y);
  EXPECT_FLOAT_EQ(context->MeasureText("a\nb", style).y, size.y * 2);
}

TEST_F(RenderContextTest, AlignmentPlacesTheTextBlockInItsRect) {
  TextStyle style;
  style.fontSize = 30;
  const ScreenRect rect{100, 100, 600, 300};
  struct Case {
    TextAlign align;
    int x0, y0, x1, y1;  // the part of the rect the text must stay in
  } cases[] = {
      {TextAlign::UpperLeft, 100, 340, 300, 400},
      {TextAlign::MiddleCenter, 300, 220, 500, 280},
      {TextAlign::LowerRight, 500, 100, 700, 160},
  };
  for (const Case& c : cases) {
    screen->Clear();
    style.align = c.align;
    context->DrawText("Mid", rect, style);
    int all = CountNotBlack(0, 0, 1920, 1080);
    EXPECT_GT(all, 100) << static_cast<int>(c.align);
    EXPECT_EQ(CountNotBlack(c.x0, c.y0, c.x1, c.y1), all) << static_cast<int>(c.align);
  }
}

TEST_F(RenderContextTest, RichTextTagsColourAndBoldenWithoutShowingThemselves) {
  TextStyle style;
  style.fontSize = 40;
  EXPECT_FLOAT_EQ(context->MeasureText("<color=#FF0000>AB</color>", style).x, context->MeasureText("AB", style).x);
  EXPECT_FLOAT_EQ(context->MeasureText("<color=green>AB</color>", style).x, context->MeasureText("AB", style).x);
  EXPECT_GT(context->MeasureText("<b>AB</b>", style).x, context->MeasureText("AB", style).x);
  // An unknown tag is text.
  EXPECT_GT(context->MeasureText("<i>AB</i>", style).x, context->MeasureText("AB", style).x);
  style.richText = false;
  EXPECT_GT(context->MeasureText("<b>AB</b>", style).x, context->MeasureText("AB", style).x * 2);
  style.richText = true;

  style.color = Color::White();
  context->DrawText("<color=#00FF00FF>II</color>", {0, 0, 300, 100}, style);
  context->DrawText("<color=blue>II</color>", {400, 0, 300, 100}, style);
  auto countColor = [&](int x0, int x1, auto pred) {
    int n = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = x0; x < x1; ++x) n += pred(At(x, y));
    }
    return n;
  };
  auto greenOnly = [](uint32_t p) { return (p >> 24) == 0 && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) == 0; };
  auto blueOnly = [](uint32_t p) { return (p >> 24) == 0 && ((p >> 16) & 0xFF) == 0 && ((p >> 8) & 0xFF) > 200; };
  EXPECT_GT(countColor(0, 300, greenOnly), 50);
  EXPECT_GT(countColor(400, 700, blueOnly), 50);
  EXPECT_EQ(countColor(0, 300, blueOnly), 0);
}

TEST_F(RenderContextTest, ASizeTagSetsItsRunsFontSizeScaledWithTheElement) {
  TextStyle style;
  style.fontSize = 40;
  TextStyle large = style;
  large.fontSize = 80;
  const Vec2 plain = context->MeasureText("AB", style);
  const Vec2 doubled = context->MeasureText("AB", large);
  EXPECT_EQ(context->MeasureText("<size=80>AB</size>", style), doubled);
  EXPECT_EQ(context->MeasureText("<size='80'>AB</size>", style), doubled);
  EXPECT_EQ(context->MeasureText("<size=40>AB</size>", style), plain);
  // A line is as tall as its largest run; the tags nest and an unmatched close is harmless.
  EXPECT_EQ(context->MeasureText("A<size=80>B</size>", style).y, doubled.y);
  EXPECT_EQ(context->MeasureText("<size=80><size=40>AB</size></size>", style), plain);
  EXPECT_EQ(context->MeasureText("</size>AB", style), plain);
  // The element's scale applies to the tag as to its own size: at half scale 80 is 40.
  TextStyle half = style;
  half.fontSize = 20;
  half.sizeScale = 0.5f;
  EXPECT_EQ(context->MeasureText("<size=80>AB</size>", half), plain);
  // A size that is no size stays text.
  for (const char* tag : {"<size=0>", "<size=-3>", "<size=abc>", "<size=>", "<size=9999>", "<size=1e3>"}) {
    EXPECT_GT(context->MeasureText(std::string(tag) + "AB", style).x, plain.x * 2) << tag;
  }

  // Runs of different sizes stand on one baseline.
  auto lowestLit = [&](int x0, int x1) {
    for (int y = 0; y < 400; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (At(x, y) != kBlack) return y;
      }
    }
    return -1;
  };
  const int bigWidth = static_cast<int>(context->MeasureText("<size=120>I</size>", style).x);
  context->DrawText("<size=120>I</size>  I", {0, 0, 800, 400},
                    TextStyle{.fontSize = 40, .align = TextAlign::LowerLeft});
  const int big = lowestLit(0, bigWidth);
  const int small = lowestLit(bigWidth + 4, 800);
  ASSERT_GE(big, 0);
  ASSERT_GE(small, 0);
  EXPECT_NEAR(big, small, 2);
}

TEST_F(RenderContextTest, TheTextCacheStaysWithinItsBound) {
  std::string error;
  SdlRenderContext::Options options;
  options.textCacheBytes = 256 * 1024;
  auto small = SdlRenderContext::Create(screen->renderer(), options, error);
  ASSERT_TRUE(small) << error;
  TextStyle style;
  style.fontSize = 48;
  for (int i = 0; i < 300; ++i) {
    small->DrawText("score " + std::to_string(i), {0, 0, 600, 100}, style);
    EXPECT_LE(small->textCacheBytes(), options.textCacheBytes + 64 * 1024);
  }
  EXPECT_LT(small->textCacheEntries(), 300u);
  // The same text again is served from the cache.
  size_t entries = small->textCacheEntries();
  small->DrawText("score 299", {0, 0, 600, 100}, style);
  EXPECT_EQ(small->textCacheEntries(), entries);
}

TEST(RenderContextFonts, AMissingFontFolderIsAClearError) {
  std::string error;
  auto screen = SoftwareScreen::Create(64, 64, error);
  ASSERT_TRUE(screen) << error;
  SdlRenderContext::Options options;
  options.fontDir = "/nonexistent/fonts";
  EXPECT_FALSE(SdlRenderContext::Create(screen->renderer(), options, error));
  EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

namespace {

// Two software screens of one size, one whose context makes pictures at their drawn size and
// one that leaves every picture to SDL's renderer; whatever is drawn must come out alike.
struct TwinScreens {
  TwinScreens(int width, int height, int logicalWidth, int logicalHeight) {
    std::string error;
    AtlasBuilder builder;
    // Soft edges (half-covered pixels) and an asymmetric shape, so mirroring and blending show.
    builder.Add("blob", 90, 70,
                [](Painter& p) {
                  p.Fill(Path::Ellipse({40, 35}, 38, 30), Rgb(0xC08040));
                  p.Fill(Path::Circle({70, 20}, 14), Color{0.2f, 0.9f, 0.4f, 0.6f});
                },
                {.pivot = {0.3f, 0.2f}, .pixelsPerUnit = 100, .border = {}, .trim = true});
    builder.Add("wall", 64, 48,
                [](Painter& p) {
                  p.Fill(Path::Rect(0, 0, 64, 48), Rgb(0x305070));
                  p.Fill(Path::Rect(8, 8, 20, 12), Rgb(0xF0E0A0));
                },
                {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 64, .border = {}, .trim = false});
    atlas = std::make_unique<SpriteAtlas>(builder.Build(1));
    for (size_t bytes : {size_t{0}, size_t{32} << 20}) {
      auto screen = SoftwareScreen::Create(width, height, error);
      SDL_RenderSetLogicalSize(screen->renderer(), logicalWidth, logicalHeight);
      SdlRenderContext::Options options;
      options.screenSize = {static_cast<float>(logicalWidth), static_cast<float>(logicalHeight)};
      options.sizedCopyBytes = bytes;
      auto context = SdlRenderContext::Create(screen->renderer(), options, error);
      EXPECT_TRUE(context && context->UseAtlas(*atlas, error)) << error;
      screens.push_back(std::move(screen));
      contexts.push_back(std::move(context));
    }
  }

  // Draws a crowd: every picture at several sizes, alphas and tints (solid ones only when
  // asked), mirrored either way or not, some across the edges, some under a clip.
  void DrawCrowd(bool solidTints) {
    for (size_t i = 0; i < contexts.size(); ++i) {
      SdlRenderContext& c = *contexts[i];
      screens[i]->Clear();
      const Vec2 size = c.screenSize();
      // A background larger than the screen, as the battlefield's map is.
      c.DrawSprite(atlas->Get("wall"), {-30.5f, -20.25f, size.x + 61, size.y + 40.5f}, Color{0.9f, 1, 0.8f, 1});
      const Sprite& blob = atlas->Get("blob");
      for (int n = 0; n < 60; ++n) {
        const float w = 37.3f + static_cast<float>(n % 7) * 23.1f, h = w * 0.8f;
        const float x = -40 + static_cast<float>(n) * size.x / 55.0f,
                    y = -20 + static_cast<float>((n * 37) % 11) * size.y / 10.0f;
        const Color tint = n % 3 == 0   ? Color{1, 0.42f, 0.36f, solidTints ? 1 : 0.9f}
                           : n % 3 == 1 ? Color::White()
                                        : Color{0.36f, 0.62f, 1, 0.7f};
        if (n % 10 == 9) c.PushClip({x + w * 0.3f, y, w, h * 0.5f});
        c.DrawSprite(blob, {x, y, w, h}, tint, 0, {0.5f, 0.5f}, n % 2 == 1, n % 5 == 4);
        if (n % 10 == 9) c.PopClip();
      }
      c.DrawSprite(atlas->Get("wall"), {300.4f, 200.7f, 64, 48}, Color{1, 1, 1, 0.5f}, 0, {0.5f, 0.5f}, true, false);
      // Sizes no renderer can scale, and no number at all, draw nothing wrong.
      c.DrawSprite(blob, {10, 10, 1e12f, 50}, Color::White());
      c.DrawSprite(blob, {-3e9f, 10, 80, 50}, Color::White(), 0, {0.5f, 0.5f}, true, false);
      c.DrawSprite(blob, {std::nanf(""), 10, 80, 50}, Color::White());
    }
  }

  // How many pixels differ between the two screens, and by how much at most in any channel.
  std::pair<int, int> Differences() const {
    int count = 0, most = 0;
    SDL_Surface* a = screens[0]->surface();
    for (int y = 0; y < a->h; ++y) {
      for (int x = 0; x < a->w; ++x) {
        const uint32_t p = screens[0]->PixelAt(x, y), q = screens[1]->PixelAt(x, y);
        if (p == q) continue;
        ++count;
        for (int shift = 0; shift < 32; shift += 8) {
          most =
              std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
        }
      }
    }
    return {count, most};
  }

  std::unique_ptr<SpriteAtlas> atlas;
  std::vector<std::unique_ptr<SoftwareScreen>> screens;
  std::vector<std::unique_ptr<SdlRenderContext>> contexts;
};

}  // namespace

// A picture drawn from a copy made at its size is the picture the renderer scales, mirrors
// and tints itself, to the pixel: scaled down, scaled up, drawn pixel for pixel, and on a
// screen of another shape, whose picture sits between bars. A solid tint blends its
// half-covered pixels as untinted pictures blend, which rounds a few levels apart.
TEST(SizedSpriteCopiesTest, DrawWhatTheRendererDraws) {
  const struct {
    int width, height, logicalWidth, logicalHeight;
  } cases[] = {{1280, 720, 1920, 1080}, {2400, 1350, 1920, 1080}, {960, 540, 960, 540}, {1024, 768, 1920, 1080}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " showing " << c.logicalWidth << "x"
                                    << c.logicalHeight);
    TwinScreens twins(c.width, c.height, c.logicalWidth, c.logicalHeight);
    ASSERT_EQ(twins.contexts[0]->sizedCopies(), nullptr);
    ASSERT_NE(twins.contexts[1]->sizedCopies(), nullptr);
    // The first frame asks for each size, the second makes the copies, the third draws them.
    for (int frame = 0; frame < 3; ++frame) {
      twins.DrawCrowd(false);
      EXPECT_EQ(twins.Differences(), std::make_pair(0, 0)) << "frame " << frame;
    }
    EXPECT_GT(twins.contexts[1]->sizedCopies()->copies(), 10u);
    for (int frame = 0; frame < 3; ++frame) twins.DrawCrowd(true);
    EXPECT_LE(twins.Differences().second, 4);
  }
}

// The copies stay within their bound in bytes however many sizes are drawn.
TEST(SizedSpriteCopiesTest, StayWithinTheirBound) {
  std::string error;
  auto screen = SoftwareScreen::Create(1280, 720, error);
  SdlRenderContext::Options options;
  options.sizedCopyBytes = 256 << 10;
  auto context = SdlRenderContext::Create(screen->renderer(), options, error);
  ASSERT_TRUE(context) << error;
  const SpriteAtlas atlas = AtlasBuilder().Build(1);
  ASSERT_TRUE(context->UseAtlas(atlas, error)) << error;
  for (int size = 20; size < 400; ++size) {
    for (int twice = 0; twice < 2; ++twice) {
      context->DrawSprite(atlas.Get(SpriteAtlas::kDot), {500, 300, static_cast<float>(size), 100}, Color::White());
    }
    EXPECT_LE(context->sizedCopies()->bytes(), options.sizedCopyBytes);
  }
  EXPECT_GT(context->sizedCopies()->copies(), 0u);
}
