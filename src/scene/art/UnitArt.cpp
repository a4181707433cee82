// The units: every kind of every age in three parts, body, weapon and head, painted on one
// canvas so that the parts overlay at the unit's origin. Bodies and weapons are drawn in
// light neutral tones (the side's colours are multiplied in at run time); heads keep their
// own colours and also carry hands, eyes and glows. Every unit faces right.

#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "scene/art/ArtKit.h"

namespace art {
namespace {

using engine::Mix;

// Where a standing figure's joints are, for the usual build; `bulk` widens it.
struct Pose {
  float bulk = 1;
  float lean = 0;  // forward shift of the upper body
  Vec2 backFoot{146, 228}, frontFoot{180, 228};
  Vec2 hipBack{152, 172}, hipFront{168, 172};
  float torsoX = 136, torsoY = 112, torsoW = 48, torsoH = 66;
  Vec2 shoulderBack{150, 124}, shoulderFront{172, 124};
  Vec2 handBack{134, 156}, handFront{202, 150};
  Vec2 head{162, 88};
  float headR = 24;
  float limb = 17;

  static Pose Standard() { return {}; }
  static Pose Big() {
    Pose q;
    q.bulk = 1.3f;
    q.backFoot = {140, 228}, q.frontFoot = {186, 228};
    q.hipBack = {150, 178}, q.hipFront = {172, 178};
    q.torsoX = 124, q.torsoY = 108, q.torsoW = 76, q.torsoH = 76;
    q.shoulderBack = {140, 124}, q.shoulderFront = {186, 124};
    q.handBack = {122, 166}, q.handFront = {214, 150};
    q.head = {176, 90}, q.headR = 25;
    q.limb = 24;
    return q;
  }
};

enum class Outfit { Fur, Tunic, Armour, Coat, Suit, Robe };

// --- Bodies ----------------------------------------------------------------------------------

void Legs(Painter& p, const Pose& q, Color cloth, Color boots) {
  Stick(p, q.hipBack, q.backFoot - Vec2{0, 8}, q.limb, Shade(cloth, 0.8f));
  Stick(p, q.hipFront, q.frontFoot - Vec2{0, 8}, q.limb, cloth);
  for (Vec2 f : {q.backFoot, q.frontFoot}) {
    Part(p, Path::RoundedRect(f.x - 12, f.y - 14, 28, 14, 6), boots);
  }
}

void Torso(Painter& p, const Pose& q, Outfit outfit) {
  const float x = q.torsoX + q.lean, y = q.torsoY, w = q.torsoW, h = q.torsoH;
  Path body;
  switch (outfit) {
    case Outfit::Fur: {
      // A pelt with a ragged hem over one shoulder.
      body.MoveTo({x + 6, y}).LineTo({x + w - 4, y + 2}).LineTo({x + w + 2, y + h - 10});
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
      body = Path::RoundedRect(x, y, w, h - 12, 12);
      Part(p, body, kCloth);
      // Skirt of strips below a belt.
      for (int i = 0; i < 5; ++i) {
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
      Part(p, Path::Circle({x + w - 2, y + 8}, 12), kClothShade, 3);  // pauldron
      break;
    }
    case Outfit::Coat: {
      body.MoveTo({x + 2, y + 6}).LineTo({x + w - 2, y + 6}).LineTo({x + w + 4, y + h + 14})
          .LineTo({x + w / 2 + 4, y + h + 6}).LineTo({x - 6, y + h + 16}).Close();
      Part(p, Path::RoundedRect(x, y, w, h, 12).Add(body), kCloth);
      p.Line({x + 4, y + 8}, {x + w - 6, y + h - 16}, 6, kClothShade);
      p.Line({x + w - 4, y + 8}, {x + 6, y + h - 16}, 6, kClothShade);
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

void Humanoid(Painter& p, const Pose& q, Outfit outfit, bool legs = true) {
  Arm(p, q.shoulderBack, q.handBack, q.limb * 0.9f, Shade(kCloth, 0.8f));
  if (legs && outfit != Outfit::Robe) Legs(p, q, kCloth, kClothDark);
  if (outfit == Outfit::Robe) {
    for (Vec2 f : {q.backFoot, q.frontFoot}) Part(p, Path::RoundedRect(f.x - 12, f.y - 12, 26, 12, 6), kClothDark);
  }
  Torso(p, q, outfit);
  Arm(p, q.shoulderFront, q.handFront, q.limb, kCloth);
}

// --- Heads -----------------------------------------------------------------------------------

enum class Headgear { Hair, Bald, BronzeHelm, Hood, Kettle, GreatHelm, Tricorn, Shako, Visor, Droid, Wizard };

void Hands(Painter& p, const Pose& q, Color skin) {
  Part(p, Path::Circle(q.handBack, q.limb * 0.55f), Shade(skin, 0.9f), 3);
  Part(p, Path::Circle(q.handFront, q.limb * 0.58f), skin, 3);
}

void Face(Painter& p, Vec2 c, float r, Color skin) {
  Part(p, Path::Circle(c, r), skin);
  Part(p, Path::Circle({c.x + r * 0.86f, c.y + r * 0.12f}, r * 0.24f), Shade(skin, 0.92f), 2.5f);  // nose
  Detail(p, Path::Ellipse({c.x + r * 0.42f, c.y - r * 0.12f}, r * 0.12f, r * 0.17f), kInk);
}

void Head(Painter& p, const Pose& q, Headgear gear, const Palette& pal, Color skin, Color plume = Rgb(0xC0392B)) {
  const Vec2 c = q.head;
  const float r = q.headR;
  switch (gear) {
    case Headgear::Droid: {
      Part(p, Path::RoundedRect(c.x - r, c.y - r, r * 2, r * 1.8f, r * 0.5f), Rgb(0xC9D1E6));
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
      Part(p, Path::RoundedRect(c.x - r * 1.45f, c.y - r * 0.25f, r * 2.9f, r * 0.3f, r * 0.15f), Shade(pal.metal, 0.85f), 3);
      break;
    }
    case Headgear::GreatHelm: {
      Part(p, Path::RoundedRect(c.x - r * 1.08f, c.y - r * 1.1f, r * 2.16f, r * 2.1f, r * 0.55f), pal.metal);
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
  p.Save();
  p.Translate(at.x, at.y);
  p.Rotate(degrees);
  draw();
  p.Restore();
}

// Weapons point up the frame's -y axis from the grip at the origin.
void Club(Painter& p, float length, float thick, Color wood) {
  Part(p, Path().MoveTo({-5, 10}).LineTo({5, 10}).LineTo({thick * 0.5f, -length}).QuadTo({0, -length - thick * 0.8f}, {-thick * 0.5f, -length}).Close(), wood);
  Detail(p, Path::Circle({-2, -length * 0.6f}, 3), Shade(wood, 0.8f));
  Detail(p, Path::Circle({3, -length * 0.85f}, 2.5f), Shade(wood, 0.8f));
}

void Shaft(Painter& p, float from, float to, float width, Color wood) {
  Part(p, Path::RoundedRect(-width * 0.5f, -to, width, to - from, width * 0.5f), wood, 3);
}

void Blade(Painter& p, float base, float length, float width, Color steel) {
  Part(p, Path::Polygon({{-width * 0.5f, -base}, {width * 0.5f, -base}, {width * 0.45f, -base - length * 0.8f}, {0, -base - length},
                         {-width * 0.45f, -base - length * 0.8f}}), steel, 3);
  p.Line({0, -base - 4}, {0, -base - length * 0.8f}, 2, Shade(steel, 1.3f));
}

void Spear(Painter& p, float length, Color wood, Color tip) {
  Shaft(p, -length * 0.35f, length * 0.65f, 7, wood);
  Part(p, Path::Polygon({{-8, -length * 0.65f + 2}, {0, -length * 0.65f - 30}, {8, -length * 0.65f + 2}, {0, -length * 0.65f + 8}}), tip, 3);
}

void Sword(Painter& p, float length, Color steel, Color hilt) {
  Blade(p, 14, length, 12, steel);
  Part(p, Path::RoundedRect(-16, -16, 32, 7, 3), hilt, 3);
  Part(p, Path::RoundedRect(-4, -10, 8, 20, 3), Shade(hilt, 0.7f), 3);
  Part(p, Path::Circle({0, 12}, 5), hilt, 2.5f);
}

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
  Part(p, Path::RoundedRect(-6, -8 - bore, length, bore * 2, bore), metal, 3);
  Part(p, Path::RoundedRect(-4, -6, 22, 12, 3), wood, 3);
}

// --- Kinds -----------------------------------------------------------------------------------

struct Kind {
  std::function<void(Painter&)> body, weapon, head;
};

const Color kSkin = Rgb(0xE5AE82);
const Color kSkinDark = Rgb(0xC98C62);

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
  q.handFront = {184, 92};
  q.shoulderFront = {170, 120};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Fur); },
          [q](Painter& p) {
            // The strap swings behind the raised hand with its stone.
            Path strap;
            strap.MoveTo(q.handFront).QuadTo({q.handFront.x - 40, q.handFront.y - 60}, {q.handFront.x - 58, q.handFront.y - 18});
            p.Stroke(strap, 9, kInk);
            p.Stroke(strap, 4, Rgb(0xC8B08A));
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
            Turned(p, q.handFront, 20, [&] {
              Shaft(p, -18, 70, 12, Shade(s.wood, 1.2f));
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
  auto beast = [](Painter& p, bool details) {
    if (!details) {
      // Hind leg, tail, body, neck and head of a raptor running right.
      Stick(p, {150, 170}, {128, 226}, 24, Shade(kCloth, 0.78f));
      Part(p, Path().MoveTo({120, 150}).QuadTo({60, 140}, {22, 112}).QuadTo({70, 168}, {130, 176}).Close(), kCloth);
      Part(p, Path::Ellipse({170, 158}, 58, 34), kCloth);
      Part(p, Path().MoveTo({200, 150}).QuadTo({236, 126}, {238, 92}).LineTo({262, 92}).QuadTo({248, 140}, {218, 170}).Close(), kCloth);
      Part(p, Path::RoundedRect(226, 70, 72, 34, 14), kCloth);
      Stick(p, {192, 176}, {206, 226}, 24, kCloth);
      for (Vec2 f : {Vec2{128, 228}, Vec2{206, 228}}) Part(p, Path::RoundedRect(f.x - 10, f.y - 12, 30, 12, 5), kClothDark);
      // Stripes.
      for (int i = 0; i < 3; ++i) Detail(p, Path::Ellipse({150 + i * 22.0f, 136}, 6, 10), kClothShade);
      return;
    }
    Part(p, Path::Circle({262, 82}, 6), Rgb(0xF5E27A), 2.5f);
    Detail(p, Path::Circle({264, 82}, 2.5f), kInk);
    for (int i = 0; i < 4; ++i) {
      float x = 272 + i * 7.0f;
      p.Fill(Path::Polygon({{x, 100}, {x + 3, 108}, {x + 6, 100}}), Rgb(0xFFFFFF));
    }
  };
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
            beast(p, true);
            Head(p, q, Headgear::Hair, s, kSkin);
            Hands(p, q, kSkin);
          }};
}

Kind Spearman() {
  const Palette& b = BronzePalette();
  Pose q = Pose::Standard();
  q.handFront = {196, 156};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Tunic); },
          [q, b](Painter& p) {
            Turned(p, q.handFront, 62, [&] { Spear(p, 170, Shade(b.wood, 1.3f), Rgb(0xE6B26A)); });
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
  q.handFront = {210, 124};
  q.handBack = {172, 126};
  q.shoulderBack = {156, 124};
  return {[q](Painter& p) {
            // A quiver on the back first.
            Part(p, Path::RoundedRect(122, 96, 18, 58, 6), kClothDark);
            for (int i = 0; i < 3; ++i) p.Line({126 + i * 5.0f, 98}, {122 + i * 6.0f, 82}, 3, Rgb(0xB08A5A));
            Humanoid(p, q, Outfit::Tunic);
          },
          [q](Painter& p) {
            Path bow;
            bow.MoveTo({q.handFront.x - 8, q.handFront.y - 62}).QuadTo({q.handFront.x + 34, q.handFront.y}, {q.handFront.x - 8, q.handFront.y + 62});
            p.Stroke(bow, 13, kInk);
            p.Stroke(bow, 6, Rgb(0xD9B07A));
            p.Line({q.handFront.x - 8, q.handFront.y - 62}, q.handBack, 2, Rgb(0xF0F0F0));
            p.Line(q.handBack, {q.handFront.x - 8, q.handFront.y + 62}, 2, Rgb(0xF0F0F0));
            p.Line(q.handBack, {q.handFront.x + 30, q.handFront.y + 1}, 4, Rgb(0xB08A5A));
            Part(p, Path::Polygon({{q.handFront.x + 28, q.handFront.y - 6}, {q.handFront.x + 44, q.handFront.y + 1}, {q.handFront.x + 28, q.handFront.y + 8}}),
                 Rgb(0xE6B26A), 2.5f);
          },
          [q, b](Painter& p) {
            Pose h = q;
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
            Part(p, Path::RoundedRect(196, 104, 34, 112, 12), Rgb(0xEED9AE), 2.5f);
            p.Line({213, 108}, {213, 212}, 5, Rgb(0xDFA05A));
            Part(p, Path::Circle({213, 160}, 11), Rgb(0xF2C27A), 3);
            (void)b;
          },
          [q, b](Painter& p) {
            Head(p, q, Headgear::BronzeHelm, b, kSkin);
            Part(p, Path::Circle(q.handBack, q.limb * 0.55f), Shade(kSkin, 0.9f), 3);
          }};
}

Kind WarChariot() {
  const Palette& b = BronzePalette();
  Pose q = Pose::Standard();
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

Kind Swordsman() {
  const Palette& m = MedievalPalette();
  Pose q = Pose::Standard();
  q.handFront = {204, 146};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Armour); },
          [q, m](Painter& p) {
            Turned(p, q.handFront, 40, [&] { Sword(p, 74, Rgb(0xE4E9EE), Rgb(0xB8862E)); });
            // A kite shield on the back arm.
            Part(p, Path().MoveTo({118, 118}).LineTo({166, 118}).QuadTo({168, 170}, {142, 200}).QuadTo({116, 170}, {118, 118}).Close(), Rgb(0xEFEFEF));
            p.Line({142, 124}, {142, 190}, 8, Rgb(0xC03A3A));
            p.Line({124, 146}, {160, 146}, 8, Rgb(0xC03A3A));
            (void)m;
          },
          [q, m](Painter& p) {
            Head(p, q, Headgear::Kettle, m, kSkin);
            Part(p, Path::Circle(q.handFront, q.limb * 0.58f), kSkin, 3);
          }};
}

Kind BattleMage() {
  const Palette& m = MedievalPalette();
  Pose q = Pose::Standard();
  q.handFront = {204, 132};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Robe); },
          [q](Painter& p) {
            Part(p, Path::RoundedRect(q.handFront.x - 5, q.handFront.y - 96, 10, 176, 5), Rgb(0xB88A5A), 3);
            Path claw;
            claw.MoveTo({q.handFront.x - 14, q.handFront.y - 96}).QuadTo({q.handFront.x - 16, q.handFront.y - 122}, {q.handFront.x, q.handFront.y - 128})
                .QuadTo({q.handFront.x + 16, q.handFront.y - 122}, {q.handFront.x + 14, q.handFront.y - 96});
            p.Stroke(claw, 10, kInk);
            p.Stroke(claw, 5, Rgb(0xB88A5A));
          },
          [q, m](Painter& p) {
            Head(p, q, Headgear::Wizard, m, kSkin);
            Hands(p, q, kSkin);
            // The orb glows in its own colour on both sides.
            Vec2 orb{q.handFront.x, q.handFront.y - 108};
            p.Fill(Path::Circle(orb, 26), Paint::Radial(orb, 26, Rgb(0xFFB347, 0.8f), Rgb(0xFF6A00, 0)));
            Part(p, Path::Circle(orb, 12), Rgb(0xFFD27A), 3);
            Detail(p, Path::Circle({orb.x - 4, orb.y - 4}, 4), Rgb(0xFFFFFF));
          }};
}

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
            Stick(p, {210, 170}, {222, 226}, 16, Shade(kCloth, 0.75f));
            Part(p, Path::Ellipse({160, 146}, 76, 36), kCloth);
            Part(p, Path().MoveTo({208, 132}).LineTo({238, 70}).LineTo({262, 76}).LineTo({240, 150}).Close(), kCloth);
            Part(p, Path::RoundedRect(236, 62, 32, 54, 12), kCloth);
            Stick(p, {124, 176}, {128, 226}, 16, kCloth);
            Stick(p, {198, 176}, {192, 226}, 16, kCloth);
            for (Vec2 f : {Vec2{100, 228}, Vec2{128, 228}, Vec2{192, 228}, Vec2{222, 228}}) {
              Part(p, Path::RoundedRect(f.x - 10, f.y - 10, 20, 10, 3), kClothDark, 3);
            }
            // Caparison with a scalloped hem.
            Path drape;
            drape.MoveTo({88, 130}).LineTo({232, 130});
            for (int i = 0; i < 6; ++i) drape.QuadTo({232 - i * 24.0f - 12, 196}, {232 - (i + 1) * 24.0f, 178});
            drape.Close();
            Part(p, drape, kClothShade);
            Part(p, Path().MoveTo({84, 130}).QuadTo({60, 150}, {66, 196}).QuadTo({80, 160}, {92, 146}).Close(), kClothDark, 3);  // tail
            // Rider.
            Arm(p, q.shoulderBack, q.handBack, q.limb * 0.9f, Shade(kCloth, 0.8f));
            Stick(p, {158, 112}, {176, 150}, q.limb, kCloth);
            Torso(p, q, Outfit::Armour);
            Arm(p, q.shoulderFront, q.handFront, q.limb, kCloth);
          },
          [q, m](Painter& p) {
            Turned(p, q.handFront, 78, [&] {
              Part(p, Path::Polygon({{-6, 40}, {6, 40}, {3, -150}, {0, -160}, {-3, -150}}), Rgb(0xE8E8E8), 3);
              Part(p, Path::Polygon({{-14, 20}, {14, 20}, {6, -20}, {-6, -20}}), Rgb(0xC9CED4), 3);
            });
            (void)m;
          },
          [q, m](Painter& p) {
            Head(p, q, Headgear::GreatHelm, m, kSkin, Rgb(0xD8352F));
            Part(p, Path::Circle(q.handFront, q.limb * 0.58f), Rgb(0xB8C0C8), 3);
            Detail(p, Path::Circle({258, 76}, 3), kInk);
          }};
}

