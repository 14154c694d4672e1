/*
 * Checks parking plans by their geometry: each case plans from the origin, then walks the returned
 * strokes to compare end pose, direction changes, point spacing and summed length with what was
 * asked for. The exact shape of a path is left open; only the stroke count is bounded.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/route/ParkingPlanner.h"

namespace {

// Gives the smaller angle between two headings, from 0 to 180, whatever turns they include: 359
// and 1 differ by 358, which wraps to -2 and returns 2.
float HeadingGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return std::fabs(d);
}

}  // namespace

// Every plan ends on its target pose, and its strokes alternate direction: straight ahead, straight
// back, a turn into a side bay, a sideways shift (which needs a reversal) and turning round.
TEST(ParkingPlanner, PlansEndOnTheTargetWithStrokesOfAlternatingDirection) {
  using Pose = ParkingPlanner::Pose;
  struct Case {
    const char* what;
    Pose to;
    int minStrokes, maxStrokes;
    bool firstReverse;
  };
  const Case cases[] = {
      {"ahead", {{0, 0, 30}, 0}, 1, 1, false},
      {"behind", {{0, 0, -20}, 0}, 1, 1, true},
      {"side bay", {{15, 0, 15}, 90}, 1, 1, false},
      {"shift sideways", {{3, 0, 0}, 0}, 2, 3, false},
      {"turn round", {{0, 0, 0}, 180}, 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto strokes = ParkingPlanner::Plan({{0, 0, 0}, 0}, c.to, 10.0f);
    // These assertions stop the test before front() and back() could be called on an empty plan.
    ASSERT_GE(static_cast<int>(strokes.size()), c.minStrokes);
    ASSERT_LE(static_cast<int>(strokes.size()), c.maxStrokes);
    if (c.minStrokes == 1) {
      EXPECT_EQ(strokes.front().reverse, c.firstReverse);
    }
    for (std::size_t i = 1; i < strokes.size(); ++i) EXPECT_NE(strokes[i].reverse, strokes[i - 1].reverse);
    const engine::Vec3 end = strokes.back().points.back();
    EXPECT_NEAR(end.x, c.to.position.x, 0.01f);
    EXPECT_NEAR(end.z, c.to.position.z, 0.01f);
    EXPECT_LT(HeadingGap(strokes.back().endHeading, c.to.heading), 0.1f);
    float total = 0.0f;
    for (const auto& s : strokes) {
      total += s.Length();
      for (std::size_t i = 1; i < s.points.size(); ++i) {
        const engine::Vec3 d = s.points[i] - s.points[i - 1];
        EXPECT_LE(std::hypot(d.x, d.z), 0.26f);
      }
    }
    EXPECT_NEAR(total, ParkingPlanner::Distance({{0, 0, 0}, 0}, c.to, 10.0f), 0.05f);
  }
  // Already being on the target yields no strokes at all, so callers must expect an empty plan.
  EXPECT_TRUE(ParkingPlanner::Plan({{5, 0, 5}, 30}, {{5, 0, 5}, 30}, 10.0f).empty());
}
