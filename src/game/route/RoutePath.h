#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Vec3.h"

/// A polyline on the ground (y is ignored) measured by distance along it, for the autopilot.
class RoutePath {
 public:
  /// Where a point lies relative to the path.
  struct Projection {
    float along = 0.0f;       ///< distance from the start to the nearest point, metres
    float offset = 0.0f;      ///< distance from the path, metres
    std::size_t segment = 0;  ///< index of the segment holding the nearest point
  };

  RoutePath() = default;
  /// Points closer than 1 cm to the previous one are dropped.
  explicit RoutePath(const std::vector<engine::Vec3>& points);

  bool Empty() const { return points_.size() < 2; }
  float Length() const { return along_.empty() ? 0.0f : along_.back(); }
  const std::vector<engine::Vec3>& Points() const { return points_; }
  /// Distance from the start to point index i (clamped to the last point).
  float AlongAt(std::size_t i) const;

  /// The point at distance s from the start (clamped to the ends).
  engine::Vec3 PointAt(float s) const;
  /// The way the path runs at distance s, level and of unit length (zero for an empty path).
  engine::Vec3 DirectionAt(float s) const;
  /// Nearest point on segments first..first+window (clamped), so progress along a path that
  /// crosses itself does not jump to the other crossing.
  Projection Project(const engine::Vec3& p, std::size_t first = 0, std::size_t window = 1u << 30) const;
  /// The highest speed at distance `from`, m/s, that lets every bend up to distance `to` be taken
  /// within lateralAccel (m/s²) when slowing at decel (m/s²) on the way. A bend is an inner point:
  /// its turn over the length around it gives its curvature. No bend: a very large number.
  float CornerSpeed(float from, float to, float lateralAccel, float decel) const;

  /// A corner of the path: an inner point where it turns by more than a few degrees.
  struct Turn {
    float along = 0.0f;    ///< distance from the start to the corner, metres
    float degrees = 0.0f;  ///< how far the path turns there; positive to the right (+x of +z)
  };
  /// The first corner after distance `from` and up to `to` that turns by at least minDegrees
  /// (a kerb-side jog of a few degrees is no turn). None when the way on runs straight.
  std::optional<Turn> NextTurn(float from, float to, float minDegrees) const;

 private:
  static engine::Vec3 Flat(const engine::Vec3& v) { return {v.x, 0.0f, v.z}; }

  std::vector<engine::Vec3> points_;
  std::vector<float> along_;
  // Per inner point (index i - 1 for point i): its turn in radians and the length around it, worked
  // out once, since the autopilot asks for the bends ahead every physics step.
  struct Bend {
    float turn = 0.0f;
    float around = 0.0f;
  };
  std::vector<Bend> bends_;
};
