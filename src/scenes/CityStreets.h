#pragma once

#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct CityPalette;

/// The streets of the bus-stop city, shared by all ten levels: a grid of roads 60 m apart with
/// kerbs, sidewalks and white edge lines; blocks of pastel buildings and a few parks with trees;
/// lamp posts, and parked cars at the kerbs to crash into. Buildings, trees, lamps and cars are
/// static bodies (box colliders without a rigid body); roads and sidewalks are drawn on ground tiles.
///
/// Road centre lines run at x = -60, 0, 60, 120, 180 and z = -60, 0, 60, ... 660; the buses drive
/// on them. Parked cars and lamps keep away from every point in keepClear (the stops and finishes)
/// and from the junctions, where the bus needs the room to turn.
class CityStreets {
 public:
  static constexpr float kGrid = 60.0f;
  static constexpr float kRoadWidth = 14.0f;
  static constexpr int kLinesX = 5;
  static constexpr int kLinesZ = 13;
  static constexpr float kFirstLine = -60.0f;
  /// Height of the sidewalks' paving over the ground, metres: whatever stands on a sidewalk (lamps,
  /// trees, shelters, waiting people) stands this high, or its foot and ground patch sink out of sight.
  static constexpr float kSidewalkHeight = 0.16f;

  /// Height of the drawn ground at (x, z), metres: kSidewalkHeight on a sidewalk or its kerb, the
  /// asphalt's on a road, and the paved plaza's (a little over 0) everywhere else.
  static float GroundHeightAt(float x, float z);

  /// Builds everything under one root object "City" and returns it. No car is parked on any of the
  /// lanes (polylines the buses drive, y ignored).
  static engine::SceneObject& Build(engine::Scene& scene, const CityPalette& palette,
                                    const std::vector<engine::Vec3>& keepClear,
                                    const std::vector<std::vector<engine::Vec3>>& lanes = {});
};
