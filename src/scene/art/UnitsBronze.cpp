// The units of the bronze age.

#include <cmath>

#include "scene/art/UnitParts.h"

namespace art::unit {
namespace {

// Like the other builders here, sets a pose and returns three callbacks for body, weapon and head.
// They run after the builder has returned, so pose and palette are captured by value; a reference
// to the local pose would dangle. Sharing one pose is what keeps weapon and hands lined up with
// the arms.
Kind Spearman() {
  const Palette& b = BronzePalette();
  Pose q = Pose::Standard();
  q.handFront = {196, 156};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Tunic); },
          [q, b](Painter& p) {
            // The inner lambda may capture by reference because Turned runs it at once. At 62
            // degrees from upright, the spear's point, 140.5 from the grip, lands near (320, 90).
            Turned(p, q.handFront, 62, [&] { Spear(p, 170, Shade(b.wood, 1.3f), Rgb(0xE6B26A)); });
            // The shield has a fixed place over the back hand at (134, 156) and doesn't follow it
            // when the pose changes.
            Shield(p, {142, 148}, 46, 46, Rgb(0xE9D3A4), Rgb(0xE0A45C), Rgb(0xF2D08A), true);
          },
          [q, b](Painter& p) {
            Head(p, q, Headgear::BronzeHelm, b, kSkin);
            Hands(p, q, kSkin);
          }};
}

Kind Archer() {
  const Palette& b = BronzePalette();
  Pose q = Pose::Standard();
  // Front arm stretched out to the bow, back hand drawn to the chest 38 behind it. Bow, string and
  // arrow are all placed from these two points.
  q.handFront = {210, 124};
  q.handBack = {172, 126};
  q.shoulderBack = {156, 124};
  return {[q](Painter& p) {
            // A quiver on the back first.
            Part(p, Path::RoundedRect(122, 96, 18, 58, 6), kClothDark);
            // The shafts stand 5 apart in the quiver and 6 apart at the top, so they fan out
            // slightly. They and the quiver come before Humanoid, which paints the trunk over
            // them.
            for (int i = 0; i < 3; ++i) p.Line({126 + i * 5.0f, 98}, {122 + i * 6.0f, 82}, 3, Rgb(0xB08A5A));
            Humanoid(p, q, Outfit::Tunic);
          },
          [q](Painter& p) {
            Path bow;
            // The tips are 8 behind the hand and 62 above and below it. A curve goes only half way
            // to its control point, so the belly passes 13 ahead of the hand, at x = 223.
            bow.MoveTo({q.handFront.x - 8, q.handFront.y - 62}).QuadTo({q.handFront.x + 34, q.handFront.y}, {q.handFront.x - 8, q.handFront.y + 62});
            // The same curve is stroked twice: ink 13 wide, then wood 6 wide, which leaves a 3.5
            // outline on each side.
            p.Stroke(bow, 13, kInk);
            p.Stroke(bow, 6, Rgb(0xD9B07A));
            // The string is two straight lines meeting at the back hand, so moving that hand
            // changes the draw and the arrow's tail together.
            p.Line({q.handFront.x - 8, q.handFront.y - 62}, q.handBack, 2, Rgb(0xF0F0F0));
            p.Line(q.handBack, {q.handFront.x - 8, q.handFront.y + 62}, 2, Rgb(0xF0F0F0));
            p.Line(q.handBack, {q.handFront.x + 30, q.handFront.y + 1}, 4, Rgb(0xB08A5A));
            Part(p, Path::Polygon({{q.handFront.x + 28, q.handFront.y - 6}, {q.handFront.x + 44, q.handFront.y + 1}, {q.handFront.x + 28, q.handFront.y + 8}}),
                 Rgb(0xE6B26A), 2.5f);
          },
          [q, b](Painter& p) {
            Pose h = q;
            // Calls Face directly and adds its own hair and headband. Their offsets are plain
            // pixels that suit a radius of 24 and, unlike the gear in Head, don't scale.
            Face(p, h.head, h.headR, kSkin);
            Part(p, Path().MoveTo({h.head.x - 26, h.head.y + 4}).QuadTo({h.head.x - 20, h.head.y - 34}, {h.head.x + 18, h.head.y - 22})
                          .LineTo({h.head.x + 2, h.head.y - 12}).LineTo({h.head.x - 10, h.head.y + 14}).Close(), Rgb(0x2B1B12));
            p.Line({h.head.x - 24, h.head.y - 10}, {h.head.x + 20, h.head.y - 16}, 5, b.second);
            Hands(p, q, kSkin);
          }};
}

