// The interface's own pictures: panels and buttons (nine-slice), tab icons, small icons,
// toggles, progress bars and the big battle button.

#include <cmath>
#include <string>
#include <vector>

#include "scene/art/ArtKit.h"
#include "scene/art/GameArt.h"

namespace art {

// Paints the interface's pictures from simple shapes and registers each under a "ui/..." name in
// the atlas. The drawing helpers mostly take a centre and a scale; AddInterfaceArt wraps them in
// recipes and gives each a canvas size and sprite options, such as a nine-slice border from
// Sliced. Later shapes cover earlier ones, so the order of calls inside a helper is part of the
// picture. InterfaceSpriteNames repeats the registered names by hand and has to be kept in step.
void Coin(Painter& p, Vec2 c, float r);
void SwordIcon(Painter& p, Vec2 c, float s);
void Drumstick(Painter& p, Vec2 c, float s);

namespace {

// The border is in pixels, the same on all four sides. Whatever must keep its shape when stretched
// has to end inside it: Panel's corners start at 6 with a radius of 22 and end at 28, within its
// border of 32. Trimming stays off so that the border counts from the edge of the full canvas.
engine::SpriteOptions Sliced(int border) {
  return {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 100, .border = {border, border, border, border}, .trim = false};
}

// A panel's face is one flat colour inside its border, so that a stretched panel is a plain
// fill for the renderer; the rim carries the outline and the shadow.
void Panel(Painter& p, Color face, Color edge) {
  p.Shadow(Path::RoundedRect(6, 8, 84, 82, 22), {0, 3}, 6, Rgb(0, 0.35f));
  p.Outlined(Path::RoundedRect(6, 4, 84, 84, 22), face, edge, 3);
}

// Shows the press by moving the face, not by resizing it. Raised, the face runs from y 7 to 77;
// pressed, from 13 to 83. It is 70 high both times, as 82 - top - lip gives 70 for 4 and 8 as well
// as for 10 and 2. The base ends at 88 in both states, so swapping the pictures leaves the
// button's foot in place.
void Button(Painter& p, Color face, bool pressed) {
  const float lip = pressed ? 2 : 8;
  const float top = pressed ? 10 : 4;
  p.Shadow(Path::RoundedRect(6, top + 4, 116, 84 - top, 26), {0, 2}, 6, Rgb(0, 0.3f));
  p.Outlined(Path::RoundedRect(6, top, 116, 88 - top, 26), Shade(face, 0.62f), kInk, 3);
  Path faceShape = Path::RoundedRect(9, top + 3, 110, 82 - top - lip, 23);
  p.Fill(faceShape, Paint::Linear({0, top}, Shade(face, 1.12f), {0, 88 - lip}, Shade(face, 0.92f)));
  p.Fill(Path::RoundedRect(20, top + 8, 88, 12, 6), Rgb(0xFFFFFF, pressed ? 0.12f : 0.28f));
}

void Gear(Painter& p, Vec2 c, float r, Color color) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 32; ++i) {
    float a = static_cast<float>(i) / 32 * 2 * engine::kPi;
    // Points go in pairs, two outer and then two inner, so 32 points make 8 teeth: 0 and 1 lie at
    // r, 2 and 3 at 0.78 r, 4 and 5 at r again. A count that is not a multiple of 4 would break
    // the pattern where the outline closes.
    float rr = (i / 2) % 2 == 0 ? r : r * 0.78f;
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  Path gear = Path::Polygon(pts);
  Part(p, gear, color, 5);
  Part(p, Path::Circle(c, r * 0.34f), Rgb(0x3C3F4A), 4);
}

void Gem(Painter& p, Vec2 c, float s) {
  Path gem = Path::Polygon({{c.x - 40 * s, c.y - 14 * s}, {c.x - 22 * s, c.y - 36 * s}, {c.x + 22 * s, c.y - 36 * s}, {c.x + 40 * s, c.y - 14 * s}, {c.x, c.y + 40 * s}});
  p.Shadow(gem, {0, 4 * s}, 6 * s, Rgb(0, 0.35f));
  Part(p, gem, Rgb(0x35C6F4), 4.5f);
  p.Fill(Path::Polygon({{c.x - 40 * s, c.y - 14 * s}, {c.x + 40 * s, c.y - 14 * s}, {c.x, c.y + 40 * s}}), Rgb(0x1E9FD8));
  p.Fill(Path::Polygon({{c.x - 14 * s, c.y - 14 * s}, {c.x + 14 * s, c.y - 14 * s}, {c.x, c.y + 40 * s}}), Rgb(0x6FDBFF));
  p.Fill(Path::Polygon({{c.x - 22 * s, c.y - 36 * s}, {c.x - 8 * s, c.y - 36 * s}, {c.x - 20 * s, c.y - 14 * s}, {c.x - 34 * s, c.y - 14 * s}}), Rgb(0xFFFFFF, 0.6f));
}

void Lock(Painter& p, Vec2 c, float s) {
  Path shackle;
  shackle.MoveTo({c.x - 22 * s, c.y}).LineTo({c.x - 22 * s, c.y - 18 * s}).ArcTo({c.x, c.y - 18 * s}, 22 * s, 180, 360).LineTo({c.x + 22 * s, c.y});
  // A wide ink stroke under a narrower coloured one makes the outline: 20 against 11 leaves 4.5 *
  // s on each side. The body comes later and starts 4 * s above the shackle's ends, which hides
  // them.
  p.Stroke(shackle, 20 * s, kInk);
  p.Stroke(shackle, 11 * s, Rgb(0xB8C0C8));
  Part(p, Path::RoundedRect(c.x - 36 * s, c.y - 4 * s, 72 * s, 56 * s, 12 * s), Rgb(0xE8B83A), 5);
  Part(p, Path::Circle({c.x, c.y + 18 * s}, 8 * s), kInk, 0);
  p.Fill(Path::Rect(c.x - 3 * s, c.y + 20 * s, 6 * s, 16 * s), kInk);
}

void Cards(Painter& p, Vec2 c) {
  for (int i = -1; i <= 1; ++i) {
    p.Save();
    // The origin moves to the foot of the card and the card is drawn upwards from there, so turns
    // of -16, 0 and 16 degrees fan the cards out from below. Save and Restore in each pass keep
    // one card's shift and turn from adding to the next.
    p.Translate(c.x + i * 14.0f, c.y + 20);
    p.Rotate(i * 16.0f);
    Part(p, Path::RoundedRect(-24, -70, 48, 70, 8), i == 1 ? Rgb(0xF4F1EC) : Rgb(0xE0D8CC), 4.5f);
    if (i == 1) Detail(p, Path::Star({0, -36}, 5, 14, 6), Rgb(0xE8B83A));
    p.Restore();
  }
}

void Bag(Painter& p, Vec2 c) {
  Path handle;
  handle.MoveTo({c.x - 18, c.y - 20}).ArcTo({c.x, c.y - 20}, 18, 180, 360);
  p.Stroke(handle, 14, kInk);
  p.Stroke(handle, 6, Rgb(0xB5773E));
  Part(p, Path::RoundedRect(c.x - 40, c.y - 22, 80, 66, 14), Rgb(0xE0843A), 5);
  Gem(p, {c.x, c.y + 12}, 0.42f);
}

void UpArrow(Painter& p, Vec2 c) {
  Part(p, Path::Polygon({{c.x, c.y - 46}, {c.x + 40, c.y}, {c.x + 16, c.y}, {c.x + 16, c.y + 44}, {c.x - 16, c.y + 44}, {c.x - 16, c.y}, {c.x - 40, c.y}}),
       Rgb(0x56D15A), 5);
}

void Check(Painter& p, Vec2 c, float s, Color color) {
  Path tick;
  tick.MoveTo({c.x - 30 * s, c.y}).LineTo({c.x - 8 * s, c.y + 22 * s}).LineTo({c.x + 32 * s, c.y - 24 * s});
  p.Stroke(tick, 26 * s, kInk);
  p.Stroke(tick, 14 * s, color);
}

void Cross(Painter& p, Vec2 c, float s, Color color) {
  // Both ink strokes come before both coloured ones. Done bar by bar, the second bar's ink would
  // cut across the first bar's colour in the middle.
  for (int k : {-1, 1}) {
    p.Line({c.x - 26 * s, c.y - 26 * s * k}, {c.x + 26 * s, c.y + 26 * s * k}, 26 * s, kInk);
  }
  for (int k : {-1, 1}) {
    p.Line({c.x - 26 * s, c.y - 26 * s * k}, {c.x + 26 * s, c.y + 26 * s * k}, 14 * s, color);
  }
}

void Toggle(Painter& p, bool on) {
  p.Shadow(Path::RoundedRect(4, 8, 112, 52, 26), {0, 2}, 5, Rgb(0, 0.3f));
  p.Outlined(Path::RoundedRect(4, 6, 112, 52, 26), on ? Rgb(0x4CBB4C) : Rgb(0x9A9AA0), kInk, 3);
  p.Fill(Path::RoundedRect(12, 12, 96, 14, 7), Rgb(0xFFFFFF, 0.2f));
  // The two positions mirror each other about x 60, the middle of the 120 wide canvas, and leave
  // the knob 6 pixels from the track's end on either side.
  float x = on ? 90 : 30;
  Part(p, Path::Circle({x, 32}, 20), Rgb(0xFFFFFF), 3);
}

}  // namespace

