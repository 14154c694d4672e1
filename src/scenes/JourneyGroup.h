#pragma once

#include "engine/math/Vec3.h"
#include "scenes/CityToCityLevelData.h"
#include "scenes/Countryside.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct CityPalette;

/// One city-to-city journey's group of objects in "CitytoCityNew", laid out from its level data:
/// the level's numbers (LevelTimerCash), the spawn point, the roadside stop (its "BusStop" volume,
/// bay marking, shelter and sign), the boarding figures (those who walk a laid-out path with
/// MoveToBus, and one who finds his way round the shelter with NavmeshAgentScript over the stop's
/// walkable ground), the stop camera ("BusCam"), the finish volume ("FinishPoint") at the station
/// with its finish passengers, and the JourneyWiring that hands the level's figures and names to
/// the bus and the HUD when the group is activated.
class JourneyGroup {
 public:
  /// Length of the stop's and the finish's volumes along the road, their width and height, metres.
  static constexpr float kVolumeLength = 16.0f;
  static constexpr float kVolumeWidth = 6.0f;
  static constexpr float kVolumeHeight = 3.0f;
  /// Where a boarding figure meets the bus: this far ahead of the bus's centre, on its left (the
  /// doors' side).
  static constexpr float kDoorAhead = 4.6f;
  static constexpr float kDoorSide = 1.7f;

  /// The roadside stop's lay-by, across the road from the stop's mark toward the kerb side
  /// (metres): the kerb stones from kKerbFrom to kLayByFrom, then the paving to kLayByTo, along
  /// kLayByHalfLength each way; the heights of their tops.
  static constexpr float kKerbFrom = 2.6f;
  static constexpr float kLayByFrom = 2.9f;
  static constexpr float kLayByTo = 9.0f;
  static constexpr float kLayByHalfLength = 15.0f;
  static constexpr float kKerbHeight = 0.06f;
  static constexpr float kLayByHeight = 0.055f;
  /// The height of the drawn ground at p about a roadside stop whose mark and heading (degrees)
  /// are given: the lay-by's paving or kerb, else the ground beside the road the stop is on.
  static float StopGroundHeight(const engine::Vec3& mark, float heading, const Countryside::Roadside& road,
                                const engine::Vec3& p);

  /// Builds the group "Level<n>" (active as laid out). With autoplay it also carries an
  /// AutopilotDriver that drives the journey and presses DRIVE ON after the boarding.
  /// land: the journeys' level file, whose roads the figures stand beside.
  static engine::SceneObject& Build(engine::Scene& scene, const CityPalette& palette,
                                    const CityToCityLevelData::Level& level, const CityToCityLevelData& land,
                                    bool autoplay);
};
