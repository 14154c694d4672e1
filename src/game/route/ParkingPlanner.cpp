/*
 * Turns a pair of poses into drivable strokes by asking OMPL for the shortest path and sampling
 * it. Poses go into OMPL's plane, each path segment is walked from the pose where the last one
 * ended, and the sampled points are mapped back to the ground. OMPL measures segments in multiples
 * of the turning radius, so the radius given to the space must be the one used to scale its
 * results.
 */
#include "game/route/ParkingPlanner.h"

#include <algorithm>
#include <cmath>

#include <ompl/base/spaces/ReedsSheppStateSpace.h>

namespace {

namespace ob = ompl::base;
using RS = ob::ReedsSheppStateSpace;

constexpr double kPi = 3.14159265358979323846;

// OMPL works in a plane (X, Y) with yaw anticlockwise from X. Our ground is (x, z) with headings
// clockwise from +z seen from above; X = z, Y = x maps one onto the other with yaw = heading.
struct Planar {
  double X, Y, yaw;
};
// Height is dropped here, and ToWorld returns points at y = 0.
Planar ToPlanar(const ParkingPlanner::Pose& p) {
  return {p.position.z, p.position.x, p.heading * kPi / 180.0};
}
engine::Vec3 ToWorld(const Planar& p) {
  return {static_cast<float>(p.Y), 0.0f, static_cast<float>(p.X)};
}

void SetState(ob::State* s, const Planar& p) {
  auto* se2 = s->as<ob::SE2StateSpace::StateType>();
  se2->setXY(p.X, p.Y);
  se2->setYaw(p.yaw);
}

// Moves a pose along one segment of the path by v (radius units, negative backwards).
Planar Advance(const Planar& p, RS::ReedsSheppPathSegmentType type, double v, double r) {
  // On an arc v is the angle turned in radians; on a straight it is distance over r. From the
  // origin with yaw 0 and r = 12, a left turn of pi/2 ends at X = 12, Y = 12, yaw 90 degrees,
  // which is world x = 12, z = 12. The same formulas serve reversing, with v negative.
  switch (type) {
    case RS::RS_LEFT:
      return {p.X + r * (std::sin(p.yaw + v) - std::sin(p.yaw)), p.Y + r * (-std::cos(p.yaw + v) + std::cos(p.yaw)),
              p.yaw + v};
    case RS::RS_RIGHT:
      return {p.X + r * (-std::sin(p.yaw - v) + std::sin(p.yaw)), p.Y + r * (std::cos(p.yaw - v) - std::cos(p.yaw)),
              p.yaw - v};
    case RS::RS_STRAIGHT:
      return {p.X + r * v * std::cos(p.yaw), p.Y + r * v * std::sin(p.yaw), p.yaw};
    case RS::RS_NOP:
      break;
  }
  return p;
}

RS::ReedsSheppPath Shortest(const RS& space, const Planar& a, const Planar& b) {
  ob::State* s1 = space.allocState();
  ob::State* s2 = space.allocState();
  SetState(s1, a);
  SetState(s2, b);
  // The states belong to the space's allocator and have to be freed through it once the path has
  // been computed.
  RS::ReedsSheppPath path = space.reedsShepp(s1, s2);
  space.freeState(s1);
  space.freeState(s2);
  return path;
}

}  // namespace

// Sums straight chords across the ground, so an arc comes out slightly short of its true length;
// fewer than two points give 0.
float ParkingPlanner::Stroke::Length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vec3 d = points[i] - points[i - 1];
    total += std::hypot(d.x, d.z);
  }
  return total;
}

float ParkingPlanner::Distance(const Pose& from, const Pose& to, float radius) {
  const double r = std::max(1.0f, radius);
  RS space(r);
  return static_cast<float>(Shortest(space, ToPlanar(from), ToPlanar(to)).length() * r);
}

std::vector<ParkingPlanner::Stroke> ParkingPlanner::Plan(const Pose& from, const Pose& to, float radius,
                                                         float spacing) {
  const double r = std::max(1.0f, radius);
  const double step = std::max(0.05f, spacing) / r;  // radius units
  RS space(r);
  Planar at = ToPlanar(from);
  const RS::ReedsSheppPath path = Shortest(space, at, ToPlanar(to));
  std::vector<Stroke> strokes;
  for (int i = 0; i < 5; ++i) {
    const double len = path.length_[i];
    // A path has five slots, and shorter ones are padded with RS_NOP.
    if (path.type_[i] == RS::RS_NOP || std::fabs(len) < 1e-9) continue;
    const bool reverse = len < 0.0;
    // The sign of a segment's length is its direction. Neighbouring segments of the same sign
    // share a stroke, and a new stroke begins at the very point where the previous one ended.
    if (strokes.empty() || strokes.back().reverse != reverse) {
      strokes.push_back({reverse, {ToWorld(at)}, 0.0f});
    }
    Stroke& stroke = strokes.back();
    // Rounding up keeps samples no further apart than the spacing: a quarter turn at radius 12 and
    // spacing 0.25 needs 75.4 steps, so 76 of about 0.248 m.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(len) / step)));
    const Planar start = at;
    for (int k = 1; k <= n; ++k) {
      // Each sample is computed from the segment's start rather than the previous sample, so
      // rounding does not build up and the last one lands on the full length.
      at = Advance(start, path.type_[i], len * k / n, r);
      stroke.points.push_back(ToWorld(at));
    }
    // Overwritten by each segment added to the stroke, so the last one's heading remains. It is
    // not wrapped and can lie outside 0..360.
    stroke.endHeading = static_cast<float>(at.yaw * 180.0 / kPi);
  }
  return strokes;
}
