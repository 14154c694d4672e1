#pragma once

#include <functional>

#include "engine/math/Vec3.h"

/// Where a walking figure puts its feet. With a height rule the figure walks across the ground
/// plane and stands at the rule's height wherever it is, so it keeps to the paving and steps up or
/// down at a kerb; its target's own height does not matter. Without a rule it walks in a straight
/// line toward the target, heights included.
class WalkSurface {
 public:
  /// Height of the drawn ground at (x, z), metres; empty: no rule (default).
  std::function<float(float x, float z)> heightAt;

  /// Where a figure at `from` is after walking at most maxStep metres toward `to`: exactly at `to`
  /// (across the ground, at the ground's height there) once it is that close.
  engine::Vec3 Step(const engine::Vec3& from, const engine::Vec3& to, float maxStep) const;
  /// Distance from a to b as the walk counts it, metres: across the ground when a rule is set.
  float Distance(const engine::Vec3& a, const engine::Vec3& b) const;
  /// The point a figure at `from` looks at to face `to`: level with its eyes when a rule is set, so
  /// a target below or above it never tips it over.
  engine::Vec3 Facing(const engine::Vec3& from, const engine::Vec3& to) const;
};
