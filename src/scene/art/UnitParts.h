#pragma once

// The parts every unit recipe is built from: a standing figure's pose, bodies by outfit,
// heads by headgear, and hand-held weapons. Only the unit art files include this.

#include <functional>
#include <vector>

#include "scene/art/ArtKit.h"

namespace art::unit {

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

enum class Headgear { Hair, Bald, BronzeHelm, Hood, Kettle, GreatHelm, Tricorn, Shako, Visor, Droid, Wizard };

// A unit kind's three parts, painted in the same canvas so that they overlay.
struct Kind {
  std::function<void(Painter&)> body, weapon, head;
};

// A kind under its name within its age ("clubman").
struct NamedKind {
  const char* name;
  Kind parts;
};

inline const Color kSkin = Rgb(0xE5AE82);
inline const Color kSkinDark = Rgb(0xC98C62);

// Bodies.
void Legs(Painter& p, const Pose& q, Color cloth, Color boots);
void Torso(Painter& p, const Pose& q, Outfit outfit);
void Arm(Painter& p, Vec2 shoulder, Vec2 hand, float width, Color color);
void Humanoid(Painter& p, const Pose& q, Outfit outfit, bool legs = true);

// Heads.
void Hands(Painter& p, const Pose& q, Color skin);
void Face(Painter& p, Vec2 c, float r, Color skin);
void Head(Painter& p, const Pose& q, Headgear gear, const Palette& pal, Color skin, Color plume = Rgb(0xC0392B));

// Weapons point up the frame's -y axis from the grip at the origin (guns along +x).
// Paints `draw` in a frame turned by `degrees` about `at` (y down: positive turns clockwise).
void Turned(Painter& p, Vec2 at, float degrees, const std::function<void()>& draw);
void Club(Painter& p, float length, float thick, Color wood);
void Shaft(Painter& p, float from, float to, float width, Color wood);
void Blade(Painter& p, float base, float length, float width, Color steel);
void Spear(Painter& p, float length, Color wood, Color tip);
void Sword(Painter& p, float length, Color steel, Color hilt);
void Shield(Painter& p, Vec2 c, float w, float h, Color face, Color rim, Color boss, bool round);
void Gun(Painter& p, float length, float bore, Color metal, Color wood, bool stock);

// The kinds of each age, in slot order, one file per age.
std::vector<NamedKind> StoneKinds();
std::vector<NamedKind> BronzeKinds();
std::vector<NamedKind> MedievalKinds();
std::vector<NamedKind> GunpowderKinds();
std::vector<NamedKind> FutureKinds();

}  // namespace art::unit
