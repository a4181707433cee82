// Pictures for buttons and pages: the ages, the unit slots, the cards, coins and the stat
// icons.

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scene/art/ArtKit.h"

namespace art {

// Shared with the interface art.
void Coin(Painter& p, Vec2 c, float r);
// The pictures in the unnamed namespace below call Coin and Heart, which are defined after it, so
// they need declaring first. These functions must stay outside that namespace to keep external
// linkage.
void Heart(Painter& p, Vec2 c, float s, Color color);
void SwordIcon(Painter& p, Vec2 c, float s);
void Drumstick(Painter& p, Vec2 c, float s);

namespace {

void Badge(Painter& p, float size, Color color) {
  Vec2 c{size / 2, size / 2};
  // The 8 pixel margin makes room for the outline and the shadow, which falls 4 pixels lower. A
  // 200 pixel badge gets radius 92, a 160 pixel one 72.
  float r = size / 2 - 8;
  p.Shadow(Path::Circle(c, r), {0, 4}, 8, Rgb(0, 0.35f));
  Part(p, Path::Circle(c, r), color, 5);
  // The inner disc is 10 pixels smaller and leaves a rim of the plain colour. Its light sits 0.4 r
  // above the centre, so the badge looks domed and lit from above.
  p.Fill(Path::Circle(c, r - 10), Paint::Radial({c.x, c.y - r * 0.4f}, r * 1.2f, Shade(color, 1.35f), Shade(color, 0.95f)));
}

// --- Ages ------------------------------------------------------------------------------------

void AgeStone(Painter& p) {
  Badge(p, 200, Rgb(0xC9955A));
  Part(p, Path::Ellipse({90, 130}, 46, 30), Rgb(0x9B948A));
  p.Save();
  // The club is described around its own grip at the origin. Translating before rotating makes it
  // turn about (110, 150) rather than the canvas corner.
  p.Translate(110, 150);
  p.Rotate(35);
  Part(p, Path().MoveTo({-7, 10}).LineTo({7, 10}).LineTo({16, -90}).QuadTo({0, -110}, {-16, -90}).Close(), Rgb(0x9C6B3F));
  p.Restore();
}

void AgeBronze(Painter& p) {
  Badge(p, 200, Rgb(0x3FA39C));
  Path helm;
  // The arc forms the dome from (50, 100) to (150, 100). The remaining points trace two cheek
  // guards down to y 150 with the face opening between them, its top at y 112.
  helm.MoveTo({52, 130}).ArcTo({100, 100}, 50, 180, 360).LineTo({150, 150}).LineTo({118, 150}).LineTo({112, 112}).LineTo({88, 112})
      .LineTo({82, 150}).LineTo({52, 150}).Close();
  Part(p, helm, Rgb(0xD6913F), 5);
  // The crest's outer curve is pulled up to y 6 and the inner one to 40, so it is thickest in the
  // middle and tapers to points.
  Part(p, Path().MoveTo({56, 76}).QuadTo({100, 6}, {150, 70}).QuadTo({100, 40}, {56, 76}).Close(), Rgb(0xC0392B), 4);
}

void AgeMedieval(Painter& p) {
  Badge(p, 200, Rgb(0x8FA0B4));
  Part(p, Path().MoveTo({56, 52}).LineTo({144, 52}).QuadTo({148, 120}, {100, 160}).QuadTo({52, 120}, {56, 52}).Close(), Rgb(0xE8ECF0), 5);
  p.Line({100, 60}, {100, 148}, 14, Rgb(0xB3262E));
  p.Line({62, 92}, {138, 92}, 14, Rgb(0xB3262E));
}

void AgeGunpowder(Painter& p) {
  Badge(p, 200, Rgb(0x3A4C86));
  p.Save();
  p.Translate(100, 100);
  p.Rotate(-20);
  Part(p, Path::RoundedRect(-64, -18, 120, 36, 16), Rgb(0x4A4D57), 5);
  // The muzzle ring begins at x 50 and overlaps the barrel's end at 56, so there is no gap between
  // them.
  Part(p, Path::RoundedRect(50, -22, 18, 44, 6), Rgb(0x4A4D57), 4);
  p.Line({-30, -17}, {-30, 17}, 6, Rgb(0xD4A637));
  // The tilt has to end here: the wheel below is placed in canvas coordinates and covers the
  // barrel's underside.
  p.Restore();
  Part(p, Path::Circle({92, 138}, 26), Rgb(0x8A5A3A), 5);
  Part(p, Path::Circle({92, 138}, 8), Rgb(0xD4A637), 3);
}

void AgeFuture(Painter& p) {
  Badge(p, 200, Rgb(0x2A2D5A));
  p.Stroke(Path::Ellipse({100, 100}, 64, 22), 6, Rgb(0x25E3F5));
  p.Save();
  p.Translate(100, 100);
  p.Rotate(60);
  p.Stroke(Path::Ellipse({0, 0}, 64, 22), 6, Rgb(0xF035C8));
  // Rotations add up, so this last ring stands at 120 degrees. With the others at 0 and 60, the
  // three are evenly spread, because an ellipse repeats after 180.
  p.Rotate(60);
  p.Stroke(Path::Ellipse({0, 0}, 64, 22), 6, Rgb(0xB8F7FF));
  p.Restore();
  p.Fill(Path::Circle({100, 100}, 18), Paint::Radial({100, 100}, 18, Rgb(0xFFFFFF), Rgb(0x25E3F5)));
}

// --- Cards -----------------------------------------------------------------------------------

using Picture = std::function<void(Painter&)>;

// This and the following card pictures, down to Harvest, paint just the motif, in coordinates of a
// 200 x 200 canvas. AddIconArt puts the badge beneath them.
void Flint(Painter& p) {
  Part(p, Path::Polygon({{70, 160}, {60, 110}, {96, 40}, {140, 60}, {132, 120}, {100, 170}}), Rgb(0x8A8A96), 5);
  // A lighter facet at the upper right and a darker one at the lower left make the stone look
  // chipped and lit from one side.
  Detail(p, Path::Polygon({{96, 48}, {132, 66}, {110, 100}}), Rgb(0xB8B8C4));
  Detail(p, Path::Polygon({{70, 112}, {96, 96}, {92, 140}}), Rgb(0x6E6E7A));
}

void Hide(Painter& p) {
  Path hide;
  hide.MoveTo({60, 50}).QuadTo({100, 66}, {140, 50}).QuadTo({136, 80}, {156, 96}).QuadTo({132, 110}, {146, 150})
      .QuadTo({100, 136}, {54, 150}).QuadTo({68, 110}, {44, 96}).QuadTo({64, 80}, {60, 50}).Close();
  Part(p, hide, Rgb(0xB5773E), 5);
  for (auto c : {Vec2{90, 90}, Vec2{116, 112}, Vec2{84, 124}}) Detail(p, Path::Circle(c, 7), Rgb(0x8A5A2E));
}

void Berries(Painter& p) {
  // The berries come before the basket, which hides their lower parts: they reach down to y 120,
  // while its rim is at 100.
  for (auto c : {Vec2{80, 88}, Vec2{104, 78}, Vec2{126, 90}, Vec2{92, 104}, Vec2{116, 104}}) Part(p, Path::Circle(c, 16), Rgb(0xC0284A), 3.5f);
  Part(p, Path().MoveTo({50, 100}).LineTo({150, 100}).LineTo({136, 160}).LineTo({64, 160}).Close(), Rgb(0xC9955A), 5);
  // The bands shorten by 4 pixels at both ends for each 16 down, following the basket's sides,
  // which close in by 14 over 60.
  for (int i = 0; i < 3; ++i) p.Line({58 + i * 4.0f, 116 + i * 16.0f}, {142 - i * 4.0f, 116 + i * 16.0f}, 3, Rgb(0x8A5A2E));
}

void Pebble(Painter& p) {
  Part(p, Path::Ellipse({100, 110}, 56, 42), Rgb(0xA8A49C), 5);
  for (int i = 0; i < 4; ++i) {
    // Quarter turns put the four leaves around the middle. At distance 12 their centres are about
    // 17 apart, less than two radii of 11, so they overlap into one clover.
    float a = i * engine::kPi / 2;
    Part(p, Path::Circle({100 + std::cos(a) * 12, 106 + std::sin(a) * 12}, 11), Rgb(0x4CAF50), 2.5f);
  }
}

void Drum(Painter& p) {
  Part(p, Path::RoundedRect(56, 80, 88, 80, 12), Rgb(0xB3262E), 5);
  Part(p, Path::Ellipse({100, 80}, 44, 16), Rgb(0xF1E6CC), 4);
  for (int i = 0; i < 4; ++i) p.Line({60 + i * 27.0f, 96}, {74 + i * 27.0f, 150}, 4, Rgb(0xF1E6CC));
  // Both sticks end at y 74, on the drum's skin, which spans y 64 to 96. They are painted last to
  // lie on top.
  Stick(p, {60, 40}, {96, 74}, 8, Rgb(0xC99A62));
  Stick(p, {146, 44}, {108, 74}, 8, Rgb(0xC99A62));
}

void IronWill(Painter& p) {
  Part(p, Path::RoundedRect(58, 50, 84, 100, 30), Rgb(0x9AA2AC), 5);
  p.Fill(Path::RoundedRect(70, 92, 60, 10, 5), kInk);
  // The ridge stops at y 90, just above the eye slit that starts at 92.
  p.Line({100, 54}, {100, 90}, 6, Rgb(0xC6CED6));
}

void Granary(Painter& p) {
  Part(p, Path::Rect(60, 96, 80, 64), Rgb(0xD9B27A), 5);
  Part(p, Path::Polygon({{46, 100}, {100, 46}, {154, 100}}), Rgb(0xB3262E), 5);
  Part(p, Path::RoundedRect(88, 120, 24, 40, 4), Rgb(0x6B4426), 3.5f);
  for (int i = 0; i < 3; ++i) p.Line({68 + i * 12.0f, 160}, {64 + i * 10.0f, 130}, 4, Rgb(0xE9C46A));
}

void Sandal(Painter& p) {
  Part(p, Path::RoundedRect(50, 120, 100, 28, 14), Rgb(0xB5773E), 5);
  p.Line({70, 120}, {96, 96}, 6, Rgb(0x8A5A2E));
  p.Line({110, 120}, {96, 96}, 6, Rgb(0x8A5A2E));
  for (int i = 0; i < 3; ++i) {
    // Successive feathers reach further out, with tips at (24, 70), (20, 56) and (16, 42), and
    // later ones overlap earlier ones.
    Part(p, Path().MoveTo({60, 118 - i * 4.0f}).QuadTo({34 - i * 6.0f, 90 - i * 18.0f}, {24 - i * 4.0f, 70 - i * 14.0f}).QuadTo({50, 100 - i * 10.0f}, {66, 112 - i * 4.0f}).Close(),
         Rgb(0xF4F1EC), 3);
  }
}

void Standard(Painter& p) {
  Stick(p, {70, 170}, {70, 36}, 8, Rgb(0x8A5A2E));
  // The cloth starts at x 74, the pole's right edge (70 + 8 / 2). The point at x 134 between the
  // corners at 150 cuts the swallowtail.
  Part(p, Path().MoveTo({74, 40}).LineTo({150, 46}).LineTo({134, 78}).LineTo({150, 110}).LineTo({74, 106}).Close(), Rgb(0xB3262E), 5);
  Detail(p, Path::Star({106, 74}, 5, 18, 8), Rgb(0xE8C547));
}

void Camp(Painter& p) {
  for (int i = 0; i < 6; ++i) {
    float x = 44 + i * 20.0f;
    // Posts 18 wide at a pitch of 20 leave narrow gaps. Odd posts are 10 pixels shorter, with tips
    // at y 72 instead of 62, and the rail drawn afterwards ties them together.
    Part(p, Path::Polygon({{x, 160}, {x + 18, 160}, {x + 18, 78 + (i % 2) * 10.0f}, {x + 9, 62 + (i % 2) * 10.0f}, {x, 78 + (i % 2) * 10.0f}}), Rgb(0xB5773E), 3.5f);
  }
  p.Line({40, 110}, {164, 110}, 6, Rgb(0x6B4426));
}

void EagleEye(Painter& p) {
  Path eye;
  // A quadratic curve goes halfway to its control point, so the lids reach y 70 and 130, not 40
  // and 160. The iris, from 74 to 126, just fits between them.
  eye.MoveTo({40, 100}).QuadTo({100, 40}, {160, 100}).QuadTo({100, 160}, {40, 100}).Close();
  Part(p, eye, Rgb(0xFFFFFF), 5);
  Part(p, Path::Circle({100, 100}, 26), Rgb(0xE8A23A), 4);
  Detail(p, Path::Circle({100, 100}, 12), kInk);
  Detail(p, Path::Circle({92, 92}, 5), Rgb(0xFFFFFF));
}

void TitanHeart(Painter& p) {
  // The halo is fully clear at radius 80. Its lowest point, y 184, stays within the badge, which
  // ends at 192.
  p.Fill(Path::Circle({100, 104}, 80), Paint::Radial({100, 104}, 80, Rgb(0xFF6A8A, 0.7f), Rgb(0xFF2050, 0)));
  Heart(p, {100, 104}, 1.2f, Rgb(0xE0284A));
}

void DragonFury(Painter& p) {
  Part(p, Path().MoveTo({40, 150}).QuadTo({60, 60}, {120, 50}).LineTo({160, 70}).LineTo({132, 84}).QuadTo({110, 100}, {118, 150}).Close(), Rgb(0x3F8F5A), 5);
  Part(p, Path::Polygon({{72, 70}, {80, 30}, {96, 62}}), Rgb(0x2E6E44), 3.5f);
  Detail(p, Path::Circle({120, 64}, 6), Rgb(0xFFE07A));
  // The flame follows the head so that it covers the jaw it comes out of.
  Part(p, Path().MoveTo({150, 78}).QuadTo({178, 96}, {182, 140}).QuadTo({160, 120}, {140, 120}).QuadTo({150, 104}, {150, 78}).Close(), Rgb(0xFF8A2A), 3.5f);
}

void Harvest(Painter& p) {
  for (int i = -2; i <= 2; ++i) {
    // The outer stalks are lower: the middle top is at y 60, the next pair at 68 and the last at
    // 76. All five start from (100, 160), which forms the fan.
    Vec2 top{100 + i * 22.0f, 60 + std::abs(i) * 8.0f};
    p.Line({100, 160}, top, 5, kInk);
    p.Line({100, 160}, top, 2.5f, Rgb(0xC9A23A));
    // Grains are 16 high but just 10 apart, so they overlap into an ear.
    for (int k = 0; k < 4; ++k) Part(p, Path::Ellipse({top.x, top.y + k * 10.0f}, 6, 8), Rgb(0xE9C46A), 2.5f);
  }
  // The band comes last, to bind the stalks in front.
  p.Line({80, 130}, {120, 130}, 8, Rgb(0xB3262E));
}

// Pairs a sprite name with its badge colour and motif painter. AddIconArt walks this list, so a
// new card needs just its painter and a row here. The table is built on the first call and then
// shared.
const std::vector<std::pair<std::string, std::pair<Color, Picture>>>& Cards() {
  static const std::vector<std::pair<std::string, std::pair<Color, Picture>>> cards = {
      {"card/sharpened-flint", {Rgb(0xC9955A), Flint}},   {"card/thick-hide", {Rgb(0x7FA8A0), Hide}},
      {"card/berry-basket", {Rgb(0x8FBF6A), Berries}},    {"card/lucky-pebble", {Rgb(0x9ACD8A), Pebble}},
      {"card/war-drums", {Rgb(0xE0B060), Drum}},          {"card/iron-will", {Rgb(0x6E86A8), IronWill}},
      {"card/granary", {Rgb(0x8DB7E8), Granary}},         {"card/swift-sandals", {Rgb(0x7FC6E0), Sandal}},
      {"card/battle-standard", {Rgb(0xE8C547), Standard}}, {"card/fortified-camp", {Rgb(0x8E9A4B), Camp}},
      {"card/eagle-eye", {Rgb(0x5B8FD6), EagleEye}},      {"card/titan-heart", {Rgb(0x8A3A6A), TitanHeart}},
      {"card/dragon-fury", {Rgb(0x8A2A2A), DragonFury}},  {"card/eternal-harvest", {Rgb(0xC98A3A), Harvest}},
  };
  return cards;
}

void CoinPile(Painter& p, int coins, float size) {
  // Spacing and height below are multiples of this radius, so a pile keeps its shape at any canvas
  // size.
  float r = size * 0.16f;
  for (int i = 0; i < coins; ++i) {
    // Rows fill from the bottom with 4, 3, 2 and 1 coins. Coin index 5 leaves the first row with k
    // = 5 - 4 = 1 and becomes the second coin of the row of three. The peak is the tenth coin; as
    // the loop stops at one per row, more would continue sideways from it.
    int row = 0, k = i, perRow = 4;
    while (k >= perRow && perRow > 1) k -= perRow, --perRow, ++row;
    // A row is centred as if it were full, and its coins are placed from the left. The pitch of
    // 1.45 r is less than a diameter, so neighbours overlap.
    float x = size / 2 + (k - (perRow - 1) * 0.5f) * r * 1.45f;
    // Higher rows are painted later and lie over the lower ones. The bottom row leaves 0.4 r
    // beneath it for the outline and shadow.
    float y = size - r * 1.4f - row * r * 1.1f;
    Coin(p, {x, y}, r);
  }
}

}  // namespace

void Coin(Painter& p, Vec2 c, float r) {
  p.Shadow(Path::Circle(c, r), {0, r * 0.12f}, r * 0.2f, Rgb(0, 0.35f));
  // The outline grows with the coin but never drops below 2 pixels; that floor applies to radii
  // under about 16.7.
  Part(p, Path::Circle(c, r), Rgb(0xE8A81E), std::max(2.0f, r * 0.12f));
  p.Fill(Path::Circle(c, r * 0.74f), Paint::Linear({0, c.y - r}, Rgb(0xFFE27A), {0, c.y + r}, Rgb(0xF2B22A)));
  p.Fill(Path::Star(c, 5, r * 0.45f, r * 0.2f), Rgb(0xE8A81E));
  p.Fill(Path::Ellipse({c.x - r * 0.35f, c.y - r * 0.45f}, r * 0.22f, r * 0.12f), Rgb(0xFFFFFF, 0.7f));
}

void Heart(Painter& p, Vec2 c, float s, Color color) {
  Path heart;
  // The two curves mirror each other about c.x, from the tip 48 s below the centre to the notch 24
  // s above it. A change on one side needs the same with the opposite sign on the other.
  heart.MoveTo({c.x, c.y + 48 * s}).CubicTo({c.x - 70 * s, c.y}, {c.x - 40 * s, c.y - 52 * s}, {c.x, c.y - 24 * s})
      .CubicTo({c.x + 40 * s, c.y - 52 * s}, {c.x + 70 * s, c.y}, {c.x, c.y + 48 * s}).Close();
  // The points alone are scaled by `s`; the outline stays 5 wide for small and large hearts.
  Part(p, heart, color, 5);
  p.Fill(Path::Ellipse({c.x - 24 * s, c.y - 18 * s}, 10 * s, 6 * s), Rgb(0xFFFFFF, 0.6f));
}

void SwordIcon(Painter& p, Vec2 c, float s) {
  // The sword is described upright around the origin, from y -64 to 54, and then turned, scaled
  // and moved to `c`. Save and Restore keep these transforms from reaching whatever the caller
  // paints next.
  p.Save();
  p.Translate(c.x, c.y);
  p.Scale(s);
  p.Rotate(45);
  Part(p, Path::Polygon({{-9, 20}, {9, 20}, {8, -50}, {0, -64}, {-8, -50}}), Rgb(0xE4E9EE), 4);
  // The guard covers the foot of the blade, and the grip then overlaps the guard by 2 pixels, so
  // the three parts join without gaps.
  Part(p, Path::RoundedRect(-26, 18, 52, 12, 5), Rgb(0xC9A23A), 4);
  Part(p, Path::RoundedRect(-6, 28, 12, 26, 4), Rgb(0x7A4B26), 4);
  p.Restore();
}

void Drumstick(Painter& p, Vec2 c, float s) {
  p.Save();
  p.Translate(c.x, c.y);
  p.Scale(s);
  p.Rotate(-35);
  Part(p, Path::RoundedRect(-8, 10, 16, 44, 6), Rgb(0xF1E8D4), 4);
  Part(p, Path::Circle({-9, 56}, 9), Rgb(0xF1E8D4), 3.5f);
  Part(p, Path::Circle({9, 56}, 9), Rgb(0xF1E8D4), 3.5f);
  // The meat reaches down to y 26 and is painted after the bone, which starts at 10, so the bone
  // seems to go into it.
  Part(p, Path::Ellipse({0, -14}, 34, 40), Rgb(0xC46A2E), 4.5f);
  p.Fill(Path::Ellipse({-10, -26}, 10, 14), Rgb(0xE89A5A));
  p.Restore();
}

void AddIconArt(engine::AtlasBuilder& atlas) {
  const engine::SpriteOptions icon = IconSprite();
  atlas.Add("age/stone", 200, 200, AgeStone, icon);
  atlas.Add("age/bronze", 200, 200, AgeBronze, icon);
  atlas.Add("age/medieval", 200, 200, AgeMedieval, icon);
  atlas.Add("age/gunpowder", 200, 200, AgeGunpowder, icon);
  atlas.Add("age/future", 200, 200, AgeFuture, icon);

  // Unit slot buttons: the unit in the player's colours on a badge of its age.
  const std::map<std::string, Color> badges = {{"stone", Rgb(0xC9955A)}, {"bronze", Rgb(0x3FA39C)}, {"medieval", Rgb(0x8FA0B4)},
                                                {"gunpowder", Rgb(0x3A4C86)}, {"future", Rgb(0x2A2D5A)}};
  const Color player{0.36f, 0.62f, 1.0f, 1};
  for (const UnitKindName& kind : UnitKindNames()) {
    const std::string unit = kind.name;
    // `at` throws std::out_of_range for an age that has no badge colour, so an age added to
    // UnitKindNames needs an entry in the map above.
    const Color badge = badges.at(kind.age);
    // Capturing by value lets the recipe own its name and colours, so it does not depend on the
    // loop's variables still existing when it is painted.
    atlas.Add("icon/" + unit, 160, 160, [unit, badge, player](Painter& p) {
      Badge(p, 160, badge);
      p.Save();
      p.Translate(80, 92);
      p.Scale(0.5f);
      // This brings the unit's point (160, 152) to the origin, to be halved and placed at (80,
      // 92). The feet, 80 pixels lower at y 232, land at 92 + 40 = 132, and the 320 pixel wide
      // unit canvas exactly spans the 160 pixel icon.
      p.Translate(-kUnitCenter, -(kUnitGround - 80));
      // White leaves the weapon's own tones as they are, while the body takes the player's blue.
      PaintUnit(p, unit, player, Color::White());
      p.Restore();
    }, icon);
  }

  for (const auto& [name, card] : Cards()) {
    Color color = card.first;
    Picture picture = card.second;
    // The badge has to come first, since it would cover the motif. The copies of colour and
    // painter belong to the lambda.
    atlas.Add(name, 200, 200, [color, picture](Painter& p) {
      Badge(p, 200, color);
      picture(p);
    }, icon);
  }

  atlas.Add("icon/health", 128, 128, [](Painter& p) { Heart(p, {64, 64}, 0.95f, Rgb(0xE0284A)); }, icon);
  atlas.Add("icon/damage", 128, 128, [](Painter& p) { SwordIcon(p, {64, 64}, 1.0f); }, icon);
  // The drumstick reaches 65 pixels below its origin but 54 above it before it is turned, so it is
  // placed slightly above the middle.
  atlas.Add("icon/food", 128, 128, [](Painter& p) { Drumstick(p, {64, 62}, 1.0f); }, icon);
  // The stats that cards show without changing a battle number.
  atlas.Add("icon/stat/stronghold", 128, 128, [](Painter& p) {
    // Walls and merlons are one polygon, so the outline runs around the whole silhouette with no
    // lines inside it.
    Part(p, Path::Polygon({{30, 112}, {30, 44}, {44, 44}, {44, 30}, {58, 30}, {58, 44}, {70, 44}, {70, 30}, {84, 30},
                           {84, 44}, {98, 44}, {98, 112}}), Rgb(0xB9AE9C), 5);
    Part(p, Path().MoveTo({52, 112}).LineTo({52, 84}).QuadTo({64, 70}, {76, 84}).LineTo({76, 112}).Close(), Rgb(0x6A4A2E), 4);
  }, icon);
  atlas.Add("icon/stat/critical", 128, 128, [](Painter& p) {
    Part(p, Path::Star({64, 64}, 8, 56, 26, -90), Rgb(0xF2B22A), 5);
    // The inner star has the same eight points and start angle as the outer one, so their spikes
    // line up.
    p.Fill(Path::Star({64, 64}, 8, 30, 14, -90), Rgb(0xFFE27A));
  }, icon);
  atlas.Add("icon/stat/shield", 128, 128, [](Painter& p) {
    Part(p, Path().MoveTo({24, 26}).LineTo({104, 26}).QuadTo({108, 86}, {64, 114}).QuadTo({20, 86}, {24, 26}).Close(),
         Rgb(0x6E86A8), 5);
    // A lighter panel on the right half, starting at the centre line x 64, makes the shield look
    // folded along its middle.
    p.Fill(Path().MoveTo({64, 34}).LineTo({96, 34}).QuadTo({98, 82}, {64, 104}).Close(), Rgb(0x8FA6C6));
  }, icon);
  atlas.Add("icon/stat/speed", 128, 128, [](Painter& p) {
    for (float x : {22.0f, 56.0f}) {
      // The first arrow's tip is at 22 + 52 = 74 and the second one's notch at 56 + 32 = 88, which
      // leaves a clear gap of 14.
      Part(p, Path::Polygon({{x, 24}, {x + 20, 24}, {x + 52, 64}, {x + 20, 104}, {x, 104}, {x + 32, 64}}), Rgb(0x4FB3E8), 4);
    }
  }, icon);

  // This coin takes world scale, where its 56 pixel diameter is about 0.37 units. The other coin
  // pictures use the untrimmed icon options.
  atlas.Add("coin/world", 64, 64, [](Painter& p) { Coin(p, {32, 32}, 28); }, WorldSprite({0.5f, 0.5f}));
  atlas.Add("coin/ui", 96, 96, [](Painter& p) { Coin(p, {48, 48}, 42); }, icon);
  atlas.Add("coin/s", 128, 128, [](Painter& p) { CoinPile(p, 2, 128); }, icon);
  atlas.Add("coin/m", 128, 128, [](Painter& p) { CoinPile(p, 5, 128); }, icon);
  // Nine coins fill rows of 4, 3 and 2, one short of the full pile.
  atlas.Add("coin/l", 160, 160, [](Painter& p) { CoinPile(p, 9, 160); }, icon);
  atlas.Add("coin/xl", 192, 192, [](Painter& p) {
    Part(p, Path().MoveTo({60, 60}).QuadTo({20, 110}, {40, 170}).LineTo({152, 170}).QuadTo({172, 110}, {132, 60}).Close(), Rgb(0xB5773E), 5);
    p.Line({64, 62}, {128, 62}, 10, Rgb(0x8A5A2E));
    Part(p, Path::Polygon({{70, 60}, {96, 26}, {122, 60}}), Rgb(0xC98A52), 4);
    // The coins follow the sack so that they lie in front of it, the smaller one at its lower
    // right corner.
    Coin(p, {96, 120}, 30);
    Coin(p, {150, 160}, 22);
  }, icon);
  atlas.Add("coin/xxl", 224, 224, [](Painter& p) {
    Part(p, Path::RoundedRect(30, 100, 164, 100, 12), Rgb(0x8A5A2E), 5);
    // Odd coins sit 10 pixels higher for an uneven heap. The lower coins reach y 120, where the
    // brass band painted next begins, so they seem to rest in the chest.
    for (int i = 0; i < 7; ++i) Coin(p, {54 + i * 20.0f, 100 - (i % 2) * 10.0f}, 20);
    Part(p, Path::RoundedRect(30, 120, 164, 20, 6), Rgb(0xC9A23A), 4);
    Part(p, Path::RoundedRect(100, 128, 24, 30, 6), Rgb(0xE8C547), 4);
  }, icon);
}

}  // namespace art
