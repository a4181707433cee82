// The units of the stone age.

#include "scene/art/UnitParts.h"

namespace art::unit {
namespace {

// Hand position, club and fist all derive from handFront, so that one point moves the whole grip.
// Head and Hands must be given the same skin colour.
Kind Clubman() {
  const Palette& s = StonePalette();
  Pose q = Pose::Standard();
  q.handFront = {200, 140};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Fur); },
          [q, s](Painter& p) { Turned(p, q.handFront, 35, [&] { Club(p, 78, 26, Shade(s.wood, 1.25f)); }); },
          [q, s](Painter& p) {
            Head(p, q, Headgear::Hair, s, kSkinDark);
            Hands(p, q, kSkinDark);
          }};
}

Kind Slinger() {
  const Palette& s = StonePalette();
  Pose q = Pose::Standard();
  // The hand is raised above the shoulder, which is set to (170, 120) to go with it.
  q.handFront = {184, 92};
  q.shoulderFront = {170, 120};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Fur); },
          [q](Painter& p) {
            // The strap swings behind the raised hand with its stone.
            Path strap;
            // From the hand at (184, 92) the strap bends through control point (144, 32) and ends
            // at (126, 74).
            strap.MoveTo(q.handFront).QuadTo({q.handFront.x - 40, q.handFront.y - 60}, {q.handFront.x - 58, q.handFront.y - 18});
            p.Stroke(strap, 9, kInk);
            p.Stroke(strap, 4, Rgb(0xC8B08A));
            // Repeats the strap's end offset of (-58, -18); the two must change together or the
            // stone comes off the strap.
            Part(p, Path::Circle({q.handFront.x - 58, q.handFront.y - 18}, 11), Rgb(0xB8B4AC), 3);
            // A pouch of stones on the belt.
            Part(p, Path::Ellipse({150, 172}, 14, 11), Rgb(0xC8B08A), 3);
          },
          [q, s](Painter& p) {
            Pose h = q;
            Head(p, h, Headgear::Hood, s, kSkin);
            Hands(p, q, kSkin);
          }};
}

Kind Brute() {
  const Palette& s = StonePalette();
  Pose q = Pose::Big();
  q.handFront = {212, 118};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Fur); },
          [q, s](Painter& p) {
            // Everything in this block is measured from the hand and turned with it by 20 degrees.
            Turned(p, q.handFront, 20, [&] {
              Shaft(p, -18, 70, 12, Shade(s.wood, 1.2f));
              // The stone head is centred on the shaft and drawn after it, so it covers the shaft
              // where they meet. The chips and the binding come later still and stay within its
              // outline.
              Part(p, Path::RoundedRect(-30, -104, 60, 42, 16), Rgb(0xB5B0A6));
              Detail(p, Path::Circle({-10, -90}, 5), Rgb(0x8E8A82));
              Detail(p, Path::Circle({12, -78}, 4), Rgb(0x8E8A82));
              p.Stroke(Path().MoveTo({-26, -70}).LineTo({26, -96}), 5, Rgb(0x7A4E2A));
            });
          },
          [q, s](Painter& p) {
            Head(p, q, Headgear::Bald, s, kSkinDark);
            Hands(p, q, kSkinDark);
          }};
}

Kind DinoRider() {
  const Palette& s = StonePalette();
  Pose q = Pose::Standard();
  // The rider sits on the beast's back.
  q.torsoX = 146, q.torsoY = 76, q.torsoH = 56;
  q.shoulderBack = {158, 88}, q.shoulderFront = {180, 88};
  q.handBack = {150, 118}, q.handFront = {206, 112};
  q.head = {170, 54};
  q.headR = 22;
  // The beast is painted in two passes. With details false it lays down the body in cloth colours;
  // with true it adds the eye and teeth in fixed colours. The lambda captures nothing, so the
  // painters can hold copies of it.
  auto beast = [](Painter& p, bool details) {
    if (!details) {
      // Hind leg, tail, body, neck and head of a raptor running right.
      Stick(p, {150, 170}, {128, 226}, 24, Shade(kCloth, 0.78f));
      // The tail's root reaches x 130, inside the body ellipse that starts at 112, so the ellipse
      // drawn next hides the join.
      Part(p, Path().MoveTo({120, 150}).QuadTo({60, 140}, {22, 112}).QuadTo({70, 168}, {130, 176}).Close(), kCloth);
      Part(p, Path::Ellipse({170, 158}, 58, 34), kCloth);
      Part(p, Path().MoveTo({200, 150}).QuadTo({236, 126}, {238, 92}).LineTo({262, 92}).QuadTo({248, 140}, {218, 170}).Close(), kCloth);
      Part(p, Path::RoundedRect(226, 70, 72, 34, 14), kCloth);
      Stick(p, {192, 176}, {206, 226}, 24, kCloth);
      // Each foot reaches 10 units behind the leg and 20 ahead, pointing the toes the way the
      // beast runs.
      for (Vec2 f : {Vec2{128, 228}, Vec2{206, 228}}) Part(p, Path::RoundedRect(f.x - 10, f.y - 12, 30, 12, 5), kClothDark);
      // Stripes.
      for (int i = 0; i < 3; ++i) Detail(p, Path::Ellipse({150 + i * 22.0f, 136}, 6, 10), kClothShade);
      return;
    }
    Part(p, Path::Circle({262, 82}, 6), Rgb(0xF5E27A), 2.5f);
    // The pupil is 2 units right of the eye's centre, so the beast looks ahead.
    Detail(p, Path::Circle({264, 82}, 2.5f), kInk);
    for (int i = 0; i < 4; ++i) {
      // The teeth start at x 272, 279, 286 and 293, each 6 wide with a gap of 1. They end at y
      // 108, 4 below the jaw's edge at 104.
      float x = 272 + i * 7.0f;
      p.Fill(Path::Polygon({{x, 100}, {x + 3, 108}, {x + 6, 100}}), Rgb(0xFFFFFF));
    }
  };
  // Order matters here: the beast goes first, then the rider's far arm and leg, then the torso
  // over the hip, and the near arm on top.
  return {[q, beast](Painter& p) {
            beast(p, false);
            Arm(p, q.shoulderBack, q.handBack, q.limb * 0.9f, Shade(kCloth, 0.8f));
            Stick(p, {166, 130}, {186, 166}, q.limb, kCloth);  // rider's leg over the flank
            Torso(p, q, Outfit::Fur);
            Arm(p, q.shoulderFront, q.handFront, q.limb, kCloth);
          },
          [q, s](Painter& p) {
            Turned(p, q.handFront, 70, [&] { Spear(p, 150, Shade(s.wood, 1.25f), Rgb(0xE8E4DA)); });
          },
          [q, s, beast](Painter& p) {
            // The beast's face is added after its body pass and before the rider's head and hands.
            beast(p, true);
            Head(p, q, Headgear::Hair, s, kSkin);
            Hands(p, q, kSkin);
          }};
}

}  // namespace

// The names are the keys for these units; the builders themselves cannot be reached from outside
// this file.
std::vector<NamedKind> StoneKinds() {
  return {
      {"clubman", Clubman()},
      {"slinger", Slinger()},
      {"brute", Brute()},
      {"dino-rider", DinoRider()},
  };
}

}  // namespace art::unit
