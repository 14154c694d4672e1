#include <gtest/gtest.h>

#include "app/render/Mat4.h"
#include "app/render/ViewFrustum.h"

using app::Mat4;
using app::ViewFrustum;

// A camera at the origin looking down -Z (60 degrees, 16:9, 0.1..100 m): shapes are dropped only
// when wholly outside; anything touching the view, however it is scaled or turned, is kept.
TEST(ViewFrustum, DropsOnlyShapesWhollyOutsideTheView) {
  const Mat4 viewProj = Mat4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 100.0f);
  const ViewFrustum f = ViewFrustum::FromViewProj(viewProj);
  struct Case {
    const char* what;
    Mat4 world;
    bool shown;
  };
  const Case cases[] = {
      {"ahead", Mat4::Translation({0, 0, -10}), true},
      {"behind", Mat4::Translation({0, 0, 10}), false},
      {"far to the left", Mat4::Translation({-50, 0, -10}), false},
      {"beyond the far plane", Mat4::Translation({0, 0, -120}), false},
      {"long wall reaching in from the left", Mat4::Translation({-40, 0, -10}) * Mat4::Scale({70, 1, 1}),
       true},
      {"turned wall reaching in from the left",
       Mat4::Translation({-30, 0, -10}) * Mat4::RotationY(90) * Mat4::Scale({1, 1, 70}), true},
      {"straddling the near plane", Mat4::Translation({0, 0, 0.3f}), true},
      {"flattened to the ground ahead", Mat4::Translation({0, -2, -10}) * Mat4::Scale({4, 0, 4}), true},
      // Spheres round the next two flat cells would reach into the view; their boxes do not.
      {"wide flat cell wholly behind", Mat4::Translation({0, -1, 40}) * Mat4::Scale({60, 1, 60}), false},
      {"turned flat cell wholly to the right",
       Mat4::Translation({75, -1, -20}) * Mat4::RotationY(30) * Mat4::Scale({60, 1, 20}), false},
      {"wide flat cell reaching in from behind", Mat4::Translation({0, -1, 25}) * Mat4::Scale({60, 1, 60}),
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.MayShow(c.world), c.shown) << c.what;
}
