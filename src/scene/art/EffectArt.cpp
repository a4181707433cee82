// Missiles and battle effects. Missiles that turn to their flight direction point up the
// picture (their up axis follows the flight).

#include <cmath>

#include "scene/art/ArtKit.h"

namespace art {
namespace {

void Rock(Painter& p) {
  Part(p, Path::Polygon({{14, 30}, {10, 16}, {20, 8}, {34, 10}, {40, 22}, {34, 36}, {20, 38}}), Rgb(0x9B948A), 3);
  Detail(p, Path::Ellipse({22, 18}, 6, 4), Rgb(0xBDB7AD));
}

void Arrow(Painter& p) {
  // 24 x 96, tip at the top.
  p.Line({12, 86}, {12, 18}, 7, kInk);
  p.Line({12, 86}, {12, 18}, 3.5f, Rgb(0xC99A62));
  // The point at (12, 18) lies above the two barbs at y 22, which notches the head's back. The
  // head is painted after the shaft and covers its upper end.
  Part(p, Path::Polygon({{12, 2}, {20, 22}, {12, 18}, {4, 22}}), Rgb(0xD9DDE2), 2.5f);
  // `side` mirrors the feather about the shaft at x 12, giving outer edges at x 3 and 21.
  for (int side : {-1, 1}) Part(p, Path::Polygon({{12, 74}, {12 + side * 9.0f, 90}, {12 + side * 9.0f, 96}, {12, 84}}), Rgb(0xE8E0D0), 2);
}

void Fireball(Painter& p) {
  // The glow ends at alpha 0 on its rim, 2 pixels inside the 80 pixel canvas, so it has no hard
  // edge.
  p.Fill(Path::Circle({40, 40}, 38), Paint::Radial({40, 40}, 38, Rgb(0xFFB347, 0.9f), Rgb(0xFF4A00, 0)));
  Part(p, Path::Circle({40, 40}, 18), Rgb(0xFF8A2A), 3);
  Detail(p, Path::Circle({40, 40}, 11), Rgb(0xFFE27A));
  Detail(p, Path::Circle({36, 35}, 4), Rgb(0xFFFFFF));
}

void Firepot(Painter& p) {
  // The halo comes first so that the pot covers its lower half. The flame is painted after the
  // neck and seems to rise in front of it.
  p.Fill(Path::Circle({32, 22}, 20), Paint::Radial({32, 22}, 20, Rgb(0xFFD27A, 0.9f), Rgb(0xFF5A00, 0)));
  Part(p, Path::Circle({32, 40}, 20), Rgb(0x8A5A3A), 3.5f);
  Part(p, Path::RoundedRect(24, 16, 16, 10, 3), Rgb(0x6A4028), 3);
  Part(p, Path().MoveTo({26, 18}).QuadTo({28, 4}, {32, 0}).QuadTo({38, 8}, {38, 18}).Close(), Rgb(0xFFB347), 2.5f);
  p.Line({16, 40}, {48, 40}, 3, Rgb(0x5A3A22));
}

void MusketBall(Painter& p) {
  // The trail widens and fades downwards, which is backwards in flight as the missile points up.
  // The ball, painted afterwards, hides the trail's narrow tip.
  p.Fill(Path::Polygon({{4, 50}, {12, 14}, {20, 50}}), Paint::Linear({0, 14}, Rgb(0xFFF0C0, 0.8f), {0, 50}, Rgb(0xFFF0C0, 0)));
  Part(p, Path::Circle({12, 12}, 7), Rgb(0x6A6E78), 2.5f);
}

void Cannonball(Painter& p) {
  Part(p, Path::Circle({26, 26}, 20), Rgb(0x3E434E), 4);
  Detail(p, Path::Circle({20, 20}, 6), Rgb(0x7A808C));
}

void GatlingBullet(Painter& p) {
  p.Fill(Path::Polygon({{5, 44}, {10, 12}, {15, 44}}), Paint::Linear({0, 12}, Rgb(0xFFE08A, 0.9f), {0, 44}, Rgb(0xFFE08A, 0)));
  Part(p, Path::RoundedRect(6, 2, 8, 16, 4), Rgb(0xD4A637), 2);
}

void PlasmaBolt(Painter& p) {
  // The radius matches the long half-axis, so the glow dies out at the two ends while the sides,
  // 14 pixels from the centre, keep more colour.
  p.Fill(Path::Ellipse({16, 40}, 14, 38), Paint::Radial({16, 40}, 38, Rgb(0xFF7AE6, 0.7f), Rgb(0xF035C8, 0)));
  p.Fill(Path::Ellipse({16, 34}, 6, 24), Rgb(0xFFE6FA));
}

void PsiOrb(Painter& p) {
  p.Fill(Path::Circle({40, 40}, 38), Paint::Radial({40, 40}, 38, Rgb(0xC8A0FF, 0.9f), Rgb(0x7A3AFF, 0)));
  Part(p, Path::Circle({40, 40}, 16), Rgb(0x9A6AFF), 3);
  // The ring is wider than the orb, 26 against 16, and is painted over it, so it crosses the
  // front.
  p.Stroke(Path::Ellipse({40, 40}, 26, 10), 3, Rgb(0xE8D8FF));
  Detail(p, Path::Circle({35, 35}, 5), Rgb(0xFFFFFF));
}

void BloodSplatter(Painter& p) {
  Color blood = Rgb(0xA3141A);
  p.Fill(Path::Ellipse({60, 36}, 44, 16), blood);
  for (int i = 0; i < 9; ++i) {
    // Nine drops 0.7 radians apart end at 5.6, short of a full turn of about 6.28, so the last
    // does not land on the first.
    float a = static_cast<float>(i) * 0.7f;
    float r = 40 + (i % 3) * 10.0f;
    // Distances cycle through 40, 50 and 60 and sizes alternate between 6 x 4 and 9 x 6 to look
    // irregular. The 0.35 flattens the ring so that the blood seems to lie on the ground.
    p.Fill(Path::Ellipse({60 + std::cos(a) * r, 36 + std::sin(a) * r * 0.35f}, 6.0f + (i % 2) * 3, 4.0f + (i % 2) * 2), blood);
  }
  p.Fill(Path::Ellipse({48, 32}, 14, 5), Rgb(0xD2353A));
}

void Explosion(Painter& p) {
  p.Fill(Path::Circle({100, 100}, 98), Paint::Radial({100, 100}, 98, Rgb(0xFFC04A, 0.85f), Rgb(0xFF5A1A, 0)));
  // The layers run from the outside in. The inner star has 9 points and a different start angle,
  // so its spikes do not line up with these 11.
  Part(p, Path::Star({100, 100}, 11, 78, 46, -90), Rgb(0xFF8A2A), 5);
  Detail(p, Path::Star({100, 100}, 9, 50, 30, -70), Rgb(0xFFD24A));
  Detail(p, Path::Circle({100, 100}, 22), Rgb(0xFFF4C8));
  for (int i = 0; i < 5; ++i) {
    // A step of 1.26 is about a fifth of a turn, which spaces the five puffs evenly; 0.3 turns the
    // whole ring.
    float a = static_cast<float>(i) * 1.26f + 0.3f;
    Part(p, Path::Circle({100 + std::cos(a) * 72, 100 + std::sin(a) * 72}, 12), Rgb(0x5A5060, 0.9f), 3);
  }
}

}  // namespace

void AddEffectArt(engine::AtlasBuilder& atlas) {
  const engine::SpriteOptions centred = WorldSprite({0.5f, 0.5f});
  atlas.Add("missile/rock", 48, 48, Rock, centred);
  atlas.Add("missile/arrow", 24, 98, Arrow, centred);
  atlas.Add("missile/fireball", 80, 80, Fireball, centred);
  atlas.Add("missile/firepot", 64, 64, Firepot, centred);
  // The ball sits at y 12 of 54 with its trail below, so the pivot is moved away from the middle
  // of the picture.
  atlas.Add("missile/musket-ball", 24, 54, MusketBall, WorldSprite({0.5f, 0.75f}));
  atlas.Add("missile/cannonball", 52, 52, Cannonball, centred);
  atlas.Add("missile/gatling-bullet", 20, 48, GatlingBullet, WorldSprite({0.5f, 0.75f}));
  atlas.Add("missile/plasma-bolt", 32, 80, PlasmaBolt, centred);
  atlas.Add("missile/psi-orb", 80, 80, PsiOrb, centred);
  atlas.Add("fx/blood-splatter", 120, 72, BloodSplatter, centred);
  atlas.Add("fx/explosion", 200, 200, Explosion, centred);
  // The soft shadow under a unit, a puff for smoke and dust, a spark.
  atlas.Add("fx/unit-shadow", 128, 40, [](Painter& p) {
    // The ellipse leaves 18 pixels at the sides and 10 above and below for its soft edge.
    p.Shadow(Path::Ellipse({64, 20}, 46, 10), {0, 0}, 10, Rgb(0x000000, 0.45f));
  }, centred);
  atlas.Add("fx/smoke", 64, 64, [](Painter& p) {
    // White throughout, with varying alpha, so multiplying by a tint gives exactly that tint's
    // colour.
    p.Fill(Path::Circle({32, 32}, 30), Paint::Radial({32, 32}, 30, Rgb(0xFFFFFF, 0.9f), Rgb(0xFFFFFF, 0)));
  }, centred);
  atlas.Add("fx/spark", 32, 32, [](Painter& p) {
    p.Fill(Path::Star({16, 16}, 4, 15, 4, -90), Rgb(0xFFFFFF));
  }, centred);
  // The health bar over units and bases: a dark frame and a white fill that is tinted and
  // scaled from its left edge.
  engine::SpriteOptions bar = WorldSprite({0.5f, 0.5f});
  // Untrimmed, the two pictures keep their exact sizes: 120 x 20 against 112 x 12 leaves a 4 pixel
  // frame around the fill.
  bar.trim = false;
  atlas.Add("fx/hpbar/back", 120, 20, [](Painter& p) { p.Fill(Path::RoundedRect(0, 0, 120, 20, 8), Rgb(0x1E1A24, 0.85f)); }, bar);
  // The back needs the centred pivot, so this change must stay below its Add. From a pivot on the
  // left edge, scaling in x moves just the right end.
  bar.pivot = {0.0f, 0.5f};
  atlas.Add("fx/hpbar/fill", 112, 12, [](Painter& p) {
    p.Fill(Path::RoundedRect(0, 0, 112, 12, 5), Paint::Linear({0, 0}, Rgb(0xFFFFFF), {0, 12}, Rgb(0xD8D8D8)));
  }, bar);
}

}  // namespace art
