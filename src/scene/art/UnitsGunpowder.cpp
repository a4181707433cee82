// The units of the gunpowder age.

#include "scene/art/UnitParts.h"

namespace art::unit {
namespace {

// Builds the gunpowder age's units as recipes of three callbacks, which run after the builder has
// returned and so capture the pose and palette by value. The pose ties the parts together: the
// body, the head and the hands are all painted from it, and hand-held guns are placed at one of
// its hands. PaintUnit runs body, weapon, then head, so hands painted in the head part lie over
// the grips and escape the weapon tint.
Kind Pistoleer() {
  const Palette& g = GunpowderPalette();
  Pose q = Pose::Standard();
  q.handFront = {210, 128};
  q.shoulderFront = {174, 122};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Coat); },
          [q](Painter& p) {
            p.Save();
            p.Translate(q.handFront.x, q.handFront.y);
            Gun(p, 40, 5, Rgb(0xC9CED6), Rgb(0xB07A48), false);
            Part(p, Path::Polygon({{-4, 2}, {6, 2}, {2, 22}, {-10, 20}}), Rgb(0xB07A48), 3);
            p.Restore();
            // A sabre at the hip.
            Turned(p, {150, 170}, 200, [&] { Blade(p, 0, 60, 8, Rgb(0xE0E4EA)); });
          },
          [q, g](Painter& p) {
            Head(p, q, Headgear::Tricorn, g, kSkin);
            Hands(p, q, kSkin);
          }};
}

Kind Rifleman() {
  const Palette& g = GunpowderPalette();
  Pose q = Pose::Standard();
  q.handFront = {206, 130};
  // The gun hangs from this hand, not the front one. Tilted by -6 degrees, its axis has risen
  // about 3 units after 30, passing (206, 131), next to the front hand at (206, 130).
  q.handBack = {176, 134};
  q.shoulderBack = {156, 122};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Coat); },
          [q](Painter& p) {
            p.Save();
            p.Translate(q.handBack.x, q.handBack.y);
            p.Rotate(-6);
            Gun(p, 96, 4.5f, Rgb(0xC9CED6), Rgb(0xB07A48), true);
            // Still in the gun's turned frame: starting at 92 on a gun of length 96, the bayonet
            // overlaps the muzzle by 4 and leaves no gap.
            Part(p, Path::Polygon({{92, -8}, {118, -6}, {92, -3}}), Rgb(0xE0E4EA), 2);  // bayonet
            p.Restore();
          },
          [q, g](Painter& p) {
            Head(p, q, Headgear::Shako, g, kSkin);
            Hands(p, q, kSkin);
          }};
}

Kind Cannoneer() {
  const Palette& g = GunpowderPalette();
  Pose q = Pose::Standard();
  // The figure stands about 50 units left of the standard pose, which leaves the right of the
  // canvas to the cannon.
  q.backFoot = {96, 228}, q.frontFoot = {124, 228};
  q.hipBack = {102, 172}, q.hipFront = {116, 172};
  q.torsoX = 86, q.torsoY = 112;
  q.shoulderBack = {98, 124}, q.shoulderFront = {120, 124};
  q.handBack = {96, 156}, q.handFront = {150, 150};
  q.head = {112, 88};
  return {[q](Painter& p) {
            Humanoid(p, q, Outfit::Coat);
            // Gun carriage.
            Part(p, Path::Polygon({{150, 210}, {236, 168}, {248, 182}, {176, 222}}), kClothShade);
          },
          [](Painter& p) {
            Turned(p, {210, 170}, -14, [&] {
              Part(p, Path::RoundedRect(-52, -20, 118, 40, 18), Rgb(0x7A808C));
              Part(p, Path::RoundedRect(56, -24, 18, 48, 8), Rgb(0x7A808C));
              p.Line({-30, -19}, {-30, 19}, 5, Rgb(0xC9A23A));
              p.Line({20, -18}, {20, 18}, 5, Rgb(0xC9A23A));
            });
            Part(p, Path::Circle({196, 206}, 24), Rgb(0xB07A48));
            Part(p, Path::Circle({196, 206}, 8), Rgb(0x5A4030), 3);
            // Rammer in the gunner's hand.
            p.Line({150, 150}, {150, 60}, 6, kInk);
            // The narrower stroke leaves 1.5 units of ink showing on either side as an outline.
            // The lower end repeats handFront as plain numbers, so move both together.
            p.Line({150, 150}, {150, 60}, 3, Rgb(0xB07A48));
          },
          [q, g](Painter& p) {
            Head(p, q, Headgear::Tricorn, g, kSkin);
            Hands(p, q, kSkin);
          }};
}

Kind GatlingCrew() {
  Pose q = Pose::Standard();
  q.backFoot = {112, 228}, q.frontFoot = {140, 228};
  q.hipBack = {118, 172}, q.hipFront = {132, 172};
  q.torsoX = 100, q.torsoY = 112;
  q.shoulderBack = {112, 124}, q.shoulderFront = {136, 124};
  q.handBack = {160, 146}, q.handFront = {176, 152};
  q.head = {126, 88};
  return {[q](Painter& p) {
            Humanoid(p, q, Outfit::Coat);
            // Tripod.
            p.Line({210, 160}, {176, 226}, 8, kInk);
            p.Line({210, 160}, {176, 226}, 4, kClothDark);
            p.Line({210, 160}, {244, 226}, 8, kInk);
            p.Line({210, 160}, {244, 226}, 4, kClothDark);
          },
          [](Painter& p) {
            Part(p, Path::RoundedRect(170, 132, 52, 36, 10), Rgb(0xC9A23A));
            // The barrels start at y 136, 145 and 154, one unit apart, and end at 162, within the
            // housing's 132 to 168. The plate painted next covers their right ends.
            for (int i = 0; i < 3; ++i) Part(p, Path::RoundedRect(216, 136 + i * 9.0f, 64, 8, 4), Rgb(0x8A909C), 2.5f);
            Part(p, Path::RoundedRect(270, 132, 12, 36, 5), Rgb(0xC9A23A), 3);
            Part(p, Path::Circle({178, 150}, 10), Rgb(0x8A909C), 3);  // crank
            Part(p, Path::RoundedRect(180, 112, 26, 22, 4), Rgb(0xB07A48), 3);  // magazine
          },
          [q](Painter& p) {
            Pose h = q;
            Face(p, h.head, h.headR, kSkin);
            // The cap's offsets follow the head's centre but not headR, so another radius needs
            // new offsets.
            Part(p, Path().MoveTo({h.head.x - 24, h.head.y - 6}).LineTo({h.head.x - 20, h.head.y - 30}).LineTo({h.head.x + 22, h.head.y - 30})
                          .LineTo({h.head.x + 26, h.head.y - 10}).Close(), Rgb(0x23336B));
            Part(p, Path::RoundedRect(h.head.x + 4, h.head.y - 12, 28, 6, 3), Rgb(0x111111), 2.5f);
            Hands(p, q, kSkin);
          }};
}

}  // namespace

std::vector<NamedKind> GunpowderKinds() {
  // The order here is the slot order. The names become registry keys such as
  // "unit/gunpowder/rifleman"; a repeated name would be listed twice but keep only the first
  // recipe.
  return {
      {"pistoleer", Pistoleer()},
      {"rifleman", Rifleman()},
      {"cannoneer", Cannoneer()},
      {"gatling-crew", GatlingCrew()},
  };
}

}  // namespace art::unit
