// The units of the medieval age.

#include "scene/art/UnitParts.h"

namespace art::unit {
namespace {

Kind Swordsman() {
  const Palette& m = MedievalPalette();
  Pose q = Pose::Standard();
  q.handFront = {204, 146};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Armour); },
          [q, m](Painter& p) {
            // The sword is drawn in a frame set on the front hand and turned 40 degrees, so it
            // follows handFront when the pose changes.
            Turned(p, q.handFront, 40, [&] { Sword(p, 74, Rgb(0xE4E9EE), Rgb(0xB8862E)); });
            // A kite shield on the back arm.
            Part(p, Path().MoveTo({118, 118}).LineTo({166, 118}).QuadTo({168, 170}, {142, 200}).QuadTo({116, 170}, {118, 118}).Close(), Rgb(0xEFEFEF));
            // The cross is centred on x 142, midway between the shield's edges at 118 and 166. The
            // upright stops at 190, short of the shield's point at 200.
            p.Line({142, 124}, {142, 190}, 8, Rgb(0xC03A3A));
            p.Line({124, 146}, {160, 146}, 8, Rgb(0xC03A3A));
            (void)m;
          },
          [q, m](Painter& p) {
            Head(p, q, Headgear::Kettle, m, kSkin);
            // Just the front hand is drawn, as a fist over the sword's grip, since the shield
            // takes up the other arm. The radius follows the limb's thickness.
            Part(p, Path::Circle(q.handFront, q.limb * 0.58f), kSkin, 3);
          }};
}

Kind BattleMage() {
  const Palette& m = MedievalPalette();
  Pose q = Pose::Standard();
  q.handFront = {204, 132};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Robe); },
          [q](Painter& p) {
            // The staff runs through the hand: with handFront at (204, 132) it spans x 199 to 209
            // and y 36 to 212.
            Part(p, Path::RoundedRect(q.handFront.x - 5, q.handFront.y - 96, 10, 176, 5), Rgb(0xB88A5A), 3);
            Path claw;
            // An open arch standing on the staff's top. It rises from (190, 36) to (204, 4) and
            // comes down at (218, 36), leaving room for the orb centred at y 24.
            claw.MoveTo({q.handFront.x - 14, q.handFront.y - 96}).QuadTo({q.handFront.x - 16, q.handFront.y - 122}, {q.handFront.x, q.handFront.y - 128})
                .QuadTo({q.handFront.x + 16, q.handFront.y - 122}, {q.handFront.x + 14, q.handFront.y - 96});
            p.Stroke(claw, 10, kInk);
            // The same path at half the width leaves 2.5 units of ink on each side, so the ink
            // stroke has to come first.
            p.Stroke(claw, 5, Rgb(0xB88A5A));
          },
          [q, m](Painter& p) {
            Head(p, q, Headgear::Wizard, m, kSkin);
            Hands(p, q, kSkin);
            // The orb glows in its own colour on both sides.
            Vec2 orb{q.handFront.x, q.handFront.y - 108};
            // The gradient reaches zero alpha at radius 26, the same as the circle's, so the glow
            // fades out with no visible rim.
            p.Fill(Path::Circle(orb, 26), Paint::Radial(orb, 26, Rgb(0xFFB347, 0.8f), Rgb(0xFF6A00, 0)));
            Part(p, Path::Circle(orb, 12), Rgb(0xFFD27A), 3);
            // The highlight sits up and to the left. Its far edge is under 10 units from the orb's
            // centre, within the radius of 12.
            Detail(p, Path::Circle({orb.x - 4, orb.y - 4}, 4), Rgb(0xFFFFFF));
          }};
}

// The pose describes the upper body of a seated rider. Its hips and feet are left at their
// standard values, because the rider's leg is drawn from fixed points and Humanoid is not used.
Kind Knight() {
  const Palette& m = MedievalPalette();
  Pose q = Pose::Standard();
  q.torsoX = 138, q.torsoY = 62, q.torsoH = 56;
  q.shoulderBack = {150, 74}, q.shoulderFront = {172, 74};
  q.handBack = {146, 104}, q.handFront = {196, 104};
  q.head = {162, 40};
  q.headR = 21;
  return {[q](Painter& p) {
            // A barded horse: the cloth is the side's colour.
            Stick(p, {110, 170}, {100, 226}, 16, Shade(kCloth, 0.75f));
            // The far legs are darker and come before the body, which hides their tops; the near
            // legs follow it in full cloth colour.
            Stick(p, {210, 170}, {222, 226}, 16, Shade(kCloth, 0.75f));
            Part(p, Path::Ellipse({160, 146}, 76, 36), kCloth);
            Part(p, Path().MoveTo({208, 132}).LineTo({238, 70}).LineTo({262, 76}).LineTo({240, 150}).Close(), kCloth);
            Part(p, Path::RoundedRect(236, 62, 32, 54, 12), kCloth);
            Stick(p, {124, 176}, {128, 226}, 16, kCloth);
            Stick(p, {198, 176}, {192, 226}, 16, kCloth);
            // The x values repeat the lower ends of the four legs, so a leg that moves needs its
            // hoof moved too.
            for (Vec2 f : {Vec2{100, 228}, Vec2{128, 228}, Vec2{192, 228}, Vec2{222, 228}}) {
              Part(p, Path::RoundedRect(f.x - 10, f.y - 10, 20, 10, 3), kClothDark, 3);
            }
            // Caparison with a scalloped hem.
            Path drape;
            drape.MoveTo({88, 130}).LineTo({232, 130});
            // Six scallops of 24 units run from x 232 back to 88, where the path began. The first
            // bends through control point (220, 196) to (208, 178). Count and step must still
            // multiply to 144 if either changes.
            for (int i = 0; i < 6; ++i) drape.QuadTo({232 - i * 24.0f - 12, 196}, {232 - (i + 1) * 24.0f, 178});
            drape.Close();
            Part(p, drape, kClothShade);
            Part(p, Path().MoveTo({84, 130}).QuadTo({60, 150}, {66, 196}).QuadTo({80, 160}, {92, 146}).Close(), kClothDark, 3);  // tail
            // Rider.
            Arm(p, q.shoulderBack, q.handBack, q.limb * 0.9f, Shade(kCloth, 0.8f));
            // Painted after the drape so that the leg hangs over it, and before the torso, which
            // ends at y 118 and covers the hip at 112.
            Stick(p, {158, 112}, {176, 150}, q.limb, kCloth);
            Torso(p, q, Outfit::Armour);
            Arm(p, q.shoulderFront, q.handFront, q.limb, kCloth);
          },
          [q, m](Painter& p) {
            // The lance is drawn upright, tip at y -160 and butt at 40, with the hand at the
            // origin. Turning it by 78 degrees leaves it 12 short of level.
            Turned(p, q.handFront, 78, [&] {
              Part(p, Path::Polygon({{-6, 40}, {6, 40}, {3, -150}, {0, -160}, {-3, -150}}), Rgb(0xE8E8E8), 3);
              Part(p, Path::Polygon({{-14, 20}, {14, 20}, {6, -20}, {-6, -20}}), Rgb(0xC9CED4), 3);
            });
            (void)m;
          },
          [q, m](Painter& p) {
            Head(p, q, Headgear::GreatHelm, m, kSkin, Rgb(0xD8352F));
            Part(p, Path::Circle(q.handFront, q.limb * 0.58f), Rgb(0xB8C0C8), 3);
            // The horse's eye, inside the head drawn from x 236 to 268 and y 62 to 116. It belongs
            // to this painter because it keeps a fixed colour, and it must move with that head.
            Detail(p, Path::Circle({258, 76}, 3), kInk);
          }};
}

