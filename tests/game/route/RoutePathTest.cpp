#include "game/route/RoutePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Vec3;

// An L: 50 m north, a right-angle bend, 50 m east. The bend's curvature is its turn (π/2) over the
// length around it (half of each leg: 50 m), so at 2 m/s² across it may be taken at √(2·50/(π/2)).
TEST(RoutePath, CornerSpeedSeesTheBendsInItsWindowOnly) {
  const RoutePath path({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}});
  const float corner = std::sqrt(2.0f * 50.0f / (3.14159265f / 2.0f));
  struct Case {
    std::string what;
    float from, to, expected;
  };
  const Case cases[] = {
      {"at the bend", 50.0f, 110.0f, corner},
      {"30 m before it, slowing at 1 m/s²", 20.0f, 80.0f, std::sqrt(corner * corner + 2.0f * 30.0f)},
      {"window ends before it", 0.0f, 49.0f, 1e9f},
      {"less than a metre past it still counts", 50.5f, 110.0f, corner},
      {"past it", 52.0f, 110.0f, 1e9f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(path.CornerSpeed(c.from, c.to, 2.0f, 1.0f), c.expected, 1e-3f * c.expected) << c.what;
  }
  // A straight path, and one too short to bend, have no bends at all.
  EXPECT_EQ(RoutePath({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}}).CornerSpeed(0.0f, 40.0f, 2.0f, 1.0f), 1e9f);
  EXPECT_EQ(RoutePath({{0, 0, 0}, {0, 0, 20}}).CornerSpeed(0.0f, 40.0f, 2.0f, 1.0f), 1e9f);
}