Kind Trebuchet() {
  const Palette& m = MedievalPalette();
  return {[](Painter& p) {
            // A wheeled frame of beams.
            Part(p, Path::RoundedRect(40, 188, 240, 18, 6), kClothShade);
            Part(p, Path::Polygon({{96, 190}, {150, 60}, {170, 60}, {224, 190}, {204, 190}, {160, 86}, {116, 190}}), kCloth);
            p.Line({124, 150}, {196, 150}, 10, kClothDark);
            for (float x : {70.0f, 250.0f}) {
              Part(p, Path::Circle({x, 208}, 20), kClothShade);
              Part(p, Path::Circle({x, 208}, 6), kClothDark, 3);
            }
          },
          [](Painter& p) {
            // The throwing arm with its counterweight and sling.
            Part(p, Path::Polygon({{60, 40}, {66, 32}, {210, 100}, {204, 108}}), Rgb(0xD9B07A), 3);
            Part(p, Path::RoundedRect(186, 96, 44, 50, 8), Rgb(0x9A9A9A));
            p.Line({196, 110}, {220, 110}, 3, Rgb(0x6A6A6A));
            p.Line({62, 36}, {40, 88}, 3, Rgb(0xC8B08A));
            Part(p, Path::Circle({40, 92}, 12), Rgb(0x8A5A3A), 3);
            Part(p, Path::Circle({160, 72}, 9), Rgb(0x6A6A6A), 3);
          },
          [m](Painter& p) {
            // The crew member working the winch.
            Pose q = Pose::Standard();
            q.backFoot = {252, 228}, q.frontFoot = {276, 228};
            q.hipBack = {258, 176}, q.hipFront = {270, 176};
            q.torsoX = 244, q.torsoY = 124, q.torsoW = 40, q.torsoH = 56;
            q.shoulderBack = {256, 134}, q.shoulderFront = {274, 134};
            q.handBack = {240, 158}, q.handFront = {238, 166};
            q.head = {266, 104};
            q.headR = 19;
            q.limb = 14;
            Stick(p, q.hipBack, q.backFoot - Vec2{0, 6}, q.limb, Rgb(0x6B4E2E));
            Stick(p, q.hipFront, q.frontFoot - Vec2{0, 6}, q.limb, Rgb(0x7B5E3E));
            Part(p, Path::RoundedRect(q.torsoX, q.torsoY, q.torsoW, q.torsoH, 10), Rgb(0x8C6A44));
            Stick(p, q.shoulderFront, q.handFront, q.limb, Rgb(0x8C6A44));
            Head(p, q, Headgear::Hood, m, kSkin);
            Part(p, Path::Circle(q.handFront, 8), kSkin, 3);
          }};
}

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
  q.handBack = {176, 134};
  q.shoulderBack = {156, 122};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Coat); },
          [q](Painter& p) {
            p.Save();
            p.Translate(q.handBack.x, q.handBack.y);
            p.Rotate(-6);
            Gun(p, 96, 4.5f, Rgb(0xC9CED6), Rgb(0xB07A48), true);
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
            p.Line({150, 150}, {150, 60}, 3, Rgb(0xB07A48));
          },
          [q, g](Painter& p) {
            Head(p, q, Headgear::Tricorn, g, kSkin);
            Hands(p, q, kSkin);
          }};
}

