/*
 * Gives paths the two-tone, ink-edged look of the sprite recipes and holds one constant palette
 * for each age. The shorter Part overload measures the path and passes the range to the longer
 * one, which builds the gradient and then outlines or just fills. The palettes are function-local
 * statics, built on first call and returned by reference, so a caller may keep the reference.
 */
#include "scene/art/ArtKit.h"

#include <algorithm>

namespace art {
namespace {

// An empty path leaves the range inverted, with top at 1e30 and bottom at -1e30.
void Bounds(const Path& path, float& top, float& bottom) {
  top = 1e30f, bottom = -1e30f;
  for (const auto& k : path.contours()) {
    for (Vec2 q : k.points) top = std::min(top, q.y), bottom = std::max(bottom, q.y);
  }
}

}  // namespace

void Part(Painter& p, const Path& path, Color color, float top, float bottom, float line) {
  // The factor falls from 1.12 to 0.82, so the plain colour appears about 40% of the way down.
  Paint fill = Paint::Linear({0, top}, Shade(color, 1.12f), {0, bottom}, Shade(color, 0.82f));
  if (line > 0) p.Outlined(path, fill, kInk, line);
  else p.Fill(path, fill);
}

void Part(Painter& p, const Path& path, Color color, float line) {
  float top, bottom;
  Bounds(path, top, bottom);
  Part(p, path, color, top, bottom, line);
}

void Detail(Painter& p, const Path& path, Color color) { p.Fill(path, color); }

void Stick(Painter& p, Vec2 a, Vec2 b, float width, Color color, float line) {
  Path stick;
  stick.MoveTo(a).LineTo(b);
  if (line > 0) p.Stroke(stick, width + 2 * line, kInk);
  p.Stroke(stick, width, color);
}

void GroundShadow(Painter& p, Vec2 center, float width, float height) {
  p.Shadow(Path::Ellipse(center, width * 0.5f, height * 0.5f), {0, 0}, height * 0.6f, Rgb(0x000000, 0.35f));
}

const Palette& StonePalette() {
  // Values follow Palette's field order; all are Colors, so a swapped pair still compiles.
  static const Palette p{Rgb(0x9C6B3F), Rgb(0x8A8A86), Rgb(0xD9A441), Rgb(0x7A4E2A), Rgb(0xA7A39B), Rgb(0x4A3526),
                         Rgb(0xE2A66F), Rgb(0xF3C98B), Rgb(0xF8E3B5), Rgb(0x8E9A4B), Rgb(0xC9A66B), Rgb(0x8C7A6B)};
  return p;
}
const Palette& BronzePalette() {
  static const Palette p{Rgb(0xCD8A3C), Rgb(0x2F8C86), Rgb(0xE9C46A), Rgb(0x8A5A2E), Rgb(0xD39B52), Rgb(0x254F4C),
                         Rgb(0xD9A070), Rgb(0x8FD3D1), Rgb(0xF4E6C4), Rgb(0xC9B36E), Rgb(0xE2C98E), Rgb(0x7FA8A0)};
  return p;
}
const Palette& MedievalPalette() {
  static const Palette p{Rgb(0xB8C0C8), Rgb(0xB3262E), Rgb(0xE8C547), Rgb(0x7A4B26), Rgb(0xC6CED6), Rgb(0x3B3F4A),
                         Rgb(0xE8B48C), Rgb(0x8DB7E8), Rgb(0xDDE8F2), Rgb(0x6FA04A), Rgb(0xB59A6A), Rgb(0x8096AD)};
  return p;
}
const Palette& GunpowderPalette() {
  static const Palette p{Rgb(0x23336B), Rgb(0xC9A23A), Rgb(0xE4D9B8), Rgb(0x6B4426), Rgb(0x4A4D57), Rgb(0x151C33),
                         Rgb(0xE6B18A), Rgb(0xE9A36B), Rgb(0xF6D9A8), Rgb(0x7C8A45), Rgb(0xA68B62), Rgb(0x6E6A80)};
  return p;
}
const Palette& FuturePalette() {
  static const Palette p{Rgb(0x25E3F5), Rgb(0xF035C8), Rgb(0xB8F7FF), Rgb(0x3A3F5C), Rgb(0x8A93B8), Rgb(0x14142A),
                         Rgb(0xE0B090), Rgb(0x1B1640), Rgb(0x4A2470), Rgb(0x2A2D4A), Rgb(0x3C4170), Rgb(0x2C2150)};
  return p;
}

}  // namespace art
