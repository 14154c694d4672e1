#include <gtest/gtest.h>

#include <cmath>

#include "app/render/Mat4.h"

using app::Mat4;
using app::Vec3f;

namespace {
void ExpectNear(Vec3f a, Vec3f b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Mat4, ComposesRightToLeftAndRotatesCounterClockwiseFromAbove) {
  // Scale first, then move: (1,0,0) scaled by 2 lands at x = 2 + 10.
  ExpectNear((Mat4::Translation({10, 0, 0}) * Mat4::Scale({2, 2, 2})).TransformPoint({1, 0, 0}), {12, 0, 0});
  ExpectNear(Mat4::RotationY(90).TransformPoint({0, 0, -1}), {-1, 0, 0});
  ExpectNear(Mat4::RotationZ(90).TransformPoint({1, 0, 0}), {0, 1, 0});
  ExpectNear(Mat4::RotationX(90).TransformPoint({0, 1, 0}), {0, 0, 1});
}

TEST(Mat4, CameraPutsTheTargetAheadAndProjectionMapsNearAndFarToTheDepthRange) {
  const Mat4 view = Mat4::LookAt({5, 3, 10}, {5, 3, 0}, {0, 1, 0});
  ExpectNear(view.TransformPoint({5, 3, 0}), {0, 0, -10});
  ExpectNear(view.TransformPoint({6, 3, 10}), {1, 0, 0});  // right of the eye is +x
  const Mat4 proj = Mat4::Perspective(60, 16.0f / 9.0f, 0.5f, 200.0f);
  EXPECT_NEAR(proj.TransformPoint({0, 0, -0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(proj.TransformPoint({0, 0, -200.0f}).z, 1.0f, 1e-3f);
}

TEST(Mat4, PlanarShadowDropsPointsOntoThePlaneAlongTheLight) {
  const Vec3f light = app::Normalize({-1, -2, 0.5f});
  const Mat4 shadow = Mat4::PlanarShadow(light, 0.02f);
  const Vec3f p{3, 4, -2};
  const Vec3f s = shadow.TransformPoint(p);
  EXPECT_NEAR(s.y, 0.02f, 1e-5f);
  // The offset from the point to its shadow is parallel to the light.
  const Vec3f d = s - p;
  const Vec3f c = app::Cross(d, light);
  EXPECT_NEAR(app::Dot(c, c), 0.0f, 1e-6f);
  // A sun at the horizon still gives finite numbers.
  const Vec3f flat = Mat4::PlanarShadow({1, 0, 0}, 0).TransformPoint(p);
  EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.z));
}