Kind GatlingCrew() {
  const Palette& g = GunpowderPalette();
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
            for (int i = 0; i < 3; ++i) Part(p, Path::RoundedRect(216, 136 + i * 9.0f, 64, 8, 4), Rgb(0x8A909C), 2.5f);
            Part(p, Path::RoundedRect(270, 132, 12, 36, 5), Rgb(0xC9A23A), 3);
            Part(p, Path::Circle({178, 150}, 10), Rgb(0x8A909C), 3);  // crank
            Part(p, Path::RoundedRect(180, 112, 26, 22, 4), Rgb(0xB07A48), 3);  // magazine
          },
          [q, g](Painter& p) {
            Pose h = q;
            Face(p, h.head, h.headR, kSkin);
            Part(p, Path().MoveTo({h.head.x - 24, h.head.y - 6}).LineTo({h.head.x - 20, h.head.y - 30}).LineTo({h.head.x + 22, h.head.y - 30})
                          .LineTo({h.head.x + 26, h.head.y - 10}).Close(), Rgb(0x23336B));
            Part(p, Path::RoundedRect(h.head.x + 4, h.head.y - 12, 28, 6, 3), Rgb(0x111111), 2.5f);
            Hands(p, q, kSkin);
          }};
}

Kind BladeDroid() {
  const Palette& f = FuturePalette();
  Pose q = Pose::Standard();
  q.limb = 12;
  q.torsoX = 142, q.torsoW = 40;
  q.handFront = {204, 156};
  q.handBack = {128, 150};
  return {[q](Painter& p) {
            Stick(p, q.shoulderBack, q.handBack, q.limb, Shade(kCloth, 0.8f));
            Stick(p, q.hipBack, q.backFoot - Vec2{0, 10}, q.limb, Shade(kCloth, 0.8f));
            Stick(p, q.hipFront, q.frontFoot - Vec2{0, 10}, q.limb, kCloth);
            for (Vec2 ft : {q.backFoot, q.frontFoot}) Part(p, Path::Polygon({{ft.x - 12, ft.y}, {ft.x + 18, ft.y}, {ft.x + 6, ft.y - 14}, {ft.x - 8, ft.y - 14}}), kClothDark);
            Part(p, Path::Polygon({{q.torsoX, q.torsoY}, {q.torsoX + q.torsoW, q.torsoY}, {q.torsoX + q.torsoW - 6, q.torsoY + 50},
                                   {q.torsoX + 8, q.torsoY + 50}}), kCloth);
            Part(p, Path::RoundedRect(q.torsoX + 6, q.torsoY + 52, q.torsoW - 12, 18, 6), kClothShade);
            for (Vec2 j : {q.hipBack, q.hipFront}) Part(p, Path::Circle(j, 7), kClothDark, 3);
            Stick(p, q.shoulderFront, q.handFront, q.limb, kCloth);
          },
          [q, f](Painter& p) {
            for (auto [hand, angle] : {std::pair{q.handFront, 55.0f}, std::pair{q.handBack, 20.0f}}) {
              Turned(p, hand, angle, [&] {
                p.Fill(Path::Polygon({{-8, 0}, {8, 0}, {3, -74}, {0, -84}, {-3, -74}}), Paint(f.main.WithAlpha(0.35f)));
                Part(p, Path::Polygon({{-5, 0}, {5, 0}, {2, -70}, {0, -78}, {-2, -70}}), Rgb(0xE8FDFF), 2.5f);
              });
            }
          },
          [q, f](Painter& p) {
            Head(p, q, Headgear::Droid, f, kSkin);
            for (Vec2 h : {q.handBack, q.handFront}) Part(p, Path::Circle(h, 8), Rgb(0x8A93B8), 3);
            p.Fill(Path::Circle({q.torsoX + 20, q.torsoY + 22}, 10), Paint::Radial({q.torsoX + 20, q.torsoY + 22}, 10, f.main, f.main.WithAlpha(0)));
          }};
}