Kind ShieldBearer() {
  const Palette& b = BronzePalette();
  Pose q = Pose::Big();
  q.handFront = {206, 160};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Tunic); },
          [q, b](Painter& p) {
            Turned(p, {q.handBack.x + 6, q.handBack.y}, 40, [&] { Sword(p, 56, Rgb(0xE6B26A), Rgb(0x8A5A2E)); });
            // A tall body shield.
            Part(p, Path::RoundedRect(188, 96, 50, 128, 18), Rgb(0xDFA05A));
            // The inner panel is the outer one inset by 8 on every side; the bar and boss are
            // centred on x = 213. All are fixed coordinates, chosen to cover the front hand at
            // (206, 160).
            Part(p, Path::RoundedRect(196, 104, 34, 112, 12), Rgb(0xEED9AE), 2.5f);
            p.Line({213, 108}, {213, 212}, 5, Rgb(0xDFA05A));
            Part(p, Path::Circle({213, 160}, 11), Rgb(0xF2C27A), 3);
            (void)b;
          },
          [q, b](Painter& p) {
            Head(p, q, Headgear::BronzeHelm, b, kSkin);
            // Only the back hand is painted, with the same size and shade as in Hands. Calling
            // Hands would add the front one, which the shield covers.
            Part(p, Path::Circle(q.handBack, q.limb * 0.55f), Shade(kSkin, 0.9f), 3);
          }};
}

Kind WarChariot() {
  const Palette& b = BronzePalette();
  Pose q = Pose::Standard();
  // The rider is raised to stand in the car. The torso box ends at 86 + 56 = 142, below the car's
  // top edge at 136, so the basket hides the waist. Hips and feet keep their defaults because no
  // legs are painted.
  q.torsoX = 104, q.torsoY = 86, q.torsoH = 56;
  q.shoulderBack = {114, 98}, q.shoulderFront = {138, 98};
  q.handBack = {110, 128}, q.handFront = {164, 118};
  q.head = {126, 64};
  q.headR = 22;
  return {[q](Painter& p) {
            Arm(p, q.shoulderBack, q.handBack, q.limb * 0.9f, Shade(kCloth, 0.8f));
            Torso(p, q, Outfit::Tunic);
            Arm(p, q.shoulderFront, q.handFront, q.limb, kCloth);
            // The car: a basket on a big wheel, the pole to the horse.
            Part(p, Path::Polygon({{70, 136}, {156, 136}, {150, 196}, {76, 196}}), kClothShade);
            p.Line({80, 150}, {146, 150}, 5, kClothDark);
            p.Line({156, 186}, {220, 176}, 8, kClothDark);
            // Horse: legs, body, neck, head.
            Stick(p, {214, 180}, {206, 226}, 14, Shade(kCloth, 0.78f));
            Stick(p, {286, 180}, {296, 226}, 14, Shade(kCloth, 0.78f));
            Part(p, Path::Ellipse({252, 166}, 52, 26), kCloth);
            Part(p, Path().MoveTo({278, 160}).LineTo({300, 104}).LineTo({318, 110}).LineTo({304, 170}).Close(), kCloth);
            Part(p, Path::RoundedRect(294, 96, 26, 46, 10), kCloth);
            Stick(p, {226, 184}, {230, 226}, 14, kCloth);
            Stick(p, {276, 184}, {270, 226}, 14, kCloth);
            Part(p, Path().MoveTo({294, 108}).QuadTo({278, 120}, {282, 156}).LineTo({292, 150}).Close(), kClothDark, 3);  // mane
            Part(p, Path().MoveTo({202, 160}).QuadTo({186, 170}, {190, 200}).QuadTo({200, 176}, {206, 170}).Close(), kClothDark, 3);  // tail
          },
          [q, b](Painter& p) {
            Turned(p, q.handFront, 68, [&] { Spear(p, 150, Shade(b.wood, 1.3f), Rgb(0xE6B26A)); });
            // The wheel turns with the car, drawn in bronze.
            Part(p, Path::Circle({112, 200}, 30), Rgb(0xC98A4A));
            Part(p, Path::Circle({112, 200}, 20), Rgb(0xEED9AE), 2.5f);
            for (int i = 0; i < 4; ++i) {
              // Each line is a full diameter, so four of them, 45 degrees apart, give eight
              // spokes. Half a turn is enough; further steps would repeat the same lines.
              float a = static_cast<float>(i) * engine::kPi / 4;
              p.Line({112 - std::cos(a) * 20, 200 - std::sin(a) * 20}, {112 + std::cos(a) * 20, 200 + std::sin(a) * 20}, 4, Rgb(0xC98A4A));
            }
            Part(p, Path::Circle({112, 200}, 7), Rgb(0xF2C27A), 2.5f);
          },
          [q, b](Painter& p) {
            Head(p, q, Headgear::BronzeHelm, b, kSkin);
            Hands(p, q, kSkin);
            Detail(p, Path::Circle({310, 110}, 3), kInk);  // the horse's eye
          }};
}

}  // namespace

// The position in this list is the unit's slot, so a reorder moves units between slots. Each call
// builds the kinds anew.
std::vector<NamedKind> BronzeKinds() {
  return {
      {"spearman", Spearman()},
      {"archer", Archer()},
      {"shield-bearer", ShieldBearer()},
      {"war-chariot", WarChariot()},
  };
}

}  // namespace art::unit
