// The units of the future age.

#include <cmath>
#include <tuple>
#include <utility>

#include "scene/art/UnitParts.h"

namespace art::unit {
namespace {

// Uses the pose for its joints but paints its own chassis instead of calling Humanoid. As in the
// other builders that set a pose, the callbacks hold copies, since they outlive this call.
Kind BladeDroid() {
  const Palette& f = FuturePalette();
  Pose q = Pose::Standard();
  q.limb = 12;
  q.torsoX = 142, q.torsoW = 40;
  q.handFront = {204, 156};
  q.handBack = {128, 150};
  return {[q](Painter& p) {
            Stick(p, q.shoulderBack, q.handBack, q.limb, Shade(kCloth, 0.8f));
            // The shins end 10 above the foot point, inside the foot plates, which are 14 high.
            Stick(p, q.hipBack, q.backFoot - Vec2{0, 10}, q.limb, Shade(kCloth, 0.8f));
            Stick(p, q.hipFront, q.frontFoot - Vec2{0, 10}, q.limb, kCloth);
            for (Vec2 ft : {q.backFoot, q.frontFoot}) Part(p, Path::Polygon({{ft.x - 12, ft.y}, {ft.x + 18, ft.y}, {ft.x + 6, ft.y - 14}, {ft.x - 8, ft.y - 14}}), kClothDark);
            // Chest and pelvis are separate plates with a gap of 2 between them: for torsoY = 112
            // the chest spans 112 to 162 and the pelvis 164 to 182, across the hips at 172. The
            // heights are fixed here, so torsoH has no effect.
            Part(p, Path::Polygon({{q.torsoX, q.torsoY}, {q.torsoX + q.torsoW, q.torsoY}, {q.torsoX + q.torsoW - 6, q.torsoY + 50},
                                   {q.torsoX + 8, q.torsoY + 50}}), kCloth);
            Part(p, Path::RoundedRect(q.torsoX + 6, q.torsoY + 52, q.torsoW - 12, 18, 6), kClothShade);
            for (Vec2 j : {q.hipBack, q.hipFront}) Part(p, Path::Circle(j, 7), kClothDark, 3);
            Stick(p, q.shoulderFront, q.handFront, q.limb, kCloth);
          },
          [q, f](Painter& p) {
            // One blade for each hand, the front at 55 degrees from upright and the back at 20, so
            // that they spread apart.
            for (auto [hand, angle] : {std::pair{q.handFront, 55.0f}, std::pair{q.handBack, 20.0f}}) {
              Turned(p, hand, angle, [&] {
                // A translucent glow first, then the bright core inside it: 3 narrower on each
                // side at the base and 6 shorter at the tip, so the glow shows as a rim.
                p.Fill(Path::Polygon({{-8, 0}, {8, 0}, {3, -74}, {0, -84}, {-3, -74}}), Paint(f.main.WithAlpha(0.35f)));
                Part(p, Path::Polygon({{-5, 0}, {5, 0}, {2, -70}, {0, -78}, {-2, -70}}), Rgb(0xE8FDFF), 2.5f);
              });
            }
          },
          [q, f](Painter& p) {
            // The skin argument has no effect, because Head returns for a Droid before it paints a
            // face. The hands are metal circles of fixed size instead of Hands.
            Head(p, q, Headgear::Droid, f, kSkin);
            for (Vec2 h : {q.handBack, q.handFront}) Part(p, Path::Circle(h, 8), Rgb(0x8A93B8), 3);
            // A light in the middle of the chest, half of torsoW = 40 from the edge. It fades to
            // zero alpha at its radius, so the disc has no visible rim.
            p.Fill(Path::Circle({q.torsoX + 20, q.torsoY + 22}, 10), Paint::Radial({q.torsoX + 20, q.torsoY + 22}, 10, f.main, f.main.WithAlpha(0)));
          }};
}

Kind PlasmaTrooper() {
  const Palette& f = FuturePalette();
  Pose q = Pose::Standard();
  // Both hands are brought in front of the chest: the back one holds the grip, the front one
  // supports the gun 28 further along.
  q.handFront = {206, 138};
  q.handBack = {178, 142};
  q.shoulderBack = {156, 124};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Suit); },
          [q, f](Painter& p) {
            // The same Save, Translate, Rotate order as in Turned, but the rifle lies along +x, so
            // -4 degrees tips the muzzle up slightly. In this frame the front hand falls at about
            // (28, -2), on the gun's body, so moving either hand or changing the angle can take it
            // off.
            p.Save();
            p.Translate(q.handBack.x, q.handBack.y);
            p.Rotate(-4);
            Part(p, Path::Polygon({{-40, -6}, {0, -10}, {4, 8}, {-34, 16}}), Rgb(0x9AA3C0), 3);
            Part(p, Path::RoundedRect(-6, -16, 78, 22, 8), Rgb(0xD7DCEA));
            Part(p, Path::RoundedRect(60, -12, 34, 12, 5), Rgb(0xB0B8D0), 3);
            p.Fill(Path::RoundedRect(8, -11, 44, 6, 3), f.second);
            p.Restore();
          },
          [q, f](Painter& p) {
            Head(p, q, Headgear::Visor, f, kSkin);
            Hands(p, q, Rgb(0x5A6078));
            // Worked out in canvas coordinates, because the rifle's turned frame ended with its
            // own callback. The middle of the barrel's end, (94, -6) in that frame, turns to about
            // (93, -12.5) from the back hand, so this point is just ahead of it. Change the
            // barrel's length or tilt and this offset must change too.
            Vec2 muzzle{q.handBack.x + 96, q.handBack.y - 12};
            p.Fill(Path::Circle(muzzle, 12), Paint::Radial(muzzle, 12, f.second, f.second.WithAlpha(0)));
          }};
}