Kind PlasmaTrooper() {
  const Palette& f = FuturePalette();
  Pose q = Pose::Standard();
  q.handFront = {206, 138};
  q.handBack = {178, 142};
  q.shoulderBack = {156, 124};
  return {[q](Painter& p) { Humanoid(p, q, Outfit::Suit); },
          [q, f](Painter& p) {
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
            Vec2 muzzle{q.handBack.x + 96, q.handBack.y - 12};
            p.Fill(Path::Circle(muzzle, 12), Paint::Radial(muzzle, 12, f.second, f.second.WithAlpha(0)));
          }};
}

Kind PsiWalker() {
  const Palette& f = FuturePalette();
  return {[](Painter& p) {
            // Four jointed legs under a pod.
            for (auto [hip, knee, foot, far] : {std::tuple{Vec2{130, 150}, Vec2{84, 120}, Vec2{70, 226}, true},
                                                std::tuple{Vec2{190, 150}, Vec2{236, 120}, Vec2{252, 226}, true},
                                                std::tuple{Vec2{140, 160}, Vec2{110, 136}, Vec2{112, 226}, false},
                                                std::tuple{Vec2{180, 160}, Vec2{210, 136}, Vec2{210, 226}, false}}) {
              Color c = far ? Shade(kCloth, 0.75f) : kCloth;
              Stick(p, hip, knee, 14, c);
              Stick(p, knee, foot, 12, c);
              Part(p, Path::Circle(knee, 8), kClothDark, 3);
              Part(p, Path::Polygon({{foot.x - 12, foot.y + 2}, {foot.x + 12, foot.y + 2}, {foot.x + 4, foot.y - 10}, {foot.x - 4, foot.y - 10}}), kClothDark, 3);
            }
            Part(p, Path::Ellipse({160, 140}, 62, 34), kCloth);
            Part(p, Path::Ellipse({160, 152}, 50, 14), kClothShade, 3);
          },
          [f](Painter& p) {
            // The psi emitter: a ring on a mast at the front.
            Part(p, Path::RoundedRect(206, 104, 10, 40, 4), Rgb(0xB0B8D0), 3);
            Part(p, Path::Circle({226, 98}, 22), Rgb(0xD7DCEA));
            Part(p, Path::Circle({226, 98}, 12), Rgb(0x2A2250), 3);
            (void)f;
          },
          [f](Painter& p) {
            Vec2 dome{156, 104};
            Part(p, Path::Ellipse(dome, 36, 30), Rgb(0x3A2F7A));
            p.Fill(Path::Circle({150, 104}, 16), Paint::Radial({150, 104}, 16, f.second, f.second.WithAlpha(0.2f)));
            p.Fill(Path::Ellipse({146, 94}, 14, 8), Rgb(0xFFFFFF, 0.35f));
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
            for (auto [hip, foot, shade] : {std::tuple{q.hipBack, q.backFoot, 0.8f}, std::tuple{q.hipFront, q.frontFoot, 1.0f}}) {
              Part(p, Path::RoundedRect(hip.x - 16, hip.y - 6, 32, foot.y - hip.y - 10, 10), Shade(kCloth, shade));
              Part(p, Path::RoundedRect(foot.x - 22, foot.y - 18, 44, 18, 6), kClothDark);
            }
            Part(p, Path::Polygon({{q.torsoX - 10, q.torsoY}, {q.torsoX + q.torsoW + 10, q.torsoY}, {q.torsoX + q.torsoW, q.torsoY + q.torsoH},
                                   {q.torsoX, q.torsoY + q.torsoH}}), kCloth);
            Part(p, Path::RoundedRect(q.torsoX + 10, q.torsoY + 14, q.torsoW - 20, 30, 8), kClothShade, 3);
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
            Part(p, Path::RoundedRect(c.x - 6, c.y - 8, 32, 12, 5), Rgb(0x14142A), 2.5f);
            p.Fill(Path::RoundedRect(c.x - 2, c.y - 5, 26, 6, 3), f.second);
            Vec2 core{q.torsoX + q.torsoW * 0.5f, q.torsoY + 29};
            p.Fill(Path::Circle(core, 16), Paint::Radial(core, 16, Rgb(0xE8FDFF), f.main.WithAlpha(0)));
            for (Vec2 h : {q.handFront}) p.Fill(Path::Circle(h, 30), Paint::Radial(h, 30, f.main.WithAlpha(0.45f), f.main.WithAlpha(0)));
          }};
}

