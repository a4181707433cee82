/*
 * Does the rotation and matrix arithmetic of Quat and Mat4. Euler multiplies three axis rotations
 * in a fixed order and EulerAngles takes that same order apart, so the two must change together.
 * TRS writes rotated, scaled axes into a column-major matrix, and the products and the inverse
 * rely on that layout.
 */
#include "platform/engine/Math.h"

namespace engine {

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.Normalised();
  float half = deg * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalised();
  Vec3 b = to.Normalised();
  if (a.SqrLength() == 0 || b.SqrLength() == 0) return Identity();
  float d = Dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: turn half way round any axis perpendicular to `a`.
    Vec3 axis = Cross({1, 0, 0}, a);
    // If `a` lies along x the first cross product vanishes; y is then far from parallel to it.
    if (axis.SqrLength() < 1e-6f) axis = Cross({0, 1, 0}, a);
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Cross(a, b);
  // For a turn by θ the parts have sizes sin θ and 1 + cos θ, in the ratio of sin(θ/2) to
  // cos(θ/2), so normalising is enough. At 90 degrees both are 1, giving w = 0.7071.
  Quat q{c.x, c.y, c.z, 1.0f + d};
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// clang-format off
Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}
// clang-format on

Vec3 Quat::operator*(Vec3 v) const {
  // For a unit quaternion this equals q * v * q.Inverse(), without two full quaternion products.
  Vec3 u{x, y, z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // With x at 90 degrees either way, y and z turn about the same axis and cannot be told apart, so
  // z is set to 0 and y carries the whole turn.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(kPi / 2, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  auto wrap = [](float rad) {
    float deg = std::fmod(rad * kRadToDeg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// Scale acts first, then rotation, then translation.
Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Vec3 cx = r * Vec3{s.x, 0, 0};
  Vec3 cy = r * Vec3{0, s.y, 0};
  Vec3 cz = r * Vec3{0, 0, s.z};
  Mat4 out;
  // clang-format off
  out.m[0] = cx.x; out.m[1] = cx.y; out.m[2] = cx.z; out.m[3] = 0;
  out.m[4] = cy.x; out.m[5] = cy.y; out.m[6] = cy.z; out.m[7] = 0;
  out.m[8] = cz.x; out.m[9] = cz.y; out.m[10] = cz.z; out.m[11] = 0;
  out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
  // clang-format on
  return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      // Row of the left matrix times column of the right, so `o` is applied to a point first.
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
      out.m[col * 4 + row] = sum;
    }
  }
  return out;
}

// clang-format off
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
          m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}
// clang-format on

Mat4 Mat4::InverseAffine() const {
  // Inverse of the 3x3 part by cofactors, then the translation.
  const float a = m[0], b = m[4], c = m[8];
  const float d = m[1], e = m[5], f = m[9];
  const float g = m[2], h = m[6], i = m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 out;
  // A nearly singular matrix yields identity; so does a uniform scale of 0.00001, whose
  // determinant is about 1e-15.
  if (std::fabs(det) < 1e-12f) return out;
  float inv = 1.0f / det;
  out.m[0] = A * inv;
  out.m[1] = B * inv;
  out.m[2] = C * inv;
  out.m[4] = -(b * i - c * h) * inv;
  out.m[5] = (a * i - c * g) * inv;
  out.m[6] = -(a * h - b * g) * inv;
  out.m[8] = (b * f - c * e) * inv;
  out.m[9] = -(a * f - c * d) * inv;
  out.m[10] = (a * e - b * d) * inv;
  // Undoing p' = M * p + t gives p = inverse(M) * p' - inverse(M) * t, so the 3x3 part must be
  // filled in before this.
  Vec3 t = out.MultiplyVector(Translation());
  out.m[12] = -t.x;
  out.m[13] = -t.y;
  out.m[14] = -t.z;
  return out;
}

}  // namespace engine
