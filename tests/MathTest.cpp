/*
 * Checks the engine's vectors, rotations and matrices, mostly within small tolerances, and its
 * number-to-integer casts exactly.
 */
#include <gtest/gtest.h>

#include "platform/engine/Math.h"

using namespace engine;

TEST(Math, TransformsComposeRotationScaleAndTranslation) {
  // Scale comes first, then rotation, then translation: (1,0,0) becomes (2,0,0), turns to (0,2,0)
  // and moves to (1,4,0). Another order would give another point.
  Mat4 m = Mat4::TRS({1, 2, 0}, Quat::Euler(0, 0, 90), {2, 2, 1});
  Vec3 p = m.MultiplyPoint({1, 0, 0});
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  Vec3 back = m.InverseAffine().MultiplyPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST(Math, HalfTurnAboutTheVerticalAxisMirrorsX) {
  Vec3 v = Quat::Euler(0, 180, 0) * Vec3{1, 2, 0};
  EXPECT_NEAR(v.x, -1, 1e-5);
  EXPECT_NEAR(v.y, 2, 1e-5);
}

TEST(Math, EulerAnglesRoundTrip) {
  Vec3 e = Quat::Euler(10, 20, 30).EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(Math, NormalisingATinyVectorGivesZero) {
  EXPECT_EQ((Vec3{0.000001f, 0, 0}.Normalised()), Vec3{});
  EXPECT_EQ((Vec3{0, 2, 0}.Normalised()), (Vec3{0, 1, 0}));
}

// Fractions are cut towards zero, values beyond the range stop at its nearest end, and NaN becomes
// 0. A plain cast of such values would be undefined behaviour in C++.
TEST(Math, SaturatingCastsHoldNumbersToTheIntegerRange) {
  EXPECT_EQ(SaturatingCast<int>(12.9), 12);
  EXPECT_EQ(SaturatingCast<int>(-12.9), -12);
  EXPECT_EQ(SaturatingCast<int>(3e9), INT32_MAX);
  EXPECT_EQ(SaturatingCast<int>(-3e9), INT32_MIN);
  EXPECT_EQ(SaturatingCast<int>(2147483647.0), INT32_MAX);
  EXPECT_EQ(SaturatingCast<long long>(9.3e18), INT64_MAX);
  EXPECT_EQ(SaturatingCast<long long>(-1e300), INT64_MIN);
  EXPECT_EQ(SaturatingCast<int>(std::numeric_limits<double>::infinity()), INT32_MAX);
  EXPECT_EQ(SaturatingCast<int>(std::nan("")), 0);
}
