#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

// A picture being painted: premultiplied RGBA floats, rows from the top. Painting happens in
// this form so that layers compose exactly; ToRgba8 turns it into texture pixels.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<float> pixels;  // 4 floats a pixel, premultiplied

  Bitmap() = default;
  Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0.0f) {}
  float* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const float* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  // Straight-alpha 8-bit pixels, bytes R, G, B, A in memory order.
  std::vector<uint32_t> ToRgba8() const;
};

// A 2D affine map: p' = (a*x + c*y + e, b*x + d*y + f).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  float ScaleFactor() const;                  // mean length of the mapped unit axes
  static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Rotation(float degrees);
  static Affine2 Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

// Outlines made of straight segments (curves are flattened as they are added). Coordinates
// are pixels of the picture, y down, unless the painter's transform says otherwise.
class Path {
 public:
  struct Contour {
    std::vector<Vec2> points;
    bool closed = false;
  };

  Path& MoveTo(Vec2 p);
  Path& LineTo(Vec2 p);
  Path& QuadTo(Vec2 control, Vec2 p);
  Path& CubicTo(Vec2 c1, Vec2 c2, Vec2 p);
  // An arc about `center` from `fromDeg` to `toDeg` (y down: angles turn clockwise on screen).
  Path& ArcTo(Vec2 center, float radius, float fromDeg, float toDeg);
  Path& Close();
  // Appends every contour of `other`.
  Path& Add(const Path& other);

  static Path Rect(float x, float y, float w, float h);
  static Path RoundedRect(float x, float y, float w, float h, float radius);
  static Path Circle(Vec2 center, float radius);
  static Path Ellipse(Vec2 center, float rx, float ry);
  static Path Polygon(std::initializer_list<Vec2> points);
  static Path Polygon(const std::vector<Vec2>& points);
  // A stick with round ends from `a` to `b`, `width` across.
  static Path Capsule(Vec2 a, Vec2 b, float width);
  // A star with `points` tips between two radii.
  static Path Star(Vec2 center, int points, float outer, float inner, float rotationDeg = -90);

  Path Transformed(const Affine2& m) const;
  const std::vector<Contour>& contours() const { return contours_; }
  bool empty() const { return contours_.empty(); }

 private:
  Contour& Current();
  std::vector<Contour> contours_;
};

// What a shape is filled with: one colour, or a gradient between two colours.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color c0 = Color::White();
  Color c1 = Color::White();
  Vec2 p0, p1;  // linear: from p0 (c0) to p1 (c1); radial: centre p0, p1.x the radius

  Paint() = default;
  Paint(Color c) : c0(c), c1(c) {}
  static Paint Solid(Color c) { return Paint(c); }
  static Paint Linear(Vec2 from, Color c0, Vec2 to, Color c1);
  static Paint Radial(Vec2 center, float radius, Color inner, Color outer);
};

// Paints anti-aliased vector shapes into an Bitmap: fills (non-zero winding), strokes with
// round joins and caps, outlines, soft drop shadows, under a transform stack and an optional
// colour multiplier.
class Painter {
 public:
  explicit Painter(Bitmap& image);

  Bitmap& image() { return *image_; }
  int width() const { return image_->width; }
  int height() const { return image_->height; }

  void Fill(const Path& path, const Paint& paint);
  // Strokes every contour: closed ones all round, open ones end to end with round caps.
  void Stroke(const Path& path, float width, const Paint& paint);
  void Line(Vec2 a, Vec2 b, float width, const Paint& paint);
  // The shape with a border of `outlineWidth` outside it (the border is drawn first, then the
  // fill over it).
  void Outlined(const Path& path, const Paint& fill, Color outline, float outlineWidth);
  // A blurred copy of the shape, moved by `offset`, in `color`.
  void Shadow(const Path& path, Vec2 offset, float blur, Color color);
  // Covers the whole picture.
  void Clear(const Paint& paint);

  // Transform stack: every later coordinate goes through the current transform.
  void Save();
  void Restore();
  void Translate(float x, float y);
  void Rotate(float degrees);
  void Scale(float sx, float sy);
  void Scale(float s) { Scale(s, s); }
  const Affine2& transform() const { return state_.transform; }
  // Multiplies every later paint colour (components and alpha), until the next Restore.
  void SetTint(Color tint) { state_.tint = tint; }

 private:
  struct State {
    Affine2 transform;
    Color tint = Color::White();
  };
  struct Edge {
    float x0, y0, x1, y1;
    float dir;
    float top, bottom;  // min and max y
  };
  // Calls `span(y, x0, x1, coverage)` for every row the contours cover, with the coverage of
  // pixels x0..x1-1 in coverage[0..].
  template <class Span>
  void Rasterize(const std::vector<Path::Contour>& contours, Span&& span);
  Path StrokeOutline(const Path& pixelPath, float width) const;
  void FillPixels(const Path& pixelPath, const Paint& pixelPaint);
  Paint MapPaint(const Paint& paint) const;

  Bitmap* image_;
  State state_;
  std::vector<State> stack_;
  std::vector<Edge> edges_, active_;
  std::vector<float> cover_, delta_;
  std::vector<float> crossings_;
};

// Colour helpers for painting.
Color Rgb(uint32_t rgb, float alpha = 1);
// Lighter (factor above 1) or darker (below 1), alpha kept.
Color Shade(Color c, float factor);
Color Mix(Color a, Color b, float t);

}  // namespace engine
