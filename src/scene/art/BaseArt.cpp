// The strongholds, one per age, drawn facing right (the enemy's is mirrored at run time).
// The picture is 3 x 3.2 world units; the ground line is half a unit above its bottom.

#include <cmath>
#include <tuple>
#include <utility>

#include "scene/art/ArtKit.h"

namespace art {
namespace {

// At WorldSprite's default 150 pixels per unit, 450 x 480 makes 3 x 3.2 units, and 480 - 405 = 75
// pixels puts the ground half a unit up. The recipes below also use literal coordinates, such as
// 225 for the middle, so changing these constants alone would not move everything.
constexpr int kW = 450, kH = 480;
constexpr float kGround = 405;

// Strongholds stand on the map's own ground: only a soft shadow and a low footing of
// `color` under them.
void Mound(Painter& p, Color color, Color /*side*/) {
  // The half-width of 216 makes the ellipse run from x 9 to 441, just inside the canvas.
  p.Shadow(Path::Ellipse({kW * 0.5f, kGround + 6}, kW * 0.48f, 26), {0, 0}, 20, Rgb(0x000000, 0.4f));
  // The curve's ends lie at y 417 and its control point at 389, so the crest reaches (417 + 389) /
  // 2 = 403, a mere 2 pixels above the ground line.
  Part(p, Path().MoveTo({14, kGround + 12}).QuadTo({kW * 0.5f, kGround - 16}, {kW - 14, kGround + 12}).Close(), color, 4);
}

void Battlements(Painter& p, float x, float y, float w, int count, Color c) {
  // `count` merlons and the `count` - 1 gaps between them share one width, so the row ends flush
  // with the wall. For w 120 and count 4 the step is 120 / 7, about 17 pixels. `count` must be at
  // least 1.
  float step = w / (count * 2 - 1);
  // `y` is the wall's top edge. Raising by 0.9 of a step sinks the last tenth into the wall, so
  // that no gap shows beneath the merlons.
  for (int i = 0; i < count; ++i) Part(p, Path::Rect(x + step * 2 * i, y - step * 0.9f, step, step), c, 3.5f);
}

void Flag(Painter& p, Vec2 base, float height, Color cloth, Color emblem) {
  // `base` is the foot of the pole, and the cloth flies to the right from its top. The cloth hangs
  // about 40 pixels down, so `height` has to be larger than that for any bare pole to show.
  p.Line(base, {base.x, base.y - height}, 9, kInk);
  p.Line(base, {base.x, base.y - height}, 4, Rgb(0x6B4E2E));
  Path flag;
  float t = base.y - height;
  // The middle point at x + 50, between two corners at x + 62, cuts the swallowtail.
  flag.MoveTo({base.x + 2, t + 2}).QuadTo({base.x + 30, t - 8}, {base.x + 62, t + 6}).LineTo({base.x + 50, t + 22})
      .LineTo({base.x + 62, t + 40}).QuadTo({base.x + 30, t + 28}, {base.x + 2, t + 38}).Close();
  Part(p, flag, cloth, 3.5f);
  Detail(p, Path::Circle({base.x + 28, t + 19}, 7), emblem);
}

void Cave(Painter& p) {
  const Palette& s = StonePalette();
  Mound(p, Rgb(0x8E9A4B), Rgb(0x5E6A32));
  // Painting goes from back to front, as in the other strongholds: later calls cover earlier ones.
  // The shadow is shifted right and down, so that it shows beyond the rock on that side.
  p.Shadow(Path::Ellipse({225, 300}, 200, 130), {10, 12}, 24, Rgb(0, 0.3f));
  Path rock;
  rock.MoveTo({30, kGround}).QuadTo({10, 250}, {90, 170}).QuadTo({150, 70}, {250, 90}).QuadTo({370, 100}, {400, 210})
      .QuadTo({440, 300}, {430, kGround}).Close();
  // The explicit range ties the shading to the rock's crown and the ground line, whatever points
  // the path holds.
  Part(p, rock, Rgb(0x9B948A), 90, kGround, 5);
  // Strata and boulders.
  Detail(p, Path().MoveTo({60, 250}).QuadTo({160, 215}, {260, 240}).QuadTo({200, 232}, {60, 262}).Close(), Rgb(0x837C72));
  Detail(p, Path().MoveTo({120, 150}).QuadTo({200, 120}, {300, 140}).QuadTo({220, 136}, {120, 160}).Close(), Rgb(0xB3ADA3));
  Part(p, Path::Ellipse({70, 372}, 46, 34), Rgb(0x8A8379));
  // The cave mouth opens to the right.
  Path mouth;
  mouth.MoveTo({250, kGround}).QuadTo({240, 250}, {320, 236}).QuadTo({400, 240}, {404, kGround}).Close();
  Part(p, mouth, Rgb(0x2C221C), 236, kGround, 5);
  // The outer colour has alpha 0, so the firelight fades into the dark mouth. It must come after
  // the mouth, which would otherwise hide it.
  p.Fill(Path::Ellipse({330, 370}, 50, 30), Paint::Radial({330, 380}, 60, Rgb(0xFF9A3C, 0.75f), Rgb(0xFF6A00, 0)));
  // A camp fire at the entrance.
  for (int i = 0; i < 3; ++i) p.Line({300 + i * 14.0f, 398}, {318 + i * 10.0f, 384}, 8, s.wood);
  Part(p, Path().MoveTo({296, 392}).QuadTo({300, 350}, {318, 330}).QuadTo({322, 360}, {340, 340}).QuadTo({344, 370}, {336, 392}).Close(), Rgb(0xFF9A3C), 3);
  Detail(p, Path().MoveTo({308, 390}).QuadTo({314, 366}, {320, 356}).QuadTo({326, 376}, {328, 390}).Close(), Rgb(0xFFE07A));
  // Sharpened stakes and a skull on a pole.
  for (int i = 0; i < 4; ++i) {
    float x = 150 + i * 26.0f;
    // Odd stakes are 14 pixels shorter, so the tips alternate between y 335 and 349. The feet go 4
    // pixels below the ground line to stand in the footing.
    Part(p, Path::Polygon({{x, kGround + 4}, {x + 14, kGround + 4}, {x + 7, kGround - 70 + (i % 2) * 14.0f}}), s.wood, 3.5f);
  }
  // The ink line of 7 under the wood line of 3 leaves a 2 pixel rim on both sides. The skull,
  // drawn next, reaches down to y 296 and hides the pole's top at 290.
  p.Line({420, kGround}, {420, 290}, 7, kInk);
  p.Line({420, kGround}, {420, 290}, 3, s.wood);
  Part(p, Path::Ellipse({420, 282}, 16, 14), Rgb(0xF1E8D4), 3);
  Detail(p, Path::Circle({414, 280}, 3.5f), kInk);
  Detail(p, Path::Circle({425, 280}, 3.5f), kInk);
  // Hide drying on a frame.
  Part(p, Path().MoveTo({120, 200}).QuadTo({150, 180}, {190, 196}).LineTo({184, 238}).QuadTo({150, 226}, {124, 240}).Close(), Rgb(0xC98A52), 3.5f);
}

void BronzeFort(Painter& p) {
  const Palette& b = BronzePalette();
  Mound(p, Rgb(0xD8C48A), Rgb(0xA8925A));
  p.Shadow(Path::Rect(40, 150, 380, 260), {12, 12}, 24, Rgb(0, 0.3f));
  Color brick = Rgb(0xD9B27A);
  // Back tower, walls, front gate tower.
  Part(p, Path::Rect(70, 120, 120, kGround - 120), brick, 5);
  Battlements(p, 70, 120, 120, 4, brick);
  // This wall covers the lower part of the back tower, and its slightly lighter brick keeps the
  // two apart where they meet.
  Part(p, Path::Rect(40, 220, 380, kGround - 220), Shade(brick, 1.05f), 5);
  Battlements(p, 40, 220, 380, 9, Shade(brick, 1.05f));
  for (int row = 0; row < 5; ++row) {
    float y = 240 + row * 34.0f;
    p.Line({44, y}, {416, y}, 2.5f, Shade(brick, 0.8f));
    for (int i = 0; i < 8; ++i) {
      // Odd rows move by 24, half the 48 pixel spacing, so the upright joints are staggered as in
      // real brickwork. The furthest joint falls at 60 + 336 + 24 = 420, the wall's right edge.
      float x = 60 + i * 48.0f + (row % 2) * 24.0f;
      p.Line({x, y}, {x, y + 34}, 2.5f, Shade(brick, 0.8f));
    }
  }
  // Bronze gate on the right.
  Part(p, Path().MoveTo({300, kGround}).LineTo({300, 300}).QuadTo({340, 262}, {380, 300}).LineTo({380, kGround}).Close(), b.main, 5);
  // The bars stand at x 314, 340 and 366, inside the gate's 300 to 380. Gate and bars come after
  // the brick lines, which would otherwise run across them.
  for (int i = 0; i < 3; ++i) p.Line({314 + i * 26.0f, 300}, {314 + i * 26.0f, kGround}, 3, Shade(b.main, 0.7f));
  Part(p, Path::Circle({340, 350}, 8), Rgb(0xF2C27A), 3);
  // Teal banners and a window.
  for (float x : {110.0f, 230.0f}) {
    // The middle of the lower edge is 14 pixels higher than the corners, which gives the banner
    // its notch.
    Part(p, Path::Polygon({{x, 240}, {x + 34, 240}, {x + 34, 320}, {x + 17, 306}, {x, 320}}), b.second, 3.5f);
    Detail(p, Path::Circle({x + 17, 266}, 7), b.accent);
  }
  Part(p, Path().MoveTo({114, 190}).LineTo({114, 160}).QuadTo({130, 144}, {146, 160}).LineTo({146, 190}).Close(), Rgb(0x3A2A1C), 3.5f);
  Flag(p, {130, 92}, 80, b.second, b.accent);
}

void Castle(Painter& p) {
  const Palette& m = MedievalPalette();
  Mound(p, Rgb(0x7BAA52), Rgb(0x4E7A34));
  p.Shadow(Path::Rect(30, 100, 400, 300), {12, 12}, 24, Rgb(0, 0.3f));
  Color stone = Rgb(0xB9BEC4);
  // Keep behind, curtain wall, two towers with the gate between.
  Part(p, Path::Rect(120, 70, 170, 260), Shade(stone, 0.92f), 5);
  Battlements(p, 120, 70, 170, 5, Shade(stone, 0.92f));
  Part(p, Path::Rect(40, 200, 380, kGround - 200), stone, 5);
  Battlements(p, 40, 200, 380, 9, stone);
  for (float x : {30.0f, 330.0f}) {
    // The towers follow the curtain wall so that they stand in front of its ends.
    Part(p, Path::Rect(x, 140, 90, kGround - 140), Shade(stone, 1.06f), 5);
    // The crown is 102 wide on a 90 wide tower and overhangs it by 6 on both sides. Its merlons
    // rise to about y 122, where the roof, based at y 120, rests on them.
    Battlements(p, x - 6, 140, 102, 3, Shade(stone, 1.06f));
    Part(p, Path::Polygon({{x - 10, 120}, {x + 45, 50}, {x + 100, 120}}), m.second, 5);
    Part(p, Path::RoundedRect(x + 36, 190, 18, 34, 9), Rgb(0x2A2A34), 3);
  }
  // Stones.
  for (int row = 0; row < 6; ++row) {
    for (int i = 0; i < 6; ++i) {
      // Blocks 28 wide at a pitch of 34 leave 6 pixels for the joint, and odd rows shift by half a
      // pitch. The gate is painted later and covers the blocks behind it.
      float x = 130 + i * 34.0f + (row % 2) * 17.0f, y = 226 + row * 28.0f;
      if (x > 320) continue;
      Detail(p, Path::RoundedRect(x, y, 28, 20, 4), Shade(stone, 0.93f));
    }
  }
  // Gate with portcullis facing right: an arch in the right tower's wall.
  Part(p, Path().MoveTo({240, kGround}).LineTo({240, 310}).QuadTo({280, 270}, {320, 310}).LineTo({320, kGround}).Close(), Rgb(0x3A2C22), 5);
  // The arch spans x 240 to 320 and peaks at y 290, halfway between its shoulders at 310 and the
  // control point at 270. Bars starting at y 300 therefore stay under the peak.
  for (int i = 0; i < 4; ++i) p.Line({250 + i * 20.0f, 300}, {250 + i * 20.0f, kGround}, 4, Rgb(0x5A5A60));
  for (int j = 0; j < 3; ++j) p.Line({242, 320 + j * 26.0f}, {318, 320 + j * 26.0f}, 4, Rgb(0x5A5A60));
  // Banners.
  for (float x : {150.0f, 230.0f}) {
    Part(p, Path::Polygon({{x, 96}, {x + 36, 96}, {x + 36, 176}, {x + 18, 160}, {x, 176}}), m.second, 3.5f);
    Detail(p, Path::Star({x + 18, 124}, 5, 11, 5), m.accent);
  }
  // The pole stands at the middle of the keep, 120 + 170 / 2 = 205, on its top edge. Its top is at
  // y 6, so a pole more than 6 pixels taller would leave the canvas.
  Flag(p, {205, 70}, 64, m.second, m.accent);
}

void StarFort(Painter& p) {
  const Palette& g = GunpowderPalette();
  Mound(p, Rgb(0x8A9650), Rgb(0x5E6A36));
  p.Shadow(Path::Rect(20, 180, 420, 230), {12, 12}, 24, Rgb(0, 0.3f));
  Color wall = Rgb(0xC8B48E);
  // Sloped bastions: a low angular wall with points.
  Part(p, Path::Polygon({{10, kGround}, {30, 250}, {120, 220}, {160, 250}, {300, 250}, {340, 216}, {440, 250}, {446, kGround}}), wall, 5);
  // The upper edge repeats the wall's own points and the lower edge is flat at y 262, which makes
  // a lit parapet. Moving a point of the wall means moving it here too.
  p.Fill(Path::Polygon({{30, 250}, {120, 220}, {160, 250}, {300, 250}, {340, 216}, {440, 250}, {440, 262}, {30, 262}}), Shade(wall, 1.15f));
  for (int i = 0; i < 6; ++i) p.Line({30, 280 + i * 20.0f}, {440, 280 + i * 20.0f}, 2, Shade(wall, 0.85f));
  // Barracks with a navy roof and a clock.
  Part(p, Path::Rect(110, 130, 200, 120), Rgb(0xE8DCC0), 5);
  // The roof overhangs the barracks by 14 pixels on both sides and dips 6 pixels below the top of
  // the walls, hiding the seam.
  Part(p, Path::Polygon({{96, 136}, {210, 70}, {324, 136}}), g.main, 5);
  Part(p, Path::Circle({210, 108}, 16), Rgb(0xF6EBCB), 3);
  p.Line({210, 108}, {210, 98}, 3, kInk);
  p.Line({210, 108}, {218, 110}, 3, kInk);
  for (int i = 0; i < 4; ++i) Part(p, Path::RoundedRect(128 + i * 46.0f, 170, 24, 40, 4), Rgb(0x2B3A66), 3);
  // Cannons in the embrasures, facing right.
  for (auto [x, y] : {std::pair{330.0f, 270.0f}, std::pair{200.0f, 300.0f}}) {
    // `y` is the barrel's axis. The muzzle ring starts at x + 84, overlapping the barrel's end at
    // x + 90, and reaches x + 98.
    Part(p, Path::RoundedRect(x, y - 12, 90, 24, 11), Rgb(0x3E434E), 4);
    Part(p, Path::RoundedRect(x + 84, y - 15, 14, 30, 6), Rgb(0x3E434E), 3.5f);
    p.Line({x + 20, y - 11}, {x + 20, y + 11}, 4, g.second);
  }
  // A brass-topped gate.
  Part(p, Path::RoundedRect(360, 320, 60, kGround - 320, 8), Rgb(0x5A3E28), 5);
  p.Line({360, 334}, {420, 334}, 6, g.second);
  Flag(p, {210, 70}, 60, g.main, g.second);
}

void Citadel(Painter& p) {
  const Palette& f = FuturePalette();
  Mound(p, Rgb(0x3C4170), Rgb(0x22254A));
  // An energy dome behind.
  p.Fill(Path::Circle({225, 300}, 200), Paint::Radial({225, 300}, 200, f.main.WithAlpha(0.0f), f.main.WithAlpha(0.28f)));
  // With y pointing down, 180 to 360 degrees is the upper half, from the left rim over the top to
  // the right.
  p.Stroke(Path().ArcTo({225, 300}, 200, 180, 360), 4, f.main.WithAlpha(0.7f));
  p.Shadow(Path::Rect(60, 90, 330, 320), {12, 12}, 24, Rgb(0, 0.4f));
  Color hull = Rgb(0x4A5078);
  Part(p, Path::Polygon({{60, kGround}, {90, 230}, {360, 230}, {392, kGround}}), hull, 5);
  Part(p, Path::Polygon({{160, 240}, {180, 60}, {270, 60}, {290, 240}}), Shade(hull, 1.1f), 5);
  Part(p, Path::Ellipse({225, 60}, 48, 22), Rgb(0x2A2D4A), 5);
  p.Fill(Path::Ellipse({225, 56}, 30, 10), Paint::Radial({225, 56}, 30, f.second, f.second.WithAlpha(0.2f)));
  // Neon seams.
  for (auto [a, b, c] : {std::tuple{Vec2{100, 260}, Vec2{350, 260}, f.main}, std::tuple{Vec2{190, 100}, Vec2{260, 100}, f.second},
                         std::tuple{Vec2{186, 160}, Vec2{264, 160}, f.main}, std::tuple{Vec2{86, 330}, Vec2{364, 330}, f.second}}) {
    // A wide translucent line under a narrow solid one gives the neon glow: 3 pixels of halo
    // remain visible on both sides of the core.
    p.Line(a, b, 10, c.WithAlpha(0.35f));
    p.Line(a, b, 4, c);
  }
  // Glowing gate on the right and a turret.
  Part(p, Path::RoundedRect(300, 290, 70, kGround - 290, 14), Rgb(0x14142A), 5);
  // The light is inset by 10 pixels, which leaves the dark gate as a frame, and fades from 0.9 to
  // 0.15 towards the ground.
  p.Fill(Path::RoundedRect(310, 300, 50, kGround - 300, 10), Paint::Linear({0, 300}, f.main.WithAlpha(0.9f), {0, kGround}, f.main.WithAlpha(0.15f)));
  // The barrel comes before the round mount, which then hides its rear end.
  Part(p, Path::RoundedRect(330, 196, 80, 22, 10), Rgb(0x8A93B8), 4);
  Part(p, Path::Circle({330, 208}, 22), hull, 4);
  p.Fill(Path::Circle({408, 207}, 10), Paint::Radial({408, 207}, 10, Rgb(0xFFFFFF), f.second.WithAlpha(0)));
  for (int i = 0; i < 3; ++i) Part(p, Path::RoundedRect(120 + i * 40.0f, 280, 22, 30, 5), Rgb(0x14142A), 3);
  // The panes are 4 pixels inside the window frames of the loop above. Both loops must keep the
  // same start and pitch of 40 to stay aligned.
  for (int i = 0; i < 3; ++i) p.Fill(Path::RoundedRect(124 + i * 40.0f, 284, 14, 22, 3), f.main.WithAlpha(0.8f));
  // The mast starts at y 38, the top of the tower's cap (60 - 22), and the beacon is painted over
  // its tip.
  p.Line({225, 38}, {225, 4}, 5, Rgb(0x8A93B8));
  p.Fill(Path::Circle({225, 6}, 7), f.second);
}

}  // namespace

void AddBaseArt(engine::AtlasBuilder& atlas) {
  // Drawn at the template's view size, so the canvas is kept whole.
  engine::SpriteOptions options = WorldSprite({0.5f, 0.5f});
  // WorldSprite turns trimming on. With the full canvas the pivot stays at pixel (225, 240) for
  // these strongholds, 165 pixels or 1.1 units above the ground line, whatever their outlines.
  options.trim = false;
  atlas.Add("base/stone", kW, kH, Cave, options);
  atlas.Add("base/bronze", kW, kH, BronzeFort, options);
  atlas.Add("base/medieval", kW, kH, Castle, options);
  atlas.Add("base/gunpowder", kW, kH, StarFort, options);
  atlas.Add("base/future", kW, kH, Citadel, options);
}

}  // namespace art
