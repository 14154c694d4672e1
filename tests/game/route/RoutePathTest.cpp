#include "game/route/RoutePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Vec3;

// Corners are found in order along the path, to either side, only between the two distances,
// and a kerb-side jog of a few degrees is none.
TEST(RoutePath, NextTurnFindsTheFirstRealCornerAheadAndItsSide) {
  // North 50 m with a jog to the kerb at 20 m, right (east) 40 m, then left (north) again.
  const RoutePath path({{0, 0, 0}, {0, 0, 20}, {-2, 0, 30}, {-2, 0, 50}, {38, 0, 50}, {38, 0, 90}});
  struct Case {
    float from, to;
    bool found;
    float along, degrees;
  } cases[] = {
      {0.0f, 200.0f, true, 50.2f, 90.0f},    // past the jogs to the right turn
      {55.0f, 200.0f, true, 90.2f, -90.0f},  // after it, the left one
      {0.0f, 45.0f, false, 0.0f, 0.0f},      // the corner lies beyond `to`
      {95.0f, 200.0f, false, 0.0f, 0.0f},    // none left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    const auto turn = path.NextTurn(c.from, c.to, 45.0f);
    ASSERT_EQ(turn.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_NEAR(turn->along, c.along, 0.1f);
    EXPECT_NEAR(turn->degrees, c.degrees, 0.5f);
  }
  EXPECT_TRUE(path.NextTurn(0.0f, 200.0f, 5.0f).has_value() &&
              path.NextTurn(0.0f, 200.0f, 5.0f)->along < 25.0f)
      << "with a low enough threshold the jog counts";
  EXPECT_FALSE(RoutePath().NextTurn(0.0f, 100.0f, 45.0f).has_value());
}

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
