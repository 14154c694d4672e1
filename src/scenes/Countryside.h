#pragma once

#include <vector>

#include "engine/math/Vec3.h"
#include "scenes/CityToCityLevelData.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct CityPalette;

/// The land of "CitytoCityNew", shared by its ten journeys: grass in 200 m tiles with fields and
/// hedges in the open country; the roads of the level file (textured asphalt with edge lines and a
/// dashed centre line, junctions; in town sidewalks with kerbs and street lamps, in the country a
/// shoulder, a verge and marker posts, and crash barriers along the intercity stretches, open at the
/// junctions and the roadside stops); a river running north to south with a bridge and parapets
/// wherever a road crosses it and stone banks elsewhere; the towns' shops, offices, flats and houses
/// (the city's building kinds) and the countryside's trees, kept clear of every road; each station's
/// building, canopy and name; at each way into a town a welcome sign, and for those leaving a sign
/// with the other towns and their distance by road. Buildings, trees, lamps, rails and banks are
/// static bodies laid out from the level file; everything is drawn as merged meshes per material
/// and 150 m cell.
class Countryside {
 public:
  /// The river's centre (x, metres) and width.
  static constexpr float kRiverX = 850.0f;
  static constexpr float kRiverWidth = 30.0f;
  /// Heights of the drawn road surface and of the towns' sidewalks (metres over the ground plane):
  /// what stands on them stands this high.
  static constexpr float kAsphaltHeight = 0.015f;
  static constexpr float kSidewalkHeight = 0.045f;

  /// One road of the land as its ground is drawn beside it.
  struct Roadside {
    std::vector<engine::Vec3> points;
    float halfWidth = 0.0f;
    bool townStreet = false;  ///< kerbs and sidewalks; else a shoulder and a verge
    bool bridge = false;
    /// The height of the drawn ground at p (metres): the road's asphalt, the street's kerb and
    /// sidewalk or the country road's shoulder and verge, then the grass (0) farther out, measured
    /// across from the road's line; beside a bridge the grass height.
    float HeightAt(const engine::Vec3& p) const;
  };
  /// The road of the land nearest p (an empty Roadside, ground height 0, when there is none).
  static Roadside RoadsideNear(const CityToCityLevelData& data, const engine::Vec3& p);

  /// Builds everything under one root object "Land" and returns it.
  static engine::SceneObject& Build(engine::Scene& scene, const CityPalette& palette,
                                    const CityToCityLevelData& data);
};
