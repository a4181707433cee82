// The battlefields: one wide painted scene per age, with the lane the units walk along across
// the middle (world y 0 is canvas row kLaneY). The scene is composed for the 18.4 x 10.4 units
// of a 16:9 view; the ground, the sky and the lane run on to both sides, far enough for the
// wider views of phones (up to 2.4:1).

#include <cmath>
#include <utility>
#include <vector>

#include "scene/art/ArtKit.h"

namespace art {
namespace {

// The composed scene is kCoreW wide; the other 400 columns of kW are split into 200 on each side.
constexpr int kCoreW = 1280, kW = 1680, kH = 724;
// About 69.6 pixels to a world unit. AddMapArt gives the sprite the same scale, so 724 rows come
// out as the 10.4 units of the view's height.
constexpr float kPixelsPerUnit = kCoreW / 18.4f;
// The maps are painted in the frame of the composed middle; the picture reaches kMargin
// beyond it on each side.
constexpr float kMargin = (kW - kCoreW) / 2.0f;
// In the recipes' frame the picture runs from x = -200 to 1480. What must reach the edges uses
// these bounds; single landmarks use 0 to 1280.
constexpr float kLeft = -kMargin, kRight = kCoreW + kMargin, kSpan = kRight - kLeft;
// 5.2 is half of 10.4, so this is row 362, the middle of the canvas, which the centred pivot puts
// on the map's origin.
constexpr float kLaneY = 5.2f * kPixelsPerUnit;   // world y = 0
// Row 275, where the sky ends and the ground begins; far scenery is placed upwards from here.
constexpr float kFieldTop = kLaneY - 1.25f * kPixelsPerUnit;
// Rows 303 to 428. The lane reaches a little further below world y 0 than above it.
constexpr float kLaneTop = kLaneY - 0.85f * kPixelsPerUnit, kLaneBottom = kLaneY + 0.95f * kPixelsPerUnit;

// A ridge line across the picture from `y` with waves of `amp`, filled down to the bottom.
Path Ridge(float y, float amp, float phase, float waves, float jag = 0) {
  std::vector<Vec2> pts;
  // The outline starts and ends 10 pixels outside the picture, so the shape's sides and bottom
  // never show.
  pts.push_back({kLeft - 10, kH + 10});
  for (int i = 0; i <= 84; ++i) {
    float x = kLeft - 10 + (kSpan + 20) * static_cast<float>(i) / 84;
    // `waves` counts across the 1280 of the core, not the whole width, so the margins continue the
    // same wave at the same pace.
    float t = x / kCoreW * waves * 2 * engine::kPi + phase;
    // The second sine runs at 2.3 times the pace, which keeps the crests from repeating evenly.
    // Together they stay within 1.35 times `amp`: 26 gives at most 35 pixels.
    float h = std::sin(t) * amp + std::sin(t * 2.3f + 1.7f) * amp * 0.35f;
    if (jag > 0 && i % 2 == 1) h += jag;
    // Subtracted because canvas y points down and a positive height has to rise.
    pts.push_back({x, y - h});
  }
  pts.push_back({kRight + 10, kH + 10});
  return Path::Polygon(pts);
}

// Clears the whole canvas, margins included, so it has to be a recipe's first step. The gradient
// ends at the horizon, as the ground covers what lies below.
void Sky(Painter& p, Color top, Color bottom) { p.Clear(Paint::Linear({0, 0}, top, {0, kFieldTop}, bottom)); }

// Covers the picture from the horizon down, so far scenery is painted before it, and its foot
// hidden by it, while boulders, trees and fences come after.
void Field(Painter& p, Color grass, Color lane) {
  p.Fill(Ridge(kFieldTop, 6, 0.5f, 3), Paint::Linear({0, kFieldTop}, Shade(grass, 1.1f), {0, kH}, Shade(grass, 0.75f)));
  // The lane: a worn band with soft edges.
  Path band;
  band.MoveTo({kLeft - 10, kLaneTop});
  for (int i = 0; i <= 42; ++i) {
    float x = kLeft - 10 + (kSpan + 20) * static_cast<float>(i) / 42;
    band.LineTo({x, kLaneTop + std::sin(x * 0.013f) * 6});
  }
  // The lower edge is walked back from right to left so that the outline closes without crossing
  // itself. Its sine has another pace and phase than the upper edge, so the two do not run
  // parallel.
  for (int i = 42; i >= 0; --i) {
    float x = kLeft - 10 + (kSpan + 20) * static_cast<float>(i) / 42;
    band.LineTo({x, kLaneBottom + std::sin(x * 0.011f + 2) * 7});
  }
  band.Close();
  // A blurred copy with no offset makes the lane's soft border; painted first, it shows just
  // outside the band.
  p.Shadow(band, {0, 0}, 16, Shade(lane, 0.8f).WithAlpha(0.8f));
  p.Fill(band, Paint::Linear({0, kLaneTop}, Shade(lane, 1.05f), {0, kLaneBottom}, Shade(lane, 0.9f)));
  // Ruts and pebbles.
  for (float y : {kLaneY - 18.0f, kLaneY + 26.0f}) p.Line({kLeft - 10, y}, {kRight + 10, y + 4}, 5, Shade(lane, 0.86f));
  for (int i = 0; i < 52; ++i) {
    // Multiples wrapped by fmod scatter the pebbles without a random source, so the picture is the
    // same on each run. Pebble 13 lands at 1781 - 1680 = 101 from the left edge. In y the centres
    // keep 10 pixels inside the lane.
    float x = kLeft + std::fmod(i * 137.0f, kSpan), y = kLaneTop + 10 + std::fmod(i * 53.0f, kLaneBottom - kLaneTop - 20);
    p.Fill(Path::Ellipse({x, y}, 5 + (i % 3) * 2.0f, 3 + (i % 2) * 1.5f), Shade(lane, 0.78f));
  }
}

void Tufts(Painter& p, Color grass, float fromY, float toY, int count) {
  // Integer arithmetic: 60 becomes 60 * 1680 / 1280 = 78.
  count = count * static_cast<int>(kSpan) / kCoreW;  // as thick on the sides as in the middle
  for (int i = 0; i < count; ++i) {
    float x = kLeft + std::fmod(i * 211.0f + 40, kSpan), y = fromY + std::fmod(i * 97.0f, toY - fromY);
    // Leaves the lane bare with 8 pixels to spare. Skipped tufts are not replaced, so fewer than
    // `count` are painted.
    if (y > kLaneTop - 8 && y < kLaneBottom + 8) continue;
    // Three blades fan out from the foot, the middle one 22 pixels high and the outer ones 16,
    // each a shade lighter from left to right.
    for (int k = -1; k <= 1; ++k) p.Line({x + k * 6.0f, y}, {x + k * 10.0f, y - 16 - (k == 0) * 6.0f}, 4, Shade(grass, 0.7f + 0.1f * k));
  }
}

// The three shapes form one path and are filled once; filled singly, a translucent colour would
// show darker patches where they overlap.
void Cloud(Painter& p, Vec2 c, float s, Color color) {
  Path cloud = Path::Ellipse({c.x, c.y}, 60 * s, 26 * s);
  cloud.Add(Path::Circle({c.x - 26 * s, c.y - 14 * s}, 28 * s)).Add(Path::Circle({c.x + 18 * s, c.y - 22 * s}, 34 * s));
  p.Fill(cloud, color);
}

// `base` is the point on the ground. The trunk ends 50 * s up and the crown's middle circle
// reaches down to 38 * s, so painting the crown second hides the trunk's top. Outline widths do
// not scale with `s`.
void Tree(Painter& p, Vec2 base, float s, Color leaves, Color trunk) {
  Part(p, Path::Polygon({{base.x - 6 * s, base.y}, {base.x + 6 * s, base.y}, {base.x + 4 * s, base.y - 50 * s}, {base.x - 4 * s, base.y - 50 * s}}), trunk, 3);
  Path crown = Path::Circle({base.x, base.y - 70 * s}, 32 * s);
  crown.Add(Path::Circle({base.x - 24 * s, base.y - 52 * s}, 22 * s)).Add(Path::Circle({base.x + 24 * s, base.y - 54 * s}, 22 * s));
  Part(p, crown, leaves, 3.5f);
}

void Palm(Painter& p, Vec2 base, float s, Color leaves, Color trunk) {
  Path stem;
  stem.MoveTo(base).QuadTo({base.x + 16 * s, base.y - 60 * s}, {base.x + 6 * s, base.y - 120 * s});
  // An open curve has no fill to outline, so it is stroked twice: 16 wide in ink, then 10 wide in
  // the trunk's colour, leaving a rim of 3 on each side.
  p.Stroke(stem, 16 * s, kInk);
  p.Stroke(stem, 10 * s, trunk);
  Vec2 top{base.x + 6 * s, base.y - 120 * s};
  // With y down, negative angles point up: four leaves rise and two droop. The 14 * s added to
  // each tip lets them all sag a little.
  for (float a : {-160.0f, -120.0f, -60.0f, -20.0f, 20.0f, 160.0f}) {
    float r = a * engine::kDegToRad;
    Vec2 tip{top.x + std::cos(r) * 60 * s, top.y + std::sin(r) * 40 * s + 14 * s};
    // A leaf is two curves between the same ends, bent 24 and 4 above the top, which leaves a
    // crescent between them.
    Part(p, Path().MoveTo(top).QuadTo({(top.x + tip.x) / 2, top.y - 24 * s}, tip).QuadTo({(top.x + tip.x) / 2, top.y - 4 * s}, top).Close(), leaves, 3);
  }
}

// Like the other recipes it paints from back to front: sky, sun and clouds, far landmarks, ridges,
// ground, then what stands on it. Moving a step changes what covers what.
void StoneMap(Painter& p) {
  const Palette& s = StonePalette();
  Sky(p, Rgb(0xF2B36B), s.skyLow);
  p.Fill(Path::Circle({980, 110}, 60), Paint::Radial({980, 110}, 60, Rgb(0xFFF4C8), Rgb(0xFFE08A, 0.9f)));
  Cloud(p, {260, 90}, 1.2f, Rgb(0xFFFFFF, 0.6f));
  Cloud(p, {720, 150}, 0.9f, Rgb(0xFFFFFF, 0.5f));
  // A smoking volcano far off, and brown ridges.
  p.Fill(Path::Polygon({{560, kFieldTop}, {720, 80}, {780, 80}, {960, kFieldTop}}), Rgb(0x9A7A68));
  p.Fill(Path::Polygon({{705, 96}, {720, 80}, {780, 80}, {796, 98}, {770, 120}, {740, 104}}), Rgb(0xE86A2A));
  // Each puff is further right, higher and larger: the first has radius 22 at row 50, the third
  // radius 38 at row 6, partly off the canvas.
  for (int i = 0; i < 3; ++i) p.Fill(Path::Circle({760.0f + i * 30, 50.0f - i * 22}, 22.0f + i * 8), Rgb(0x7A6A64, 0.35f));
  p.Fill(Ridge(kFieldTop - 30, 26, 0.3f, 2.5f), s.far);
  p.Fill(Ridge(kFieldTop - 8, 14, 2.1f, 4), Shade(s.ground, 0.85f));
  Field(p, s.ground, s.lane);
  // Boulders, ferns and bones beside the lane, clear of the home screen's battle button.
  for (auto [x, y, r] : {std::tuple{130.0f, kFieldTop + 18, 34.0f}, std::tuple{1120.0f, kFieldTop + 26, 26.0f}, std::tuple{420.0f, kLaneBottom + 110, 30.0f}}) {
    Part(p, Path::Ellipse({x, y}, r * 1.4f, r), Rgb(0x9B948A), 4);
    Detail(p, Path::Ellipse({x - r * 0.4f, y - r * 0.4f}, r * 0.5f, r * 0.25f), Rgb(0xB8B2A8));
  }
  for (float x : {300.0f, 900.0f, 1200.0f}) {
    for (int k = 0; k < 5; ++k) {
      // Five fronds from -150 to -30 degrees in steps of 30, so they open upwards.
      float a = (-150 + k * 30) * engine::kDegToRad;
      Vec2 base{x, kLaneBottom + 60};
      Path leaf;
      leaf.MoveTo(base).QuadTo({base.x + std::cos(a) * 30, base.y + std::sin(a) * 50 - 10}, {base.x + std::cos(a) * 54, base.y + std::sin(a) * 44});
      p.Stroke(leaf, 9, Rgb(0x4E6A2A));
    }
  }
  Part(p, Path::RoundedRect(980, kLaneBottom + 120, 60, 12, 6), Rgb(0xF1E8D4), 3);
  Tufts(p, s.ground, kFieldTop + 10, kH - 10, 60);
}

void BronzeMap(Painter& p) {
  const Palette& b = BronzePalette();
  Sky(p, Rgb(0x5FB8C4), b.skyLow);
  p.Fill(Path::Circle({240, 120}, 54), Rgb(0xFFF1C8));
  // Ziggurat and pyramids on the dunes.
  p.Fill(Path::Polygon({{700, kFieldTop}, {820, 120}, {940, kFieldTop}}), Rgb(0xD6B47A));
  // The same apex and right corner as the pyramid before it, in a darker tone, as its shaded side.
  p.Fill(Path::Polygon({{820, 120}, {940, kFieldTop}, {880, kFieldTop}}), Rgb(0xBE9A62));
  p.Fill(Path::Polygon({{940, kFieldTop}, {1010, 170}, {1080, kFieldTop}}), Rgb(0xCFAE74));
  // Steps 260, 204, 148 and 92 wide, each 34 high and centred on x = 300, getting slightly darker
  // towards the top.
  for (int i = 0; i < 4; ++i) {
    float w = 260 - i * 56.0f, y = kFieldTop - i * 34.0f;
    p.Fill(Path::Rect(300 - w / 2, y - 34, w, 34), Shade(Rgb(0xC89A62), 1 - i * 0.04f));
  }
  // Partly transparent, so the feet of the monuments show through as if in haze.
  p.Fill(Ridge(kFieldTop - 20, 18, 1.2f, 2), b.far.WithAlpha(0.7f));
  p.Fill(Ridge(kFieldTop - 4, 10, 0.2f, 3), Shade(b.ground, 0.92f));
  Field(p, b.ground, b.lane);
  Palm(p, {90, kFieldTop + 30}, 1.0f, Rgb(0x3F8F5A), Rgb(0x9A6A3A));
  Palm(p, {1180, kFieldTop + 40}, 1.1f, Rgb(0x3F8F5A), Rgb(0x9A6A3A));
  // Stepping stones down the front, and a palm among them, left of the home screen's battle
  // button and its caption.
  for (int i = 0; i < 8; ++i) {
    // Stones from x = 80 to 1200, alternately 40 and 90 pixels below the lane.
    float x = 80 + i * 160.0f;
    Part(p, Path::RoundedRect(x, kLaneBottom + 40 + (i % 2) * 50.0f, 60, 26, 10), Rgb(0xD8C48A), 3);
  }
  Palm(p, {330, kLaneBottom + 150}, 1.2f, Rgb(0x3F8F5A), Rgb(0x9A6A3A));
  Tufts(p, Rgb(0x8A9A4A), kFieldTop + 10, kH - 10, 40);
}

void MedievalMap(Painter& p) {
  const Palette& m = MedievalPalette();
  Sky(p, Rgb(0x5B8FD6), m.skyLow);
  Cloud(p, {200, 100}, 1.3f, Rgb(0xFFFFFF, 0.85f));
  Cloud(p, {860, 70}, 1.0f, Rgb(0xFFFFFF, 0.8f));
  Cloud(p, {1150, 160}, 0.7f, Rgb(0xFFFFFF, 0.7f));
  // The pale ridge goes behind the castle and the two green ones in front of it, which sets it in
  // the middle distance.
  p.Fill(Ridge(kFieldTop - 60, 40, 0.8f, 1.5f), Rgb(0x8DA9C8));
  // A castle on a far hill.
  Color far = Rgb(0x7890B0);
  p.Fill(Path::Rect(860, kFieldTop - 140, 120, 90), far);
  // Battlements at 860, 894, 928 and 962; the last ends at 980, flush with the wall. They overlap
  // the wall by 2 pixels so no seam shows.
  for (int i = 0; i < 4; ++i) p.Fill(Path::Rect(860 + i * 34.0f, kFieldTop - 152, 18, 14), far);
  p.Fill(Path::Rect(900, kFieldTop - 200, 40, 70), far);
  p.Fill(Path::Polygon({{894, kFieldTop - 200}, {920, kFieldTop - 236}, {946, kFieldTop - 200}}), Rgb(0x9A5A6A));
  p.Fill(Ridge(kFieldTop - 24, 30, 2.4f, 2.2f), Rgb(0x6E9E58));
  p.Fill(Ridge(kFieldTop - 6, 12, 0.4f, 3.5f), Rgb(0x5F9048));
  Field(p, m.ground, m.lane);
  for (auto [x, y, s] : {std::tuple{120.0f, kFieldTop + 26, 1.0f}, std::tuple{220.0f, kFieldTop + 16, 0.8f},
                         std::tuple{1100.0f, kFieldTop + 24, 1.1f}, std::tuple{700.0f, kH - 30.0f, 1.3f}}) {
    Tree(p, {x, y}, s, Rgb(0x3F7F3A), Rgb(0x6B4426));
  }
  // A fence along the front.
  for (int i = 0; i < 10; ++i) Part(p, Path::Rect(40 + i * 44.0f, kLaneBottom + 70, 10, 50), Rgb(0x9A6A3A), 3);
  // Painted after the posts, so the rail runs across their fronts, and a little past the first and
  // last.
  p.Line({30, kLaneBottom + 86}, {470, kLaneBottom + 86}, 8, Rgb(0x9A6A3A));
  Tufts(p, m.ground, kFieldTop + 10, kH - 10, 60);
}

void GunpowderMap(Painter& p) {
  const Palette& g = GunpowderPalette();
  Sky(p, Rgb(0x6A5A8C), g.skyLow);
  // The glow fades to alpha 0 at its own radius, so the circle has no visible rim. Its lower part
  // disappears behind the ridges and the ground.
  p.Fill(Path::Circle({640, kFieldTop - 30}, 110), Paint::Radial({640, kFieldTop - 30}, 110, Rgb(0xFFE0A0), Rgb(0xF4A060, 0)));
  Cloud(p, {300, 120}, 1.2f, Rgb(0xE8B8A8, 0.6f));
  Cloud(p, {1000, 90}, 1.0f, Rgb(0xE8B8A8, 0.5f));
  p.Fill(Ridge(kFieldTop - 30, 22, 0.6f, 2), Rgb(0x8A7A8A));
  // A windmill and smoke of distant guns.
  Color mill = Rgb(0x6E6278);
  p.Fill(Path::Polygon({{1000, kFieldTop - 20}, {1016, kFieldTop - 150}, {1044, kFieldTop - 150}, {1060, kFieldTop - 20}}), mill);
  for (int k = 0; k < 4; ++k) {
    // Sails at 20, 110, 200 and 290 degrees: a cross turned 20 degrees from upright.
    float a = (20 + k * 90) * engine::kDegToRad;
    Vec2 hub{1030, kFieldTop - 150};
    p.Line(hub, {hub.x + std::cos(a) * 90, hub.y + std::sin(a) * 90}, 10, mill);
  }
  // Puffs drift right and up and grow from radius 30 to 46. They are filled one by one, so
  // overlaps look denser.
  for (int i = 0; i < 5; ++i) p.Fill(Path::Circle({200.0f + i * 60, kFieldTop - 40 - i * 8.0f}, 30.0f + i * 4), Rgb(0xD8D0D8, 0.35f));
  p.Fill(Ridge(kFieldTop - 6, 10, 1.9f, 4), Rgb(0x6E7A40));
  Field(p, g.ground, g.lane);
  // Gabions and a split-rail fence.
  for (int i = 0; i < 3; ++i) {
    float x = 900 + i * 70.0f;
    Part(p, Path::RoundedRect(x, kLaneBottom + 60, 54, 60, 10), Rgb(0xA08058), 3.5f);
    // Three bands across each basket, 14 pixels apart and 6 in from its sides.
    for (int k = 0; k < 3; ++k) p.Line({x + 6, kLaneBottom + 76 + k * 14.0f}, {x + 48, kLaneBottom + 76 + k * 14.0f}, 3, Rgb(0x7A5A38));
  }
  for (int i = 0; i < 8; ++i) Part(p, Path::Rect(100 + i * 60.0f, kFieldTop + 6, 8, 40), Rgb(0x7A5A38), 3);
  p.Line({90, kFieldTop + 20}, {560, kFieldTop + 18}, 6, Rgb(0x7A5A38));
  Tufts(p, g.ground, kFieldTop + 10, kH - 10, 50);
}

// Does not use Field: deck and lane are painted here from the same kFieldTop, kLaneTop and
// kLaneBottom, so the units still walk on the rows they use in the other ages.
void FutureMap(Painter& p) {
  const Palette& f = FuturePalette();
  Sky(p, Rgb(0x0C0A24), Rgb(0x3A1F64));
  for (int i = 0; i < 92; ++i) {
    // Stars keep to the top 155 rows. Their size and brightness go together in three steps, from
    // radius 1.5 at half opacity to 3.5 at 0.8.
    float x = kLeft + std::fmod(i * 173.0f, kSpan), y = std::fmod(i * 89.0f, kFieldTop - 120);
    p.Fill(Path::Circle({x, y}, 1.5f + (i % 3)), Rgb(0xFFFFFF, 0.5f + 0.15f * (i % 3)));
  }
  p.Fill(Path::Circle({260, 110}, 70), Paint::Radial({260, 110}, 70, Rgb(0xFFB8F0), f.second.WithAlpha(0.1f)));
  p.Stroke(Path::Ellipse({260, 110}, 120, 24), 4, f.main.WithAlpha(0.6f));
  // A neon skyline.
  for (int i = -3; i < 21; ++i) {
    // Adding 3 keeps the remainders from going negative for the towers left of the core. The first
    // is 40 wide and 90 high; heights stay below 260, so the tallest still fits under the canvas
    // top.
    float w = 40 + ((i + 3) * 37 % 50), h = 90 + ((i + 3) * 71 % 170), x = i * 74.0f - 20;
    p.Fill(Path::Rect(x, kFieldTop - h, w, h), Rgb(0x1E1A40));
    // A row of light per full 26 pixels of height: 3 rows for a tower of 90.
    for (int k = 0; k < static_cast<int>(h / 26); ++k) {
      p.Fill(Path::Rect(x + 8, kFieldTop - h + 12 + k * 26.0f, w - 16, 6), ((i + k) % 3 == 0 ? f.second : f.main).WithAlpha(0.55f));
    }
  }
  p.Fill(Path::Rect(kLeft, kFieldTop - 10, kSpan, 10), f.main.WithAlpha(0.4f));
  // A dark deck with a glowing grid, and the lane of light.
  p.Fill(Path::Rect(kLeft, kFieldTop, kSpan, kH - kFieldTop), Paint::Linear({0, kFieldTop}, Rgb(0x262A52), {0, kH}, Rgb(0x14162E)));
  for (int i = -6; i <= 30; ++i) {
    float x = i * kCoreW / 24.0f;
    // Spacing around x = 640 shrinks to 0.55 at the horizon and grows to 1.6 at the bottom, which
    // makes the lines fan out as in perspective. The line for i = 12 stays vertical.
    p.Line({640 + (x - 640) * 0.55f, kFieldTop}, {640 + (x - 640) * 1.6f, kH}, 2, f.main.WithAlpha(0.25f));
  }
  for (int k = 0; k < 8; ++k) {
    // Squares make the gaps widen towards the viewer: the first is 1/49 of the deck, about 9
    // pixels, the last 13/49, about 119.
    float y = kFieldTop + (kH - kFieldTop) * (k * k) / 49.0f;
    p.Line({kLeft, y}, {kRight, y}, 2, f.main.WithAlpha(0.25f));
  }
  // Opaque and painted after the grid, so the grid does not run through the lane.
  p.Fill(Path::Rect(kLeft, kLaneTop, kSpan, kLaneBottom - kLaneTop), Paint::Linear({0, kLaneTop}, Rgb(0x3C4170), {0, kLaneBottom}, Rgb(0x2A2D5A)));
  for (float y : {kLaneTop, kLaneBottom}) {
    // A wide faint line under a thin solid one gives the edge its glow.
    p.Line({kLeft, y}, {kRight, y}, 10, f.main.WithAlpha(0.3f));
    p.Line({kLeft, y}, {kRight, y}, 3, f.main);
  }
  // Dashes 44 long every 84 pixels, centred on the row of world y 0 and running past both edges.
  for (int i = -3; i < 19; ++i) p.Fill(Path::RoundedRect(i * 84.0f + 10, kLaneY - 3, 44, 6, 3), f.second.WithAlpha(0.6f));
}

}  // namespace

// Registers the five battlefields under the names the game looks them up by; the house ad panels
// use three of them as backdrops, so renaming one here means changing it there too.
void AddMapArt(engine::AtlasBuilder& atlas) {
  engine::SpriteOptions options = WorldSprite({0.5f, 0.5f}, kPixelsPerUnit);
  // Trimming could cut the canvas unevenly, and the centred pivot would then no longer lie on the
  // lane's row.
  options.trim = false;
  using Recipe = void (*)(Painter&);
  const std::pair<const char*, Recipe> maps[] = {{"map/stone", StoneMap}, {"map/bronze", BronzeMap}, {"map/medieval", MedievalMap},
                                                 {"map/gunpowder", GunpowderMap}, {"map/future", FutureMap}};
  for (const auto& map : maps) {
    // The recipe pointer is copied into the closure, since the `maps` array is gone once this
    // function returns.
    atlas.Add(map.first, kW, kH, [paint = map.second](Painter& p) {
      // Shifts the frame by 200, so a recipe's x = 0 is column 200 and its kLeft is column 0.
      p.Translate(kMargin, 0);
      paint(p);
    }, options);
  }
}

}  // namespace art
