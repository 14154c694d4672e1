#pragma once

#include "scenes/CityToCityLevelData.h"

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

  /// Builds the group "Level<n>" (active as laid out). With autoplay it also carries an
  /// AutopilotDriver that drives the journey and presses DRIVE ON after the boarding.
  static engine::SceneObject& Build(engine::Scene& scene, const CityPalette& palette,
                                    const CityToCityLevelData::Level& level, bool autoplay);
};
