#pragma once

#include "scenes/CityToCityLevelData.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct CityPalette;

/// The land of "CitytoCityNew", shared by its ten journeys: grass in 200 m tiles, the roads of the
/// level file (asphalt with a dashed centre line; solid guard rails along the intercity stretches,
/// open at the junctions and the roadside stops), a river running north to south with a bridge deck and
/// railings wherever a road crosses it and solid banks elsewhere, the towns' houses and the countryside's
/// trees kept clear of every road, each station's building and canopy, and a sign with the town's colours at
/// each way into a town. Houses, trees, rails and banks are static bodies; the rest is drawn only.
class Countryside {
 public:
  /// The river's centre (x, metres) and width.
  static constexpr float kRiverX = 850.0f;
  static constexpr float kRiverWidth = 30.0f;

  /// Builds everything under one root object "Land" and returns it.
  static engine::SceneObject& Build(engine::Scene& scene, const CityPalette& palette,
                                    const CityToCityLevelData& data);
};
