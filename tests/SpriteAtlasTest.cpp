/*
 * Checks the painter by the alpha it leaves in small bitmaps, and the atlas by where its builder
 * puts each sprite. The painter tests compare painted area and single pixels with plain geometry.
 * The atlas tests add named drawings to a builder, build once and then look the sprites up by
 * name, covering trimming, paging and the fallback for an unknown name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteAtlas.h"

using namespace engine;

namespace {

// Sums the alpha of all pixels. A full pixel adds 1 and a half-covered edge pixel about 0.5, so an
// opaque fill sums to its area in pixels.
float Coverage(const Bitmap& image) {
  float sum = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) sum += image.At(x, y)[3];
  }
  return sum;
}

}  // namespace

TEST(Painter, FilledShapesCoverTheirAreaWithSoftEdges) {
  struct Case {
    const char* what;
    Path path;
    float area;
  } cases[] = {
      {"circle", Path::Circle({50, 50}, 30), kPi * 30 * 30},
      {"ellipse", Path::Ellipse({50, 50}, 40, 20), kPi * 40 * 20},
      {"rect", Path::Rect(10.5f, 20.25f, 50, 30), 50 * 30},
      {"rounded rect", Path::RoundedRect(10, 10, 60, 40, 10), 60 * 40 - (4 - kPi) * 100},
      {"triangle", Path::Polygon({{10, 90}, {90, 90}, {50, 10}}), 80 * 80 / 2},
  };
  // Within 1% of the exact area. The rounded rect loses (4 - pi) * r² at its corners: 2400 - 86 =
  // 2314 for a radius of 10.
  for (const Case& c : cases) {
    Bitmap image(100, 100);
    Painter painter(image);
    painter.Fill(c.path, Color::White());
    EXPECT_NEAR(Coverage(image), c.area, c.area * 0.01f) << c.what;
  }
  // The edge of a circle is partly covered: anti-aliased, not stepped.
  Bitmap image(100, 100);
  Painter painter(image);
  painter.Fill(Path::Circle({50, 50}, 30.5f), Color::White());
  // The circle reaches x = 50 + 30.5 = 80.5, the middle of pixel 80, so about half of that pixel
  // is covered.
  float edge = image.At(80, 50)[3];
  EXPECT_GT(edge, 0.1f);
  EXPECT_LT(edge, 0.9f);
}

TEST(Painter, StrokesAndTransformsLandWhereAsked) {
  Bitmap image(100, 100);
  Painter painter(image);
  painter.Translate(50, 50);
  painter.Rotate(90);  // +x now points down the picture
  painter.Line({0, 0}, {40, 0}, 6, Rgb(0xFF0000));
  EXPECT_GT(image.At(50, 80)[3], 0.9f);
  EXPECT_EQ(image.At(80, 50)[3], 0.0f);
  // Round caps reach half the width past the ends.
  EXPECT_GT(image.At(50, 92)[3], 0.5f);
  // The line ends at y = 90 and its cap adds 3, half the width of 6, so paint stops at 93: row 92
  // is inside, row 95 is clear.
  EXPECT_EQ(image.At(50, 95)[3], 0.0f);
}

TEST(SpriteAtlas, TrimmingKeepsThePivotOnTheSamePaintedPoint) {
  AtlasBuilder builder;
  // A dot painted at (70, 20) of a 100 x 100 canvas, with the pivot on it.
  builder.Add("dot", 100, 100,
              [](Painter& p) {
                p.Fill(Path::Circle({70, 20}, 10), Color::White());
              },
              {.pivot = {0.7f, 0.8f}, .pixelsPerUnit = 100, .border = {}, .trim = true});
  // Painting counts y down from the top but the pivot counts it up from the bottom, so 20 down of
  // 100 is 0.8.
  SpriteAtlas atlas = builder.Build(1);
  const Sprite& dot = atlas.Get("dot");
  // The dot is 20 across, leaving two pixels for soft edges. The pivot is now relative to the
  // trimmed picture, so the dot's centre moves from (0.7, 0.8) to about (0.5, 0.5).
  EXPECT_LE(dot.pixels.w, 22);
  EXPECT_LE(dot.pixels.h, 22);
  EXPECT_NEAR(dot.pivot.x, 0.5f, 0.06f);
  EXPECT_NEAR(dot.pivot.y, 0.5f, 0.06f);
}

TEST(SpriteAtlas, PacksOnPagesOfAtMost2048WithoutOverlap) {
  AtlasBuilder builder;
  for (int i = 0; i < 24; ++i) {
    // 24 pictures of 350,000 pixels make 8.4 million, more than two pages of 2048 x 2048 can hold,
    // so packing has to open further pages.
    builder.Add("big/" + std::to_string(i), 700, 500,
                [](Painter& p) { p.Fill(Path::Rect(0, 0, 700, 500), Color::White()); },
                {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 100, .border = {}, .trim = false});
  }
  SpriteAtlas atlas = builder.Build();
  EXPECT_GT(atlas.pages().size(), 1u);
  // Rectangles already seen, kept per page, since equal coordinates on different pages do not
  // collide.
  std::vector<std::vector<RectInt>> placed(atlas.pages().size());
  for (const std::string& name : atlas.Names()) {
    const Sprite& s = atlas.Get(name);
    const AtlasPage& page = atlas.pages()[static_cast<size_t>(s.page)];
    EXPECT_LE(page.width, SpriteAtlas::kMaxPageSize);
    EXPECT_LE(page.height, SpriteAtlas::kMaxPageSize);
    EXPECT_LE(s.pixels.x + s.pixels.w, page.width) << name;
    EXPECT_LE(s.pixels.y + s.pixels.h, page.height) << name;
    for (const RectInt& o : placed[static_cast<size_t>(s.page)]) {
      bool apart = s.pixels.x + s.pixels.w <= o.x || o.x + o.w <= s.pixels.x || s.pixels.y + s.pixels.h <= o.y ||
                   o.y + o.h <= s.pixels.y;
      EXPECT_TRUE(apart) << name;
    }
    placed[static_cast<size_t>(s.page)].push_back(s.pixels);
  }
}

TEST(SpriteAtlas, AnUnknownNameGivesTheMissingSpriteAndOneWarning) {
  SpriteAtlas atlas = AtlasBuilder().Build(1);
  int warnings = 0;
  auto previous = Log::SetSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  const Sprite& first = atlas.Get("no/such/sprite");
  const Sprite& again = atlas.Get("no/such/sprite");
  // The old sink goes back before the checks, so the lambda holding a reference to the local
  // counter is no longer installed when the test ends.
  Log::SetSink(previous);
  EXPECT_EQ(&first, &atlas.missing());
  EXPECT_EQ(&again, &atlas.missing());
  EXPECT_EQ(first.name, SpriteAtlas::kMissing);
  EXPECT_EQ(warnings, 1);
  // Find reports an unknown name with null, where Get falls back to the missing sprite.
  EXPECT_EQ(atlas.Find("no/such/sprite"), nullptr);
}
