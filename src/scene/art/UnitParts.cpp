// The parts of the unit recipes: bodies, heads and weapons.

#include "scene/art/UnitParts.h"

namespace art::unit {

// --- Bodies ----------------------------------------------------------------------------------

void Legs(Painter& p, const Pose& q, Color cloth, Color boots) {
  // Back leg first and a shade darker, so the front leg lies over it and reads as nearer. Each
  // stick stops 8 above the foot point, inside the 14-high boot painted next: with a foot at y 228
  // it ends at 220, and the boot spans 214 to 228.
  Stick(p, q.hipBack, q.backFoot - Vec2{0, 8}, q.limb, Shade(cloth, 0.8f));
  Stick(p, q.hipFront, q.frontFoot - Vec2{0, 8}, q.limb, cloth);
  for (Vec2 f : {q.backFoot, q.frontFoot}) {
    // The boot reaches 12 behind the foot point and 16 ahead of it, so the toes point along +x,
    // the way figures face.
    Part(p, Path::RoundedRect(f.x - 12, f.y - 14, 28, 14, 6), boots);
  }
}

// Paints the trunk from the pose's torso box alone; the colours come from the shared cloth
// constants, not from the caller. The switch has no default, so a new Outfit needs its own case or
// the figure is left without a trunk.
void Torso(Painter& p, const Pose& q, Outfit outfit) {
  // The lean moves only this box. Legs, Arm and Head don't read it, so a leaning pose must shift
  // its own shoulders, hands and head to match.
  const float x = q.torsoX + q.lean, y = q.torsoY, w = q.torsoW, h = q.torsoH;
  Path body;
  switch (outfit) {
    case Outfit::Fur: {
      // A pelt with a ragged hem over one shoulder.
      body.MoveTo({x + 6, y}).LineTo({x + w - 4, y + 2}).LineTo({x + w + 2, y + h - 10});
      // The outline has just come down the right side, so the hem is cut from right to left; the
      // other way round it would cross itself. With w = 48 each step is 54 / 5 = 10.8 wide: the
      // first tooth dips to y + h + 6 at x + 44.6 and climbs to y + h - 4 at x + 39.2, and the
      // last ends at x - 4.
      for (int i = 0; i < 5; ++i) {
        float fx = x + w + 2 - (w + 6) * static_cast<float>(i + 1) / 5;
        body.LineTo({fx + (w + 6) * 0.1f, y + h + 6}).LineTo({fx, y + h - 4});
      }
      body.LineTo({x - 2, y + 8}).Close();
      Part(p, body, kCloth);
      Detail(p, Path::Circle({x + 16, y + 30}, 5), kClothShade);
      Detail(p, Path::Circle({x + w - 14, y + 46}, 4), kClothShade);
      Detail(p, Path::Circle({x + 26, y + 54}, 3.5f), kClothShade);
      break;
    }
    case Outfit::Tunic: {
      // The body stops 12 short because the skirt takes over. With h = 66 it ends at y + 54, the
      // strips run from y + 48 to y + 72, and the belt, painted last from y + 44 to y + 52, hides
      // their top edges.
      body = Path::RoundedRect(x, y, w, h - 12, 12);
      Part(p, body, kCloth);
      // Skirt of strips below a belt.
      for (int i = 0; i < 5; ++i) {
        // Strips are spaced (w - 4) / 5 apart but made 1 wider, so neighbours overlap and no gap
        // shows. With w = 48 the pitch is 8.8 and the width 9.8, and the last strip ends at x +
        // 47.
        float sx = x + 2 + (w - 4) * static_cast<float>(i) / 5;
        Part(p, Path::RoundedRect(sx, y + h - 18, (w - 4) / 5 + 1, 24, 3), kClothShade, 2.5f);
      }
      Part(p, Path::Rect(x - 1, y + h - 22, w + 2, 8), kClothDark, 2.5f);
      break;
    }
    case Outfit::Armour: {
      body = Path::RoundedRect(x - 2, y, w + 4, h, 14);
      Part(p, body, kCloth);
      p.Fill(Path::Polygon({{x + 6, y + 4}, {x + w / 2, y + h * 0.55f}, {x + w - 6, y + 4}}), kClothShade);
      Part(p, Path::Rect(x - 3, y + h - 24, w + 6, 9), kClothDark, 2.5f);
      // Painted as part of the torso, so Humanoid's front arm, which follows, lies over it.
      Part(p, Path::Circle({x + w - 2, y + 8}, 12), kClothShade, 3);  // pauldron
      break;
    }
    case Outfit::Coat: {
      // The flared skirt of the coat. Its hem is highest near the middle (h + 6) and lower at both
      // ends (h + 14 and h + 16), which reads as two tails.
      body.MoveTo({x + 2, y + 6}).LineTo({x + w - 2, y + 6}).LineTo({x + w + 4, y + h + 14})
          .LineTo({x + w / 2 + 4, y + h + 6}).LineTo({x - 6, y + h + 16}).Close();
      // Trunk and skirt are joined into one path, so a single Part call paints them together.
      Part(p, Path::RoundedRect(x, y, w, h, 12).Add(body), kCloth);
      p.Line({x + 4, y + 8}, {x + w - 6, y + h - 16}, 6, kClothShade);
      p.Line({x + w - 4, y + 8}, {x + 6, y + h - 16}, 6, kClothShade);
      // The buttons sit 10 ahead of the centre line because the figure is turned towards +x.
      for (int i = 0; i < 3; ++i) Detail(p, Path::Circle({x + w * 0.5f + 10, y + 18 + i * 14.0f}, 3), kClothDark);
      break;
    }
    case Outfit::Suit: {
      body = Path::RoundedRect(x - 2, y, w + 4, h, 18);
      Part(p, body, kCloth);
      Part(p, Path::RoundedRect(x + 6, y + 10, w - 12, 26, 8), kClothShade, 3);
      p.Line({x + 4, y + h - 20}, {x + w - 4, y + h - 20}, 4, kClothDark);
      break;
    }
    case Outfit::Robe: {
      // The hem falls 50 below the torso box to reach the ground: in the standard pose 112 + 66 +
      // 50 = 228, the y of the feet. A pose with another torso height or foot line moves the hem
      // off the ground.
      body.MoveTo({x + 6, y}).LineTo({x + w - 6, y}).LineTo({x + w + 14, y + h + 50})
          .LineTo({x - 14, y + h + 50}).Close();
      Part(p, body, kCloth);
      p.Line({x + w / 2, y + 8}, {x + w / 2 + 4, y + h + 44}, 6, kClothShade);
      Part(p, Path::Rect(x - 2, y + h - 28, w + 4, 8), kClothDark, 2.5f);
      break;
    }
  }
}

void Arm(Painter& p, Vec2 shoulder, Vec2 hand, float width, Color color) { Stick(p, shoulder, hand, width, color); }

// Paints from back to front: far arm, legs, trunk, near arm. Hands are not painted here; recipes
// add them in their head part with Hands or shapes of their own.
void Humanoid(Painter& p, const Pose& q, Outfit outfit, bool legs) {
  Arm(p, q.shoulderBack, q.handBack, q.limb * 0.9f, Shade(kCloth, 0.8f));
  if (legs && outfit != Outfit::Robe) Legs(p, q, kCloth, kClothDark);
  // A robe hides the legs, so only the feet are painted, before Torso so that the robe lies over
  // them. The `legs` flag has no effect on this outfit.
  if (outfit == Outfit::Robe) {
    for (Vec2 f : {q.backFoot, q.frontFoot}) Part(p, Path::RoundedRect(f.x - 12, f.y - 12, 26, 12, 6), kClothDark);
  }
  Torso(p, q, outfit);
  Arm(p, q.shoulderFront, q.handFront, q.limb, kCloth);
}

// --- Heads -----------------------------------------------------------------------------------

void Hands(Painter& p, const Pose& q, Color skin) {
  // Hand size follows the limb width, so a heavier pose gets heavier fists: the front radius is
  // 9.9 for a limb of 17 and 13.9 for 24. The back hand is a little smaller and darker, like the
  // back arm.
  Part(p, Path::Circle(q.handBack, q.limb * 0.55f), Shade(skin, 0.9f), 3);
  Part(p, Path::Circle(q.handFront, q.limb * 0.58f), skin, 3);
}

void Face(Painter& p, Vec2 c, float r, Color skin) {
  // A face turned towards +x, with one eye. The nose centre lies at 0.86 r with radius 0.24 r, so
  // it reaches 1.1 r and breaks the outline: 26.4 for r = 24.
  Part(p, Path::Circle(c, r), skin);
  Part(p, Path::Circle({c.x + r * 0.86f, c.y + r * 0.12f}, r * 0.24f), Shade(skin, 0.92f), 2.5f);  // nose
  Detail(p, Path::Ellipse({c.x + r * 0.42f, c.y - r * 0.12f}, r * 0.12f, r * 0.17f), kInk);
}

// Works in two passes. The first switch paints machine heads whole and returns; other headgear
// falls through to Face, and the second switch lays hair or a hat over it. Neither has a default,
// so a new Headgear needs a place in both. `skin` doesn't matter for Droid and Visor, and `plume`
// is read only by GreatHelm. Shapes are fractions of the head radius, so they scale with the pose,
// while line widths are fixed.
void Head(Painter& p, const Pose& q, Headgear gear, const Palette& pal, Color skin, Color plume) {
  const Vec2 c = q.head;
  const float r = q.headR;
  switch (gear) {
    case Headgear::Droid: {
      Part(p, Path::RoundedRect(c.x - r, c.y - r, r * 2, r * 1.8f, r * 0.5f), Rgb(0xC9D1E6));
      // A dark slot first, then a smaller lit strip in the palette's main colour inside it,
      // leaving a dark frame around the light.
      Part(p, Path::RoundedRect(c.x - r * 0.1f, c.y - r * 0.45f, r * 1.05f, r * 0.5f, r * 0.25f), Rgb(0x15172B), 2.5f);
      p.Fill(Path::RoundedRect(c.x + r * 0.05f, c.y - r * 0.35f, r * 0.85f, r * 0.28f, r * 0.14f), pal.main);
      p.Line({c.x - r * 0.5f, c.y - r}, {c.x - r * 0.7f, c.y - r * 1.6f}, 4, kInk);
      Part(p, Path::Circle({c.x - r * 0.7f, c.y - r * 1.6f}, 5), pal.second, 2.5f);
      return;
    }
    case Headgear::Visor: {
      Part(p, Path::Circle(c, r * 1.05f), Rgb(0xDADFEA));
      Part(p, Path::RoundedRect(c.x - r * 0.1f, c.y - r * 0.4f, r * 1.2f, r * 0.55f, r * 0.27f), Rgb(0x111326), 2.5f);
      p.Fill(Path::RoundedRect(c.x + r * 0.05f, c.y - r * 0.3f, r * 0.95f, r * 0.22f, r * 0.1f), pal.main.WithAlpha(0.95f));
      p.Line({c.x - r * 0.8f, c.y + r * 0.2f}, {c.x + r * 0.3f, c.y + r * 0.75f}, 3, Rgb(0x9AA3BA));
      return;
    }
    case Headgear::Hair:
    case Headgear::Bald:
    case Headgear::BronzeHelm:
    case Headgear::Hood:
    case Headgear::Kettle:
    case Headgear::GreatHelm:
    case Headgear::Tricorn:
    case Headgear::Shako:
    case Headgear::Wizard: break;  // a face, drawn below
  }
  // The face goes down before any gear, so that hats, hair and beards cover the skin.
  Face(p, c, r, skin);
  switch (gear) {
    case Headgear::Hair: {
      Path hair;
      hair.MoveTo({c.x - r * 1.05f, c.y + r * 0.3f});
      hair.QuadTo({c.x - r * 1.3f, c.y - r * 1.2f}, {c.x + r * 0.2f, c.y - r * 1.15f});
      hair.QuadTo({c.x + r * 1.0f, c.y - r * 1.1f}, {c.x + r * 0.9f, c.y - r * 0.45f});
      hair.LineTo({c.x + r * 0.2f, c.y - r * 0.6f}).LineTo({c.x - r * 0.2f, c.y - r * 0.2f}).LineTo({c.x - r * 0.45f, c.y + r * 0.5f}).Close();
      Part(p, hair, Rgb(0x5A3A22));
      // Beard.
      Part(p, Path().MoveTo({c.x - r * 0.1f, c.y + r * 0.35f}).QuadTo({c.x + r * 0.4f, c.y + r * 1.5f}, {c.x + r * 0.95f, c.y + r * 0.45f}).Close(),
           Rgb(0x5A3A22), 3);
      break;
    }
    case Headgear::Bald: {
      Part(p, Path::RoundedRect(c.x - r * 0.1f, c.y - r * 0.55f, r * 1.05f, r * 0.28f, r * 0.12f), Shade(skin, 0.8f), 3);  // brow
      Part(p, Path().MoveTo({c.x - r * 0.3f, c.y + r * 0.3f}).QuadTo({c.x + r * 0.3f, c.y + r * 1.7f}, {c.x + r * 1.0f, c.y + r * 0.4f}).Close(),
           Rgb(0x3D2A1C), 3);
      Part(p, Path::Polygon({{c.x + r * 0.55f, c.y + r * 0.5f}, {c.x + r * 0.7f, c.y + r * 0.05f}, {c.x + r * 0.8f, c.y + r * 0.55f}}), Rgb(0xF3EBD8), 2);
      break;
    }
    case Headgear::BronzeHelm: {
      Path helm;
      // The arc goes from the back over the crown and stops 10 degrees short of the front. The
      // points after it cut back under the brow and down to a cheek guard, leaving eye and nose
      // uncovered.
      helm.MoveTo({c.x - r * 1.1f, c.y + r * 0.2f}).ArcTo(c, r * 1.12f, 180, 350).LineTo({c.x + r * 0.55f, c.y - r * 0.2f})
          .LineTo({c.x - r * 0.05f, c.y - r * 0.1f}).LineTo({c.x - r * 0.2f, c.y + r * 0.9f}).LineTo({c.x - r * 0.8f, c.y + r * 0.85f}).Close();
      Part(p, helm, pal.main);
      // Crest of horsehair.
      Part(p, Path().MoveTo({c.x - r * 0.9f, c.y - r * 0.8f}).QuadTo({c.x, c.y - r * 2.1f}, {c.x + r * 0.9f, c.y - r * 0.95f})
                    .QuadTo({c.x, c.y - r * 1.3f}, {c.x - r * 0.9f, c.y - r * 0.8f}).Close(), pal.second, 3);
      break;
    }
    case Headgear::Hood: {
      Part(p, Path().MoveTo({c.x - r * 1.15f, c.y + r * 0.9f}).QuadTo({c.x - r * 1.4f, c.y - r * 1.5f}, {c.x + r * 0.6f, c.y - r * 1.05f})
                    .LineTo({c.x + r * 0.8f, c.y - r * 0.45f}).LineTo({c.x - r * 0.2f, c.y - r * 0.45f}).LineTo({c.x - r * 0.35f, c.y + r * 0.9f}).Close(),
           Rgb(0x4F6B3A));
      break;
    }
    case Headgear::Kettle: {
      Part(p, Path().MoveTo({c.x - r * 1.05f, c.y - r * 0.1f}).ArcTo(c, r * 1.05f, 180, 360).Close(), pal.metal);
      // The brim is painted after the dome and covers its flat lower edge.
      Part(p, Path::RoundedRect(c.x - r * 1.45f, c.y - r * 0.25f, r * 2.9f, r * 0.3f, r * 0.15f), Shade(pal.metal, 0.85f), 3);
      break;
    }
    case Headgear::GreatHelm: {
      Part(p, Path::RoundedRect(c.x - r * 1.08f, c.y - r * 1.1f, r * 2.16f, r * 2.1f, r * 0.55f), pal.metal);
      // The sight slit and the two slots below it lie ahead of the centre, which is what shows the
      // facing of an otherwise symmetrical helm.
      p.Fill(Path::RoundedRect(c.x + r * 0.05f, c.y - r * 0.3f, r * 1.0f, r * 0.16f, r * 0.08f), kInk);
      p.Fill(Path::RoundedRect(c.x + r * 0.25f, c.y + r * 0.15f, r * 0.12f, r * 0.45f, r * 0.06f), kInk);
      p.Fill(Path::RoundedRect(c.x + r * 0.55f, c.y + r * 0.15f, r * 0.12f, r * 0.45f, r * 0.06f), kInk);
      Part(p, Path().MoveTo({c.x - r * 0.3f, c.y - r * 1.05f}).QuadTo({c.x - r * 1.6f, c.y - r * 2.2f}, {c.x - r * 1.9f, c.y - r * 0.6f})
                    .QuadTo({c.x - r * 1.0f, c.y - r * 1.2f}, {c.x + r * 0.2f, c.y - r * 1.0f}).Close(), plume, 3);
      break;
    }
    case Headgear::Tricorn: {
      Part(p, Path().MoveTo({c.x - r * 1.5f, c.y - r * 0.35f}).QuadTo({c.x - r * 0.7f, c.y - r * 1.9f}, {c.x + r * 0.2f, c.y - r * 1.2f})
                    .QuadTo({c.x + r * 1.2f, c.y - r * 1.7f}, {c.x + r * 1.5f, c.y - r * 0.4f}).Close(), Rgb(0x1E2233));
      p.Line({c.x - r * 1.3f, c.y - r * 0.45f}, {c.x + r * 1.3f, c.y - r * 0.5f}, 4, pal.second);
      Part(p, Path::Ellipse({c.x - r * 1.05f, c.y + r * 0.2f}, r * 0.35f, r * 0.5f), Rgb(0xEDEDED), 2.5f);  // wig curl
      break;
    }
    case Headgear::Shako: {
      Part(p, Path::Polygon({{c.x - r * 0.85f, c.y - r * 0.45f}, {c.x - r * 0.7f, c.y - r * 1.9f}, {c.x + r * 0.8f, c.y - r * 1.9f},
                             {c.x + r * 0.95f, c.y - r * 0.45f}}), Rgb(0x1E2233));
      Part(p, Path::RoundedRect(c.x - r * 0.2f, c.y - r * 0.6f, r * 1.4f, r * 0.25f, r * 0.1f), Rgb(0x111111), 2.5f);
      Part(p, Path::Circle({c.x + r * 0.1f, c.y - r * 1.35f}, r * 0.25f), pal.second, 2.5f);
      Part(p, Path::Ellipse({c.x - r * 0.05f, c.y - r * 2.1f}, r * 0.18f, r * 0.3f), Rgb(0xE8E0D0), 2.5f);
      break;
    }
    case Headgear::Wizard: {
      // The tallest headgear: its tip bends back to 1.2 r behind and 2.6 r above the centre. With
      // r = 24 and a head at y = 88 that is y = 25.6, the figure to check when a pose is raised.
      Part(p, Path().MoveTo({c.x - r * 1.6f, c.y - r * 0.45f}).LineTo({c.x + r * 1.5f, c.y - r * 0.5f}).LineTo({c.x + r * 0.5f, c.y - r * 0.75f})
                    .QuadTo({c.x - r * 0.1f, c.y - r * 2.0f}, {c.x - r * 1.2f, c.y - r * 2.6f}).QuadTo({c.x - r * 0.5f, c.y - r * 1.5f}, {c.x - r * 0.7f, c.y - r * 0.7f}).Close(),
           Rgb(0x3C3A8C));
      Detail(p, Path::Star({c.x - r * 0.3f, c.y - r * 1.2f}, 5, r * 0.28f, r * 0.12f), pal.accent);
      Part(p, Path().MoveTo({c.x - r * 0.1f, c.y + r * 0.35f}).QuadTo({c.x + r * 0.3f, c.y + r * 2.0f}, {c.x + r * 0.95f, c.y + r * 0.45f}).Close(),
           Rgb(0xE8E8E8), 3);
      break;
    }
    case Headgear::Droid:
    case Headgear::Visor: break;  // drawn whole above
  }
}

// --- Weapons ---------------------------------------------------------------------------------

// Paints `draw` in a frame turned by `degrees` about `at` (y down: positive turns clockwise).
void Turned(Painter& p, Vec2 at, float degrees, const std::function<void()>& draw) {
  // Save and Restore keep the turned frame from leaking into later painting. Translate has to come
  // before Rotate, so that the turn pivots on `at` rather than on the canvas origin. `draw` runs
  // once, before this returns, so callers may capture locals by reference. At 90 degrees a weapon
  // tip at (0, -L) lands at (at.x + L, at.y).
  p.Save();
  p.Translate(at.x, at.y);
  p.Rotate(degrees);
  draw();
  p.Restore();
}

// Weapons point up the frame's -y axis from the grip at the origin.
void Club(Painter& p, float length, float thick, Color wood) {
  // Widens from a 10-wide grip to `thick` at the far end. The rounded top goes only half as far as
  // its control point: 0.4 * thick beyond `length`, or 8 for a thickness of 20.
  Part(p, Path().MoveTo({-5, 10}).LineTo({5, 10}).LineTo({thick * 0.5f, -length}).QuadTo({0, -length - thick * 0.8f}, {-thick * 0.5f, -length}).Close(), wood);
  Detail(p, Path::Circle({-2, -length * 0.6f}, 3), Shade(wood, 0.8f));
  Detail(p, Path::Circle({3, -length * 0.85f}, 2.5f), Shade(wood, 0.8f));
}

void Shaft(Painter& p, float from, float to, float width, Color wood) {
  // `from` and `to` are distances up from the grip, so a negative `from` reaches below the hand.
  // `to` must be the larger, because their difference is the height.
  Part(p, Path::RoundedRect(-width * 0.5f, -to, width, to - from, width * 0.5f), wood, 3);
}

void Blade(Painter& p, float base, float length, float width, Color steel) {
  // The blade starts `base` above the grip, narrows to 0.9 of its width over four fifths of
  // `length`, then runs to a point. Its reach is base + length: 70 for the values 14 and 56.
  Part(p, Path::Polygon({{-width * 0.5f, -base}, {width * 0.5f, -base}, {width * 0.45f, -base - length * 0.8f}, {0, -base - length},
                         {-width * 0.45f, -base - length * 0.8f}}), steel, 3);
  p.Line({0, -base - 4}, {0, -base - length * 0.8f}, 2, Shade(steel, 1.3f));
}

void Spear(Painter& p, float length, Color wood, Color tip) {
  // The hand holds the shaft 35% up from the butt. For a length of 170 the shaft runs from 59.5
  // below the grip to 110.5 above it, and the point adds 30 more, so the whole weapon is 200 long.
  Shaft(p, -length * 0.35f, length * 0.65f, 7, wood);
  Part(p, Path::Polygon({{-8, -length * 0.65f + 2}, {0, -length * 0.65f - 30}, {8, -length * 0.65f + 2}, {0, -length * 0.65f + 8}}), tip, 3);
}

void Sword(Painter& p, float length, Color steel, Color hilt) {
  // Blade first, so that the guard, from 16 to 9 above the grip, covers its square foot at 14. The
  // handle then overlaps the guard, and the pommel closes the lower end.
  Blade(p, 14, length, 12, steel);
  Part(p, Path::RoundedRect(-16, -16, 32, 7, 3), hilt, 3);
  Part(p, Path::RoundedRect(-4, -10, 8, 20, 3), Shade(hilt, 0.7f), 3);
  Part(p, Path::Circle({0, 12}, 5), hilt, 2.5f);
}

// The face is the rim's shape inset by 6 on each side, so `w` and `h` must both be more than 12.
// The boss is sized from the width alone. A round shield 46 wide gets a rim radius of 23, a face
// of 17 and a boss of 6.4.
void Shield(Painter& p, Vec2 c, float w, float h, Color face, Color rim, Color boss, bool round) {
  if (round) {
    Part(p, Path::Ellipse(c, w * 0.5f, h * 0.5f), rim);
    Part(p, Path::Ellipse(c, w * 0.5f - 6, h * 0.5f - 6), face, 2.5f);
    Part(p, Path::Circle(c, w * 0.14f), boss, 3);
    return;
  }
  Part(p, Path::RoundedRect(c.x - w * 0.5f, c.y - h * 0.5f, w, h, w * 0.2f), rim);
  Part(p, Path::RoundedRect(c.x - w * 0.5f + 6, c.y - h * 0.5f + 6, w - 12, h - 12, w * 0.15f), face, 2.5f);
  Part(p, Path::Circle(c, w * 0.14f), boss, 3);
}

void Gun(Painter& p, float length, float bore, Color metal, Color wood, bool stock) {
  // Points along +x from the grip at the origin.
  if (stock) Part(p, Path::Polygon({{-length * 0.45f, -6}, {0, -8}, {8, 4}, {-length * 0.45f, 14}}), wood, 3);
  // `bore` is half the barrel's thickness, and the barrel's axis lies 8 above the grip. The barrel
  // starts 6 behind the grip, so the muzzle is at (length - 6, -8), not at `length`.
  Part(p, Path::RoundedRect(-6, -8 - bore, length, bore * 2, bore), metal, 3);
  Part(p, Path::RoundedRect(-4, -6, 22, 12, 3), wood, 3);
}

}  // namespace art::unit
