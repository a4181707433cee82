/*
 * Draws anti-aliased vector shapes into a bitmap of premultiplied float colours. Path flattens
 * curves into points as they are added; Painter maps path and paint into pixel space with its
 * current transform and tint, and Rasterize turns the contours into rows of coverage that
 * FillPixels blends and Shadow blurs first. Strokes become filled outlines and take the same
 * route. Rasterize keeps its work buffers in the painter, so a span callback must not start
 * another Rasterize.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Sub-scanlines per pixel row: the vertical steps of the anti-aliasing. Horizontal coverage
// is exact.
constexpr int kSubRows = 8;

// Larger circles get more segments, within 16 to 160: a radius of 100 gives 86.
int CircleSegments(float radius) { return std::clamp(static_cast<int>(radius * 0.7f) + 16, 16, 160); }

struct Premultiplied {
  float r, g, b, a;
};

// With colour already scaled by alpha, blending and gradients are plain linear sums, and a fade to
// a clear colour does not pick up that colour's hidden channels.
Premultiplied Premultiply(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Evaluates a paint at pixel centres.
class PaintSampler {
 public:
  explicit PaintSampler(const Paint& paint) : paint_(paint) {
    solid_ = Premultiply(paint.c0);
    p0_ = Premultiply(paint.c0);
    p1_ = Premultiply(paint.c1);
    Vec2 d = paint.p1 - paint.p0;
    dd_ = d.SqrLength();
    dir_ = d;
    // A radial paint carries its radius in p1.x; the floor keeps At from dividing by zero.
    radius_ = std::max(paint.p1.x, 0.0001f);
  }
  Premultiplied At(float x, float y) const {
    float t = 0;
    switch (paint_.kind) {
      case Paint::Kind::Solid: return solid_;
      case Paint::Kind::Linear:
        // Projects the point onto the gradient's line: from (0, 0) to (10, 0), x = 2.5 gives 25 /
        // 100 = 0.25. Ends that coincide give the first colour.
        t = dd_ > 0 ? ((x - paint_.p0.x) * dir_.x + (y - paint_.p0.y) * dir_.y) / dd_ : 0;
        break;
      case Paint::Kind::Radial: {
        float dx = x - paint_.p0.x, dy = y - paint_.p0.y;
        t = std::sqrt(dx * dx + dy * dy) / radius_;
        break;
      }
    }
    // Beyond its ends a gradient goes on in the nearer end colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return {p0_.r + (p1_.r - p0_.r) * t, p0_.g + (p1_.g - p0_.g) * t, p0_.b + (p1_.b - p0_.b) * t,
            p0_.a + (p1_.a - p0_.a) * t};
  }

 private:
  Paint paint_;
  Premultiplied solid_, p0_, p1_;
  Vec2 dir_;
  float dd_ = 0, radius_ = 1;
};

// Puts `s` over the pixel, with coverage acting as extra transparency: opaque white at coverage
// 0.5 over opaque black gives 0.5 in each colour and an alpha of 1.
inline void Blend(float* d, const Premultiplied& s, float coverage) {
  float r = s.r * coverage, g = s.g * coverage, b = s.b * coverage, a = s.a * coverage;
  float k = 1 - a;
  d[0] = r + d[0] * k;
  d[1] = g + d[1] * k;
  d[2] = b + d[2] * k;
  d[3] = a + d[3] * k;
}

// Averages over 2 * radius + 1 pixels, along rows and then along columns, with a running sum whose
// cost per pixel does not grow with the radius. Pixels outside the mask count as zero but still
// divide the sum, so coverage fades at the mask's borders. With radius 1, a lone 1 in a row
// spreads to three pixels of 1/3.
void BoxBlur(std::vector<float>& mask, int w, int h, int radius, std::vector<float>& scratch) {
  if (radius <= 0) return;
  scratch.resize(mask.size());
  float norm = 1.0f / static_cast<float>(2 * radius + 1);
  // Horizontal into scratch.
  for (int y = 0; y < h; ++y) {
    const float* src = &mask[static_cast<size_t>(y) * w];
    float* dst = &scratch[static_cast<size_t>(y) * w];
    float sum = 0;
    for (int x = -radius; x <= radius; ++x) sum += (x >= 0 && x < w) ? src[x] : 0;
    for (int x = 0; x < w; ++x) {
      dst[x] = sum * norm;
      // Slides the window on to x + 1: the pixel entering on the right is added, the one leaving
      // on the left is taken away.
      int add = x + radius + 1, sub = x - radius;
      if (add < w) sum += src[add];
      if (sub >= 0) sum -= src[sub];
    }
  }
  // Vertical back into mask.
  for (int x = 0; x < w; ++x) {
    float sum = 0;
    for (int y = -radius; y <= radius; ++y) sum += (y >= 0 && y < h) ? scratch[static_cast<size_t>(y) * w + x] : 0;
    for (int y = 0; y < h; ++y) {
      mask[static_cast<size_t>(y) * w + x] = sum * norm;
      int add = y + radius + 1, sub = y - radius;
      if (add < h) sum += scratch[static_cast<size_t>(add) * w + x];
      if (sub >= 0) sum -= scratch[static_cast<size_t>(sub) * w + x];
    }
  }
}

}  // namespace

// --- Bitmap and colours -----------------------------------------------------------------------

std::vector<uint32_t> Bitmap::ToRgba8() const {
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  const float* p = pixels.data();
  for (size_t i = 0; i < out.size(); ++i, p += 4) {
    float a = p[3];
    // A nearly clear pixel becomes fully zero, which also keeps the division by alpha below away
    // from zero.
    if (a <= 0.002f) {
      out[i] = 0;
      continue;
    }
    a = std::min(a, 1.0f);
    // Undoes the premultiplication and scales to bytes in one factor: red stored as 0.5 with alpha
    // 0.5 has k = 510 and comes out as 255.
    const float k = 255.0f / a;
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    // Red goes in the lowest byte and alpha in the highest.
    out[i] = byte(p[0] * k) | byte(p[1] * k) << 8 | byte(p[2] * k) << 16 | byte(a * 255.0f) << 24;
  }
  return out;
}

// Takes red from the highest of the three bytes, the reverse of the order ToRgba8 packs.
Color Rgb(uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Below 1 the colour is scaled towards black; above 1 it moves towards white, which it reaches at
// 2. A factor of 1.25 lifts a channel of 0.4 to 0.4 + 0.6 * 0.25 = 0.55. Alpha stays as it is.
Color Shade(Color c, float factor) {
  if (factor >= 1) {
    float t = std::min(factor - 1, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
  }
  return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }

// --- Affine2 ---------------------------------------------------------------------------------

Affine2 Affine2::operator*(const Affine2& o) const {
  // The product applies `o` first and this transform second; (a, b) and (c, d) are the images of
  // the axes and (e, f) is the shift.
  return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

// Stroke widths, blur and radial radii need a single number, so this is the mean length of the two
// axes: scales of 2 and 4 give 3.
float Affine2::ScaleFactor() const { return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d)); }

Affine2 Affine2::Rotation(float degrees) {
  float r = degrees * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

// --- Path ------------------------------------------------------------------------------------

Path::Contour& Path::Current() {
  // A closed contour takes no more points; drawing on after Close begins a fresh one, which does
  // not start at the old contour's end.
  if (contours_.empty() || contours_.back().closed) contours_.push_back({});
  return contours_.back();
}

Path& Path::MoveTo(Vec2 p) {
  contours_.push_back({});
  contours_.back().points.push_back(p);
  return *this;
}

Path& Path::LineTo(Vec2 p) {
  Current().points.push_back(p);
  return *this;
}

// Flattens the curve into 14 straight steps from the contour's last point. That point is already
// stored, so the steps begin at i = 1; in an empty contour the control point stands in as the
// start.
Path& Path::QuadTo(Vec2 c, Vec2 p) {
  Contour& k = Current();
  Vec2 s = k.points.empty() ? c : k.points.back();
  constexpr int n = 14;
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    k.points.push_back(s * (u * u) + c * (2 * u * t) + p * (t * t));
  }
  return *this;
}

Path& Path::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
  Contour& k = Current();
  Vec2 s = k.points.empty() ? c1 : k.points.back();
  constexpr int n = 18;
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    k.points.push_back(s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
  }
  return *this;
}

Path& Path::ArcTo(Vec2 center, float radius, float fromDeg, float toDeg) {
  Contour& k = Current();
  // The arc gets its share of a full circle's segments: radius 10 has 23, so 90 degrees gives
  // 5.75, cut to 5, plus 1.
  int n = std::max(2, static_cast<int>(CircleSegments(radius) * std::abs(toDeg - fromDeg) / 360.0f) + 1);
  // The arc's first point is added too, so a straight edge joins it to whatever point came before.
  for (int i = 0; i <= n; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / n) * kDegToRad;
    k.points.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
  }
  return *this;
}

Path& Path::Close() {
  if (!contours_.empty()) contours_.back().closed = true;
  return *this;
}

Path& Path::Add(const Path& other) {
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  return *this;
}

Path Path::Rect(float x, float y, float w, float h) {
  return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::RoundedRect(float x, float y, float w, float h, float r) {
  // Corners wider than half the shorter side would overlap: in a 10 by 4 rectangle a radius of 5
  // becomes 2.
  r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0) return Rect(x, y, w, h);
  Path p;
  p.MoveTo({x + r, y});
  // The straight sides need no LineTo, as each arc's first point is joined to the end of the one
  // before.
  p.ArcTo({x + w - r, y + r}, r, -90, 0);
  p.ArcTo({x + w - r, y + h - r}, r, 0, 90);
  p.ArcTo({x + r, y + h - r}, r, 90, 180);
  p.ArcTo({x + r, y + r}, r, 180, 270);
  return p.Close();
}

Path Path::Circle(Vec2 c, float r) { return Ellipse(c, r, r); }

Path Path::Ellipse(Vec2 c, float rx, float ry) {
  Path p;
  p.contours_.push_back({});
  Contour& k = p.contours_.back();
  int n = CircleSegments(std::max(rx, ry));
  k.points.reserve(n);
  // Stops one step short of the full turn, since the closed contour joins the last point to the
  // first.
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / n;
    k.points.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  k.closed = true;
  return p;
}

Path Path::Polygon(std::initializer_list<Vec2> points) { return Polygon(std::vector<Vec2>(points)); }

Path Path::Polygon(const std::vector<Vec2>& points) {
  Path p;
  p.contours_.push_back({points, true});
  return p;
}

// Walks half a circle round `b`, crosses over and walks the other half round `a`. Both arcs run
// towards growing angles whatever the direction of the segment, so overlapping capsules wind the
// same way and merge when filled instead of cutting holes in each other.
Path Path::Capsule(Vec2 a, Vec2 b, float width) {
  float r = width * 0.5f;
  Vec2 d = b - a;
  float angle = std::atan2(d.y, d.x) * kRadToDeg;
  Path p;
  p.MoveTo({b.x + std::cos((angle - 90) * kDegToRad) * r, b.y + std::sin((angle - 90) * kDegToRad) * r});
  p.ArcTo(b, r, angle - 90, angle + 90);
  p.ArcTo(a, r, angle + 90, angle + 270);
  return p.Close();
}

Path Path::Star(Vec2 c, int points, float outer, float inner, float rotationDeg) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    // Outer and inner points alternate at half the angle between tips: 5 points make 10 corners,
    // 36 degrees apart.
    float a = (rotationDeg + 180.0f * static_cast<float>(i) / points) * kDegToRad;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return Polygon(pts);
}

Path Path::Transformed(const Affine2& m) const {
  Path out = *this;
  for (Contour& k : out.contours_) {
    for (Vec2& p : k.points) p = m.Apply(p);
  }
  return out;
}

// --- Paint -----------------------------------------------------------------------------------

Paint Paint::Linear(Vec2 from, Color c0, Vec2 to, Color c1) {
  Paint p;
  p.kind = Kind::Linear;
  p.p0 = from;
  p.p1 = to;
  p.c0 = c0;
  p.c1 = c1;
  return p;
}

Paint Paint::Radial(Vec2 center, float radius, Color inner, Color outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.p0 = center;
  // PaintSampler and MapPaint read the radius from p1.x; for this kind p1 is not a point.
  p.p1 = {radius, 0};
  p.c0 = inner;
  p.c1 = outer;
  return p;
}

// --- Painter ---------------------------------------------------------------------------------

Painter::Painter(Bitmap& image) : image_(&image) {}

void Painter::Save() { stack_.push_back(state_); }

void Painter::Restore() {
  // A Restore without a matching Save leaves the state alone.
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
}

// New steps multiply on the right and so act on the drawing before the earlier ones: Translate(10,
// 0) and then Scale(2, 2) puts the point (1, 1) at (12, 2).
void Painter::Translate(float x, float y) { state_.transform = state_.transform * Affine2::Translation({x, y}); }
void Painter::Rotate(float degrees) { state_.transform = state_.transform * Affine2::Rotation(degrees); }
void Painter::Scale(float sx, float sy) { state_.transform = state_.transform * Affine2::Scaling(sx, sy); }

Paint Painter::MapPaint(const Paint& paint) const {
  Paint out = paint;
  out.c0 = Multiply(paint.c0, state_.tint);
  out.c1 = Multiply(paint.c1, state_.tint);
  out.p0 = state_.transform.Apply(paint.p0);
  if (paint.kind == Paint::Kind::Linear) out.p1 = state_.transform.Apply(paint.p1);
  // A radius cannot be mapped like a point, so it takes the mean scale; the gradient stays round
  // under uneven scaling.
  if (paint.kind == Paint::Kind::Radial) out.p1 = {paint.p1.x * state_.transform.ScaleFactor(), 0};
  return out;
}

// Turns contours in pixel coordinates into coverage and calls `span(y, xs, xe, coverage)` at most
// once per row, with coverage[0] belonging to pixel xs and xe excluded. Each row is cut at
// kSubRows heights; at each height the edge crossings are sorted by x, and stretches where the
// winding is not zero are added up. Contours that overlap in the same direction therefore merge,
// while an inner one running the other way cuts a hole.
template <class Span>
void Painter::Rasterize(const std::vector<Path::Contour>& contours, Span&& span) {
  edges_.clear();
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (const Path::Contour& k : contours) {
    size_t n = k.points.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      // The wrap to the first point closes every contour for filling, whether or not Close was
      // called.
      Vec2 a = k.points[i], b = k.points[(i + 1) % n];
      minX = std::min(minX, a.x);
      maxX = std::max(maxX, a.x);
      minY = std::min(minY, a.y);
      maxY = std::max(maxY, a.y);
      // A level edge is never crossed by a sample height, and its zero height would be a divisor
      // below.
      if (a.y == b.y) continue;
      edges_.push_back({a.x, a.y, b.x, b.y, a.y < b.y ? 1.0f : -1.0f, std::min(a.y, b.y), std::max(a.y, b.y)});
    }
  }
  if (edges_.empty()) return;
  const int W = image_->width, H = image_->height;
  int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  int x1 = std::min(W, static_cast<int>(std::ceil(maxX)) + 1);
  int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  int y1 = std::min(H, static_cast<int>(std::ceil(maxY)) + 1);
  if (x0 >= x1 || y0 >= y1) return;
  const int w = x1 - x0;
  // A span that ends at the right border writes at index w, and the clearing after each row
  // reaches index w + 1, hence the two spare entries.
  cover_.assign(static_cast<size_t>(w) + 2, 0.0f);
  delta_.assign(static_cast<size_t>(w) + 2, 0.0f);
  constexpr float weight = 1.0f / kSubRows;
  // Only the edges that cross a row take part in it (strokes make many small edges).
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
  active_.clear();
  size_t next = 0;

  for (int y = y0; y < y1; ++y) {
    const float rowTop = static_cast<float>(y), rowBottom = rowTop + 1;
    while (next < edges_.size() && edges_[next].top < rowBottom) active_.push_back(edges_[next++]);
    // Edges above the image's first row are taken in there with the rest and dropped here at once.
    std::erase_if(active_, [&](const Edge& e) { return e.bottom <= rowTop; });
    if (active_.empty()) continue;
    int lo = w, hi = 0;
    // Adds one sub-row's stretch at a cost that does not grow with its length: the end pixels get
    // their exact share in cover_, and the full pixels between are marked in delta_ by a rise and
    // a fall. A stretch from 1.25 to 3.5 gives pixel 1 a share of 0.75, pixel 3 a share of 0.5,
    // and pixel 2 a full one by a rise at 2 and a fall at 3.
    auto addSpan = [&](float xa, float xb) {
      xa = std::clamp(xa - static_cast<float>(x0), 0.0f, static_cast<float>(w));
      xb = std::clamp(xb - static_cast<float>(x0), 0.0f, static_cast<float>(w));
      if (xb <= xa) return;
      int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
      lo = std::min(lo, ia);
      hi = std::max(hi, std::min(ib + 1, w));
      if (ia == ib) {
        cover_[ia] += (xb - xa) * weight;
      } else {
        cover_[ia] += (static_cast<float>(ia + 1) - xa) * weight;
        cover_[ib] += (xb - static_cast<float>(ib)) * weight;
        delta_[ia + 1] += weight;
        delta_[ib] -= weight;
      }
    };
    for (int s = 0; s < kSubRows; ++s) {
      // Samples lie in the middle of each sub-row, from y + 0.0625 to y + 0.9375.
      float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
      crossings_.clear();
      for (const Edge& e : active_) {
        // The top belongs to an edge and the bottom does not, so a corner where one edge ends and
        // the next goes on downward counts once.
        if (sy < e.top || sy >= e.bottom) continue;
        float t = (sy - e.y0) / (e.y1 - e.y0);
        crossings_.push_back(e.x0 + t * (e.x1 - e.x0));
        crossings_.push_back(e.dir);
      }
      size_t count = crossings_.size() / 2;
      if (count < 2) continue;
      // Insertion sort of (x, dir) pairs: the lists are short.
      auto* c = reinterpret_cast<std::pair<float, float>*>(crossings_.data());
      static_assert(sizeof(std::pair<float, float>) == 2 * sizeof(float));
      std::sort(c, c + count, [](const auto& a, const auto& b) { return a.first < b.first; });
      float winding = 0, start = 0;
      for (size_t k = 0; k < count; ++k) {
        float before = winding;
        winding += c[k].second;
        // A stretch opens when the winding leaves zero and closes when it returns, so edges inside
        // an overlap add no coverage twice.
        if (before == 0 && winding != 0) start = c[k].first;
        else if (before != 0 && winding == 0) addSpan(start, c[k].first);
      }
    }
    if (lo >= hi) continue;
    // Deltas only ever lie within lo..hi, so the running sum starts at zero there, and only
    // that stretch needs clearing for the next row.
    float running = 0;
    for (int x = lo; x < hi; ++x) {
      running += delta_[x];
      cover_[x] = std::min(1.0f, cover_[x] + running);
    }
    span(y, x0 + lo, x0 + hi, &cover_[lo]);
    std::fill(cover_.begin() + lo, cover_.begin() + hi + 1, 0.0f);
    std::fill(delta_.begin() + lo, delta_.begin() + hi + 2, 0.0f);
  }
}

void Painter::FillPixels(const Path& pixelPath, const Paint& pixelPaint) {
  const Premultiplied c0 = Premultiply(pixelPaint.c0), c1 = Premultiply(pixelPaint.c1);
  if (pixelPaint.kind == Paint::Kind::Solid) {
    Rasterize(pixelPath.contours(), [&](int y, int xs, int xe, const float* coverage) {
      float* d = image_->At(xs, y);
      for (int x = xs; x < xe; ++x, d += 4) {
        float c = coverage[x - xs];
        // An opaque, fully covered pixel hides what was there, so it is written without blending.
        if (c >= 0.9995f && c0.a >= 1) {
          d[0] = c0.r, d[1] = c0.g, d[2] = c0.b, d[3] = 1;
        } else if (c > 0.0005f) {
          Blend(d, c0, c);
        }
      }
    });
    return;
  }
  if (pixelPaint.kind == Paint::Kind::Linear) {
    // t grows by a fixed step along a row.
    const Vec2 dir = pixelPaint.p1 - pixelPaint.p0;
    // Keeps the divisions below finite when both ends of the gradient coincide.
    const float dd = std::max(dir.SqrLength(), 1e-12f);
    const float step = dir.x / dd;
    Rasterize(pixelPath.contours(), [&](int y, int xs, int xe, const float* coverage) {
      float t = ((static_cast<float>(xs) + 0.5f - pixelPaint.p0.x) * dir.x +
                 (static_cast<float>(y) + 0.5f - pixelPaint.p0.y) * dir.y) /
                dd;
      float* d = image_->At(xs, y);
      for (int x = xs; x < xe; ++x, d += 4, t += step) {
        float c = coverage[x - xs];
        if (c <= 0.0005f) continue;
        // The clamp goes into k and not t, which must keep its true value for the steps along the
        // row to stay right.
        float k = std::clamp(t, 0.0f, 1.0f);
        Premultiplied s{c0.r + (c1.r - c0.r) * k, c0.g + (c1.g - c0.g) * k, c0.b + (c1.b - c0.b) * k,
                        c0.a + (c1.a - c0.a) * k};
        Blend(d, s, c);
      }
    });
    return;
  }
  PaintSampler sampler(pixelPaint);
  Rasterize(pixelPath.contours(), [&](int y, int xs, int xe, const float* coverage) {
    float* row = image_->At(0, y);
    for (int x = xs; x < xe; ++x) {
      float c = coverage[x - xs];
      if (c <= 0.0005f) continue;
      Blend(row + static_cast<size_t>(x) * 4, sampler.At(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
            c);
    }
  });
}

void Painter::Fill(const Path& path, const Paint& paint) {
  FillPixels(path.Transformed(state_.transform), MapPaint(paint));
}

// Builds a stroke as one capsule per segment, which rounds its ends and joints. They are filled
// together in one pass, so a half-transparent stroke does not darken where its segments overlap.
Path Painter::StrokeOutline(const Path& pixelPath, float width) const {
  Path out;
  for (const Path::Contour& k : pixelPath.contours()) {
    size_t n = k.points.size();
    if (n == 0) continue;
    // A lone point has no segment and becomes a dot as wide as the stroke.
    if (n == 1) {
      out.Add(Path::Circle(k.points[0], width * 0.5f));
      continue;
    }
    // A closed contour has one more segment, back to its start: four points give 4 closed and 3
    // open.
    size_t segments = k.closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
      Vec2 a = k.points[i], b = k.points[(i + 1) % n];
      // Compares squared lengths, so steps shorter than 0.001 pixels are left out.
      if ((b - a).SqrLength() < 1e-6f) continue;
      out.Add(Path::Capsule(a, b, width));
    }
  }
  return out;
}

void Painter::Stroke(const Path& path, float width, const Paint& paint) {
  float w = width * state_.transform.ScaleFactor();
  // The path is transformed before it is outlined, so under uneven scaling the stroke has the same
  // width in every direction.
  FillPixels(StrokeOutline(path.Transformed(state_.transform), w), MapPaint(paint));
}

void Painter::Line(Vec2 a, Vec2 b, float width, const Paint& paint) {
  Path p;
  p.MoveTo(a).LineTo(b);
  Stroke(p, width, paint);
}

void Painter::Outlined(const Path& path, const Paint& fill, Color outline, float outlineWidth) {
  Path closed = path;
  Path pixel = closed.Transformed(state_.transform);
  // The stroke is centred on the edge and the fill, painted afterwards, covers its inner half: a
  // width of 3 strokes 6 and leaves 3 outside. The fill must come last for this.
  float w = 2 * outlineWidth * state_.transform.ScaleFactor();
  // Every contour of a filled shape is closed for its border.
  Path ring;
  for (const Path::Contour& k : pixel.contours()) {
    Path one;
    one.MoveTo(k.points.front());
    for (size_t i = 1; i < k.points.size(); ++i) one.LineTo(k.points[i]);
    one.Close();
    ring.Add(one);
  }
  FillPixels(StrokeOutline(ring, w), MapPaint(Paint(outline)));
  FillPixels(pixel, MapPaint(fill));
}

void Painter::Shadow(const Path& path, Vec2 offset, float blur, Color color) {
  // The offset follows the current turn and scale, and is then added in pixel space on top of the
  // shape's own place.
  Affine2 m = Affine2::Translation(state_.transform.ApplyVector(offset)) * state_.transform;
  Path pixel = path.Transformed(m);
  // Each of the two blur passes gets half the blur: 8 at scale 1 gives a radius of 4, and together
  // they reach 8 pixels.
  int radius = std::max(0, static_cast<int>(blur * state_.transform.ScaleFactor() * 0.5f));
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (const auto& k : pixel.contours()) {
    for (Vec2 p : k.points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // Two passes spread coverage by up to twice the radius, so the mask needs that much room round
  // the shape, and a little more for rounding.
  int margin = radius * 2 + 2;
  int mx0 = std::max(0, static_cast<int>(minX) - margin), my0 = std::max(0, static_cast<int>(minY) - margin);
  int mx1 = std::min(width(), static_cast<int>(maxX) + margin + 1);
  int my1 = std::min(height(), static_cast<int>(maxY) + margin + 1);
  if (mx0 >= mx1 || my0 >= my1) return;
  int mw = mx1 - mx0, mh = my1 - my0;
  std::vector<float> mask(static_cast<size_t>(mw) * mh, 0.0f), scratch;
  Rasterize(pixel.contours(), [&](int y, int xs, int xe, const float* coverage) {
    if (y < my0 || y >= my1) return;
    for (int x = std::max(xs, mx0); x < std::min(xe, mx1); ++x) {
      // Coverage is gathered here rather than painted, because the blur needs the whole mask
      // first.
      mask[static_cast<size_t>(y - my0) * mw + (x - mx0)] = coverage[x - xs];
    }
  });
  // A second pass turns the box blur's straight ramp into a smoother falloff.
  BoxBlur(mask, mw, mh, radius, scratch);
  BoxBlur(mask, mw, mh, radius, scratch);
  Premultiplied s = Premultiply(Multiply(color, state_.tint));
  for (int y = 0; y < mh; ++y) {
    for (int x = 0; x < mw; ++x) {
      float c = mask[static_cast<size_t>(y) * mw + x];
      if (c > 0.001f) Blend(image_->At(mx0 + x, my0 + y), s, c);
    }
  }
}

// Overwrites every pixel, alpha included, instead of blending, so a clear paint empties the
// bitmap. A gradient still follows the current transform and tint.
void Painter::Clear(const Paint& paint) {
  PaintSampler sampler(MapPaint(paint));
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      Premultiplied p = sampler.At(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float* d = image_->At(x, y);
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
      d[3] = p.a;
    }
  }
}

}  // namespace engine
