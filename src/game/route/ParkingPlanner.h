#pragma once

#include <vector>

#include "engine/math/Vec3.h"

/// Plans how a car gets from one pose to another on open ground with forward and reverse moves:
/// the shortest Reeds–Shepp path (arcs of one turning radius and straights, with at most two
/// changes of direction), split at each change of direction into strokes.
///
/// Poses are world positions (y ignored) of the car's rear axle centre, the point about which a
/// car turns, and headings in degrees about y (0 is +z, 90 is +x).
class ParkingPlanner {
 public:
  struct Pose {
    engine::Vec3 position{};
    float heading = 0.0f;
  };
  /// One move in one direction: points every `spacing` metres from its start to its end.
  struct Stroke {
    bool reverse = false;
    std::vector<engine::Vec3> points;
    /// The heading at its end, degrees.
    float endHeading = 0.0f;
    float Length() const;
  };

  /// The strokes from `from` to `to` with turns of `radius` metres (at least 1), sampled every
  /// `spacing` metres (at least 0.05). Empty when the poses are the same.
  static std::vector<Stroke> Plan(const Pose& from, const Pose& to, float radius, float spacing = 0.25f);
  /// Total length of the shortest path, metres.
  static float Distance(const Pose& from, const Pose& to, float radius);
};
