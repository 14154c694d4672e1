/*
 * Tests walking on three levels: the path search on a navigation mesh built from boxes, a follower
 * that moves along given waypoints, and a walker that finds its own way over the scene's walkable
 * ground. The mesh tests ask for paths directly, while the others run engine frames and compare
 * the figure's position with speed times elapsed time. In the walker tests the ground gets its
 * boxes and one frame runs before a destination is set.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/PathFindingWalker.h"
#include "engine/navigation/PathFollower.h"
#include "engine/navigation/WalkableGround.h"

using engine::NavBox;
using engine::NavMesh;
using engine::Vec3;

namespace {

// A 20 m × 20 m pavement with a 1.2 m high, 12 m long wall across its middle (x from -6 to 6 at
// z = 0), so the way from one side of the wall to the other goes round one of its ends.
std::vector<NavBox> PavementWithWall() {
  // Each box is a centre and a full size. The slab centred at y = -0.1 and 0.2 high has its top at
  // y = 0, and the wall stands on it from y = 0 to 1.2, reaching 0.3 to either side of z = 0.
  return {{{0, -0.1f, 0}, {20, 0.2f, 20}}, {{0, 0.6f, 0}, {12, 1.2f, 0.6f}}};
}

// Sums the straight pieces between neighbouring points; an empty path or a single point gives 0.
float Length(const std::vector<Vec3>& path) {
  float l = 0;
  for (std::size_t i = 1; i < path.size(); ++i) l += Vec3::Distance(path[i - 1], path[i]);
  return l;
}

}  // namespace

TEST(NavMesh, TheWayAroundAWallGoesPastOneOfItsEnds) {
  std::string error;
  auto mesh = NavMesh::BuildFromBoxes(PavementWithWall(), {}, &error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_GT(mesh->PolygonCount(), 0);
  const auto path = mesh->FindPath({0, 0, -5}, {0, 0, 5});
  // A straight way would have two points, start and goal; going round an end needs at least one
  // corner between them.
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.front().z, -5.0f, 0.3f);
  EXPECT_NEAR(path.back().z, 5.0f, 0.3f);
  EXPECT_NEAR(path.back().x, 0.0f, 0.3f);
  // Straight through would be 10 m. By way of the wall's end at x = 6 it is about 2 × sqrt(36 +
  // 25) = 15.6 m, so 12 separates the two.
  EXPECT_GT(Length(path), 12.0f) << "round an end of the wall, not through it";
  for (const Vec3& c : path) {
    EXPECT_FALSE(std::abs(c.x) < 6.0f && std::abs(c.z) < 0.3f) << "a corner inside the wall";
    EXPECT_NEAR(c.y, 0.0f, 0.3f) << "on the pavement, not on the wall";
  }
}

TEST(NavMesh, AnUnreachableGoalEndsTheWayAtTheClosestReachablePointAndBadInputIsRefused) {
  // Two pavements 4 m apart.
  auto mesh =
      NavMesh::BuildFromBoxes({{{0, -0.1f, 0}, {10, 0.2f, 10}}, {{14, -0.1f, 0}, {10, 0.2f, 10}}}, {});
  ASSERT_NE(mesh, nullptr);
  const auto path = mesh->FindPath({0, 0, 0}, {14, 0, 0});
  ASSERT_FALSE(path.empty());
  // The first pavement ends at x = 5 and the second begins at x = 9, so the path stops at the near
  // side of the gap.
  EXPECT_NEAR(path.back().x, 5.0f, 0.5f) << "the near edge of the first pavement";
  // The search for a nearest point has a limited reach: this far out it yields no value instead of
  // a distant edge.
  EXPECT_FALSE(mesh->NearestPoint({40, 0, 40}).has_value());
  EXPECT_TRUE(mesh->FindPath({40, 0, 40}, {0, 0, 0}).empty()) << "a start off the mesh";

  std::string error;
  // There is a single vertex, so index 5 points past the end; the build returns null and says why
  // through error.
  EXPECT_EQ(NavMesh::Build({{0, 0, 0}}, {0, 0, 5}, {}, &error), nullptr);
  EXPECT_EQ(error, "navigation mesh: input (a triangle index out of range) failed");
  EXPECT_EQ(NavMesh::BuildFromBoxes({}, {}, &error), nullptr);
  EXPECT_EQ(error, "navigation mesh: input (no triangles) failed");
}

TEST(PathFollower, WalksThePathAtItsSpeedWhileEnabledAndReportsTheEndOnce) {
  engine::Engine e;
  auto& figure = e.ActiveScene().CreateObject("Figure");
  auto& follower = figure.AddComponent<engine::PathFollower>();
  follower.waypoints = {{0, 0, 3}, {4, 0, 3}};  // 7 m
  follower.speed = 1.0f;
  int ends = 0;
  follower.onWalkEnd = [&] { ++ends; };
  // Time spent disabled must not count towards the walk, so the distances below are measured from
  // the moment of enabling.
  follower.SetEnabled(false);
  e.RunFrames(60, 1.0f / 60);
  EXPECT_EQ(figure.Position(), (Vec3{0, 0, 0})) << "a disabled follower stands";
  follower.SetEnabled(true);
  e.RunFrames(120, 1.0f / 60);  // 2 s
  EXPECT_NEAR(figure.Position().z, 2.0f, 0.02f);
  EXPECT_NEAR(figure.Forward().z, 1.0f, 1e-3f) << "faces the way it goes";
  // 360 enabled frames make 6 m: 3 m use up the first leg and the other 3 m lie along x.
  e.RunFrames(240, 1.0f / 60);  // 6 s
  EXPECT_NEAR(figure.Position().x, 3.0f, 0.02f);
  EXPECT_EQ(ends, 0);
  // The 7 m take 420 frames; the 421st leaves room for rounding in the summed frame times.
  e.RunFrames(61, 1.0f / 60);
  EXPECT_EQ(figure.Position(), (Vec3{4, 0, 3}));
  EXPECT_TRUE(follower.Finished());
  // Another second after the end shows that the callback is not repeated.
  e.RunFrames(60, 1.0f / 60);
  EXPECT_EQ(ends, 1);
}

TEST(PathFindingWalker, WalksByItselfRoundTheWallToItsDestination) {
  engine::Engine e;
  auto& ground = e.ActiveScene().CreateObject("Pavement").AddComponent<engine::WalkableGround>();
  ground.boxes = PavementWithWall();
  auto& figure = e.ActiveScene().CreateObject("Figure");
  figure.SetPosition({0, 0, -5});
  auto& walker = figure.AddComponent<engine::PathFindingWalker>();
  walker.speed = 2.0f;
  e.RunFrames(1, 0.02f);
  walker.SetDestination({0, 0, 5});
  ASSERT_GE(walker.Corners().size(), 3u);
  // 5 s at 2 m/s cover 10 m, just the straight distance, so a figure that has arrived by now went
  // through the wall.
  e.RunFrames(60 * 5, 1.0f / 60);
  EXPECT_FALSE(walker.Arrived()) << "the way round is longer than 10 m";
  e.RunFrames(60 * 10, 1.0f / 60);
  EXPECT_TRUE(walker.Arrived());
  EXPECT_NEAR(Vec3::Distance(figure.Position(), {0, 0, 5}), 0.0f, 0.3f);
}

// A kiosk at the pavement's north edge, and a figure standing just beyond the edge behind it, off
// the walkable mesh: the way to the west starts at the mesh's point nearest to him, east of the
// kiosk, and goes round its south side. Heading straight for the second corner he would cut
// through the kiosk.
TEST(PathFindingWalker, AFigureStartingOffTheMeshStepsOntoItFirstInsteadOfCuttingThroughWhatIsBetween) {
  engine::Engine e;
  auto& ground = e.ActiveScene().CreateObject("Pavement").AddComponent<engine::WalkableGround>();
  // The kiosk fills x from -1 to 1 and z from 8 to 10, flush with the pavement's edge; the figure
  // starts 0.6 m beyond that edge.
  ground.boxes = {{{0, -0.1f, 0}, {20, 0.2f, 20}}, {{0, 1.2f, 9}, {2, 2.4f, 2}}};
  auto& figure = e.ActiveScene().CreateObject("Figure");
  figure.SetPosition({0.7f, 0, 10.6f});
  auto& walker = figure.AddComponent<engine::PathFindingWalker>();
  walker.speed = 1.0f;
  e.RunFrames(1, 0.02f);
  walker.SetDestination({-5, 0, 9});
  // Kept as a copy so that the checks during and after the walk compare against the way as it was
  // first found.
  const std::vector<Vec3> corners = walker.Corners();
  ASSERT_GE(corners.size(), 3u);
  ASSERT_GT(corners[0].x, 1.0f) << "the nearest point of the mesh lies east of the kiosk";
  bool atFirstCorner = false;
  for (int frame = 0; frame < 60 * 20 && !walker.Arrived(); ++frame) {
    e.RunFrames(1, 1.0f / 60);
    const Vec3 p = figure.Position();
    // At 1 m/s a frame covers about 0.017 m, so on a walk through the corner some frame ends
    // within half of that, under the 0.01 limit. The flag stays set once he has been there.
    atFirstCorner = atFirstCorner || Vec3::Distance(p, corners[0]) < 0.01f;
    // The forbidden area is 5 cm smaller than the kiosk on each side, so brushing along a wall
    // does not fail the test.
    ASSERT_FALSE(std::abs(p.x) < 0.95f && p.z > 8.05f && p.z < 9.95f)
        << "inside the kiosk at frame " << frame << ": " << p.x << ", " << p.z;
  }
  EXPECT_TRUE(atFirstCorner) << "he stepped onto the mesh where the way starts";
  EXPECT_TRUE(walker.Arrived());
  EXPECT_NEAR(Vec3::Distance(figure.Position(), corners.back()), 0.0f, 0.01f);
}
