#pragma once

#include <string>
#include <vector>

namespace engine {
class AssetSource;
class Engine;
class Scene;
}  // namespace engine

/// The desktop's first scene until the splash and the menus exist: a list of the playable levels
/// and scenes of the catalogue, one button each. A button sets the level's carry-over flags and
/// loads its scene behind a loading bar (LauncherMenu).
///
/// Layout: "LauncherCamera" (sky only), "Canvas" (full window, with the LauncherMenu) holding
/// "Title", "Subtitle", the buttons "Play 0", "Play 1"… in the order of Entries() (the bus-stop
/// levels in two columns on the left, the journeys in two columns on the right, levels already won
/// in green, then the parking list and the test drives), "ParkingLevelList" (hidden;
/// ParkingListPanel), "Keys" (a
/// line of help) and "LoadingPanel" (hidden) with "LoadingBar".
class LauncherScene {
 public:
  static constexpr const char* kName = "Launcher";

  /// One button of the list.
  struct Entry {
    std::string label;
    std::string scene;
    int withinCityLevel = 0;  ///< > 0: the bus-stop level to set before loading
    int testDriveLevel = -1;  ///< >= 0: the test-drive level to set before loading
    int cityLevel = 0;        ///< > 0: the city-to-city journey to set before loading
    bool parkingList = false;  ///< opens the parking level list (free-ride mode) instead of a scene
  };

  /// What the launcher offers with the engine's catalogue as it is: the within-city levels of
  /// the level file while "NewCityLevel" is registered, the city-to-city journeys of theirs while
  /// "CitytoCityNew" is, and both test drives while "TestDrive" is.
  static std::vector<Entry> Entries(const engine::Engine& engine);
  /// Number of levels in levels/within_city.json as read from assets; 0 when it cannot be read.
  static int WithinCityLevelCount(const engine::AssetSource& assets);

  static void Build(engine::Scene& scene);
};