Kind Trebuchet() {
  const Palette& m = MedievalPalette();
  return {[](Painter& p) {
            // A wheeled frame of beams.
            Part(p, Path::RoundedRect(40, 188, 240, 18, 6), kClothShade);
            // One outline makes both legs of the frame: it goes down the outside and back up to
            // the notch at (160, 86), leaving the space between them open.
            Part(p, Path::Polygon({{96, 190}, {150, 60}, {170, 60}, {224, 190}, {204, 190}, {160, 86}, {116, 190}}), kCloth);
            p.Line({124, 150}, {196, 150}, 10, kClothDark);
            // Centre 208 plus radius 20 puts the wheels on y 228, the ground line used for the
            // crew's feet.
            for (float x : {70.0f, 250.0f}) {
              Part(p, Path::Circle({x, 208}, 20), kClothShade);
              Part(p, Path::Circle({x, 208}, 6), kClothDark, 3);
            }
          },
          [](Painter& p) {
            // The throwing arm with its counterweight and sling.
            Part(p, Path::Polygon({{60, 40}, {66, 32}, {210, 100}, {204, 108}}), Rgb(0xD9B07A), 3);
            // Covers the lower end of the throwing arm, around (207, 104).
            Part(p, Path::RoundedRect(186, 96, 44, 50, 8), Rgb(0x9A9A9A));
            p.Line({196, 110}, {220, 110}, 3, Rgb(0x6A6A6A));
            p.Line({62, 36}, {40, 88}, 3, Rgb(0xC8B08A));
            // The stone hides the end of the sling at (40, 88).
            Part(p, Path::Circle({40, 92}, 12), Rgb(0x8A5A3A), 3);
            Part(p, Path::Circle({160, 72}, 9), Rgb(0x6A6A6A), 3);
          },
          [m](Painter& p) {
            // The crew member working the winch.
            Pose q = Pose::Standard();
            // The crew member is put together from single parts in his own browns rather than by
            // Humanoid, so he does not take the cloth colour. The pose supplies the joints and is
            // also what Head reads.
            q.backFoot = {252, 228}, q.frontFoot = {276, 228};
            q.hipBack = {258, 176}, q.hipFront = {270, 176};
            q.torsoX = 244, q.torsoY = 124, q.torsoW = 40, q.torsoH = 56;
            q.shoulderBack = {256, 134}, q.shoulderFront = {274, 134};
            q.handBack = {240, 158}, q.handFront = {238, 166};
            q.head = {266, 104};
            q.headR = 19;
            q.limb = 14;
            // The legs stop 6 units above the foot points, at y 222.
            Stick(p, q.hipBack, q.backFoot - Vec2{0, 6}, q.limb, Rgb(0x6B4E2E));
            Stick(p, q.hipFront, q.frontFoot - Vec2{0, 6}, q.limb, Rgb(0x7B5E3E));
            Part(p, Path::RoundedRect(q.torsoX, q.torsoY, q.torsoW, q.torsoH, 10), Rgb(0x8C6A44));
            Stick(p, q.shoulderFront, q.handFront, q.limb, Rgb(0x8C6A44));
            Head(p, q, Headgear::Hood, m, kSkin);
            Part(p, Path::Circle(q.handFront, 8), kSkin, 3);
          }};
}

}  // namespace

// Pairs each builder with the name it is looked up by. The order here is the order of the returned
// list.
std::vector<NamedKind> MedievalKinds() {
  return {
      {"swordsman", Swordsman()},
      {"battle-mage", BattleMage()},
      {"knight", Knight()},
      {"trebuchet", Trebuchet()},
  };
}

}  // namespace art::unit