const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kinds = {
      {"unit/stone/clubman", Clubman()},
      {"unit/stone/slinger", Slinger()},
      {"unit/stone/brute", Brute()},
      {"unit/stone/dino-rider", DinoRider()},
      {"unit/bronze/spearman", Spearman()},
      {"unit/bronze/archer", Archer()},
      {"unit/bronze/shield-bearer", ShieldBearer()},
      {"unit/bronze/war-chariot", WarChariot()},
      {"unit/medieval/swordsman", Swordsman()},
      {"unit/medieval/battle-mage", BattleMage()},
      {"unit/medieval/knight", Knight()},
      {"unit/medieval/trebuchet", Trebuchet()},
      {"unit/gunpowder/pistoleer", Pistoleer()},
      {"unit/gunpowder/rifleman", Rifleman()},
      {"unit/gunpowder/cannoneer", Cannoneer()},
      {"unit/gunpowder/gatling-crew", GatlingCrew()},
      {"unit/future/blade-droid", BladeDroid()},
      {"unit/future/plasma-trooper", PlasmaTrooper()},
      {"unit/future/psi-walker", PsiWalker()},
      {"unit/future/quantum-titan", QuantumTitan()},
  };
  return kinds;
}

}  // namespace

bool PaintUnit(Painter& p, const std::string& kind, Color bodyTint, Color weaponTint) {
  auto it = Kinds().find(kind);
  if (it == Kinds().end()) return false;
  p.Save();
  p.SetTint(bodyTint);
  it->second.body(p);
  p.SetTint(weaponTint);
  it->second.weapon(p);
  p.SetTint(Color::White());
  it->second.head(p);
  p.Restore();
  return true;
}

void AddUnitArt(engine::AtlasBuilder& atlas) {
  const engine::SpriteOptions options = WorldSprite({0.5f, 1 - kUnitGround / kUnitHeight});
  for (const auto& [name, kind] : Kinds()) {
    const Kind* k = &kind;
    atlas.Add(name + "/body", kUnitWidth, kUnitHeight, [k](Painter& p) { k->body(p); }, options);
    atlas.Add(name + "/head", kUnitWidth, kUnitHeight, [k](Painter& p) { k->head(p); }, options);
    atlas.Add(name + "/weapon", kUnitWidth, kUnitHeight, [k](Painter& p) { k->weapon(p); }, options);
  }
}

}  // namespace art