Kind PsiWalker() {
  // Has no pose: everything is at fixed coordinates, so the three callbacks agree only because
  // they repeat the same numbers.
  const Palette& f = FuturePalette();
  return {[](Painter& p) {
            // Four jointed legs under a pod.
            for (auto [hip, knee, foot, far] : {std::tuple{Vec2{130, 150}, Vec2{84, 120}, Vec2{70, 226}, true},
                                                std::tuple{Vec2{190, 150}, Vec2{236, 120}, Vec2{252, 226}, true},
                                                std::tuple{Vec2{140, 160}, Vec2{110, 136}, Vec2{112, 226}, false},
                                                std::tuple{Vec2{180, 160}, Vec2{210, 136}, Vec2{210, 226}, false}}) {
              // The far pair is listed first and shaded darker, so the near legs are painted over
              // it. The knees are higher than the hips (y 120 against 150), which gives the
              // crouching, insect-like stance.
              Color c = far ? Shade(kCloth, 0.75f) : kCloth;
              Stick(p, hip, knee, 14, c);
              Stick(p, knee, foot, 12, c);
              // The joint is painted after both segments to cover the place where they meet.
              Part(p, Path::Circle(knee, 8), kClothDark, 3);
              Part(p, Path::Polygon({{foot.x - 12, foot.y + 2}, {foot.x + 12, foot.y + 2}, {foot.x + 4, foot.y - 10}, {foot.x - 4, foot.y - 10}}), kClothDark, 3);
            }
            // The pod follows the legs and hides their upper ends: all four hip points lie inside
            // this ellipse.
            Part(p, Path::Ellipse({160, 140}, 62, 34), kCloth);
            Part(p, Path::Ellipse({160, 152}, 50, 14), kClothShade, 3);
          },
          [f](Painter& p) {
            // The psi emitter: a ring on a mast at the front.
            Part(p, Path::RoundedRect(206, 104, 10, 40, 4), Rgb(0xB0B8D0), 3);
            // The ring's centre, (226, 98), is used again for the glow in the head part, so the
            // two must move together.
            Part(p, Path::Circle({226, 98}, 22), Rgb(0xD7DCEA));
            Part(p, Path::Circle({226, 98}, 12), Rgb(0x2A2250), 3);
            (void)f;
          },
          [f](Painter& p) {
            Vec2 dome{156, 104};
            Part(p, Path::Ellipse(dome, 36, 30), Rgb(0x3A2F7A));
            // This glow fades to 0.2 alpha, not to zero, so a faint disc edge remains inside the
            // dome.
            p.Fill(Path::Circle({150, 104}, 16), Paint::Radial({150, 104}, 16, f.second, f.second.WithAlpha(0.2f)));
            p.Fill(Path::Ellipse({146, 94}, 14, 8), Rgb(0xFFFFFF, 0.35f));
            // Radius 18 lies between the dark opening at 12 and the ring's outer edge at 22, so
            // the glow spills onto the ring without leaving it.
            p.Fill(Path::Circle({226, 98}, 18), Paint::Radial({226, 98}, 18, Rgb(0xFFB8F0), f.second.WithAlpha(0)));
          }};
}

