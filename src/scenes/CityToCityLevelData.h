#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class AssetSource;
}

/// The land of "CitytoCityNew" and its ten journeys, as read from assets/levels/city_to_city.json
/// (written by scripts/make_city_to_city_levels.py). Positions are metres (x east, z north, y up);
/// headings are degrees about y (0 is +z, 90 is +x).
///
/// A fault in one level drops that level only (its group is then missing and opening it says so);
/// a fault in a road, station or town drops that piece of the land only. Every fault is reported as
/// "<file>: <what> <n>: <field>: <what is wrong>".
class CityToCityLevelData {
 public:
  /// Journeys in the set; level numbers run 1..kLevels.
  static constexpr int kLevels = 10;
  /// How far the stop's and the finish's marks may lie from the path, metres.
  static constexpr float kMarkTolerance = 0.5f;
  /// The longest countdown a level may have, seconds.
  static constexpr float kMaxTimer = 3600.0f;

  struct Town {
    std::string name;
    engine::Vec3 centre{};
  };
  struct Station {
    std::string name;
    engine::Vec3 position{};
  };
  struct Road {
    std::string name;
    float width = 9.0f;                ///< metres
    bool guardRails = false;           ///< solid rails along both edges
    bool bridge = false;               ///< crosses the river on a deck
    std::vector<engine::Vec3> points;  ///< centre line
  };
  struct Stop {
    std::string name;  ///< the roadside stop's name, shown on its sign and the overlay
    engine::Vec3 mark{};
    float heading = 0.0f;
    int waiting = 0;  ///< boarding figures
  };
  struct Finish {
    std::string station;
    engine::Vec3 mark{};
    float heading = 0.0f;
    int figures = 0;  ///< finish passengers
  };
  struct Level {
    int number = 0;
    float Timer = 0.0f;
    int Cash = 0;
    int Passengers = 0;
    engine::Vec3 spawn{};
    float spawnHeading = 0.0f;
    Stop stop;
    Finish finish;
    std::vector<engine::Vec3> path;  ///< from the spawn through the stop's mark to the finish's
  };

  std::vector<Town> towns;
  std::vector<Station> stations;
  std::vector<Road> roads;
  /// The levels that passed the checks, in file order.
  std::vector<Level> levels;

  /// The level with that number; null when it is missing or was dropped.
  const Level* Find(int number) const;

  /// Reads and checks a level file, appending one line per fault to errors. A file that cannot be
  /// read or is not JSON gives an empty set.
  static CityToCityLevelData Load(const engine::AssetSource& assets, const std::string& name,
                                  std::vector<std::string>& errors);
  /// The same from a plain file (AssetPaths::Files()): tests and tools.
  static CityToCityLevelData Load(const std::string& path, std::vector<std::string>& errors);
  /// The same from text; fileName names it in the messages.
  static CityToCityLevelData Parse(const std::string& text, const std::string& fileName,
                                   std::vector<std::string>& errors);
  /// The game's file, by its asset name.
  static constexpr const char* kAssetName = "levels/city_to_city.json";
  /// The game's file: levels/city_to_city.json under AssetPaths::Root().
  static std::string DefaultPath();
};