void AddInterfaceArt(engine::AtlasBuilder& atlas) {
  atlas.Add("ui/panel/light", 96, 96, [](Painter& p) { Panel(p, Rgb(0xFBF3E4), Rgb(0x8A6A4A)); }, Sliced(32));
  atlas.Add("ui/panel/dark", 96, 96, [](Painter& p) { Panel(p, Rgb(0x2E2A3C), Rgb(0x14121C)); }, Sliced(32));
  atlas.Add("ui/rounded", 64, 64, [](Painter& p) { p.Fill(Path::RoundedRect(0, 0, 64, 64, 20), Color::White()); }, Sliced(24));
  const std::pair<const char*, Color> styles[] = {{"primary", Rgb(0x4CBB4C)}, {"secondary", Rgb(0x3C8DE0)}, {"warning", Rgb(0xF39A2B)}};
  for (const auto& [style, color] : styles) {
    // The recipe captures its own copy of the colour, so it does not depend on the loop or the
    // styles table still existing when it runs.
    Color c = color;
    atlas.Add(std::string("ui/button/") + style, 128, 96, [c](Painter& p) { Button(p, c, false); }, Sliced(36));
    atlas.Add(std::string("ui/button/") + style + "-pressed", 128, 96, [c](Painter& p) { Button(p, c, true); }, Sliced(36));
  }
  atlas.Add("ui/button/disabled", 128, 96, [](Painter& p) { Button(p, Rgb(0x9A9AA0), false); }, Sliced(36));
  // A light face that takes its colour from the image's tint (purchase buttons coloured by
  // whether the coins cover them).
  atlas.Add("ui/button/plain", 128, 96, [](Painter& p) { Button(p, Rgb(0xE6E6E6), false); }, Sliced(36));
  atlas.Add("ui/button/battle", 256, 256, [](Painter& p) {
    Vec2 c{128, 124};
    p.Shadow(Path::Circle(c, 112), {0, 8}, 14, Rgb(0, 0.4f));
    p.Outlined(Path::Circle({c.x, c.y + 6}, 112), Rgb(0xA8321E), kInk, 4);
    p.Fill(Path::Circle(c, 104), Paint::Radial({c.x, c.y - 50}, 150, Rgb(0xFF8A4A), Rgb(0xD8431E)));
    p.Stroke(Path::Circle(c, 90), 6, Rgb(0xFFFFFF, 0.35f));
    SwordIcon(p, {c.x, c.y}, 1.25f);
    p.Save();
    // Mirrors the second sword about the button's centre: x becomes 256 - x, so 128 stays where it
    // is. Restore ends the flip.
    p.Translate(2 * c.x, 0);
    p.Scale(-1, 1);
    SwordIcon(p, {c.x, c.y}, 1.25f);
    p.Restore();
  }, engine::SpriteOptions{.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 100, .border = {}, .trim = false});

  const engine::SpriteOptions icon = IconSprite();
  atlas.Add("ui/tab/back", 64, 64, [](Painter& p) {
    p.Fill(Path::RoundedRect(0, 0, 64, 64, 18), Rgb(0xFFFFFF));
  }, Sliced(22));
  atlas.Add("ui/tab/battle", 128, 128, [](Painter& p) {
    SwordIcon(p, {64, 64}, 0.95f);
    p.Save();
    // The shift has to equal the canvas width, here 128, or the mirrored sword would land off
    // centre.
    p.Translate(128, 0);
    p.Scale(-1, 1);
    SwordIcon(p, {64, 64}, 0.95f);
    p.Restore();
  }, icon);
  atlas.Add("ui/tab/upgrade", 128, 128, [](Painter& p) { UpArrow(p, {64, 64}); }, icon);
  atlas.Add("ui/tab/cards", 128, 128, [](Painter& p) { Cards(p, {64, 84}); }, icon);
  atlas.Add("ui/tab/settings", 128, 128, [](Painter& p) { Gear(p, {64, 64}, 48, Rgb(0xB8C0C8)); }, icon);
  atlas.Add("ui/tab/shop", 128, 128, [](Painter& p) { Bag(p, {64, 66}); }, icon);

  atlas.Add("ui/icon/coin", 96, 96, [](Painter& p) { Coin(p, {48, 48}, 42); }, icon);
  atlas.Add("ui/icon/gem", 96, 96, [](Painter& p) { Gem(p, {48, 50}, 1.0f); }, icon);
  atlas.Add("ui/icon/food", 96, 96, [](Painter& p) { Drumstick(p, {48, 46}, 0.75f); }, icon);
  atlas.Add("ui/icon/lock", 96, 96, [](Painter& p) { Lock(p, {48, 44}, 1.0f); }, icon);
  atlas.Add("ui/icon/arrow-down", 96, 128, [](Painter& p) {
    Path arrow = Path::Polygon({{30, 8}, {66, 8}, {66, 62}, {88, 62}, {48, 118}, {8, 62}, {30, 62}});
    p.Shadow(arrow, {0, 4}, 6, Rgb(0, 0.35f));
    Part(p, arrow, Rgb(0xFFD23A), 5);
    p.Fill(Path::Rect(36, 14, 8, 48), Rgb(0xFFFFFF, 0.45f));
  }, icon);
  atlas.Add("ui/icon/star", 96, 96, [](Painter& p) {
    Part(p, Path::Star({48, 50}, 5, 42, 18), Rgb(0xFFC83A), 4.5f);
    p.Fill(Path::Star({44, 44}, 5, 14, 6), Rgb(0xFFFFFF, 0.5f));
  }, icon);
  atlas.Add("ui/icon/check", 96, 96, [](Painter& p) { Check(p, {48, 50}, 1.0f, Rgb(0x56D15A)); }, icon);
  atlas.Add("ui/icon/close", 96, 96, [](Painter& p) { Cross(p, {48, 48}, 1.0f, Rgb(0xF04A3A)); }, icon);
  atlas.Add("ui/icon/pause", 96, 96, [](Painter& p) {
    Part(p, Path::RoundedRect(22, 18, 20, 60, 6), Rgb(0xFFFFFF), 4.5f);
    Part(p, Path::RoundedRect(54, 18, 20, 60, 6), Rgb(0xFFFFFF), 4.5f);
  }, icon);
  atlas.Add("ui/icon/plus", 96, 96, [](Painter& p) {
    Part(p, Path::Polygon({{38, 14}, {58, 14}, {58, 38}, {82, 38}, {82, 58}, {58, 58}, {58, 82}, {38, 82}, {38, 58}, {14, 58}, {14, 38}, {38, 38}}),
         Rgb(0x56D15A), 4.5f);
  }, icon);
  atlas.Add("ui/toggle/on", 120, 64, [](Painter& p) { Toggle(p, true); }, icon);
  atlas.Add("ui/toggle/off", 120, 64, [](Painter& p) { Toggle(p, false); }, icon);
  // The waiting overlay's spinner: three quarters of a ring, bright at its head.
  atlas.Add("ui/spinner", 128, 128, [](Painter& p) {
    Path ring;
    // The arc starts at the right and runs clockwise to the top, leaving the upper right quarter
    // open. MoveTo has to match the arc's start, 64 + 46 = 110, or a stray line would join the
    // two.
    ring.MoveTo({110, 64}).ArcTo({64, 64}, 46, 0, 270);
    p.Stroke(ring, 16, Rgb(0xFFFFFF));
    p.Fill(Path::Circle({110, 64}, 8), Rgb(0xFFD652));
  }, icon);
  atlas.Add("ui/bar/back", 64, 32, [](Painter& p) {
    p.Outlined(Path::RoundedRect(3, 3, 58, 26, 13), Rgb(0x2A2630), kInk, 3);
    p.Fill(Path::RoundedRect(6, 16, 52, 10, 5), Rgb(0x000000, 0.25f));
  }, Sliced(14));
  atlas.Add("ui/bar/fill", 64, 32, [](Painter& p) {
    // The outline is the same as the back's, so the two line up when laid over each other at one
    // size.
    p.Fill(Path::RoundedRect(3, 3, 58, 26, 13), Paint::Linear({0, 3}, Rgb(0xFFFFFF), {0, 29}, Rgb(0xCFCFCF)));
    p.Fill(Path::RoundedRect(10, 7, 44, 6, 3), Rgb(0xFFFFFF, 0.7f));
  }, Sliced(14));
}

}  // namespace art

// The list is built once, on the first call, and the reference stays good until the program ends.
// A picture added or renamed in AddInterfaceArt needs the same change here; a new button style
// needs two names, the plain one and the one with "-pressed".
const std::vector<std::string>& InterfaceSpriteNames() {
  static const std::vector<std::string> names = {
      "ui/panel/light", "ui/panel/dark", "ui/rounded",
      "ui/button/primary", "ui/button/primary-pressed", "ui/button/secondary", "ui/button/secondary-pressed",
      "ui/button/warning", "ui/button/warning-pressed", "ui/button/disabled", "ui/button/plain", "ui/button/battle",
      "ui/tab/back", "ui/tab/battle", "ui/tab/upgrade", "ui/tab/cards", "ui/tab/settings", "ui/tab/shop",
      "ui/icon/coin", "ui/icon/gem", "ui/icon/food", "ui/icon/lock", "ui/icon/arrow-down", "ui/icon/star",
      "ui/icon/check", "ui/icon/close", "ui/icon/pause", "ui/icon/plus",
      "ui/toggle/on", "ui/toggle/off", "ui/spinner", "ui/bar/back", "ui/bar/fill",
  };
  return names;
}
