#pragma once

#include "scenes/WithinCityLevelData.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
struct CityPalette;

/// One bus-stop level's group of objects in "NewCityLevel", laid out from its level data: the
/// level configuration (WithInCity with its route record), the spawn point, and for every stop its
/// trigger volume "BusStopN" (tagged "PassengerStop") over a right bay ("RightParking") and a wrong
/// bay beside it ("WrongParking"), a shelter, the station sign, the route markers leading to it, the
/// waiting figures with their walkers and the points they walk to; then the finish volume
/// ("Finish", inside the terminal's object), its terminal, route and figures.
///
/// Station 0 and route 0 are shown as laid out, the later ones and the finish's hidden: the stop
/// sequencer shows them as the route goes on.
class CityLevelGroup {
 public:
  /// Length of a stop's trigger volume along the road and its height, metres.
  static constexpr float kStopLength = 16.0f;
  static constexpr float kStopHeight = 3.0f;
  /// Width of a bay's marking; the stop volume covers both bays and this much beside them.
  static constexpr float kBayWidth = 3.8f;
  /// Widths across the road of the bays' triggers, which the parking ray hits, metres. The right
  /// bay lies at the kerb and takes a bus whose tail is within its painted lines (a bus pulled in
  /// a few degrees askew still is); the wrong bay covers the rest of the traffic lane beside it,
  /// where a bus that did not pull in stops. The two meet between their markings.
  static constexpr float kRightBayTrigger = 3.2f;
  static constexpr float kWrongBayTrigger = 3.8f;
  /// The shelter stands this far beyond the right bay's middle, on the pavement, metres.
  static constexpr float kShelterFromBay = 4.0f;

  /// Builds the group "Level<n>" (active as laid out). With autoplay it also carries an
  /// AutopilotDriver that drives the level's path.
  static engine::SceneObject& Build(engine::Scene& scene, const CityPalette& palette,
                                    const WithinCityLevelData::Level& level, bool autoplay);
};