Kind QuantumTitan() {
  const Palette& f = FuturePalette();
  Pose q = Pose::Big();
  q.handFront = {222, 146};
  q.handBack = {116, 160};
  return {[q](Painter& p) {
            Stick(p, q.shoulderBack, q.handBack, 26, Shade(kCloth, 0.8f));
            // Each row holds one leg's hip, foot and shade, the back leg first and darker so that
            // the front one overlaps it.
            for (auto [hip, foot, shade] : {std::tuple{q.hipBack, q.backFoot, 0.8f}, std::tuple{q.hipFront, q.frontFoot, 1.0f}}) {
              // The leg box starts 6 above the hip and ends 16 above the foot point, 2 below the
              // top of the foot block. With the hip at 178 and the foot at 228 it spans 172 to
              // 212, and the block begins at 210.
              Part(p, Path::RoundedRect(hip.x - 16, hip.y - 6, 32, foot.y - hip.y - 10, 10), Shade(kCloth, shade));
              Part(p, Path::RoundedRect(foot.x - 22, foot.y - 18, 44, 18, 6), kClothDark);
            }
            Part(p, Path::Polygon({{q.torsoX - 10, q.torsoY}, {q.torsoX + q.torsoW + 10, q.torsoY}, {q.torsoX + q.torsoW, q.torsoY + q.torsoH},
                                   {q.torsoX, q.torsoY + q.torsoH}}), kCloth);
            Part(p, Path::RoundedRect(q.torsoX + 10, q.torsoY + 14, q.torsoW - 20, 30, 8), kClothShade, 3);
            // The shoulder plate comes before the front arm, so the arm appears to grow out of it.
            Part(p, Path::Circle(q.shoulderFront, 20), kClothShade);
            Stick(p, q.shoulderFront, q.handFront, 26, kCloth);
          },
          [q](Painter& p) {
            // Heavy gauntlets.
            Part(p, Path::RoundedRect(q.handFront.x - 20, q.handFront.y - 20, 40, 40, 10), Rgb(0xC9D1E6));
            Part(p, Path::RoundedRect(q.handBack.x - 16, q.handBack.y - 16, 32, 32, 8), Rgb(0xB0B8D0));
            for (int i = 0; i < 3; ++i) p.Line({q.handFront.x + 8, q.handFront.y - 12 + i * 12.0f}, {q.handFront.x + 18, q.handFront.y - 12 + i * 12.0f}, 3, Rgb(0x7A84A0));
          },
          [q, f](Painter& p) {
            Vec2 c = q.head;
            Part(p, Path::RoundedRect(c.x - 24, c.y - 20, 48, 40, 10), Rgb(0xC9D1E6));
            // The visor runs to 26 ahead of the centre, 2 past the front of the head box, which
            // shows the way it faces. Offsets are in pixels and don't follow headR.
            Part(p, Path::RoundedRect(c.x - 6, c.y - 8, 32, 12, 5), Rgb(0x14142A), 2.5f);
            p.Fill(Path::RoundedRect(c.x - 2, c.y - 5, 26, 6, 3), f.second);
            // The centre of the chest plate from the body part: 14 + 30 / 2 = 29 below the torso's
            // top, here (162, 137).
            Vec2 core{q.torsoX + q.torsoW * 0.5f, q.torsoY + 29};
            p.Fill(Path::Circle(core, 16), Paint::Radial(core, 16, Rgb(0xE8FDFF), f.main.WithAlpha(0)));
            // Only the front gauntlet glows. The radius of 30 is more than the plate's half width
            // of 20, so the halo shows around it.
            for (Vec2 h : {q.handFront}) p.Fill(Path::Circle(h, 30), Paint::Radial(h, 30, f.main.WithAlpha(0.45f), f.main.WithAlpha(0)));
          }};
}

}  // namespace

// As with the other ages, a unit's place in this list is its slot.
std::vector<NamedKind> FutureKinds() {
  return {
      {"blade-droid", BladeDroid()},
      {"plasma-trooper", PlasmaTrooper()},
      {"psi-walker", PsiWalker()},
      {"quantum-titan", QuantumTitan()},
  };
}

}  // namespace art::unit
