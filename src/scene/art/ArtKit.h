#pragma once

#include <string>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/SpriteAtlas.h"

// The shared vocabulary of the game's art: one flat-vector style with dark outlines, soft
// shadows and a limited palette per age. Canvas coordinates are pixels, y down.
namespace art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Path;
using engine::Rgb;
using engine::Shade;
using engine::Vec2;

// The outline colour of everything, and its usual width at unit scale.
inline const Color kInk = Rgb(0x2A2230);
inline constexpr float kLine = 4.0f;

// A flat part with a dark outline and a gentle top-to-bottom shading between `top` and
// `bottom` (in canvas y).
void Part(Painter& p, const Path& path, Color color, float top, float bottom, float line = kLine);
// The same with the shading measured over the path's own height.
void Part(Painter& p, const Path& path, Color color, float line = kLine);
// A small highlight or detail without outline.
void Detail(Painter& p, const Path& path, Color color);
// A stick (arm, leg, shaft) with round ends and an outline.
void Stick(Painter& p, Vec2 a, Vec2 b, float width, Color color, float line = kLine);
// A soft shadow on the ground under something `width` wide.
void GroundShadow(Painter& p, Vec2 center, float width, float height);

// Palettes of the ages.
struct Palette {
  Color main, second, accent, wood, metal, dark, skin, sky, skyLow, ground, lane, far;
};
const Palette& StonePalette();
const Palette& BronzePalette();
const Palette& MedievalPalette();
const Palette& GunpowderPalette();
const Palette& FuturePalette();

// The neutral tones that tinted parts (unit bodies, weapons) are drawn in, so that the
// side's colour reads well once multiplied in.
inline const Color kCloth = Rgb(0xF4F1EC);
inline const Color kClothShade = Rgb(0xC9C4BC);
inline const Color kClothDark = Rgb(0x9A948C);

// Sprite options of the game's pictures.
inline constexpr float kUnitPixelsPerUnit = 150.0f;
inline engine::SpriteOptions WorldSprite(Vec2 pivot, float pixelsPerUnit = kUnitPixelsPerUnit) {
  return {.pivot = pivot, .pixelsPerUnit = pixelsPerUnit, .border = {}, .trim = true};
}
inline engine::SpriteOptions IconSprite() { return {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 100, .border = {}, .trim = false}; }

// The families of the game's art, each in a file of its own.
void AddUnitArt(engine::AtlasBuilder& atlas);
void AddBaseArt(engine::AtlasBuilder& atlas);
void AddMapArt(engine::AtlasBuilder& atlas);
void AddEffectArt(engine::AtlasBuilder& atlas);
void AddIconArt(engine::AtlasBuilder& atlas);
void AddInterfaceArt(engine::AtlasBuilder& atlas);

// Paints the three parts of a unit kind ("unit/<age>/<kind>") into one canvas of the unit
// size (kUnitWidth x kUnitHeight, feet on kUnitGround, centred on kUnitCenter), body and
// weapon multiplied by their tints; the unit icons use it. False for an unknown kind.
bool PaintUnit(Painter& p, const std::string& kind, Color bodyTint, Color weaponTint);
// Every unit kind's name ("unit/<age>/<kind>") and age: the ages in order, each age's kinds in
// slot order. The unit art and the unit icons are both made from this one list.
struct UnitKindName {
  std::string age;
  std::string name;
};
const std::vector<UnitKindName>& UnitKindNames();
inline constexpr int kUnitWidth = 320;
inline constexpr int kUnitHeight = 256;
inline constexpr float kUnitGround = 232.0f;
inline constexpr float kUnitCenter = 160.0f;

}  // namespace art
