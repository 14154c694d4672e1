#include <gtest/gtest.h>

#include <vector>

#include "game/route/RoutePath.h"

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
